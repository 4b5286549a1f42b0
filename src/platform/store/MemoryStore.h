#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace rwd {

// A key-value store held in memory only: the fallback when saved progress cannot be written,
// the store of tests, and the holding place of values a file store failed to save.
class MemoryStore final : public KeyValueStore {
 public:
  // True when an entry of either type exists under `key`.
  bool hasKey(std::string_view key) override;
  // The integer under `key`; 0 when missing or a string.
  int getInt(std::string_view key) override;
  // Stores an integer under `key`.
  void setInt(std::string_view key, int value) override;
  // The string under `key`; "" when missing or an integer.
  std::string getString(std::string_view key) override;
  // Stores a string under `key`.
  void setString(std::string_view key, std::string_view value) override;
  // Removes the entry under `key`; called by the file store once a held value is saved.
  void erase(std::string_view key);
  // True when no entry is held.
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    bool isString = false;
    int number = 0;
    std::string text;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace rwd
