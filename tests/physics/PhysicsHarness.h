/*
 * Runs scenes against the real physics world and lets a test advance them by hand, one fixed step
 * at a time. A test builds objects with the helpers, attaches a Probe where it wants to see
 * events, steps, then reads what the Probe wrote down. The step counter belongs to the fixture and
 * reaches Probe through a static pointer, so SetUp must set it before events arrive. Loading a
 * scene starts the count again at 0.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"
#include "support/LogCapture.h"

namespace rwd::test {

// Writes down every contact and trigger entry its object receives, with the step it came in.
class Probe : public Behaviour {
 public:
  struct Hit {
    int step;
    bool trigger;
    SceneObject* other;
    // Like the other pointers here, not owned: valid only while the scene still holds the object.
    Collider* otherCollider;
    // Null for a trigger entry, whose point and normal stay zero.
    Collider* thisCollider;
    glm::vec3 point;
    glm::vec3 normal;
    glm::vec3 ownPosition;  // this object's position when the hook ran
    bool inFixedStep;
  };
  std::vector<Hit> hits;
  static int* stepCounter;

  void onCollision(const Collision& c) override {
    hits.push_back({*stepCounter, false, c.other, c.otherCollider, c.thisCollider, c.point, c.normal, object().position(),
                    time().inFixedStep()});
  }
  void onTrigger(Collider& other) override {
    hits.push_back({*stepCounter, true, &other.object(), &other, nullptr, {}, {}, object().position(), time().inFixedStep()});
  }
  int count(bool trigger) const {
    int n = 0;
    // The comparison adds 0 or 1: a contact, a trigger and a contact give count(false) == 2.
    for (auto& h : hits) n += h.trigger == trigger;
    return n;
  }
};
inline int* Probe::stepCounter = nullptr;

// The engine's services with the real physics world, and the fixed-step order of the frame
// loop: behaviours' physics step, one world step, then the contacts.
struct PhysicsTest : ::testing::Test, CoreServices {
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<SceneManager> scenes;
  LogCapture log;
  int steps = 0;

  void SetUp() override {
    physics = createPhysicsWorld();
    engine.physics = physics.get();
    registerPhysicsClasses(registry);
    registry.add<Probe>("Probe");
    Probe::stepCounter = &steps;
    scenes = std::make_unique<SceneManager>(engine, RWD_TEST_DIR "/fixtures");
    engine.scenes = scenes.get();
    scenes->onSceneDiscarded = [this] { physics->reset(); };
    load("Empty");
  }
  void TearDown() override {
    // Scene objects go first, while the physics world they were built with still exists.
    scenes.reset();
    physics.reset();
  }
  void load(const std::string& name) {
    std::string err;
    // A failed load leaves only this function; the caller runs on and steps keeps its old value.
    ASSERT_TRUE(scenes->loadNow(name, err)) << err;
    steps = 0;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Counted before the events go out, so hits from the first step carry 1.
      ++steps;
      clock.setInFixedStep(true);
      scenes->runPhysicsStep();
      physics->fixedStep(Clock::kFixedStep);
      physics->deliverEvents(*scenes);
      // Cleared only after delivery, so hooks still see the fixed-step flag set.
      clock.setInFixedStep(false);
    }
  }
  Scene& scene() { return scenes->active(); }

  template <class T>
  T* add(SceneObject* o, std::unique_ptr<T> c) {
    // Taken before the move empties the unique_ptr; the object owns the component afterwards.
    T* raw = c.get();
    o->addComponent(std::move(c), registry.infoOf<T>());
    return raw;
  }
  SceneObject* object(const std::string& name, const glm::vec3& pos, SceneObject* parent = nullptr) {
    SceneObject* o = scene().createObject(name, parent);
    // A world position even under a parent: y 11 below a parent at y 10 sits 1 above it.
    o->setPosition(pos);
    return o;
  }
  // A box collider on a new object; with mass > 0 the object gets a rigid body too.
  SceneObject* box(const std::string& name, const glm::vec3& pos, const glm::vec3& size, float mass = 0.f, bool trigger = false,
                   SceneObject* parent = nullptr) {
    SceneObject* o = object(name, pos, parent);
    auto c = std::make_unique<BoxCollider>();
    c->setSize(size);
    c->setTrigger(trigger);
    add(o, std::move(c));
    // Without mass the box stays static, or becomes part of its parent's body.
    if (mass > 0.f) {
      auto rb = std::make_unique<RigidBody>();
      rb->setMass(mass);
      add(o, std::move(rb));
    }
    return o;
  }
  SceneObject* ground(float tiltDegrees = 0.f) {
    // Centre at -0.5 and thickness 1 put the untilted top at y = 0. A positive tilt raises the -Z
    // side.
    SceneObject* g = box("ground", {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f});
    g->setRotation(glm::angleAxis(glm::radians(tiltDegrees), glm::vec3(1.f, 0.f, 0.f)));
    return g;
  }
  // The object itself must carry the rigid body; the result is dereferenced unchecked.
  static RigidBody& body(SceneObject* o) { return *o->getComponent<RigidBody>(); }
};

}  // namespace rwd::test
