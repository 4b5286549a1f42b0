// A bounded soak, headless: 100 scene changes through the whole flow and five minutes of game
// time in a level. No file handle is left open, and the caches (meshes, textures) and the
// number of live behaviours come back to the same figures each time the flow comes round. The
// long runs and the memory figures are bench/soak.cpp's.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/HeadlessTextures.h"
#include "platform/render/MeshCache.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/GameRun.h"
#include "support/SceneFlow.h"

namespace {

using sceneflow::kFlow;
using sceneflow::kFramesPerScene;
using sceneflow::openFiles;

// What must not grow while the game runs.
struct Held {
  int files = 0;
  std::size_t meshes = 0;
  std::size_t textures = 0;
  std::uint64_t behaviours = 0;
  bool operator==(const Held&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Held& h) {
  return o << h.files << " files, " << h.meshes << " meshes, " << h.textures << " textures, " << h.behaviours << " behaviours";
}

Held held(rwd::Engine& e) {
  return {openFiles(), rwd::MeshCache::shared().size(), static_cast<rwd::HeadlessTextures&>(*e.textures).size(),
          static_cast<rwd::SceneManager&>(*e.scenes).behaviourCount()};
}

TEST(FlowSoak, HundredSceneChangesHoldNoMoreEachRound) {
  constexpr int kChanges = 100;
  const int filesBefore = openFiles();
  GameRun run;
  int changes = 0;
  std::vector<Held> rounds;  // taken on the last scene of each round, just before the next change
  run.afterFrame = [&](std::int64_t frame, rwd::Engine& e) {
    if (frame % kFramesPerScene != kFramesPerScene - 1 || changes >= kChanges) return;
    const std::size_t at = changes % std::size(kFlow);
    if (at == 0 && changes > 0) rounds.push_back(held(e));
    e.scenes->load(kFlow[at]);
    ++changes;
  };
  ASSERT_EQ(run.run("Menu", std::int64_t{kChanges + 1} * kFramesPerScene), 0);
  EXPECT_EQ(changes, kChanges);
  EXPECT_EQ(openFiles(), filesBefore) << "file handles left open by the run";
  ASSERT_GE(rounds.size(), 3u);
  // The first round fills the caches; every later one finds them as the second left them.
  for (std::size_t i = 0; i < rounds.size(); ++i) std::cout << "round " << i + 1 << ": " << rounds[i] << std::endl;
  for (std::size_t i = 2; i < rounds.size(); ++i) EXPECT_EQ(rounds[i], rounds[1]) << "round " << i + 1;
}

TEST(FlowSoak, FiveMinutesInALevelHoldNoMore) {
  constexpr std::int64_t kFrames = 5 * 60 * 60;
  // Skip the intro, then accelerate at full right lock: the aircraft circles for the whole run.
  const std::string circling =
      "5 down 640 360\n6 up\n10 press accelerate 1\n12 down 222 330 2\n13 move 280 310 2\n14 move 320 260 2\n"
      "15 move 335 218 2\n";
  const int filesBefore = openFiles();
  GameRun run;
  Held early, late;
  run.afterFrame = [&](std::int64_t frame, rwd::Engine& e) {
    if (frame == 600) early = held(e);
    if (frame == kFrames - 1) late = held(e);
  };
  ASSERT_EQ(run.run("LEVEL1", kFrames, circling), 0);
  EXPECT_EQ(run.state.value("scene", std::string()), "LEVEL1");
  std::cout << "after 10 s: " << early << "; after 5 min: " << late << std::endl;
  EXPECT_EQ(late, early);
  EXPECT_EQ(openFiles(), filesBefore) << "file handles left open by the run";
}

}  // namespace
