/*
 * Runs scenes from data files through a Harness and checks what their components lived through,
 * then checks the clock and the input state on their own. Recorder components append "label:step"
 * texts to one global list, which the tests read back to judge which callbacks ran and in what
 * order. The SceneCore fixture empties that list and registers the behaviours before a test starts
 * a scene, since a scene file names classes and fields by their registered names. From there a
 * test steps frames where it needs them and compares the list, the log and the live objects.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "Harness.h"

using namespace rwd;

namespace {

// Global because the scene code constructs the components, so a test has no chance to hand them a
// list. It keeps its contents from one test to the next until SceneCore::SetUp clears it, so a
// test outside that fixture must not count on it being empty.
std::vector<std::string> events;
int sharedValue = 0;
// -1 means that no Recorder labelled "r" has been created yet; it cannot be mistaken for 0 or 42,
// the values sharedValue takes.
int seenAtCreate = -1;

// label, loadOnFrame and survive are filled from the scene file, and onCreate already reads two of
// them, so they must be in place before it runs.
struct Recorder : Behaviour {
  std::string label;
  std::string loadOnFrame;
  bool survive = false;
  int pings = 0;
  void onCreate() override {
    events.push_back(label + ":create");
    if (label == "r") seenAtCreate = sharedValue;
    if (survive) scenes().dontDestroyOnLoad(&object());
  }
  void onStart() override { events.push_back(label + ":start"); }
  void onFrame() override {
    events.push_back(label + ":frame");
    // The name is passed on before it is cleared. Clearing it makes this a single request;
    // otherwise each later frame of the component would ask for the load again.
    if (!loadOnFrame.empty()) {
      scenes().load(loadOnFrame);
      loadOnFrame.clear();
      sharedValue = 42;  // written after the request, in the same frame
    }
  }
  void onSceneLoaded() override { events.push_back(label + ":loaded"); }
  void onDestroy() override { events.push_back(label + ":destroy"); }
  void Ping() { ++pings; }
};

// Together with LastClass it brackets a Recorder, which is registered without an order of its own.
// ClassOrderDecidesFrameOrder looks for these exact event texts.
struct FirstClass : Behaviour {
  void onFrame() override { events.push_back("first"); }
};
struct LastClass : Behaviour {
  void onFrame() override { events.push_back("last"); }
};

// A non-null made stops further copies; as long as instantiate returns null, the next frame tries
// again.
struct Spawner : Behaviour {
  ObjectRef target;
  SceneObject* made = nullptr;
  void onFrame() override {
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity and the copy is not turned.
    if (!made) made = scenes().instantiate("crate", {5, 0, 0}, glm::quat(1, 0, 0, 0));
  }
};

// Offers two kinds of delay to compare: wait() suspends as a coroutine, while Count is called
// through invoke() by its registered name.
struct Waiter : Behaviour {
  bool done = false;
  int calls = 0;
  // The code after co_await writes to this component, so the routine must not be resumed once the
  // component is gone.
  Routine wait() {
    co_await WaitSeconds{1.f};
    done = true;
  }
  void Count() { ++calls; }
};

struct SceneCore : ::testing::Test {
  Harness h;
  void SetUp() override {
    events.clear();
    sharedValue = 0;
    seenAtCreate = -1;
    // The strings are the keys that scene and prefab files use; a key not registered is refused as
    // an unknown field, as the BadField row shows. Registering Ping as a handler is what lets
    // sendMessage find it by text.
    h.registry.add<Recorder>("Recorder", [](ClassBuilder<Recorder>& c) {
      c.field("label", &Recorder::label).field("loadOnFrame", &Recorder::loadOnFrame).field("survive", &Recorder::survive);
      c.handler("Ping", &Recorder::Ping);
    });
    h.registry.add<FirstClass>("FirstClass", [](ClassBuilder<FirstClass>& c) { c.order(order::kWaypointFlight); });
    h.registry.add<LastClass>("LastClass", [](ClassBuilder<LastClass>& c) { c.order(order::kLevelController); });
    h.registry.add<Spawner>("Spawner", [](ClassBuilder<Spawner>& c) { c.field("target", &Spawner::target); });
    h.registry.add<Waiter>("Waiter", [](ClassBuilder<Waiter>& c) { c.handler("Count", &Waiter::Count); });
  }
  // Gives the place of the first match. A missing event gives npos, the largest size_t, so it
  // compares as later than each recorded one.
  std::size_t indexOf(const std::string& e) const {
    auto it = std::find(events.begin(), events.end(), e);
    return it == events.end() ? std::string::npos : static_cast<std::size_t>(it - events.begin());
  }
  bool has(const std::string& e) const { return indexOf(e) != std::string::npos; }
};

TEST_F(SceneCore, SceneChangeWaitsForTheEndOfTheFrame) {
  h.start("First");
  EXPECT_EQ(h.scenes->activeName(), "First");
  h.frame();
  // The request came from "a"; "b" still ran its frame step afterwards in the same frame.
  EXPECT_LT(indexOf("a:frame"), indexOf("b:frame"));
  EXPECT_EQ(h.scenes->activeName(), "First");
  // Between the request and the swap the old scene is still the active one, but isReady() already
  // says no.
  EXPECT_FALSE(h.scenes->isReady());
  EXPECT_TRUE(h.log.logged("Scene request \"second\": loading \"Second\""));
  // What is checked below must come from the second frame alone, which makes the swap and still
  // runs a frame step in the new scene.
  events.clear();
  h.frame();
  EXPECT_EQ(h.scenes->activeName(), "Second");  // matched without regard to case
  EXPECT_TRUE(h.scenes->isReady());
  EXPECT_EQ(seenAtCreate, 42);  // the value written after the request is in force
  EXPECT_TRUE(has("a:destroy"));
  EXPECT_TRUE(has("b:destroy"));
  EXPECT_FALSE(has("k:destroy"));  // the survivor
  EXPECT_TRUE(has("k:loaded"));
  EXPECT_TRUE(has("k:frame"));
  EXPECT_TRUE(has("r:frame"));
  EXPECT_LT(indexOf("r:create"), indexOf("r:loaded"));
  EXPECT_LT(indexOf("r:loaded"), indexOf("r:start"));
  SceneObject* reader = h.scenes->find("Reader");
  ASSERT_TRUE(reader);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(reader->position(), glm::vec3(1, 2, 3), 1e-5f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(reader->forward(), glm::vec3(-1, 0, 0), 1e-5f)));
  EXPECT_TRUE(h.scenes->find("Keeper"));
}

// A class declares the objects its scene must hold next to its registration; a missing one is
// one error naming the scene, the object and the class, once a scene however many copies of
// the class come to life, and the same list is what the level check reads.
TEST(SceneNeeds, AMissingObjectIsOneErrorNamingTheSceneTheObjectAndTheClass) {
  // Has a Harness of its own instead of the fixture because Recorder is registered here with
  // needs, and registering the name a second time would make it a duplicate.
  Harness h;
  h.registry.add<Recorder>("Recorder", [](ClassBuilder<Recorder>& c) {
    c.field("label", &Recorder::label);
    // The third argument names a class the object must carry; without it the object's presence is
    // enough.
    c.needs("Reader", "the object the class reads").needs("Board", "where the class draws", "Recorder");
    c.needs("Lamp", "the light it switches", "Recorder");
  });
  h.start("Second");
  const std::string says = "scene \"Second\": Board: missing (where the class draws), which Recorder needs";
  EXPECT_EQ(h.log.count(says), 1);
  EXPECT_FALSE(h.log.logged("Reader: missing"));
  // unmetNeeds leaves out the scene and class names and keeps the order of the needs() calls.
  // Reader is present, so Board and Lamp remain.
  EXPECT_EQ(SceneManager::unmetNeeds(h.scenes->active(), *h.registry.find("Recorder")),
            (std::vector<std::string>{"Board: missing (where the class draws)", "Lamp: missing (the light it switches)"}));
  // The object is there but lacks the component it must carry.
  Harness other;
  other.registry.add<Recorder>("Recorder", [](ClassBuilder<Recorder>& c) {
    c.field("label", &Recorder::label);
    c.needs("Reader", "the board", "ScreenWidget");
  });
  other.start("Second");
  EXPECT_TRUE(other.log.hasLine("scene \"Second\": Reader: has no ScreenWidget (the board), which Recorder needs"));
}

TEST(SceneNeeds, AClassRegisteredTwiceIsNamed) {
  ClassRegistry r;
  r.add<Recorder>("Recorder");
  r.add<Waiter>("Waiter");
  EXPECT_TRUE(r.duplicates().empty());
  // The name now clashes with a different class, and the clash is repeated on the next line, yet
  // duplicates() lists the name once.
  r.add<Waiter>("Recorder");
  r.add<Waiter>("Recorder");
  EXPECT_EQ(r.duplicates(), std::vector<std::string>{"Recorder"});
}

TEST_F(SceneCore, MissingSceneRequestIsLoggedAndIgnored) {
  h.start("Second");
  // Asked from outside a frame; the frame that follows gives the request its turn and must leave
  // Second active.
  h.scenes->load("Nowhere");
  h.frame();
  EXPECT_EQ(h.scenes->activeName(), "Second");
  EXPECT_TRUE(h.log.logged("Scene request \"Nowhere\": no such scene"));
}

TEST_F(SceneCore, HiddenObjectsWaitUntilShown) {
  h.start("First");
  EXPECT_FALSE(has("h:create"));
  EXPECT_FALSE(has("hc:create"));
  EXPECT_EQ(h.scenes->find("Hidden"), nullptr);
  // find() passes over inactive objects, so this other lookup is needed to get hold of one.
  // HiddenChild is inactive through its parent: showing Hidden alone brings it to life below.
  SceneObject* hidden = h.scenes->findIncludingHidden("Hidden");
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(h.scenes->findIncludingHidden("HiddenChild")->activeInHierarchy());
  // Stop the scene change of the first frame so the scene stays.
  h.scenes->active().find("Requester")->getComponent<Recorder>()->loadOnFrame.clear();
  h.frame();
  EXPECT_FALSE(has("h:frame"));
  // Creation happens inside setActive(true), before another frame runs, and reaches the child as
  // well. The checks therefore stand between this call and the next h.frame(), which brings
  // onStart and onFrame.
  hidden->setActive(true);
  EXPECT_TRUE(has("h:create"));
  EXPECT_TRUE(has("hc:create"));
  h.frame();
  EXPECT_TRUE(has("h:start"));
  EXPECT_TRUE(has("hc:frame"));
  events.clear();
  hidden->setActive(false);
  h.frame();
  EXPECT_FALSE(has("h:frame"));
  EXPECT_FALSE(has("hc:frame"));
}

TEST_F(SceneCore, ClassOrderDecidesFrameOrder) {
  h.start("Ordered");
  h.frame();
  ASSERT_FALSE(events.empty());
  std::vector<std::string> frames;
  // The list also holds create and start events, so the three frame entries of interest are picked
  // out before the exact comparison.
  for (auto& e : events) {
    if (e == "first" || e == "last" || e == "p:frame") frames.push_back(e);
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"first", "p:frame", "last"}));
}

TEST_F(SceneCore, PrefabCopiesAreCreatedWhereAsked) {
  h.start("Ordered");
  // The copy is made in Spawner::onFrame, so a frame must pass before made is set.
  h.frame();
  auto* spawner = h.scenes->find("Spawner")->getComponent<Spawner>();
  EXPECT_EQ(spawner->target.get(), h.scenes->find("Plain"));
  ASSERT_TRUE(spawner->made);
  EXPECT_EQ(spawner->made->tag(), "Prop");
  EXPECT_TRUE(has("crate:create"));
  EXPECT_TRUE(has("lid:create"));
  SceneObject* lid = h.scenes->find("lid");
  ASSERT_TRUE(lid);
  // The root was placed at (5, 0, 0) without a turn and the lid lies (0, 1, 0) away from it, which
  // gives (5, 1, 0).
  EXPECT_TRUE(glm::all(glm::epsilonEqual(lid->position(), glm::vec3(5, 1, 0), 1e-5f)));
  EXPECT_EQ(h.scenes->instantiate("nothing-here", {}, glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(h.log.logged("Cannot create \"nothing-here\""));
  EXPECT_EQ(h.scenes->instantiate("../scenes/First", {}, glm::quat(1, 0, 0, 0)), nullptr);
  // Counted beforehand because the prefab "broken" exists but holds a label of the wrong type, as
  // the BadPrefab row shows; a half-built copy would raise the number.
  const auto before = h.scenes->active().objects().size();
  EXPECT_EQ(h.scenes->instantiate("broken", {}, glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_EQ(h.scenes->active().objects().size(), before);  // nothing of a broken prefab stays
}

// A copy's overrides reach objects of its prefab by path, nested prefabs included; the outermost
// copy has the last word, and only the first component of the class on the object changes.
TEST_F(SceneCore, PrefabCopiesOverrideFieldsOfThePrefab) {
  h.start("Overrides");
  Scene& scene = h.scenes->active();
  // Collects the labels of the Recorders on a root object, or on the named child when child is not
  // null, in component order. A missing root gives a text such as "no day", so the comparison
  // fails readably instead of following a null pointer; a named child must exist.
  auto labels = [&](const char* root, const char* child) {
    SceneObject* r = scene.find(root);
    if (!r) return std::vector<std::string>{"no " + std::string(root)};
    std::vector<std::string> out;
    for (auto& c : (child ? r->findChild(child) : r)->components()) {
      if (auto* rec = dynamic_cast<Recorder*>(c.get())) out.push_back(rec->label);
    }
    return out;
  };
  using L = std::vector<std::string>;
  EXPECT_EQ(labels("day", nullptr), L{"day crate"});
  EXPECT_EQ(labels("day", "lid"), L{"day lid"});
  // An override can switch a component off as well as set its fields; the lid of night, checked
  // below, stays on.
  EXPECT_FALSE(scene.find("day")->findChild("lid")->getComponent<Recorder>()->enabled());
  EXPECT_EQ(labels("night", nullptr), L{"crate"});
  EXPECT_EQ(labels("night", "lid"), L{"night lid"});
  EXPECT_TRUE(scene.find("night")->findChild("lid")->getComponent<Recorder>()->enabled());
  EXPECT_EQ(labels("dawn", "lid"), L{"dawn lid"});
  // Two Recorders sit on this object. The override reaches the first, and the second keeps the
  // label "shelf 2".
  EXPECT_EQ(labels("shelf", nullptr), (L{"first only", "shelf 2"}));
  EXPECT_EQ(labels("shelf", "lid"), L{"box lid"});
  EXPECT_EQ(scene.find("shelf")->findChild("pointer")->getComponent<Spawner>()->target.get(), scene.find("Target"));
  // The prefab's own data is untouched for the next copy.
  EXPECT_NE(h.scenes->instantiate("crate", {}, glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(has("crate:create"));
}

TEST_F(SceneCore, CallByNameReachesEveryComponent) {
  h.start("Second");
  SceneObject* o = h.scenes->find("Reader");
  // Reader already has a Recorder from the scene file, so this is its second. The Spawner added
  // next has no Ping handler, and sendMessage returns how many components took the call, hence 2.
  auto* second = o->addComponent<Recorder>();
  second->label = "extra";
  o->addComponent<Spawner>();
  EXPECT_EQ(o->sendMessage("Ping"), 2);
  // getComponent returns the first Recorder, the one from the file, so this check and the next
  // look at different components.
  EXPECT_EQ(o->getComponent<Recorder>()->pings, 1);
  EXPECT_EQ(second->pings, 1);
  EXPECT_EQ(o->sendMessage("NoSuchHandler"), 0);
}

TEST_F(SceneCore, DelayedRoutinesCountGameTimeAndEndWithTheirObject) {
  h.start("Second");
  SceneObject* o = h.scenes->find("Reader");
  auto* w = o->addComponent<Waiter>();
  w->startRoutine(w->wait());
  w->invoke("Count", 0.5f);
  // With the scale at 0, 120 frames pass and neither delay moves, which shows that both count
  // scaled time and not frames or real time.
  h.clock.setTimeScale(0.f);
  for (int i = 0; i < 120; ++i) h.frame();
  EXPECT_FALSE(w->done);
  EXPECT_EQ(w->calls, 0);
  EXPECT_TRUE(w->isInvoking("Count"));
  h.clock.setTimeScale(1.f);
  // The counts fit a frame of 1/60 s: 31 frames make about 0.52 s, past the 0.5 s invoke but short
  // of the 1 s wait, and 30 more bring the total to about 1.02 s. The one frame to spare keeps
  // float rounding from deciding the result.
  for (int i = 0; i < 31; ++i) h.frame();
  EXPECT_EQ(w->calls, 1);
  EXPECT_FALSE(w->done);
  for (int i = 0; i < 30; ++i) h.frame();
  EXPECT_TRUE(w->done);

  auto* w2 = o->addComponent<Waiter>();
  w2->startRoutine(w2->wait());
  // The first routine has finished and left the list, so the one counted here is w2's, still
  // waiting.
  EXPECT_EQ(h.routines.size(), 1u);
  // Destroying the owner must end its waiting routine too. The pointers o, w and w2 are not to be
  // used after this.
  h.scenes->active().destroy(o);
  h.frame();
  EXPECT_EQ(h.routines.size(), 0u);
  EXPECT_EQ(h.scenes->find("Reader"), nullptr);
}

struct BadFile {
  const char* scene;
  const char* message;
};

// Deriving from both bases gives the test the registered classes of the fixture and GetParam() for
// the row.
class SceneFileErrors : public SceneCore, public ::testing::WithParamInterface<BadFile> {};

// Tries each bad file in two ways: by request while Second runs, where the error goes to the log,
// and through loadNow on a fresh harness, where it comes back in err. Both must carry the row's
// message.
TEST_P(SceneFileErrors, NameTheFileAndPathAndKeepTheRunningScene) {
  h.start("Second");
  events.clear();
  h.scenes->load(GetParam().scene);
  h.frame();
  EXPECT_EQ(h.scenes->activeName(), "Second");
  EXPECT_TRUE(has("r:frame"));
  EXPECT_FALSE(has("r:destroy"));
  // Not even objects listed before the bad entry may be created. BadClass, for example, fails at
  // its second object, and the first must not have come to life by then.
  for (auto& e : events) EXPECT_EQ(e.find(":create"), std::string::npos) << e;
  EXPECT_TRUE(h.log.logged(GetParam().message)) << GetParam().message << "\nlast: " << h.scenes->lastError();

  std::string err;
  Harness fresh;
  fresh.registry.add<Recorder>("Recorder", [](ClassBuilder<Recorder>& c) { c.field("label", &Recorder::label); });
  fresh.registry.add<Spawner>("Spawner", [](ClassBuilder<Spawner>& c) { c.field("target", &Spawner::target); });
  fresh.start("");
  EXPECT_FALSE(fresh.scenes->loadNow(GetParam().scene, err));
  EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
}

// A message gives the file, then the JSON path, then the problem. Indexes count from 0, so
// /objects/1/components/0/class is the class of the second object's first component. A fault
// inside a prefab is reported with the prefab's file and a path within it, not with the scene that
// uses it.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneFileErrors,
    ::testing::Values(
        BadFile{"BadSyntax", "scenes/BadSyntax.json: line 1, column 31: JSON syntax error"},
        BadFile{"BadNumber",
                "scenes/BadNumber.json: JSON value out of range ([json.exception.out_of_range.406] number "
                "overflow parsing '1e400')"},
        BadFile{"BadClass", "scenes/BadClass.json: /objects/1/components/0/class: unknown class \"NoSuchThing\""},
        BadFile{"BadField", "scenes/BadField.json: /objects/0/children/0/components/0/colour: unknown field \"colour\""},
        BadFile{"BadType", "scenes/BadType.json: /objects/0/components/0/label: expected a string"},
        BadFile{"BadRef", "scenes/BadRef.json: /objects/0/components/0/target: no object named \"Nobody\""},
        BadFile{"BadPrefab", "prefabs/broken.json: /components/0/label: expected a string"},
        BadFile{"BadPrefabRef", "prefabs/dangling.json: /components/0/target: no object named \"Nobody\""},
        BadFile{"OverrideNoObject",
                "scenes/OverrideNoObject.json: /objects/0/overrides/0/object: no object \"lid/knob\" in prefab \"crate\""},
        BadFile{"OverrideNoClass", "scenes/OverrideNoClass.json: /objects/0/overrides/0/class: unknown class \"NoSuchThing\""},
        BadFile{"OverrideNoComponent",
                "scenes/OverrideNoComponent.json: /objects/0/overrides/0/class: object "
                "\"lid\" of prefab \"crate\" has no Spawner component"},
        BadFile{"OverrideNoField",
                "scenes/OverrideNoField.json: /objects/0/overrides/0/fields/colour: unknown "
                "field \"colour\" of class Recorder"},
        BadFile{"OverrideBadType", "scenes/OverrideBadType.json: /objects/0/overrides/0/fields/label: expected a string"},
        BadFile{"OverrideBadRef", "scenes/OverrideBadRef.json: /objects/0/overrides/0/fields/target: no object named \"Nobody\""},
        BadFile{"OverrideInPrefab", "prefabs/badnight.json: /overrides/0/fields/label: expected a string"},
        BadFile{"OverrideNoPrefab", "scenes/OverrideNoPrefab.json: /objects/0/overrides: overrides belong to a copy"}));

TEST(ClockTest, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    int frames;
    int steps;
  };
  for (Case c : {Case{1.f, 60, 50}, Case{0.f, 60, 0}, Case{0.5f, 60, 25}, Case{2.f, 3, 5}}) {
    Clock clock;
    clock.setTimeScale(c.scale);
    int steps = 0;
    // The expected counts amount to one step per 0.02 s of scaled time: 3 frames at scale 2 make
    // 0.1 s and 5 steps. At scale 1 a frame is shorter than a step, so the clock has to carry the
    // remainder from call to call to reach 50.
    for (int i = 0; i < c.frames; ++i) steps += clock.beginFrame(1.f / 60.f);
    EXPECT_EQ(steps, c.steps) << "scale " << c.scale;
    EXPECT_NEAR(clock.time(), c.frames / 60.f * c.scale, 1e-5f);
    EXPECT_NEAR(clock.realtime(), c.frames / 60.f, 1e-5f);
  }
}

TEST(InputTest, TouchPhasesAndThePrimaryPointer) {
  Input in;
  in.pressFinger(3, {10, 10});
  // A press shows up with the next beginFrame, and its Began phase lasts for that one frame.
  in.beginFrame(0.016f);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  in.beginFrame(0.016f);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_FALSE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  in.pressFinger(0, {50, 60});  // the mouse becomes the primary pointer
  in.moveFinger(3, {12, 10});
  in.beginFrame(0.016f);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
  // Finger 3 keeps index 0 although finger 0 was pressed later; it moved from (10, 10) to (12,
  // 10).
  EXPECT_EQ(in.touches()[0].deltaPosition, glm::vec2(2, 0));
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(50, 60));
  in.releaseFinger(0);
  in.releaseFinger(3);
  in.beginFrame(0.016f);
  // Lifted fingers stay in the list for one frame as Ended and are gone on the next.
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touches()[1].phase, TouchPhase::Ended);
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());
  in.beginFrame(0.016f);
  EXPECT_EQ(in.touchCount(), 0);

  // A tap inside one frame still shows as Began, then Ended.
  in.pressFinger(0, {1, 1});
  in.releaseFinger(0);
  in.beginFrame(0.016f);
  EXPECT_TRUE(in.pointerDown());
  in.beginFrame(0.016f);
  EXPECT_TRUE(in.pointerUp());
  in.beginFrame(0.016f);
  EXPECT_EQ(in.touchCount(), 0);

  in.setMultiTouchEnabled(false);
  in.pressFinger(1, {1, 1});
  in.pressFinger(2, {2, 2});
  in.beginFrame(0.016f);
  EXPECT_EQ(in.touchCount(), 1);
}

// Taps faster than frames: each lifted-and-pressed-again finger keeps a record of its own, all
// begin on the next frame and end one per frame after it, and a move goes to the newest press.
TEST(InputTest, ABurstOfTapsBetweenTwoFramesEndsOneTapPerFrame) {
  Input in;
  for (int i = 0; i < 3; ++i) {
    in.pressFinger(0, {float(i), 0});
    in.releaseFinger(0);
  }
  in.pressFinger(0, {9, 9});
  in.moveFinger(0, {10, 10});
  in.pressFinger(4, {50, 50});
  in.beginFrame(0.016f);
  // Three finished taps, the press of finger 0 that is still held, and finger 4 make five records.
  ASSERT_EQ(in.touchCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(in.touches()[i].phase, TouchPhase::Began) << i;
  EXPECT_EQ(in.touches()[3].position, glm::vec2(10, 10));
  EXPECT_EQ(in.touches()[4].fingerId, 4);
  for (int frame = 0; frame < 3; ++frame) {
    // From here finger 0 shows one record at a time: the taps at x = 0, 1 and 2 end on successive
    // frames. With finger 4 that makes two entries, and the held press shows again once the taps
    // are used up.
    in.beginFrame(0.016f);
    ASSERT_EQ(in.touchCount(), 2) << frame;
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended) << frame;
    EXPECT_EQ(in.touches()[0].position, glm::vec2(float(frame), 0)) << frame;
    EXPECT_EQ(in.touches()[1].fingerId, 4);
  }
  in.beginFrame(0.016f);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touches()[0].position, glm::vec2(10, 10));
  in.releaseFinger(0);
  in.cancelFinger(4);
  in.beginFrame(0.016f);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(in.touches()[1].phase, TouchPhase::Canceled);
  in.beginFrame(0.016f);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, HorizontalAxisEasesAndSnaps) {
  Input in;
  in.pressKey(Key::Right);
  in.beginFrame(0.1f);
  // The axis moves by 3 a second, so 0.1 s gives 0.3. Ten more such frames would add 3, but the
  // value stops at 1.
  EXPECT_NEAR(in.horizontalAxis(), 0.3f, 1e-6f);
  for (int i = 0; i < 10; ++i) in.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.horizontalAxis(), 1.f);
  in.releaseKey(Key::Right);
  in.pressKey(Key::A);
  in.beginFrame(0.1f);
  EXPECT_NEAR(in.horizontalAxis(), -0.3f, 1e-6f);  // snapped through 0 when reversing
  EXPECT_TRUE(in.keyDown(Key::A));
  in.beginFrame(0.1f);
  EXPECT_FALSE(in.keyDown(Key::A));
  EXPECT_TRUE(in.key(Key::A));
}

}  // namespace
