/*
 * Keeps integers and strings in one ordered map, where a setter overwrites the whole entry, so a
 * key never holds both types.
 */
#include "platform/store/MemoryStore.h"

namespace rwd {

bool MemoryStore::hasKey(std::string_view key) { return entries_.find(key) != entries_.end(); }

int MemoryStore::getInt(std::string_view key) {
  auto it = entries_.find(key);
  return it == entries_.end() || it->second.isString ? 0 : it->second.number;
}

void MemoryStore::setInt(std::string_view key, int value) {
  auto it = entries_.find(key);
  // Lookup takes the string_view as it is; a std::string key is built just for a new entry.
  if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
  it->second = Entry{false, value, {}};
}

std::string MemoryStore::getString(std::string_view key) {
  auto it = entries_.find(key);
  return it == entries_.end() || !it->second.isString ? std::string() : it->second.text;
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
  it->second = Entry{true, 0, std::string(value)};
}

void MemoryStore::erase(std::string_view key) {
  auto it = entries_.find(key);
  // Erasing through the iterator avoids needing a std::string key, and a missing key is left as a
  // no-op.
  if (it != entries_.end()) entries_.erase(it);
}

}  // namespace rwd
