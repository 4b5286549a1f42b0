#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

#include "StoreTestSupport.h"
#include "platform/store/KeyValueStore.h"
#include "support/LogCapture.h"

namespace rwd {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A file that cannot be opened reads as an empty string, not as an error.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the content in place. The stream closes on return, so the bytes are in the file before
// a store opens it.
void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A real progress file with enough entries to span many pages, flushed into the main file.
void makeFullStore(const TempDir& dir) {
  {
    // 400 values of 200 bytes are 80,000 bytes of text alone. The block closes the store before
    // the checkpoint runs.
    auto s = openStore(dir.path().string());
    for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(i), std::string(200, 'v'));
  }
  test::querySql(dir.file(kProgressFileName), "PRAGMA wal_checkpoint(TRUNCATE)");
}

// A plain function pointer is enough because the lambdas below capture nothing; each gets its
// folder as an argument.
struct DamageCase {
  const char* name;
  void (*damage)(const TempDir&);
};

const DamageCase kDamage[] = {
    {"garbage", [](const TempDir& d) { writeAll(d.file(kProgressFileName), std::string(5000, '\x5a') + "not a database"); }},
    {"short_garbage", [](const TempDir& d) { writeAll(d.file(kProgressFileName), "hello"); }},
    {"truncated",
     [](const TempDir& d) {
       makeFullStore(d);
       auto f = d.file(kProgressFileName);
       fs::resize_file(f, fs::file_size(f) / 3);
     }},
    {"scribbled_pages",
     [](const TempDir& d) {
       makeFullStore(d);
       auto f = d.file(kProgressFileName);
       std::string bytes = readAll(f);
       for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
       writeAll(f, bytes);
     }},
    {"foreign_database",
     [](const TempDir& d) { test::querySql(d.file(kProgressFileName), "CREATE TABLE entries(id INTEGER, payload BLOB)"); }},
    {"foreign_database_without_entries",
     [](const TempDir& d) { test::querySql(d.file(kProgressFileName), "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
};

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsMovedAsideLoggedAndReplacedByAFreshStore) {
  TempDir dir;
  // The foreign database is made through SQLite itself, so the file must not pre-exist.
  GetParam().damage(dir);
  // Taken before the open, because opening moves the file away and puts a new one under its name.
  const std::string before = readAll(dir.file(kProgressFileName));
  LogCapture log;
  auto s = openStore(dir.path().string());
  ASSERT_TRUE(s);

  auto aside = dir.list("progress.db.damaged-");
  ASSERT_EQ(aside.size(), 1u) << "exactly one damaged file kept";
  EXPECT_TRUE(readAll(dir.file(aside[0])) == before) << "the damaged bytes are kept as they were";
  ASSERT_EQ(log.count("damaged"), 1);
  EXPECT_EQ(log.count(dir.file(aside[0]).string()), 1) << "the log line says where the file went";

  // The truncated and scribbled files once held key1; the new store must start empty rather than
  // carry over salvaged rows.
  EXPECT_FALSE(s->hasKey("key1"));
  s->setInt("LevelsUnlocked", 2);
  // Closes the connection, so the checks that follow see what reached the disk.
  s.reset();
  EXPECT_EQ(test::integrityOf(dir.file(kProgressFileName)), "ok");
  auto again = openStore(dir.path().string());
  EXPECT_EQ(again->getInt("LevelsUnlocked"), 2);
  EXPECT_EQ(dir.list("progress.db.damaged-").size(), 1u) << "a sound file is not moved";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, ::testing::ValuesIn(kDamage),
                         [](const auto& p) { return std::string(p.param.name); });

// An empty file is what a game stopped in its first moments leaves (SQLite makes the file as it
// opens it): a new store, opened in place with nothing moved aside and no word of damage; with
// the write-ahead log a killed first run leaves beside it, its finished writes are there.
TEST(EmptyFile, IsANewStoreNotADamagedOne) {
  TempDir dir;
  writeAll(dir.file(kProgressFileName), "");
  {
    LogCapture log;
    auto s = openStore(dir.path().string());
    ASSERT_TRUE(s);
    EXPECT_EQ(log.count("damaged"), 0);
    EXPECT_FALSE(s->hasKey("LevelsUnlocked"));
    s->setInt("LevelsUnlocked", 3);
  }
  EXPECT_TRUE(dir.list("progress.db.damaged-").empty());
  EXPECT_EQ(openStore(dir.path().string())->getInt("LevelsUnlocked"), 3);
}

TEST(DamagedFile, TwoDamagesInOneSecondKeepBothFiles) {
  TempDir dir;
  for (int i = 0; i < 2; ++i) {
    // The second round overwrites the fresh store left by the first. The digit makes the two files
    // differ, and the opens follow each other closely, so their set-aside names must not clash.
    writeAll(dir.file(kProgressFileName), "junk" + std::to_string(i) + std::string(600, 'j'));
    openStore(dir.path().string());
  }
  EXPECT_EQ(dir.list("progress.db.damaged-").size(), 2u);
}

TEST(DamagedFile, DamageFoundWhilePlayingStartsAFreshStore) {
  TempDir dir;
  makeFullStore(dir);
  auto s = openStore(dir.path().string());
  // This read also fills the connection's page cache, and the store stays open while its file is
  // changed underneath.
  ASSERT_EQ(s->getString("key5"), std::string(200, 'v'));
  auto f = dir.file(kProgressFileName);
  // A write from another connection makes ours drop its page cache, so it reads the disk again.
  test::querySql(f, "INSERT INTO entries VALUES('other', 'int', 1)");
  std::string bytes = readAll(f);
  // Everything after the 100-byte header is overwritten; the byte at 100 becomes 1300 mod 256 =
  // 20.
  for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
  writeAll(f, bytes);

  LogCapture log;
  // The write that meets the damage must not be lost: it has to land in the fresh store, and the
  // last line reads it from disk.
  s->setInt("Score", 300);
  EXPECT_EQ(s->getInt("Score"), 300);
  EXPECT_GE(log.count("damaged"), 1);
  EXPECT_EQ(dir.list("progress.db.damaged-").size(), 1u);
  s.reset();
  EXPECT_EQ(test::integrityOf(f), "ok");
  EXPECT_EQ(openStore(dir.path().string())->getInt("Score"), 300);
}

TEST(UnwritableFolder, FallsBackToMemoryWithOneLogLine) {
  TempDir dir;
  // A folder under a regular file cannot be made, even by root.
  writeAll(dir.file("plainfile"), "x");
  const std::string bad = (dir.file("plainfile") / "sub").string();
  LogCapture log;
  auto s = openStore(bad);
  ASSERT_TRUE(s);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(bad), std::string::npos);
  EXPECT_NE(log.lines[0].find("memory"), std::string::npos);
  s->setInt("LevelsUnlocked", 4);
  s->setString("bike4data", "true");
  EXPECT_EQ(s->getInt("LevelsUnlocked"), 4);
  EXPECT_EQ(s->getString("bike4data"), "true");
  EXPECT_EQ(log.lines.size(), 1u) << "writes to the memory store are not logged again";
}

// Runs `body` in a child process and returns its exit status (0 = every check passed).
template <class F>
int inChild(F body) {
  // The child leaves through _exit, so it neither returns into the test runner nor reports
  // failures itself; its checks speak only through the exit code. Death by a signal gives 100 plus
  // its number, so SIGKILL reads as 109.
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(ReadOnlyFolder, KeepsTheSavedProgressInPlayWithoutTouchingTheFile) {
  TempDir top;
  // A folder name that would mean something else inside an SQLite URI stays a plain name.
  const fs::path folder = top.path() / "saves ?mode=rwc#%41";
  {
    auto s = openStore(folder.string());
    s->setInt("LevelsUnlocked", 5);
    s->setString("bike4data", "true");
    s->setInt("Score", -42);
  }
  const auto file = folder / kProgressFileName;
  const std::string before = readAll(file);
  const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // mkdtemp makes the top folder private to its owner, so others need read and search rights here
  // before the child's ordinary user can reach the store.
  fs::permissions(top.path(), readable | exec | fs::perms::owner_write);
  // Without write permission on the folder, SQLite cannot create side files there either.
  fs::permissions(folder, readable | exec);
  fs::permissions(file, readable);
  const int status = inChild([&] {
    // Permissions bind everyone but root: the check runs as an ordinary user.
    if (geteuid() == 0 && setuid(65534) != 0) return 2;
    LogCapture log;
    auto s = openStore(folder.string());
    if (log.count("read the saved progress") != 1 || log.lines.size() != 1) return 3;
    if (s->getInt("LevelsUnlocked") != 5 || s->getString("bike4data") != "true" || s->getInt("Score") != -42) return 4;
    // The new value counts for this session only; the byte comparison after the child ends shows
    // the file did not take it.
    s->setInt("LevelsUnlocked", 6);
    if (s->getInt("LevelsUnlocked") != 6) return 5;
    return 0;
  });
  // Gives the owner write access again, so the temp folder can be removed with its content.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(readAll(file), before) << "the saved file is left exactly as it was";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "nothing was created there";
}

TEST(WriteFailure, IsLoggedOnceAndValuesStayReadable) {
  TempDir dir;
  { openStore(dir.path().string())->setInt("early", 1); }
  // 200 values of 4000 bytes are 800,000 bytes, well past the 262,144-byte limit set below, so
  // saving fails partway through the loop.
  const int big = 4000;
  int status = inChild([&] {
    // A file size limit makes the disk "full" for this process only.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the child.
    rlimit lim{256 * 1024, 256 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
    LogCapture log;
    auto s = openStore(dir.path().string());
    // Letters cycle so neighbouring values differ: k0 is all 'a', k27 all 'b'. A mixed-up value
    // would show.
    for (int i = 0; i < 200; ++i) s->setString("k" + std::to_string(i), std::string(big, char('a' + i % 26)));
    s->setInt("LevelsUnlocked", 7);
    if (log.count("could not save") != 1) return 3;
    for (int i = 0; i < 200; ++i) {
      if (s->getString("k" + std::to_string(i)) != std::string(big, char('a' + i % 26))) return 4;
    }
    if (s->getInt("LevelsUnlocked") != 7 || !s->hasKey("LevelsUnlocked")) return 5;
    // Saved before the limit existed, so older entries must stay readable after the failure too.
    if (s->getInt("early") != 1) return 6;
    return 0;
  });
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(dir.list("progress.db.damaged-").empty()) << "a full disk is not damage";
  EXPECT_EQ(test::integrityOf(dir.file(kProgressFileName)), "ok");
  // The parent never had the limit, so this open reads what really reached the disk.
  auto s = openStore(dir.path().string());
  EXPECT_EQ(s->getInt("early"), 1);
  EXPECT_EQ(s->getString("k0"), std::string(big, 'a')) << "writes before the limit were kept";
}

}  // namespace
}  // namespace rwd
