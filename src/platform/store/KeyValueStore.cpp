/*
 * Picks where progress is kept: a SQLite file in the data folder, or else memory, filled from that
 * file when it can still be read. The reasons for falling back are gathered in one string for the
 * log, and the caller gets a store either way.
 */
#include "platform/store/KeyValueStore.h"

#include <filesystem>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace rwd {

std::unique_ptr<KeyValueStore> openStore(const std::string& dataDir) {
  namespace fs = std::filesystem;
  std::string error;
  if (dataDir.empty()) {
    error = "no data folder given";
  } else {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // A folder that already exists is not an error here.
    if (ec) {
      error = "cannot create the folder: " + ec.message();
    } else if (auto store = SqliteStore::open(fs::path(dataDir) / kProgressFileName, error)) {
      return store;
    }
  }
  auto memory = std::make_unique<MemoryStore>();
  // Progress the player already has stays in play even where it cannot be written back.
  const fs::path file = fs::path(dataDir) / kProgressFileName;
  std::error_code ec;
  std::string readError;
  // The error_code overload returns false instead of throwing when the path cannot be checked,
  // which leads to an empty memory store.
  if (!dataDir.empty() && fs::is_regular_file(file, ec)) {
    if (SqliteStore::copyReadOnly(file, *memory, readError)) {
      Log::error("progress store: cannot write saved progress in \"" + dataDir + "\" (" + error +
                 "); read the saved progress from " + file.string() + ", changes are kept in memory for this run");
      return memory;
    }
    error += "; reading it failed too: " + readError;
  }
  Log::error("progress store: cannot write saved progress in \"" + dataDir + "\" (" + error +
             "); progress is kept in memory for this run");
  return memory;
}

std::unique_ptr<KeyValueStore> createMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace rwd
