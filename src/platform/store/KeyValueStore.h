#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace rwd {

// The persistent key-value store of saved progress. Integer and string entries under string
// keys; a missing integer reads 0 and a missing string "". Each write is durable when the
// call returns.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool hasKey(std::string_view key) = 0;
  virtual int getInt(std::string_view key) = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual std::string getString(std::string_view key) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
};

// Opens the store in `dataDir`; a damaged file is moved aside and a fresh one made; when the
// folder cannot be written, returns an in-memory store (and says so once in the log).
std::unique_ptr<KeyValueStore> openStore(const std::string& dataDir);
// A store that lives in memory only (tests, and the fallback above).
std::unique_ptr<KeyValueStore> createMemoryStore();

}  // namespace rwd
