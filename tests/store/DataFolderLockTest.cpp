// One copy of the game on a data folder: a second holder is told which process holds it, a lock
// left by a copy that ended is taken over, and a planted link at the lock's name is not followed.
#include "platform/store/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>


namespace fs = std::filesystem;
using rwd::DataFolderLock;

namespace {

struct Folder {
  fs::path dir = fs::temp_directory_path() / ("rwd-lock-" + std::to_string(std::random_device{}()));
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

TEST(DataFolderLock, ASecondHolderIsToldWhoHoldsItUntilTheFirstLetsGo) {
  Folder f;
  std::unique_ptr<DataFolderLock> first, second;
  std::string message;
  ASSERT_EQ(DataFolderLock::acquire(f.dir.string(), first, message), DataFolderLock::Result::Held) << message;
  EXPECT_EQ(DataFolderLock::acquire(f.dir.string(), second, message), DataFolderLock::Result::InUse);
  EXPECT_FALSE(second);
  EXPECT_NE(message.find("in use by another copy of the game (process " + std::to_string(getpid()) + ")"), std::string::npos)
      << message;
  first.reset();
  EXPECT_EQ(DataFolderLock::acquire(f.dir.string(), second, message), DataFolderLock::Result::Held) << message;
}

TEST(DataFolderLock, ALockLeftByACopyThatEndedIsTakenOver) {
  Folder f;
  // A copy killed while it held the folder: its process is gone, its file stays.
  const pid_t child = fork();
  if (child == 0) {
    std::unique_ptr<DataFolderLock> held;
    std::string m;
    _exit(DataFolderLock::acquire(f.dir.string(), held, m) == DataFolderLock::Result::Held ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(fs::exists(f.dir / DataFolderLock::kFileName));
  std::unique_ptr<DataFolderLock> lock;
  std::string message;
  EXPECT_EQ(DataFolderLock::acquire(f.dir.string(), lock, message), DataFolderLock::Result::Held) << message;
  std::ifstream in(f.dir / DataFolderLock::kFileName);
  std::string pid;
  in >> pid;
  EXPECT_EQ(pid, std::to_string(getpid()));
}

TEST(DataFolderLock, APlantedLinkAtItsNameIsNotFollowed) {
  Folder f;
  fs::create_directories(f.dir);
  const fs::path outside = f.dir.string() + "-outside";
  fs::create_symlink(outside, f.dir / DataFolderLock::kFileName);
  std::unique_ptr<DataFolderLock> lock;
  std::string message;
  EXPECT_EQ(DataFolderLock::acquire(f.dir.string(), lock, message), DataFolderLock::Result::Unavailable);
  EXPECT_FALSE(fs::exists(outside));
}

}  // namespace
