/*
 * Holds the memory store and the SQLite store to one contract for missing keys, typed values and
 * overwrites. Each parameterised test opens its backend through the fixture, whose folder outlives
 * the stores opened in the test, so a second SQLite open finds what the first one wrote. The
 * SQLite-only tests then go behind the interface with a separate connection, to check the journal
 * mode, the row layout and how hand-edited rows read back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "StoreTestSupport.h"
#include "platform/store/KeyValueStore.h"

namespace rwd {
namespace {

using test::TempDir;

// Both stores must behave alike: the game falls back to the memory store silently.
struct Backend {
  // Becomes the suffix of the generated test name, so only letters, digits and underscores fit.
  const char* name;
  bool persistent;
};

class StoreContract : public ::testing::TestWithParam<Backend> {
 protected:
  // Only the SQLite backend gets the folder, so repeated calls within one test share data for that
  // backend alone.
  std::unique_ptr<KeyValueStore> open() { return GetParam().persistent ? openStore(dir.path().string()) : createMemoryStore(); }
  TempDir dir;
};

TEST_P(StoreContract, MissingEntriesReadAsZeroAndEmpty) {
  auto s = open();
  for (const char* key : {"Score", "LevelsUnlocked", "bike4data", "false", ""}) {
    EXPECT_FALSE(s->hasKey(key)) << key;
    EXPECT_EQ(s->getInt(key), 0) << key;
    EXPECT_EQ(s->getString(key), "") << key;
  }
}

struct Case {
  const char* label;
  std::string key;
  bool isString;
  int number;
  std::string text;
};

TEST_P(StoreContract, ValuesRoundTripAndTypesStaySeparate) {
  // The length is given because the plain constructor would stop at the NUL and leave just "a".
  const std::string withNul("a\0b", 3);
  const std::vector<Case> cases = {
      {"plain int", "Score", false, 1700, ""},
      {"negative int", "neg", false, -42, ""},
      {"int max", "max", false, INT_MAX, ""},
      {"int min", "min", false, INT_MIN, ""},
      {"zero int still has key", "zero", false, 0, ""},
      {"string true", "bike4data", true, 0, "true"},
      {"key named false", "false", true, 0, "false"},
      {"empty string still has key", "empty", true, 0, ""},
      {"utf-8 string", "newgamename", true, 0, "Pista \xc3\xb1 \xe2\x9c\x88"},
      {"string with NUL", "nul", true, 0, withNul},
      {"quote in key and value", "it's", true, 0, "'); DROP TABLE entries; --"},
      {"sql in key", "x'; DELETE FROM entries; --", false, 9, ""},
      {"empty key", "", false, 5, ""},
      {"long string", "long", true, 0, std::string(100000, 'z')},
  };
  {
    // The block closes this store before the reopen below. All entries are written before the
    // first is read, so one that overwrote another would show.
    auto s = open();
    for (auto& c : cases) {
      if (c.isString)
        s->setString(c.key, c.text);
      else
        s->setInt(c.key, c.number);
    }
    for (auto& c : cases) {
      SCOPED_TRACE(c.label);
      EXPECT_TRUE(s->hasKey(c.key));
      // Reading an entry as the other type gives that type's missing value.
      EXPECT_EQ(s->getInt(c.key), c.isString ? 0 : c.number);
      EXPECT_EQ(s->getString(c.key), c.isString ? c.text : "");
    }
  }
  // Nothing written to the memory store is expected to outlive it, so the reopen half is for
  // SQLite.
  if (!GetParam().persistent) return;
  auto again = open();
  for (auto& c : cases) {
    SCOPED_TRACE(std::string("after reopen: ") + c.label);
    EXPECT_TRUE(again->hasKey(c.key));
    EXPECT_EQ(again->getInt(c.key), c.isString ? 0 : c.number);
    EXPECT_EQ(again->getString(c.key), c.isString ? c.text : "");
  }
  EXPECT_EQ(again->getInt("Score"), 1700);
}

TEST_P(StoreContract, WritingTheOtherTypeReplacesTheEntry) {
  auto s = open();
  // An entry is found by key alone, not by key and type: after 7 then "seven" the number reads 0,
  // and after 8 the text reads empty.
  s->setInt("k", 7);
  s->setString("k", "seven");
  EXPECT_EQ(s->getInt("k"), 0);
  EXPECT_EQ(s->getString("k"), "seven");
  s->setInt("k", 8);
  EXPECT_EQ(s->getInt("k"), 8);
  EXPECT_EQ(s->getString("k"), "");
  // Keys are compared exactly.
  EXPECT_FALSE(s->hasKey("K"));
  EXPECT_FALSE(s->hasKey("k "));
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, ::testing::Values(Backend{"memory", false}, Backend{"sqlite", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SqliteStore, CreatesFolderAndUsesWalJournal) {
  TempDir dir;
  auto nested = dir.path() / "a" / "b";
  {
    // Neither "a" nor "b" exists yet, so opening has to make both levels.
    auto s = openStore(nested.string());
    s->setInt("LevelsUnlocked", 3);
  }
  auto file = nested / kProgressFileName;
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(test::querySql(file, "PRAGMA journal_mode"), "wal");
  // querySql returns a single column, so type and value are joined: int and 3 give "int:3".
  EXPECT_EQ(test::querySql(file, "SELECT type || ':' || value FROM entries WHERE key = 'LevelsUnlocked'"), "int:3");
}

TEST(SqliteStore, EditedRowsAreAccepted) {
  TempDir dir;
  { openStore(dir.path().string())->setInt("Score", 1); }
  auto file = dir.file(kProgressFileName);
  test::querySql(file, "INSERT OR REPLACE INTO entries VALUES('Score', 'int', 99999999999)");
  test::querySql(file, "INSERT OR REPLACE INTO entries VALUES('LevelsUnlocked', 'int', 50)");
  // An unknown type word does not hide the row: its value still reads as text.
  test::querySql(file, "INSERT OR REPLACE INTO entries VALUES('odd', 'blob?', 'words')");
  auto s = openStore(dir.path().string());
  EXPECT_EQ(s->getInt("Score"), INT_MAX);  // out of range saturates instead of wrapping
  EXPECT_EQ(s->getInt("LevelsUnlocked"), 50);
  EXPECT_EQ(s->getString("odd"), "words");
}

}  // namespace
}  // namespace rwd
