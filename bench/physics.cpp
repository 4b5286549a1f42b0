// Physics step cost: an aircraft-like body (fuselage, nose and tail triggers, four wheels)
// taxiing in a circle on static ground past a parking volume, with 50 other rigid bodies.
// "settled": the 50 bodies rest on the ground (and may sleep); "awake": every body is
// spun each step, so all of them stay in contact and in the solver. Reports the median and
// the 99th percentile of single steps (fixedStep + deliverEvents) in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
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

namespace fs = std::filesystem;
using namespace rwd;

namespace {

const std::string& benchAssets() {
  static const std::string dir = [] {
    const fs::path d = fs::temp_directory_path() / "rwd-bench-physics";
    fs::create_directories(d / "scenes");
    std::error_code ec;
    fs::create_directory_symlink(fs::path(RWD_DEFAULT_ASSETS) / "content", d / "content", ec);
    std::ofstream(d / "scenes" / "Empty.json") << R"({"objects": []})";
    return d.string();
  }();
  return dir;
}

// Deriving from CoreServices makes the engine and registry exist before the members below and
// outlive them. The two vectors hold plain pointers to components that the scene's objects own.
struct World : CoreServices {
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<SceneManager> scenes;
  std::vector<RigidBody*> others;
  std::vector<WheelCollider*> wheels;

  // The order matters: the physics classes must be registered before add() looks them up, and a
  // scene must be active before build() creates objects in it.
  World() {
    physics = createPhysicsWorld();
    engine.physics = physics.get();
    registerPhysicsClasses(registry);
    scenes = std::make_unique<SceneManager>(engine, benchAssets());
    engine.scenes = scenes.get();
    scenes->onSceneDiscarded = [this] { physics->reset(); };
    std::string err;
    scenes->loadNow("Empty", err);
    build();
  }
  // The discard callback uses physics, so the scene manager has to go first.
  ~World() {
    scenes.reset();
    physics.reset();
  }

  template <class T>
  T* add(SceneObject* o, std::unique_ptr<T> c) {
    // Taken before the move, which leaves c empty.
    T* raw = c.get();
    o->addComponent(std::move(c), registry.infoOf<T>());
    return raw;
  }
  SceneObject* boxAt(const char* name, const glm::vec3& p, const glm::vec3& size, bool trigger, SceneObject* parent) {
    SceneObject* o = scenes->active().createObject(name, parent);
    o->setPosition(p);
    auto c = std::make_unique<BoxCollider>();
    c->setSize(size);
    c->setTrigger(trigger);
    add(o, std::move(c));
    return o;
  }

  void build() {
    // Centred half its height below zero, so its top face lies at y = 0.
    boxAt("ground", {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f}, false, nullptr);
    // A trigger spanning z -13.5 to -10.5, ahead of the plane's nose, which faces negative z.
    boxAt("bay", {0.f, 1.f, -12.f}, {6.f, 2.f, 3.f}, true, nullptr)->setTag("Front");
    SceneObject* plane = scenes->active().createObject("plane");
    plane->setPosition({0.f, 0.95f, 0.f});
    auto rb = std::make_unique<RigidBody>();
    rb->setMass(1000.f);
    add(plane, std::move(rb));
    boxAt("fuselage", {0.f, 0.95f, 0.f}, {3.f, 0.8f, 7.f}, false, plane);
    boxAt("nose", {0.f, 0.95f, -3.f}, {0.5f, 0.5f, 0.5f}, true, plane)->setTag("Front");
    boxAt("tail", {0.f, 0.95f, 3.f}, {0.5f, 0.5f, 0.5f}, true, plane)->setTag("Back");
    // Wheels 0 and 1 are at the nose end, 2 and 3 at the tail; the torque and steering lines below
    // rely on this order.
    const float xs[4] = {-1.5f, 1.5f, -1.5f, 1.5f};
    const float zs[4] = {-3.f, -3.f, 3.f, 3.f};
    for (int i = 0; i < 4; ++i) {
      SceneObject* o = scenes->active().createObject("wheel", plane);
      // The hub starts at 0.95 - 0.35 = 0.6, so a wheel of radius 0.4 begins 0.2 above the ground.
      o->setLocalPosition({xs[i], -0.35f, zs[i]});
      auto w = std::make_unique<WheelCollider>();
      w->radius = 0.4f;
      wheels.push_back(add(o, std::move(w)));
    }
    // Set once and never changed: constant drive at the tail wheels and constant steering at the
    // nose wheels keep the plane circling.
    wheels[2]->motorTorque = wheels[3]->motorTorque = 250.f;
    wheels[0]->steerAngle = wheels[1]->steerAngle = 20.f;
    for (int i = 0; i < 50; ++i) {
      // Ten per row, 6 apart: crate 37 is at x = -30 + 42 = 12, z = 20 + 18 = 38. At y = 0.6 a
      // unit box starts 0.1 above the ground and drops onto it.
      const glm::vec3 p(-30.f + 6.f * static_cast<float>(i % 10), 0.6f, 20.f + 6.f * static_cast<float>(i / 10));
      SceneObject* o = scenes->active().createObject("crate");
      o->setPosition(p);
      // Even numbers become boxes and odd ones spheres, 25 of each.
      if (i % 2 == 0) {
        auto c = std::make_unique<BoxCollider>();
        c->setSize({1.f, 1.f, 1.f});
        add(o, std::move(c));
      } else {
        auto c = std::make_unique<SphereCollider>();
        add(o, std::move(c));
      }
      auto b = std::make_unique<RigidBody>();
      b->setMass(20.f);
      // Only the crates are listed, so spinning leaves the plane alone.
      others.push_back(add(o, std::move(b)));
    }
  }

  // The spin is written before the solve so that it acts in this very step, and again on each step
  // because contact friction would wear it down. Event delivery follows the solve and is part of
  // the measured cost.
  void step(bool spin) {
    if (spin) {
      for (RigidBody* b : others) b->setAngularVelocity({0.f, 2.f, 0.f});
    }
    physics->fixedStep(Clock::kFixedStep);
    physics->deliverEvents(*scenes);
  }
};

// Builds a fresh World per run and warms it up with the same spin setting as the measured steps,
// so the samples start from the state being measured.
void runSteps(benchmark::State& state, bool spin) {
  Log::setLevel(LogLevel::Off);
  World w;
  for (int i = 0; i < 150; ++i) w.step(spin);  // everything lands and settles
  std::vector<double> samples;
  // Room for 65536 samples, well above the 5000 iterations, so the vector does not grow during the
  // run.
  samples.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    w.step(spin);
    const auto t1 = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(t1 - t0).count();
    // Manual time is given in seconds, while the samples are kept in microseconds. Storing them
    // happens after t1 and is not measured.
    state.SetIterationTime(s);
    samples.push_back(s * 1e6);
  }
  // Sorting turns percentiles into indices: with 5000 samples the median is entry 2500 and the
  // 99th percentile entry 5000 * 99 / 100 = 4950.
  std::sort(samples.begin(), samples.end());
  if (!samples.empty()) {
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
  }
}

void BM_PhysicsStepSettled(benchmark::State& state) { runSteps(state, false); }
void BM_PhysicsStepAwake(benchmark::State& state) { runSteps(state, true); }

}  // namespace

// UseManualTime makes the library report the times passed to SetIterationTime; the fixed count
// gives both variants equally many samples.
BENCHMARK(BM_PhysicsStepSettled)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepAwake)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
