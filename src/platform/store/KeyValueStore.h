#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace rwd {

// The persistent key-value store of saved progress. Integer and string entries under string
// keys; a missing integer reads 0 and a missing string "". An entry has one type at a time:
// writing an integer under a string key (or the reverse) replaces the entry, and reading a key
// as the other type gives that type's missing value (getInt of a string entry is 0, getString
// of an integer entry is ""), while hasKey stays true. Each write is durable when the call
// returns. Methods never throw; failures are logged and the value is kept in memory.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // True when an entry of either type exists under `key`.
  virtual bool hasKey(std::string_view key) = 0;
  // The integer stored under `key`; 0 when there is none or the entry is a string.
  virtual int getInt(std::string_view key) = 0;
  // Stores an integer under `key`, replacing any entry there.
  virtual void setInt(std::string_view key, int value) = 0;
  // The string stored under `key`; "" when there is none or the entry is an integer.
  virtual std::string getString(std::string_view key) = 0;
  // Stores a string under `key`, replacing any entry there.
  virtual void setString(std::string_view key, std::string_view value) = 0;
};

// The file of saved progress inside the data folder.
inline constexpr const char* kProgressFileName = "progress.db";

// Opens the store "progress.db" in `dataDir`, creating the folder; a damaged file is moved
// aside (to "progress.db.damaged-<time>") and a fresh one made; when the folder cannot be
// written, returns an in-memory store holding whatever saved progress can still be read there
// (and says so once in the log). Called once at start-up.
std::unique_ptr<KeyValueStore> openStore(const std::string& dataDir);
// A store that lives in memory only (tests, and the fallback above).
std::unique_ptr<KeyValueStore> createMemoryStore();

}  // namespace rwd
