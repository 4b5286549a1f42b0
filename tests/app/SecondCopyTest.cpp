#include <gtest/gtest.h>

#include <filesystem>

#include "platform/store/DataFolderLock.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;
using rwd::DataFolderLock;

namespace {

// The game itself: a second copy on a folder in use stops before it opens the saved progress,
// so a fresh folder's new store is never taken for a damaged one and set aside.
TEST(DataFolderLock, ASecondCopyOfTheGameStartsNothing) {
  GameRun run;
  std::unique_ptr<DataFolderLock> other;
  std::string message;
  ASSERT_EQ(DataFolderLock::acquire(run.dataDir, other, message), DataFolderLock::Result::Held) << message;
  EXPECT_EQ(run.run("", 5), 1);
  EXPECT_TRUE(run.logged("is in use by another copy of the game"));
  EXPECT_FALSE(fs::exists(fs::path(run.dataDir) / "progress.db"));
  other.reset();
  GameRun second;
  second.options.dataDir = run.dataDir;
  EXPECT_EQ(second.run("", 5), 0);
  EXPECT_TRUE(fs::exists(fs::path(run.dataDir) / "progress.db"));
}

}  // namespace
