#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rwd {

// The saved progress in an SQLite database file: one table of (key, type, value), WAL journal,
// synchronous=FULL, every write its own committed transaction. A file found damaged (at open or
// on any later call) is moved aside and replaced by a fresh one; a write that fails is logged
// once and its value kept in memory so later reads still see it.
class SqliteStore final : public KeyValueStore {
 public:
  // Opens or creates the database at `file`, moving a damaged one aside first; null when the
  // file cannot be opened for writing, with the reason in `error`. Called by openStore.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, std::string& error);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // True when an entry of either type exists under `key`.
  bool hasKey(std::string_view key) override;
  // The integer under `key`; 0 when missing or a string.
  int getInt(std::string_view key) override;
  // Stores an integer under `key`, committed before returning.
  void setInt(std::string_view key, int value) override;
  // The string under `key`; "" when missing or an integer.
  std::string getString(std::string_view key) override;
  // Stores a string under `key`, committed before returning.
  void setString(std::string_view key, std::string_view value) override;

  // Copies every entry of the progress database at `file` into `into` without writing to it
  // (for a folder the game may read but not write); false with `error` set when the file
  // cannot be read as saved progress.
  static bool copyReadOnly(const std::filesystem::path& file, MemoryStore& into, std::string& error);

  // Moves `file` and its "-wal"/"-shm" companions aside to "<file>.damaged-<time>[-wal|-shm]";
  // returns the new path of the main file, or "" when it could not be renamed.
  static std::filesystem::path moveAside(const std::filesystem::path& file);

 private:
  struct Entry {
    bool found = false;
    bool isString = false;
    int number = 0;
    std::string text;
  };
  explicit SqliteStore(std::filesystem::path file);
  // Connects to file_ and prepares the statements; 0 on success, else an SQLite result code.
  int connect(std::string& error);
  void disconnect();
  // One run of the prepared statements; SQLITE_OK or the failing code, with its message.
  int stepGet(std::string_view key, Entry& out, std::string& message);
  int stepPut(std::string_view key, bool isString, int number, std::string_view text, std::string& message);
  Entry read(std::string_view key);
  void write(std::string_view key, bool isString, int number, std::string_view text);
  // Handles a failed call: a damaged file is moved aside and a fresh one opened; true when
  // the caller should retry on the fresh file.
  bool recover(int rc, const char* what, const std::string& reason);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  MemoryStore unsaved_;
  bool writeFailureLogged_ = false;
  bool readFailureLogged_ = false;
};

}  // namespace rwd
