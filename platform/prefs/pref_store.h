#pragma once
// The preference store: every integer and float the game remembers between runs, by text key.
//
// Reads and writes go to an in-memory table, so a read never touches SQL and a write is seen by
// the next read at once. The app calls commitFrame() at the end of every frame: the frame's
// writes reach the SQLite file (WAL mode) in one transaction. flush() also makes them durable
// against power loss. A damaged store file (an empty one too) is moved aside at open and play
// starts on a fresh one. A store that cannot be written (a read-only file or folder) opens for
// reading; a failing disk keeps every write in memory and retries each frame.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace og {

class Log;

/// One stored value: an integer or a float.
struct PrefValue {
  enum class Type { Int, Float };
  Type type = Type::Int;
  int32_t i = 0;
  float f = 0.f;
  bool operator==(const PrefValue&) const = default;
};

/// A key with its value, as listed by PrefStore::keys().
struct PrefEntry {
  std::string key;
  PrefValue value;
};

class PrefStore {
 public:
  /// Opens (or creates) the store file at `path`, creating its folder. A file that is not a
  /// valid store is renamed to "<name>.corrupt-<time>" with a log line and a fresh one is made.
  /// `log` must outlive the store.
  static Result<std::unique_ptr<PrefStore>> open(const std::filesystem::path& path, Log& log);
  /// A store that lives in memory only (tests, tools).
  static std::unique_ptr<PrefStore> inMemory(Log& log);

  /// Commits pending writes before closing.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  /// The integer at `key`; 0 when absent or holding a float.
  int32_t getInt(const std::string& key) const;
  /// The float at `key`; 0 when absent or holding an integer.
  float getFloat(const std::string& key) const;
  /// Stores an integer (replacing a float under the same key).
  void setInt(const std::string& key, int32_t value);
  /// Stores a float (replacing an integer under the same key).
  void setFloat(const std::string& key, float value);
  /// Removes one key (reads 0 again, and find() says absent).
  void deleteKey(const std::string& key);
  /// Removes every key.
  void deleteAll();

  /// Commits this frame's writes in one transaction (cheap when nothing changed).
  void commitFrame();
  /// Commits pending writes and syncs them to disk now. A failure keeps them pending (the next
  /// commit retries) and says why; ignoring it loses the player's progress silently.
  Result<void> flush();
  /// True while writes cannot reach the file (a full disk, a read-only store): the player is
  /// told, and the writes wait in memory.
  bool saveFailing() const { return commitFailing_; }
  /// Why the last commit failed ("" while saving works).
  const std::string& saveError() const { return saveError_; }
  /// Opened from a file or folder that cannot be written: reads work, every write waits.
  bool readOnly() const { return readOnly_; }

  /// Every key with its type and value, sorted by key.
  std::vector<PrefEntry> keys() const;
  /// The stored value, or nullptr when absent.
  const PrefValue* find(const std::string& key) const;
  /// Writes waiting for the next commit.
  size_t pendingCount() const { return dirty_.size() + (clearPending_ ? 1 : 0); }
  /// The store file ("" for an in-memory store).
  const std::filesystem::path& path() const { return path_; }

 private:
  PrefStore(sqlite3* db, std::filesystem::path path, Log& log, bool readOnly);
  bool commitPending();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::filesystem::path path_;
  Log& log_;
  std::unordered_map<std::string, PrefValue> values_;
  std::unordered_set<std::string> dirty_;
  bool clearPending_ = false;
  bool commitFailing_ = false;  // logs a failing disk once, not every frame
  std::string saveError_;
  bool readOnly_ = false;
};

}  // namespace og
