// The replays folder: the best won run per level and aircraft with its poses, the newest
// other attempts, and nothing touched that the folder did not write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/replay/PoseTrack.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayLibrary.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("rwd-replays-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// A replay the folder can read back: its result lines and an end line.
std::string replay(bool won, float time, int tag) {
  std::string body = std::string(rwd::ReplayFile::kFirstLine) + "\n" + rwd::ReplayFile::line("tag", std::to_string(tag)) +
                     rwd::ReplayFile::line("won", won ? "1" : "0");
  if (won) body += rwd::ReplayFile::line("time", rwd::ReplayFile::hexFloat(time));
  return body + rwd::ReplayFile::endLine(10, body);
}

rwd::PoseTrack track(float x) {
  rwd::PoseTrack t;
  t.add(0.f, {x, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  t.add(0.5f, {x, 1.f, 0.f}, glm::angleAxis(0.3f, glm::vec3(0.f, 1.f, 0.f)));
  return t;
}

std::string tagOf(const fs::path& file) {
  rwd::ReplayFile f;
  std::string err;
  return rwd::ReplayFile::read(file.string(), f, err) ? f.field("tag") : "unreadable: " + err;
}

}  // namespace

TEST(ReplayLibrary, KeepsTheFastestWonRunAndTheThreeNewestOthers) {
  TempDir dir;
  rwd::ReplayLibrary lib(dir.path.string());
  const fs::path folder = dir.path / "replays";
  fs::create_directories(folder);
  // Files the folder did not write, some named much like its own.
  for (const char* foreign : {"notes.txt", "LEVEL1_flight11_007.rwdr", "LEVEL1_flight11_x.rwdr", "LEVEL2_flight11_0.rwdr",
                              "LEVEL1_flight12_0.rwdr", "LEVEL1_flight11_2.rwdr.bak"}) {
    std::ofstream(folder / foreign) << "not ours";
  }
  // What a write cut short by a crash leaves: the first attempt kept clears it away.
  std::ofstream(folder / "LEVEL1_flight11_9.rwdr.tmp") << "half a replay";
  struct Attempt {
    bool won;
    float time;
    const char* bestTag;                // the best run's tag afterwards ("" none)
    std::vector<const char*> numbered;  // tags of the numbered attempts kept, oldest first
  };
  const std::vector<Attempt> attempts = {
      {false, 0.f, "", {"0"}},             // lost: kept as attempt 0
      {true, 20.f, "1", {"0"}},            // the first won run is the best
      {true, 25.f, "1", {"0", "2"}},       // slower: an ordinary attempt
      {false, 0.f, "1", {"0", "2", "3"}},  //
      {true, 18.f, "4", {"0", "2", "3"}},  // faster: the new best, with its poses
      {true, 18.f, "4", {"2", "3", "5"}},  // as fast: the older best stays; attempt 0 goes
      {false, 0.f, "4", {"3", "5", "6"}},  //
  };
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    SCOPED_TRACE("attempt " + std::to_string(i));
    const Attempt& a = attempts[i];
    EXPECT_FALSE(
        lib.save("LEVEL1", "flight11", replay(a.won, a.time, static_cast<int>(i)), a.won, a.time, track(static_cast<float>(i)))
            .empty());
    std::vector<std::string> numbered;
    for (const std::string& name : lib.files("LEVEL1", "flight11")) {
      if (name.find("_best") == std::string::npos && name.size() > 5 && name.compare(name.size() - 5, 5, ".rwdr") == 0 &&
          name != "LEVEL1_flight11_007.rwdr" && name != "LEVEL1_flight11_x.rwdr") {
        numbered.push_back(tagOf(folder / name));
      }
    }
    EXPECT_EQ(numbered, std::vector<std::string>(a.numbered.begin(), a.numbered.end()));
    if (*a.bestTag) {
      EXPECT_EQ(tagOf(folder / "LEVEL1_flight11_best.rwdr"), a.bestTag);
      rwd::PoseTrack poses;
      ASSERT_TRUE(lib.bestPoses("LEVEL1", "flight11", poses));
      EXPECT_EQ(poses.at(0).position.x, static_cast<float>(std::stoi(a.bestTag)));
    } else {
      EXPECT_FALSE(lib.bestTime("LEVEL1", "flight11"));
    }
  }
  EXPECT_EQ(lib.bestTime("LEVEL1", "flight11"), 18.f);
  EXPECT_FALSE(fs::exists(folder / "LEVEL1_flight11_9.rwdr.tmp"));
  for (const char* foreign : {"notes.txt", "LEVEL1_flight11_007.rwdr", "LEVEL1_flight11_x.rwdr", "LEVEL2_flight11_0.rwdr",
                              "LEVEL1_flight12_0.rwdr", "LEVEL1_flight11_2.rwdr.bak"}) {
    EXPECT_TRUE(fs::exists(folder / foreign)) << foreign;
  }
}

TEST(ReplayLibrary, NamesThatAreNoPlainNamesAndUnwritableFoldersKeepNothing) {
  TempDir dir;
  rwd::ReplayLibrary lib(dir.path.string());
  for (const char* level : {"../LEVEL1", "LEVEL1/..", "", "LEVEL 1"}) {
    EXPECT_TRUE(lib.save(level, "flight11", replay(false, 0.f, 0), false, 0.f, track(0.f)).empty()) << level;
  }
  EXPECT_TRUE(lib.save("LEVEL1", "../../x", replay(false, 0.f, 0), false, 0.f, track(0.f)).empty());
  EXPECT_FALSE(fs::exists(dir.path / "replays")) << "nothing was written";

  // The folder's name is taken by a file: said once, and the game goes on.
  std::ofstream(dir.path / "replays") << "a file";
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(lib.save("LEVEL1", "flight11", replay(true, 10.f, i), true, 10.f, track(0.f)).empty());
  }
  EXPECT_EQ(log.count("replays: "), 1);
}

// Links planted under the folder's own names: the temporary name of the next attempt, an
// attempt's name and the best run's pose file's temporary name point outside the folder. No
// write follows a link (the file outside stays as it was), pruning removes the planted links
// as its own names, and a planted name with a huge attempt number is no attempt of ours (its
// successor would overflow the counter).
TEST(ReplayLibrary, PlantedLinksAndNumbersAreNeverFollowed) {
  TempDir dir;
  const fs::path outside = dir.path / "outside.txt";
  std::ofstream(outside) << "the player's own file";
  const fs::path folder = dir.path / "replays";
  fs::create_directories(folder);
  fs::create_symlink(outside, folder / "LEVEL1_flight11_0.rwdr.tmp");
  fs::create_symlink(outside, folder / "LEVEL1_flight11_best.rwdr.tmp");
  fs::create_symlink(outside, folder / "LEVEL1_flight11_best.pose.tmp");
  std::ofstream(folder / "LEVEL1_flight11_9223372036854775807.rwdr") << "planted";
  rwd::ReplayLibrary lib(dir.path.string());
  const std::string first = lib.save("LEVEL1", "flight11", replay(false, 0.f, 1), false, 0.f, track(0.f));
  EXPECT_EQ(fs::path(first).filename(), "LEVEL1_flight11_0.rwdr");
  const std::string best = lib.save("LEVEL1", "flight11", replay(true, 20.f, 2), true, 20.f, track(1.f));
  EXPECT_FALSE(best.empty());
  for (int i = 3; i < 9; ++i) lib.save("LEVEL1", "flight11", replay(false, 0.f, i), false, 0.f, track(0.f));
  std::ifstream in(outside);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "the player's own file");
  for (const auto& e : fs::directory_iterator(folder)) {
    EXPECT_FALSE(fs::is_symlink(e.symlink_status())) << e.path() << " is a planted link left behind";
  }
  EXPECT_TRUE(fs::exists(folder / "LEVEL1_flight11_9223372036854775807.rwdr")) << "not ours: left alone";
  EXPECT_EQ(tagOf(folder / "LEVEL1_flight11_best.rwdr"), "2");
}

TEST(PoseTrack, ReadsBackWhatItWroteAndRefusesDamagedTracks) {
  rwd::PoseTrack t = track(3.f);
  t.add(1.f, {3.f, 2.f, 1.f}, glm::normalize(glm::quat(0.2f, 0.4f, -0.6f, 0.1f)));
  const std::string bytes = t.encode();
  EXPECT_EQ(bytes.size(), 12u + 3u * 24u);
  rwd::PoseTrack back;
  std::string err;
  ASSERT_TRUE(rwd::PoseTrack::decode(bytes, back, err)) << err;
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.at(i).t, t.at(i).t);
    EXPECT_EQ(back.at(i).position, t.at(i).position);
    EXPECT_EQ(back.at(i).rotation, t.at(i).rotation);
  }
  // Between two poses, halfway; before and after the track, its ends.
  EXPECT_FLOAT_EQ(back.sample(0.25f).position.y, 0.5f);
  EXPECT_EQ(back.sample(-1.f).position, t.at(0).position);
  EXPECT_EQ(back.sample(9.f).position, t.at(2).position);

  std::string backwards = bytes;
  backwards[12 + 2 * 24 + 3] = '\0';  // the last pose's time is now before the one ahead of it
  for (const std::string& bad :
       {bytes.substr(0, bytes.size() - 1), std::string("RWDQ") + bytes.substr(4), backwards, std::string()}) {
    EXPECT_FALSE(rwd::PoseTrack::decode(bad, back, err));
    EXPECT_TRUE(back.empty());
  }
}
