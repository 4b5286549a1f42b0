#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <ctime>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/store/DataFolderSync.h"

namespace rwd {
namespace fs = std::filesystem;

namespace {

// Damage is the only failure that justifies setting the file aside; anything else (a full
// disk, a read-only folder, another process holding the lock) leaves the player's file alone.
bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// What connect() reports for a valid database that belongs to some other program: it is set
// aside like a damaged one rather than mixed with saved progress.
constexpr int kNotOurs = -1;

std::string timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char buf[32] = "unknown";
  if (const std::tm* t = std::gmtime(&now)) std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", t);
  return buf;
}

// Runs one statement and collects the first column of every row it yields.
int execRows(sqlite3* db, const char* sql, std::string* firstRow, bool* allOk) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* txt = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string row = txt ? txt : "";
    if (first && firstRow) *firstRow = row;
    if (allOk && row != "ok") *allOk = false;
    first = false;
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct StatementReset {
  sqlite3_stmt* st;
  ~StatementReset() {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
};

}  // namespace

SqliteStore::SqliteStore(fs::path file) : file_(std::move(file)) {}

SqliteStore::~SqliteStore() { disconnect(); }

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, std::string& error) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(file));
  // An empty file is a new store, not a damaged one: SQLite makes the file as it opens it,
  // before the first write, so a game stopped in its first moments leaves one (and the writes it
  // had finished, if any, wait in the write-ahead log beside it, which SQLite takes back).
  int rc = store->connect(error);
  if (rc == SQLITE_OK) return store;
  if (!isDamage(rc) && rc != kNotOurs) return nullptr;
  fs::path aside = moveAside(file);
  if (aside.empty()) {
    error = "the damaged file " + file.string() + " could not be moved aside (" + error + ")";
    return nullptr;
  }
  Log::error("progress store: " + file.string() + " is damaged (" + error + "); moved it to " + aside.string() +
             " and started a fresh store");
  error.clear();
  if (store->connect(error) != SQLITE_OK) return nullptr;
  return store;
}

int SqliteStore::connect(std::string& error) {
  disconnect();
  int rc = sqlite3_open_v2(file_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    disconnect();
    return code;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  // A second copy of the game holding the lock waits briefly instead of failing the write.
  sqlite3_busy_timeout(db_, 2000);

  bool healthy = true;
  std::string firstProblem;
  rc = execRows(db_, "PRAGMA quick_check", &firstProblem, &healthy);
  if (rc != SQLITE_OK) return fail(rc);
  if (!healthy) {
    error = "integrity check: " + firstProblem;
    return fail(SQLITE_CORRUPT);
  }
  // Checked before anything is written, so some other program's database is left as it was.
  std::string tables;
  rc = execRows(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'entries'", &tables, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (tables == "0") {
    // A database with tables but not ours belongs to some other program.
    std::string objects;
    rc = execRows(db_, "SELECT count(*) FROM sqlite_master", &objects, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (objects != "0") {
      error = "not a progress database: it has no entries table";
      return fail(kNotOurs);
    }
  } else {
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM entries LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if ((rc & 0xff) == SQLITE_ERROR) {
      error = std::string("not a progress database: ") + sqlite3_errmsg(db_);
      return fail(kNotOurs);
    }
    if (rc != SQLITE_OK) return fail(rc);
  }
  std::string mode;
  rc = execRows(db_, "PRAGMA journal_mode=WAL", &mode, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // FULL makes every commit reach the disk before the write call returns.
  rc = execRows(db_, "PRAGMA synchronous=FULL", nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = execRows(db_, "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)", nullptr,
                nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_prepare_v3(db_, "SELECT type, value FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &get_, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", -1,
                            SQLITE_PREPARE_PERSISTENT, &put_, nullptr);
  }
  if (rc != SQLITE_OK) return fail(rc);
  if (mode != "wal") Log::info("progress store: WAL journal unavailable here, using \"" + mode + "\"");
  return SQLITE_OK;
}

void SqliteStore::disconnect() {
  sqlite3_finalize(get_);
  sqlite3_finalize(put_);
  get_ = put_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

namespace {

// An SQLite URI for a file path: everything but plain path characters percent-encoded, so a
// folder name with '?', '#' or '%' in it stays a name and never becomes a URI parameter.
std::string fileUri(const fs::path& file, const char* params) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + params;
}

}  // namespace

bool SqliteStore::copyReadOnly(const fs::path& file, MemoryStore& into, std::string& error) {
  // A journal in WAL mode is read through its "-shm" index, which a read-only folder may lack;
  // "immutable" then reads the file as it stands (no other writer can exist there anyway).
  for (const char* params : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fileUri(file, params).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries", -1, &st, nullptr);
    MemoryStore rows;
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      if (!key) continue;
      const std::string_view t = type ? type : "";
      // Typed as read() types a row, so the copy answers as the file would.
      if (t == "string" || (t != "int" && sqlite3_column_type(st, 2) == SQLITE_TEXT)) {
        const auto* txt = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        rows.setString(key, std::string(txt ? txt : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2))));
      } else {
        const sqlite3_int64 n = sqlite3_column_int64(st, 2);
        rows.setInt(key, n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n));
      }
      rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) {
      sqlite3_finalize(st);
      sqlite3_close(db);
      into = std::move(rows);
      return true;
    }
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  return false;
}

fs::path SqliteStore::moveAside(const fs::path& file) {
  std::string base = file.string() + ".damaged-" + timestamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) return {};
  // The companions travel with the main file so the damaged set can still be opened together.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path companion = file.string() + suffix;
    if (fs::exists(companion, ec)) {
      fs::rename(companion, target + suffix, ec);
      if (ec) fs::remove(companion, ec);
    }
  }
  return target;
}

bool SqliteStore::recover(int rc, const char* what, const std::string& reason) {
  if (!isDamage(rc)) return false;
  disconnect();
  fs::path aside = moveAside(file_);
  std::string error;
  if (!aside.empty() && connect(error) == SQLITE_OK) {
    Log::error("progress store: " + file_.string() + " was found damaged while " + what + " (" + reason + "); moved it to " +
               aside.string() + " and started a fresh store");
    return true;
  }
  Log::error("progress store: " + file_.string() + " was found damaged while " + what + " (" + reason +
             ") and could not be replaced; progress is kept in memory for this run");
  return false;
}

int SqliteStore::stepGet(std::string_view key, Entry& e, std::string& message) {
  StatementReset guard{get_};
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    e.found = true;
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    std::string_view t = type ? type : "";
    // An edited row with an unknown type is read by what its value holds.
    e.isString = t == "string" || (t != "int" && sqlite3_column_type(get_, 1) == SQLITE_TEXT);
    if (e.isString) {
      const auto* txt = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
      e.text.assign(txt ? txt : "", static_cast<std::size_t>(sqlite3_column_bytes(get_, 1)));
    } else {
      sqlite3_int64 n = sqlite3_column_int64(get_, 1);
      e.number = n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n);
    }
    return SQLITE_OK;
  }
  if (rc != SQLITE_DONE) message = sqlite3_errmsg(db_);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqliteStore::stepPut(std::string_view key, bool isString, int number, std::string_view text, std::string& message) {
  StatementReset guard{put_};
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(put_, 2, isString ? "string" : "int", -1, SQLITE_STATIC);
  if (isString) {
    sqlite3_bind_text(put_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_int(put_, 3, number);
  }
  int rc = sqlite3_step(put_);
  if (rc != SQLITE_DONE) message = sqlite3_errmsg(db_);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SqliteStore::Entry SqliteStore::read(std::string_view key) {
  // The statements are reset before recover() may replace them, so a retry runs on fresh ones.
  for (int attempt = 0; attempt < 2 && db_; ++attempt) {
    Entry e;
    std::string message;
    int rc = stepGet(key, e, message);
    if (rc == SQLITE_OK) return e;
    if (recover(rc, "reading", message)) continue;
    if (!readFailureLogged_) {
      readFailureLogged_ = true;
      Log::error("progress store: could not read \"" + std::string(key) + "\" from " + file_.string() + " (" + message + ")");
    }
    return {};
  }
  return {};
}

void SqliteStore::write(std::string_view key, bool isString, int number, std::string_view text) {
  std::string failure = "the store file is not open";
  for (int attempt = 0; attempt < 2 && db_; ++attempt) {
    int rc = stepPut(key, isString, number, text, failure);
    if (rc == SQLITE_OK) {
      unsaved_.erase(key);
      dataFolderWritten();
      return;
    }
    if (!recover(rc, "writing", failure)) break;
  }
  // Reads check the held values first, so the game sees what it wrote even though it is lost
  // at exit.
  if (isString) {
    unsaved_.setString(key, text);
  } else {
    unsaved_.setInt(key, number);
  }
  if (!writeFailureLogged_) {
    writeFailureLogged_ = true;
    Log::error("progress store: could not save \"" + std::string(key) + "\" to " + file_.string() + " (" + failure +
               "); unsaved progress is kept in memory for this run");
  }
}

bool SqliteStore::hasKey(std::string_view key) { return unsaved_.hasKey(key) || read(key).found; }

int SqliteStore::getInt(std::string_view key) {
  if (unsaved_.hasKey(key)) return unsaved_.getInt(key);
  Entry e = read(key);
  return e.found && !e.isString ? e.number : 0;
}

void SqliteStore::setInt(std::string_view key, int value) { write(key, false, value, {}); }

std::string SqliteStore::getString(std::string_view key) {
  if (unsaved_.hasKey(key)) return unsaved_.getString(key);
  Entry e = read(key);
  return e.found && e.isString ? e.text : std::string();
}

void SqliteStore::setString(std::string_view key, std::string_view value) { write(key, true, 0, value); }

}  // namespace rwd
