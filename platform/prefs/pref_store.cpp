#include "platform/prefs/pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include <unistd.h>

#include "platform/core/log.h"

namespace og {
namespace {

constexpr const char* kSource = "prefs";
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

std::string lastError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

/// Runs SQL without parameters; "" on success, else SQLite's message.
std::string exec(sqlite3* db, const char* sql) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return {};
  std::string err = msg ? msg : lastError(db);
  sqlite3_free(msg);
  return err;
}

StmtPtr prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return nullptr;
  }
  return StmtPtr(s);
}

/// "ok", or the first problem PRAGMA quick_check reports (or why it could not run).
std::string quickCheck(sqlite3* db) {
  StmtPtr s = prepare(db, "PRAGMA quick_check");
  if (!s) return lastError(db);
  int rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW) return lastError(db);
  const unsigned char* text = sqlite3_column_text(s.get(), 0);
  return text ? reinterpret_cast<const char*>(text) : "no result";
}

struct Opened {
  DbPtr db;
  std::unordered_map<std::string, PrefValue> values;
  size_t skippedRows = 0;
  std::string error;
  bool damaged = false;  // the file exists but is not a usable store: move it aside
};

// How a store file is opened: for writing, or only for reading (a read-only file or folder).
enum class OpenMode { Write, Read, ReadImmutable };

std::string readOnlyUri(const std::string& file, OpenMode mode) {
  std::string uri = "file:";
  for (char c : file) {
    if (c == '?' || c == '#' || c == '%') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri += c;
    }
  }
  // Without a writable folder SQLite cannot make the shared-memory file WAL reading needs;
  // immutable reads the file as it stands.
  return uri + (mode == OpenMode::ReadImmutable ? "?immutable=1" : "?mode=ro");
}

/// Opens `file` (":memory:" for a memory store), checks it and reads every row.
Opened openAndLoad(const std::string& file, bool inMemory, OpenMode mode = OpenMode::Write) {
  Opened o;
  sqlite3* raw = nullptr;
  const bool readOnly = mode != OpenMode::Write;
  int rc = readOnly ? sqlite3_open_v2(readOnlyUri(file, mode).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                    : sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  o.db.reset(raw);
  if (rc != SQLITE_OK) {
    o.error = "cannot open: " + lastError(raw);
    o.damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
    return o;
  }
  sqlite3* db = o.db.get();
  sqlite3_busy_timeout(db, 2000);
  auto fail = [&](std::string what) {
    int code = sqlite3_errcode(db);
    o.error = std::move(what);
    // Locked or read-only files are not damage; leave them where they are.
    o.damaged = code != SQLITE_BUSY && code != SQLITE_LOCKED && code != SQLITE_READONLY &&
                code != SQLITE_CANTOPEN && code != SQLITE_PERM && code != SQLITE_IOERR && code != SQLITE_FULL;
    return std::move(o);
  };
  std::string check = quickCheck(db);
  if (check != "ok") return fail("integrity check failed: " + check);
  if (readOnly) {
    // A store that never had a table is an empty one.
    StmtPtr probe = prepare(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='prefs'");
    if (!probe) return fail("cannot read the store: " + lastError(db));
    if (sqlite3_step(probe.get()) != SQLITE_ROW) return o;
  }
  if (!inMemory && !readOnly) {
    if (std::string e = exec(db, "PRAGMA journal_mode=WAL"); !e.empty()) return fail("cannot use WAL: " + e);
    // Commits survive a crash of the game; flush() adds a checkpoint for power loss.
    if (std::string e = exec(db, "PRAGMA synchronous=NORMAL"); !e.empty()) return fail(e);
  }
  if (!readOnly) {
    if (std::string e = exec(db,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
        !e.empty())
      return fail("cannot create the table: " + e);
  }
  StmtPtr read = prepare(db, "SELECT key, kind, value FROM prefs");
  if (!read) return fail("unexpected table layout: " + lastError(db));
  while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(read.get(), 0);
    int kind = sqlite3_column_int(read.get(), 1);
    int valueType = sqlite3_column_type(read.get(), 2);
    if (!keyText) {
      ++o.skippedRows;
      continue;
    }
    std::string key(reinterpret_cast<const char*>(keyText), sqlite3_column_bytes(read.get(), 0));
    PrefValue v;
    if (kind == kKindInt && valueType == SQLITE_INTEGER) {
      sqlite3_int64 i = sqlite3_column_int64(read.get(), 2);
      if (i < INT32_MIN || i > INT32_MAX) {
        ++o.skippedRows;
        continue;
      }
      v.type = PrefValue::Type::Int;
      v.i = static_cast<int32_t>(i);
    } else if (kind == kKindFloat && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
      v.type = PrefValue::Type::Float;
      v.f = static_cast<float>(sqlite3_column_double(read.get(), 2));
    } else if (kind == kKindFloat && valueType == SQLITE_TEXT) {
      // NaN has no REAL form in SQLite; it is kept as text.
      v.type = PrefValue::Type::Float;
      v.f = std::strtof(reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 2)), nullptr);
    } else {
      ++o.skippedRows;
      continue;
    }
    o.values.emplace(std::move(key), v);
  }
  if (rc != SQLITE_DONE) return fail("cannot read the table: " + lastError(db));
  return o;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

/// Renames a damaged store (and its write-ahead log) out of the way; returns the new name.
std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& ec) {
  namespace fs = std::filesystem;
  std::string base = file.string() + ".corrupt-" + timestamp();
  fs::path target = base;
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) return target;
  std::error_code ignored;
  fs::path wal = file.string() + "-wal";
  if (fs::exists(wal, ignored)) fs::rename(wal, target.string() + "-wal", ignored);
  fs::remove(file.string() + "-shm", ignored);
  return target;
}

// A new store is made beside its place and renamed in, so a kill while it is made never leaves
// the empty file that damage leaves. On any failure the ordinary open says what is wrong.
void createAtomically(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path fresh = file.string() + ".new";
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fresh.string() + suffix, ec);
  Opened n = openAndLoad(fresh.string(), false);
  if (!n.error.empty()) return;
  n.db.reset();  // the last connection's close writes the log into the file
  fs::rename(fresh, file, ec);
}

bool emptyStoreFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != 0 || ec) return false;
  // A fresh store's pages may all still be in its write-ahead log.
  fs::path wal = file.string() + "-wal";
  return !fs::exists(wal, ec) || fs::file_size(wal, ec) == 0;
}

// Whether a store at `file` can take writes: the file (when there) and its folder.
bool writable(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (::access(dir.c_str(), W_OK) != 0) return false;
  return !fs::exists(file, ec) || ::access(file.c_str(), W_OK) == 0;
}

}  // namespace

PrefStore::PrefStore(sqlite3* db, std::filesystem::path path, Log& log, bool readOnly)
    : db_(db), path_(std::move(path)), log_(log), readOnly_(readOnly) {
  if (readOnly_) return;
  sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &upsert_, nullptr);
  sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
  assert(upsert_ && remove_ && "the table was just checked");
}

Result<std::unique_ptr<PrefStore>> PrefStore::open(const std::filesystem::path& path, Log& log) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (!fs::exists(path, ec)) createAtomically(path);
  Opened o;
  if (emptyStoreFile(path)) {
    // SQLite would take a 0-byte file for a new store; it is what a dying disk leaves behind.
    o.error = "the file is empty (0 bytes)";
    o.damaged = true;
  } else {
    o = openAndLoad(path.string(), false);
  }
  if (!o.error.empty() && o.damaged) {
    o.db.reset();
    fs::path aside = moveAside(path, ec);
    if (ec) return Error{"store file " + path.string() + " is damaged (" + o.error + ") and cannot be moved aside: " + ec.message()};
    log.line(kSource, "store file " + path.string() + " is damaged (" + o.error + "); moved it to " + aside.string() +
                          " and starting with a fresh store");
    o = openAndLoad(path.string(), false);
  }
  bool readOnly = false;
  if (!o.error.empty() && !writable(path)) {
    Opened r = openAndLoad(path.string(), false, OpenMode::Read);
    if (!r.error.empty()) r = openAndLoad(path.string(), false, OpenMode::ReadImmutable);
    if (r.error.empty()) {
      log.line(kSource, "store file " + path.string() + " is read-only; progress of this run cannot be saved");
      o = std::move(r);
      readOnly = true;
    }
  }
  if (!o.error.empty()) return Error{"cannot open the store file " + path.string() + ": " + o.error};
  if (o.skippedRows)
    log.line(kSource, "skipped " + std::to_string(o.skippedRows) + " unreadable entries in " + path.string());
  std::unique_ptr<PrefStore> store(new PrefStore(o.db.release(), path, log, readOnly));
  store->values_ = std::move(o.values);
  return store;
}

std::unique_ptr<PrefStore> PrefStore::inMemory(Log& log) {
  Opened o = openAndLoad(":memory:", true);
  assert(o.error.empty() && "an empty memory database always opens");
  return std::unique_ptr<PrefStore>(new PrefStore(o.db.release(), {}, log, false));
}

PrefStore::~PrefStore() {
  commitPending();
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_close_v2(db_);
}

int32_t PrefStore::getInt(const std::string& key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == PrefValue::Type::Int ? it->second.i : 0;
}

float PrefStore::getFloat(const std::string& key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == PrefValue::Type::Float ? it->second.f : 0.f;
}

void PrefStore::setInt(const std::string& key, int32_t value) {
  PrefValue v{PrefValue::Type::Int, value, 0.f};
  auto [it, inserted] = values_.try_emplace(key, v);
  if (!inserted) {
    if (it->second == v) return;
    it->second = v;
  }
  dirty_.insert(key);
}

void PrefStore::setFloat(const std::string& key, float value) {
  PrefValue v{PrefValue::Type::Float, 0, value};
  auto [it, inserted] = values_.try_emplace(key, v);
  if (!inserted) {
    // Compare bits so that NaN and -0 are written like any other change.
    PrefValue& old = it->second;
    if (old.type == v.type && std::memcmp(&old.f, &value, sizeof value) == 0) return;
    old = v;
  }
  dirty_.insert(key);
}

void PrefStore::deleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_.insert(key);
}

void PrefStore::deleteAll() {
  values_.clear();
  dirty_.clear();
  clearPending_ = true;
}

const PrefValue* PrefStore::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::vector<PrefEntry> PrefStore::keys() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  for (const auto& [k, v] : values_) out.push_back({k, v});
  std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return out;
}

void PrefStore::commitFrame() { commitPending(); }

Result<void> PrefStore::flush() {
  if (!commitPending()) return Error{"progress could not be saved to " + path_.string() + ": " + saveError_};
  if (path_.empty() || readOnly_) return {};
  // A full checkpoint syncs the log and the database file.
  if (std::string e = exec(db_, "PRAGMA wal_checkpoint(FULL)"); !e.empty()) {
    log_.line(kSource, "flush of " + path_.string() + " did not reach the disk: " + e);
    return Error{"progress may not have reached the disk at " + path_.string() + ": " + e};
  }
  return {};
}

bool PrefStore::commitPending() {
  if (!clearPending_ && dirty_.empty()) return true;
  std::string err = readOnly_ ? std::string("the store file is read-only") : exec(db_, "BEGIN IMMEDIATE");
  if (err.empty() && clearPending_) err = exec(db_, "DELETE FROM prefs");
  if (err.empty()) {
    for (const std::string& key : dirty_) {
      auto found = values_.find(key);
      if (found == values_.end()) {  // deleted since the last commit
        sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(remove_);
        sqlite3_reset(remove_);
        sqlite3_clear_bindings(remove_);
        if (rc != SQLITE_DONE) {
          err = lastError(db_);
          break;
        }
        continue;
      }
      const PrefValue& v = found->second;
      sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (v.type == PrefValue::Type::Int) {
        sqlite3_bind_int(upsert_, 2, kKindInt);
        sqlite3_bind_int(upsert_, 3, v.i);
      } else {
        sqlite3_bind_int(upsert_, 2, kKindFloat);
        if (std::isnan(v.f))
          sqlite3_bind_text(upsert_, 3, "nan", 3, SQLITE_STATIC);
        else
          sqlite3_bind_double(upsert_, 3, static_cast<double>(v.f));
      }
      int rc = sqlite3_step(upsert_);
      sqlite3_reset(upsert_);
      sqlite3_clear_bindings(upsert_);
      if (rc != SQLITE_DONE) {
        err = lastError(db_);
        break;
      }
    }
  }
  if (err.empty()) err = exec(db_, "COMMIT");
  if (!err.empty()) {
    if (!readOnly_ && !sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    // Keep the writes pending and try again next frame; say so once.
    if (!commitFailing_)
      log_.line(kSource, "cannot save preferences to " + (path_.empty() ? std::string("memory") : path_.string()) +
                             ": " + err + "; will retry");
    commitFailing_ = true;
    saveError_ = err;
    return false;
  }
  if (commitFailing_) log_.line(kSource, "preferences saved again");
  commitFailing_ = false;
  saveError_.clear();
  dirty_.clear();
  clearPending_ = false;
  return true;
}

}  // namespace og
