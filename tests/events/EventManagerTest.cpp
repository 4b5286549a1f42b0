/*
 * Checks the event bus by registering scene objects as listeners, dispatching events, and reading
 * back the handler calls, the log lines and the bus's own table. A test calls start to load a
 * fixture scene, then works through bus and obj; after asking for a scene change or destroying an
 * object it runs frame to let that take effect. Receivers append to the shared list calls in call
 * order and then run duringDispatch, through which a test can change registrations in the middle
 * of a dispatch. SetUp resets these globals and the EventManager statics, because they outlive a
 * single test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "events/CustomEvents.h"
#include "events/EventManager.h"
#include "events/EventsClasses.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"
#include "support/LogCapture.h"

using namespace game;

using rwd::LogLevel;

namespace {

std::vector<std::string> calls;        // "label:handler:type" per handler call
std::function<void()> duringDispatch;  // runs inside every OnTest call when set

struct Receiver : rwd::Behaviour {
  // Set from the scene data through the field registered in SetUp; it tells apart two receivers on
  // one object, such as A1 and A2 on A.
  std::string label;
  void OnTest(const std::any& arg) {
    // any_cast wants the exact type held, so the bus has to pass a CustomEvent* even when the
    // event is a CustomEvents; anything else throws std::bad_any_cast.
    auto* evt = std::any_cast<CustomEvent*>(arg);
    std::string extra;
    // The argument is optional: with n = 7 the recorded entry is "D:OnTest:go:7", without it just
    // "D:OnTest:go".
    if (auto it = evt->arguments().find("n"); it != evt->arguments().end())
      extra = ":" + std::to_string(std::any_cast<int>(it->second));
    calls.push_back(label + ":OnTest:" + evt->type() + extra);
    if (duringDispatch) duringDispatch();
  }
  void Other(const std::any& arg) { calls.push_back(label + ":Other:" + std::any_cast<CustomEvent*>(arg)->type()); }
};

// Has components but no handler of the dispatched names.
struct Deaf : rwd::Behaviour {};

struct EventBus : ::testing::Test, rwd::CoreServices {
  std::unique_ptr<rwd::SceneManager> scenes;
  LogCapture capture;

  void SetUp() override {
    calls.clear();
    duringDispatch = nullptr;
    // These statics outlast the test's scenes: a leftover _created would make the next scene's
    // manager take itself for a duplicate and destroy itself.
    EventManager::instance = nullptr;
    EventManager::_created = false;
    game::registerEventsClasses(registry);
    registry.add<Receiver>("Receiver", [](rwd::ClassBuilder<Receiver>& c) {
      c.field("label", &Receiver::label).handler("OnTest", &Receiver::OnTest).handler("Other", &Receiver::Other);
    });
    registry.add<Deaf>("Deaf");
    scenes = std::make_unique<rwd::SceneManager>(engine, RWD_TEST_DIR "/fixtures");
    engine.scenes = scenes.get();
  }
  void TearDown() override {
    duringDispatch = nullptr;
    scenes.reset();
  }
  // The captured lines with their levels, without the scene manager's request lines.
  std::vector<std::pair<LogLevel, std::string>> eventLog() const {
    std::vector<std::pair<LogLevel, std::string>> out;
    for (std::size_t i = 0; i < capture.lines.size(); ++i) {
      // rfind with position 0 matches only at the start of the line, so this is a prefix test;
      // lines and levels run in parallel and share the index.
      if (capture.lines[i].rfind("Scene request", 0) != 0) out.emplace_back(capture.levels[i], capture.lines[i]);
    }
    return out;
  }
  // Loads at once instead of waiting for frame, then clears the capture so that eventLog holds
  // only what happens after the load.
  void start(const std::string& scene) {
    std::string err;
    ASSERT_TRUE(scenes->loadNow(scene, err)) << err;
    capture.clear();
  }
  // Pending scene changes are applied first, so a scene asked for with load is already the active
  // one when this frame runs; the clock moves before the routines, which are ticked with its new
  // time.
  void frame() {
    scenes->applyPending();
    clock.beginFrame(1.f / 60.f);
    scenes->runFrame();
    routines.tick(clock.timePrecise());
    scenes->endFrame();
  }
  rwd::SceneObject* obj(const std::string& name) const { return scenes->findIncludingHidden(name); }
  EventManager& bus() const { return *EventManager::instance; }
  std::size_t count(const std::string& type) const {
    // Uses find because operator[] would create the type. A count of 0 means either no list or an
    // empty one; checkForEvent tells the two apart.
    auto it = bus()._listeners.find(type);
    return it == bus()._listeners.end() ? 0 : it->second.size();
  }
  bool dispatch(const std::string& type) {
    CustomEvents e(type);
    return bus().dispatchEvent(e);
  }
};

TEST_F(EventBus, SecondRegistrationOfAnObjectIsRefusedEvenWithAnotherHandler) {
  start("Bus");
  EXPECT_TRUE(bus().addEventListener(CustomEvents::event01, obj("A"), "OnTest"));
  // The entry is keyed by the object's instance id alone, so a different handler name does not
  // make a second registration; the first handler stays.
  EXPECT_FALSE(bus().addEventListener(CustomEvents::event01, obj("A"), "Other"));
  ASSERT_EQ(eventLog().size(), 1u);
  EXPECT_EQ(eventLog()[0],
            std::make_pair(LogLevel::Warning, std::string("Event Manager: Listener: A is already in list for event: testevent")));
  ASSERT_EQ(count("testevent"), 1u);
  const auto& entry = bus()._listeners["testevent"][0];
  EXPECT_EQ(entry.name, std::to_string(obj("A")->instanceId()));
  EXPECT_EQ(entry.function, "OnTest");
  // A single entry calls the handler on each matching component of the object: A carries two
  // receivers, so one listener gives two calls.
  dispatch("testevent");
  EXPECT_EQ(calls, (std::vector<std::string>{"A1:OnTest:testevent", "A2:OnTest:testevent"}));
}

TEST_F(EventBus, CheckForListenerLeavesAnEmptyListThatDispatchReportsAsZeroListeners) {
  start("Bus");
  EXPECT_FALSE(bus().checkForEvent("ping"));
  EXPECT_FALSE(dispatch("ping"));
  // The query answers false but leaves an empty list behind, which is why the same dispatch warns
  // of no listeners before it and logs an ordinary line with 0 listeners after it.
  EXPECT_FALSE(bus().checkForListener("ping", obj("A")));
  EXPECT_TRUE(bus().checkForEvent("ping"));
  EXPECT_FALSE(dispatch("ping"));
  const std::vector<std::pair<LogLevel, std::string>> expected = {
      {LogLevel::Warning, "Event Manager: Event \"ping\" triggered has no listeners!"},
      {LogLevel::Info, "Event Manager: Event ping dispatched to 0 listeners."},
  };
  EXPECT_EQ(eventLog(), expected);
}

TEST_F(EventBus, DispatchReachesEveryHandlerInOrderPassesOverDeafObjectsAndStillReturnsFalse) {
  start("Bus");
  // Registered out of alphabetical order to show that calls follow registration. C has no OnTest,
  // so it yields no call yet still counts in the logged 3; A's two receivers count as one.
  for (const char* name : {"D", "C", "A"}) ASSERT_TRUE(bus().addEventListener(std::string("go"), obj(name), "OnTest"));
  ASSERT_TRUE(bus().addEventListener(std::string("solo"), obj("B"), "OnTest"));
  CustomEvents e("go");
  e.arguments()["n"] = 7;
  EXPECT_FALSE(bus().dispatchEvent(e));
  EXPECT_FALSE(dispatch("solo"));
  EXPECT_EQ(calls, (std::vector<std::string>{"D:OnTest:go:7", "A1:OnTest:go:7", "A2:OnTest:go:7", "B:OnTest:solo"}));
  const std::vector<std::pair<LogLevel, std::string>> expected = {
      {LogLevel::Info, "Event Manager: Event go dispatched to 3 listeners."},
      {LogLevel::Info, "Event Manager: Event solo dispatched to 1 listener."},
  };
  EXPECT_EQ(eventLog(), expected);
}

TEST_F(EventBus, InactiveListenerIsSkippedButKept) {
  start("Bus");
  ASSERT_TRUE(bus().addEventListener(std::string("go"), obj("B"), "OnTest"));
  ASSERT_TRUE(bus().addEventListener(std::string("go"), obj("D"), "OnTest"));
  obj("B")->setActive(false);
  dispatch("go");
  EXPECT_EQ(calls, (std::vector<std::string>{"D:OnTest:go"}));
  EXPECT_EQ(count("go"), 2u);
  obj("B")->setActive(true);
  calls.clear();
  dispatch("go");
  EXPECT_EQ(calls, (std::vector<std::string>{"B:OnTest:go", "D:OnTest:go"}));
}

TEST_F(EventBus, RemoveEventListenerTakesOnlyTheFirstMatchOfThatType) {
  start("Bus");
  ASSERT_TRUE(bus().addEventListener(std::string("go"), obj("A"), "OnTest"));
  ASSERT_TRUE(bus().addEventListener(std::string("go"), obj("B"), "OnTest"));
  ASSERT_TRUE(bus().addEventListener(std::string("other"), obj("A"), "OnTest"));
  // A second entry with A's key, as an edited table could hold; addEventListener never makes one.
  bus()._listeners["go"].push_back(EventListener{std::to_string(obj("A")->instanceId()), obj("A"), "Other"});
  // The list goes from A, B, A to B, A: the entry with OnTest is taken, the later one with Other
  // stays, and A's entry under "other" is untouched.
  EXPECT_TRUE(bus().removeEventListener("go", obj("A")));
  ASSERT_EQ(count("go"), 2u);
  EXPECT_EQ(bus()._listeners["go"][0].listener.get(), obj("B"));
  EXPECT_EQ(bus()._listeners["go"][1].function, "Other");
  EXPECT_EQ(count("other"), 1u);
  EXPECT_FALSE(bus().removeEventListener("go", obj("D")));
  EXPECT_FALSE(bus().removeEventListener("missing", obj("A")));
  // Unlike checkForListener, a failed removal does not create the list.
  EXPECT_FALSE(bus().checkForEvent("missing"));

  EXPECT_TRUE(bus().removeEventListener("go", obj("A")));
  // After A's second entry goes, B is the last one; taking it leaves an empty list, so the type
  // still exists until deleteEvent drops it, which succeeds just once.
  bus().removeAllEventListeners(obj("B"));
  EXPECT_EQ(count("go"), 0u);
  EXPECT_TRUE(bus().checkForEvent("go"));
  EXPECT_TRUE(bus().deleteEvent("go"));
  EXPECT_FALSE(bus().deleteEvent("go"));
  EXPECT_FALSE(bus().checkForEvent("go"));
}

TEST_F(EventBus, EmptyEventTypeIsAcceptedAbsentTypeOrListenerIsRefused) {
  start("Bus");
  rwd::SceneObject* doomed = obj("D");
  rwd::ObjectRef doomedRef(doomed);
  doomed->scene()->destroy(doomed);
  frame();
  ASSERT_FALSE(doomedRef);

  EXPECT_TRUE(bus().addEventListener(std::string(""), obj("A"), "OnTest"));
  EXPECT_FALSE(bus().addEventListener(std::nullopt, obj("B"), "OnTest"));
  EXPECT_FALSE(bus().addEventListener(std::string("go"), nullptr, "OnTest"));
  EXPECT_FALSE(bus().addEventListener(std::string("go"), doomedRef, "OnTest"));
  EXPECT_FALSE(bus().recordListener("go", nullptr, "OnTest"));
  EXPECT_FALSE(bus().checkForEvent("go"));
  const std::string refused = "Event Manager: AddListener failed due to no listener or event name specified.";
  // One warning for each of the four refusals: no type, a null object, a reference to a destroyed
  // object, and a null passed straight to recordListener. None of them creates a list for "go".
  const std::vector<std::pair<LogLevel, std::string>> expected(4, {LogLevel::Warning, refused});
  EXPECT_EQ(eventLog(), expected);
  CustomEvent plain;
  EXPECT_EQ(plain.type(), "");
  bus().dispatchEvent(plain);
  EXPECT_EQ(calls, (std::vector<std::string>{"A1:OnTest:", "A2:OnTest:"}));
}

TEST_F(EventBus, SwitchesOffWarningsAndDispatchLines) {
  start("Quiet");
  EXPECT_FALSE(bus().addEventListener(std::nullopt, obj("G"), "OnTest"));
  ASSERT_TRUE(bus().addEventListener(std::string("go"), obj("G"), "OnTest"));
  EXPECT_FALSE(bus().addEventListener(std::string("go"), obj("G"), "OnTest"));
  dispatch("go");
  dispatch("nothing");
  EXPECT_TRUE(eventLog().empty());
  EXPECT_EQ(calls, (std::vector<std::string>{"G:OnTest:go"}));
}

TEST_F(EventBus, SingletonSurvivesSceneChangesDropsDeadListenersAndDestroysLaterManagers) {
  start("Bus");
  EventManager* first = EventManager::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(EventManager::_created);
  ASSERT_TRUE(bus().addEventListener(std::string("go"), obj("A"), "OnTest"));
  ASSERT_TRUE(bus().addEventListener(std::string("go"), obj("Bus"), "OnTest"));  // the survivor itself
  ASSERT_TRUE(bus().addEventListener(std::string("kept"), obj("B"), "OnTest"));

  scenes->load("Next");
  frame();
  EXPECT_EQ(scenes->activeName(), "Next");
  EXPECT_EQ(EventManager::instance, first);
  EXPECT_TRUE(obj("Bus"));
  // Next brings its own manager, SecondBus, which finds the singleton established, warns and
  // destroys its object.
  EXPECT_EQ(eventLog().front(),
            std::make_pair(LogLevel::Warning, std::string("Only a single instance of SecondBus should exists!")));
  EXPECT_EQ(obj("SecondBus"), nullptr);
  // A and B went with their scene: their entries are gone, the lists stay.
  ASSERT_EQ(count("go"), 1u);
  EXPECT_EQ(bus()._listeners["go"][0].listener.get(), obj("Bus"));
  EXPECT_EQ(count("kept"), 0u);
  EXPECT_TRUE(bus().checkForEvent("kept"));

  ASSERT_TRUE(bus().addEventListener(std::string("go"), obj("E"), "OnTest"));
  dispatch("go");
  EXPECT_EQ(calls, (std::vector<std::string>{"E:OnTest:go"}));

  game::clearEventRegistry();  // what the app does at quit
  EXPECT_TRUE(bus()._listeners.empty());
}

TEST_F(EventBus, WithoutAutoCleanUpDeadEntriesStayButAreSkipped) {
  start("Quiet");
  ASSERT_TRUE(bus().addEventListener(std::string("go"), obj("G"), "OnTest"));
  scenes->dontDestroyOnLoad(obj("QuietBus"));  // already survives; asking twice is harmless
  scenes->load("Empty");
  frame();
  ASSERT_EQ(count("go"), 1u);
  // The entry survives with a reference that has gone empty, so dispatch has to pass over it.
  EXPECT_FALSE(bus()._listeners["go"][0].listener);
  dispatch("go");
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventBus, ManagerWithoutSingletonLivesWithItsSceneAndReplacesTheInstance) {
  start("LocalBus");
  EventManager* local = EventManager::instance;
  ASSERT_NE(local, nullptr);
  EXPECT_FALSE(EventManager::_created);
  scenes->load("Bus");
  frame();
  // The local manager went with its scene; the new one established the singleton.
  EXPECT_EQ(obj("LocalBus"), nullptr);
  ASSERT_NE(EventManager::instance, nullptr);
  EXPECT_EQ(&EventManager::instance->object(), obj("Bus"));
  EXPECT_TRUE(EventManager::_created);
  scenes->load("LocalBus");
  frame();
  // With a singleton established, a manager without allowSingleton takes over the instance.
  EXPECT_EQ(&EventManager::instance->object(), obj("LocalBus"));
  EXPECT_TRUE(obj("Bus"));
  for (auto& line : eventLog()) EXPECT_NE(line.first, LogLevel::Warning) << line.second;
}

TEST_F(EventBus, QuietSurvivorSilencesTheDuplicateWarningAndADestroyedOneCanBeReplaced) {
  start("Quiet");
  scenes->load("Next");
  frame();
  EXPECT_EQ(obj("SecondBus"), nullptr);
  EXPECT_EQ(&bus().object(), obj("QuietBus"));
  // The survivor's setting decides: the same Next scene makes Bus log the duplicate warning,
  // QuietBus none.
  for (auto& line : eventLog()) EXPECT_NE(line.first, LogLevel::Warning) << line.second;

  // Without this, every later manager would destroy itself and the bus would be gone for good.
  obj("QuietBus")->scene()->destroy(obj("QuietBus"));
  // Destroying the survivor has to reset both statics, since _created alone would make SecondBus
  // give way to a manager that no longer exists.
  frame();
  EXPECT_EQ(EventManager::instance, nullptr);
  EXPECT_FALSE(EventManager::_created);
  scenes->load("Next");
  frame();
  ASSERT_NE(obj("SecondBus"), nullptr);
  EXPECT_EQ(&bus().object(), obj("SecondBus"));
  EXPECT_TRUE(EventManager::_created);
  scenes->load("Empty");
  frame();
  EXPECT_NE(obj("SecondBus"), nullptr) << "the new singleton survives scene changes";
}

TEST_F(EventBus, QuitClearsTheSurvivorEvenAfterALocalManagerTookAndLostTheInstance) {
  start("Bus");
  EventManager* survivor = EventManager::instance;
  ASSERT_TRUE(survivor->addEventListener(std::string("go"), obj("Bus"), "OnTest"));
  scenes->load("LocalBus");
  frame();
  EventManager* local = EventManager::instance;
  ASSERT_NE(local, survivor);
  ASSERT_TRUE(local->addEventListener(std::string("go"), obj("LocalBus"), "OnTest"));
  game::clearEventRegistry();
  EXPECT_TRUE(survivor->_listeners.empty());
  EXPECT_TRUE(local->_listeners.empty());

  // The local manager goes with its scene; the survivor's registry must still be cleared.
  ASSERT_TRUE(survivor->addEventListener(std::string("go"), obj("Bus"), "OnTest"));
  // Losing the local manager sets instance to null although the survivor lives on, so the clear
  // can't rely on instance, and the test has to use survivor instead of bus().
  scenes->load("Empty");
  frame();
  EXPECT_EQ(EventManager::instance, nullptr);
  game::clearEventRegistry();
  EXPECT_TRUE(survivor->_listeners.empty());
}

TEST_F(EventBus, HandlersThatChangeRegistrationsDuringDispatchDoNotBreakTheWalk) {
  start("Bus");
  for (const char* name : {"A", "B", "D"}) ASSERT_TRUE(bus().addEventListener(std::string("go"), obj(name), "OnTest"));
  bool once = false;
  duringDispatch = [&] {
    // The hook runs for every receiver call, A1, A2 and D in turn; the flag makes the change
    // happen only in the first.
    if (once) return;
    once = true;
    // The first handler removes itself and the next listener, and registers a newcomer.
    bus().removeAllEventListeners(obj("A"));
    bus().removeEventListener("go", obj("B"));
    bus().addEventListener(std::string("go"), obj("C"), "OnTest");
  };
  EXPECT_FALSE(dispatch("go"));
  // A2 is another component of the object being called; B was removed before its turn.
  EXPECT_EQ(calls, (std::vector<std::string>{"A1:OnTest:go", "A2:OnTest:go", "D:OnTest:go"}));
  ASSERT_EQ(count("go"), 2u);

  // Deletes the whole list from inside a handler that is being called from it, so the walk must
  // not depend on that list staying alive.
  duringDispatch = [&] { bus().deleteEvent("go"); };
  calls.clear();
  EXPECT_FALSE(dispatch("go"));
  EXPECT_EQ(calls, (std::vector<std::string>{"D:OnTest:go"}));
  EXPECT_FALSE(bus().checkForEvent("go"));
}

}  // namespace
