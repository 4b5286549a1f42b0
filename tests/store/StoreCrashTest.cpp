#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "StoreTestSupport.h"
#include "platform/store/KeyValueStore.h"

namespace rwd {
namespace {

using test::TempDir;

// A writer killed at any moment must leave a sound file holding every write it had finished.
TEST(StoreCrash, KilledWriterLosesNoFinishedWrite) {
  TempDir dir;
  std::mt19937 rng(20240607);
  std::uniform_int_distribution<int> delayUs(0, 40000);
  std::map<std::string, int> confirmed;
  const int rounds = 50;
  int killedMidRun = 0;

  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      auto s = openStore(dir.path().string());
      for (int i = 0;; ++i) {
        // Rewrites of earlier keys as well as new keys, both kinds of entry.
        int value = round * 100000 + i;
        std::string key = "r" + std::to_string(round) + "k" + std::to_string(i);
        s->setInt(key, value);
        s->setInt("LevelsUnlocked", value);
        s->setString("name", std::to_string(value));
        // Reported only after the calls returned: from here on the writes must survive.
        if (write(fds[1], &value, sizeof value) != sizeof value) _exit(1);
      }
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    killedMidRun += WIFSIGNALED(status);

    int value = 0, last = -1;
    while (read(fds[0], &value, sizeof value) == sizeof value) {
      confirmed["r" + std::to_string(round) + "k" + std::to_string(value % 100000)] = value;
      last = value;
    }
    close(fds[0]);

    auto file = dir.file(kProgressFileName);
    if (std::filesystem::exists(file)) {
      ASSERT_EQ(test::integrityOf(file), "ok") << "round " << round;
    }
    auto s = openStore(dir.path().string());
    ASSERT_TRUE(dir.list("progress.db.damaged-").empty()) << "round " << round;
    for (auto& [key, v] : confirmed) {
      ASSERT_EQ(s->getInt(key), v) << key << " round " << round;
    }
    if (last >= 0) {
      // The child may have finished a later write that it had no time to report.
      EXPECT_GE(s->getInt("LevelsUnlocked"), last);
      EXPECT_GE(std::stoi(s->getString("name")), last);
    }
  }
  EXPECT_EQ(killedMidRun, rounds);
  EXPECT_GT(confirmed.size(), 0u);
}

}  // namespace
}  // namespace rwd
