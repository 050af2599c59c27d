#include "engine/prefs/key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/profile_durability.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// How long a call waits for another process holding the file (a tool with it open) before it
// gives up and reports the failure. Short: the game's frame is waiting. While the hold lasts,
// later calls fail at once rather than each wait again.
constexpr int kBusyTimeoutMs = 250;
constexpr int kBusyStepMs = 10;

// The one schema of a profile: the table as kCreateTable makes it, and nothing else (no trigger
// that runs on each write, no view, no index of someone else's).
constexpr const char* kOurTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Stored next to each value, so that a read under another kind can answer with the default.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

// `value` has no declared type on purpose: no column affinity, so "3" stays text and 3.0 stays real.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kHas = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kEntries = "SELECT key, kind, value FROM prefs ORDER BY key";

struct StatementDeleter {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A connection that is being given up: closed without the checkpoint SQLite does on close, so a
// file we refuse is left exactly as it was found.
struct DiscardConnection {
  void operator()(sqlite3* db) const {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
  }
};
using Connection = std::unique_ptr<sqlite3, DiscardConnection>;

// One use of a kept statement: binds, steps, and resets it when done. Resetting at once matters
// beyond reuse: an implicit transaction only commits once no statement on the connection is
// still running, so a read left open would hold back every later write.
class Use {
 public:
  explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Use() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

  Use& Text(int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty string_view may carry one.
    const char* data = text.data() != nullptr ? text.data() : "";
    Check(sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8));
    return *this;
  }
  Use& Int(int index, sqlite3_int64 value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
  }
  Use& Real(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value));
    return *this;
  }
  int Step() { return bindError_ != SQLITE_OK ? bindError_ : sqlite3_step(stmt_); }
  sqlite3_stmt* Row() const { return stmt_; }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK && bindError_ == SQLITE_OK) bindError_ = rc;
  }
  sqlite3_stmt* stmt_;
  int bindError_ = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  const int size = sqlite3_column_bytes(row, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

// The value in `column`, with its kind in the column before. Empty when the row does not hold
// what its kind says (only a hand-edited file does).
std::optional<KeyValueStore::Value> Decode(sqlite3_stmt* row, int column) {
  const int type = sqlite3_column_type(row, column);
  switch (static_cast<Kind>(sqlite3_column_int(row, column - 1))) {
    case Kind::Int: {
      if (type != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 value = sqlite3_column_int64(row, column);
      if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return static_cast<std::int32_t>(value);
    }
    case Kind::Float:
      if (type != SQLITE_FLOAT) return std::nullopt;
      return static_cast<float>(sqlite3_column_double(row, column));
    case Kind::String:
      if (type != SQLITE_TEXT) return std::nullopt;
      return ColumnText(row, column);
  }
  return std::nullopt;
}

std::string ErrorText(sqlite3* db, int rc) {
  if (db != nullptr && sqlite3_extended_errcode(db) == rc) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// SQLite says only "cannot open" for an unreadable file, for a folder it cannot write side files
// into and for a path that is a folder. Only the last makes the file itself unusable: a file the
// player may not read (mode 000, another owner) is left where it is, since it may well be sound.
enum class OpenProblem { None, NotAFile, PermissionDenied };
OpenProblem WhyNotOpened(const fs::path& file) {
  std::error_code ec;
  if (fs::is_directory(file, ec)) return OpenProblem::NotAFile;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return OpenProblem::None;
  }
  if (errno == ELOOP) return OpenProblem::NotAFile;
  if (errno == EACCES || errno == EPERM) return OpenProblem::PermissionDenied;
  return OpenProblem::None;
}

// The profile is a regular file in its folder or nothing yet: a link (even to a good file), a
// pipe, a device or a socket is not opened by SQLite, which would follow the link, wait for ever
// for a pipe's writer or read a device. Opened without following and without blocking to look.
std::string NotARegularFile(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return "";  // absent: a fresh profile is made there
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link, not the profile file itself";
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file (a pipe, a device or a socket)";
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "";  // unreadable: SQLite's own answer says why
  struct stat opened {};
  const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  ::close(fd);
  return regular ? "" : "it is not a regular file";
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The file as an SQLite URI path: the characters a URI gives a meaning to are escaped.
std::string UriPath(const fs::path& file) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : file.string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Runs SQLite's page and structure check; `damage` gets its first complaint, if any.
int QuickCheck(sqlite3* db, std::string& damage) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &raw, nullptr);
  Statement stmt(raw);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string line = ColumnText(raw, 0);
    if (line == "ok" || !damage.empty()) continue;
    std::replace(line.begin(), line.end(), '\n', ' ');  // one log line
    damage = line.empty() ? "unknown damage" : std::move(line);
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads the file's schema: `found` tells whether it has the game's table, `foreign` names the
// first thing in it that is not the game's (empty when there is none).
int ReadSchema(sqlite3* db, bool& found, std::string& foreign) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &raw, nullptr);
  Statement stmt(raw);
  if (rc != SQLITE_OK) return rc;
  found = false;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const std::string type = ColumnText(raw, 0), name = ColumnText(raw, 1), sql = ColumnText(raw, 2);
    if (type == "table" && name == "prefs" && sql == kOurTable) {
      found = true;
    } else if (foreign.empty()) {
      foreign = "a " + type + " '" + name.substr(0, 64) + "'";
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file out of the way together with its SQLite side files. Returns its new name.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const std::string base = file.string() + ".corrupt-" + Timestamp();
  fs::path aside = base;
  // rename() replaces an existing target, so an earlier casualty of the same second needs a counter.
  for (int n = 2; Exists(aside) || Exists(aside.string() + "-wal") || Exists(aside.string() + "-journal"); ++n) {
    aside = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // SQLite throws away a log it finds beside an empty file, so a log with commits in it goes with
  // its file. An empty one holds nothing, and the shared-memory index is always rebuilt.
  for (const char* suffix : {"-wal", "-journal"}) {
    const fs::path side = file.string() + suffix;
    if (!Exists(side)) continue;
    const auto size = fs::file_size(side, ec);
    if (!ec && size == 0) {
      fs::remove(side, ec);
    } else {
      fs::rename(side, aside.string() + suffix, ec);
    }
    if (ec) {
      error = "moved it to " + aside.string() + " but not its side file " + side.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  fs::remove(file.string() + "-shm", ec);
  return aside;
}

// Two copies of the game on one profile would each serve values from a cache that the other's
// writes never refresh, and overwrite each other's coins: one copy at a time holds the profile,
// by a lock on a file beside it, for the life of its store. The lock goes with the process.
class ProfileHold {
 public:
  enum class Outcome { Taken, HeldElsewhere, Unavailable };
  explicit ProfileHold(const fs::path& file) {
    const fs::path lock = file.string() + ".lock";
    fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) Release();
    if (fd_ < 0) return;  // a folder that cannot be written: the store cannot write there either
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      outcome_ = Outcome::Taken;
      return;
    }
    if (errno == EWOULDBLOCK) outcome_ = Outcome::HeldElsewhere;
    Release();
  }
  ~ProfileHold() { Release(); }
  ProfileHold(const ProfileHold&) = delete;
  ProfileHold& operator=(const ProfileHold&) = delete;
  Outcome outcome() const { return outcome_; }
  int Take() { return std::exchange(fd_, -1); }

 private:
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unavailable;
};

}  // namespace

struct KeyValueStore::Statements {
  Statement select, upsert, has, erase, eraseAll, entries;

  static std::unique_ptr<Statements> Prepare(sqlite3* db, int& rc) {
    auto statements = std::make_unique<Statements>();
    const std::pair<Statement*, const char*> list[] = {
        {&statements->select, kSelect}, {&statements->upsert, kUpsert},       {&statements->has, kHas},
        {&statements->erase, kDelete},  {&statements->eraseAll, kDeleteAll}, {&statements->entries, kEntries},
    };
    for (const auto& [slot, sql] : list) {
      sqlite3_stmt* raw = nullptr;
      rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
      slot->reset(raw);
      if (rc != SQLITE_OK) return nullptr;
    }
    return statements;
  }
};

struct KeyValueStore::Attempt {
  enum class Outcome { Opened, Unusable, ReadOnly, Failed };
  Outcome outcome = Outcome::Failed;
  std::string reason;
  std::unique_ptr<KeyValueStore> store;
  Connection readOnly;  // kept open to copy from

  static Attempt Fail(int rc, sqlite3* db, const fs::path& file) {
    Attempt attempt;
    attempt.reason = ErrorText(db, rc);
    switch (rc & 0xff) {
      case SQLITE_NOTADB:
      case SQLITE_CORRUPT:
      case SQLITE_FORMAT: attempt.outcome = Outcome::Unusable; break;
      case SQLITE_IOERR: attempt.outcome = rc == SQLITE_IOERR_SHORT_READ ? Outcome::Unusable : Outcome::Failed; break;
      case SQLITE_CANTOPEN:
        switch (WhyNotOpened(file)) {
          case OpenProblem::NotAFile: attempt.outcome = Outcome::Unusable; break;
          case OpenProblem::PermissionDenied:
            attempt.outcome = Outcome::Failed;
            attempt.reason = "permission denied: the file is left where it is";
            break;
          case OpenProblem::None: attempt.outcome = Outcome::Failed; break;
        }
        break;
      default: attempt.outcome = Outcome::Failed; break;  // busy, full, out of memory: not the file's fault
    }
    return attempt;
  }
  static Attempt ReadOnlyCopy(Connection db) {
    Attempt attempt;
    attempt.outcome = Outcome::ReadOnly;
    attempt.readOnly = std::move(db);
    return attempt;
  }
  static Attempt Unusable(std::string reason) {
    Attempt attempt;
    attempt.outcome = Outcome::Unusable;
    attempt.reason = std::move(reason);
    return attempt;
  }
};

KeyValueStore::KeyValueStore(sqlite3* db, fs::path file, std::unique_ptr<Statements> statements)
    : db_(db), file_(std::move(file)), statements_(std::move(statements)) {}

KeyValueStore::~KeyValueStore() {
  statements_.reset();
  sqlite3_close_v2(db_);
  if (holdFd_ >= 0) ::close(holdFd_);
}

int KeyValueStore::BusyWait(void* self, int tries) {
  auto* store = static_cast<KeyValueStore*>(self);
  if (store->lockStalled_ || tries * kBusyStepMs >= kBusyTimeoutMs) {
    store->lockStalled_ = true;
    return 0;
  }
  ++store->lockWaits_;
  sqlite3_sleep(kBusyStepMs);
  return 1;
}

KeyValueStore::Attempt KeyValueStore::TryOpenFile(const fs::path& file) {
  if (std::string why = NotARegularFile(file); !why.empty()) return Attempt::Unusable(why);
  sqlite3* raw = nullptr;
  // No mutex: a store is used from one thread.
  int rc = sqlite3_open_v2(file.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) return Attempt::Fail(raw != nullptr ? sqlite3_extended_errcode(raw) : rc, raw, file);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);  // the store's own wait replaces it once the store exists

  // Opening succeeds on any bytes at all; reading every page is what finds garbage and damage.
  std::string damage;
  if ((rc = QuickCheck(raw, damage)) != SQLITE_OK) return Attempt::Fail(rc, raw, file);
  if (!damage.empty()) return Attempt::Unusable("damaged: " + damage);

  // An existing table must take our statements before anything is written, so that a file we
  // cannot use is moved aside exactly as it was found.
  bool hasTable = false;
  std::string foreign;
  if ((rc = ReadSchema(raw, hasTable, foreign)) != SQLITE_OK) return Attempt::Fail(rc, raw, file);
  if (!foreign.empty()) return Attempt::Unusable("its schema is not the game's: it holds " + foreign);
  std::unique_ptr<Statements> statements;
  if (hasTable && !(statements = Statements::Prepare(raw, rc))) {
    if ((rc & 0xff) != SQLITE_ERROR) return Attempt::Fail(rc, raw, file);
    return Attempt::Unusable("its prefs table does not fit: " + ErrorText(raw, rc));
  }

  if (sqlite3_db_readonly(raw, "main") == 1) {
    statements.reset();
    return Attempt::ReadOnlyCopy(std::move(db));
  }

  // Durability: WAL with synchronous=NORMAL. A commit is complete once its frames are written to
  // the -wal file, i.e. handed to the kernel by write(); a killed process cannot take back what the
  // kernel already holds, so each Set survives SIGKILL the moment it returns, at no fsync per call.
  // NORMAL gives up only the last commits on power loss or a kernel crash (the file stays
  // consistent); Flush() closes that gap with a syncing checkpoint. FULL would fsync on every Set,
  // which the game calls often. Where WAL is unavailable SQLite stays in rollback-journal mode,
  // which with NORMAL is just as safe from a process kill.
  // A file without the table is new (or empty): the first launch makes it, and its first values,
  // without a sync (turning it to WAL, creating the table and the first checkpoint in the default
  // mode cost nine, tens of milliseconds of the first start on a busy disk). A kill cannot harm
  // it, as the kernel holds what was written; only a power loss in the first moments could take
  // the new profile back to nothing. Its first Flush turns the syncs on for good.
  if ((rc = Exec(raw, hasTable ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=OFF")) != SQLITE_OK ||
      (rc = Exec(raw, "PRAGMA journal_mode=WAL")) != SQLITE_OK || (rc = Exec(raw, kCreateTable)) != SQLITE_OK) {
    return Attempt::Fail(rc, raw, file);
  }
  if (!statements && !(statements = Statements::Prepare(raw, rc))) return Attempt::Fail(rc, raw, file);

  Attempt attempt;
  attempt.outcome = Attempt::Outcome::Opened;
  attempt.store.reset(new KeyValueStore(db.release(), file, std::move(statements)));
  sqlite3_busy_handler(attempt.store->db_, &KeyValueStore::BusyWait, attempt.store.get());
  attempt.store->unsyncedNewFile_ = !hasTable;
  return attempt;
}

KeyValueStore::Attempt KeyValueStore::TryReadFile(const fs::path& file) {
  // First as a reader among others. Where not even SQLite's shared-memory index can be made (a
  // write-ahead file in a read-only folder), as a file nobody changes while it is copied.
  Attempt attempt;
  if (std::string why = NotARegularFile(file); !why.empty()) return Attempt::Unusable(why);
  for (const char* how : {"?mode=ro", "?immutable=1"}) {
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + UriPath(file) + how;
    int rc = sqlite3_open_v2(uri.c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    Connection db(raw);
    std::string damage, foreign;
    bool hasTable = false;
    if (rc == SQLITE_OK && (rc = QuickCheck(raw, damage)) == SQLITE_OK && damage.empty() &&
        (rc = ReadSchema(raw, hasTable, foreign)) == SQLITE_OK && foreign.empty()) {
      // A table that does not take our statements is not a profile to play from.
      if (!hasTable || Statements::Prepare(raw, rc)) return Attempt::ReadOnlyCopy(std::move(db));
    }
    attempt.reason = !damage.empty() ? "damaged: " + damage
                     : !foreign.empty() ? "its schema is not the game's: it holds " + foreign
                                        : ErrorText(raw, rc);
    // A file another process holds is not copied past its locks.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) break;
  }
  return attempt;
}

std::unique_ptr<KeyValueStore> KeyValueStore::CreateInMemory(sqlite3* copyFrom) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection db(raw);
  // A memory database fails to open only when memory is out.
  if (rc != SQLITE_OK) throw std::bad_alloc();
  sqlite3_extended_result_codes(raw, 1);
  if (copyFrom != nullptr) {
    if (sqlite3_backup* backup = sqlite3_backup_init(raw, "main", copyFrom, "main")) {
      sqlite3_backup_step(backup, -1);
      rc = sqlite3_backup_finish(backup);
    }
  }
  std::unique_ptr<Statements> statements;
  if ((rc = Exec(raw, kCreateTable)) != SQLITE_OK || !(statements = Statements::Prepare(raw, rc))) {
    throw std::logic_error("prefs: in-memory store failed: " + ErrorText(raw, rc));
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(db.release(), {}, std::move(statements)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() { return CreateInMemory(nullptr); }

std::unique_ptr<KeyValueStore> KeyValueStore::Fallback(const std::string& why) {
  auto store = CreateInMemory(nullptr);
  Log::Error(why + "; playing on with a temporary profile: changes this session will not be saved.");
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::KeptInMemory(const fs::path& file, const std::string& why, sqlite3* copyFrom) {
  auto store = CreateInMemory(copyFrom);
  Log::Warning("Profile file " + file.string() + " can be read but not written (" + why +
               "); playing on with the saved progress in memory: changes this session will not be saved.");
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) {
  if (file.empty()) return Fallback("No profile file was given");
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) return Fallback("Could not create the profile folder " + file.parent_path().string() + " (" + ec.message() + ")");
  }

  ProfileHold hold(file);
  if (hold.outcome() == ProfileHold::Outcome::HeldElsewhere) {
    // Played from a copy: the other copy's writes are never overwritten with values of this one.
    Attempt read = Exists(file) ? TryReadFile(file) : Attempt{};
    if (read.outcome == Attempt::Outcome::ReadOnly) {
      return KeptInMemory(file, "another copy of the game has it open", read.readOnly.get());
    }
    return Fallback("Profile file " + file.string() + " is held by another copy of the game and could not be read (" +
                    read.reason + ")");
  }
  auto held = [&hold](std::unique_ptr<KeyValueStore> store) {
    store->holdFd_ = hold.Take();
    return store;
  };

  Attempt first = TryOpenFile(file);
  switch (first.outcome) {
    case Attempt::Outcome::Opened: return held(std::move(first.store));
    case Attempt::Outcome::ReadOnly: return KeptInMemory(file, "the file is read-only", first.readOnly.get());
    case Attempt::Outcome::Failed: {
      // The write side failing (a read-only folder) must not cost the player their progress.
      Attempt read = Exists(file) ? TryReadFile(file) : Attempt{};
      if (read.outcome == Attempt::Outcome::ReadOnly) return KeptInMemory(file, first.reason, read.readOnly.get());
      return Fallback("Could not open profile file " + file.string() + " (" + first.reason + ")");
    }
    case Attempt::Outcome::Unusable: break;
  }

  std::string moveError;
  const std::optional<fs::path> aside = MoveAside(file, moveError);
  if (!aside) {
    return Fallback("Profile file " + file.string() + " cannot be used (" + first.reason +
                    ") and could not be moved aside (" + moveError + ")");
  }
  Log::Warning("Profile file " + file.string() + " could not be used (" + first.reason + "); kept it as " +
               aside->string() + " and started a fresh profile.");
  Attempt fresh = TryOpenFile(file);
  if (fresh.outcome == Attempt::Outcome::Opened) return held(std::move(fresh.store));
  return Fallback("Could not create a fresh profile file " + file.string() + " (" + fresh.reason + ")");
}

void KeyValueStore::ReportReadFailure(int rc, std::string_view key) const {
  if (readFailing_) return;
  readFailing_ = true;
  Log::Error("Could not read profile key '" + std::string(key) + "': " + ErrorText(db_, rc));
}

bool KeyValueStore::Committed(int rc, std::string_view action, std::string_view key) {
  if (rc == SQLITE_DONE) {
    writeFailing_ = false;
    lockStalled_ = false;
    if (!InBatch()) ProfileCommitted();
    if (afterWrite) afterWrite(key);
    return true;
  }
  const std::string what = std::string(action) + " profile key '" + std::string(key) + "': " + ErrorText(db_, rc);
  if (InBatch() && batchFailure_.empty()) batchFailure_ = "could not " + what;
  if (!writeFailing_) {
    writeFailing_ = true;
    Log::Error("Could not " + what);
  }
  return false;
}

bool KeyValueStore::Writable(std::string_view key) {
  if (key == "*") {
    readCache_.clear();
  } else if (auto it = readCache_.find(key); it != readCache_.end()) {
    readCache_.erase(it);
  }
  if (!InBatch() || batchFailure_.empty()) return true;
  Log::Warning("Profile key '" + std::string(key) + "' not saved: its batch failed already (" + batchFailure_ + ")");
  return false;
}

bool KeyValueStore::Batch(const std::function<void()>& body) {
  // Records why the batch fails when `body` throws, then lets the exception go on.
  auto noteThrow = [this](const std::string& what) {
    if (batchFailure_.empty()) batchFailure_ = what;
  };
  if (InBatch()) {
    struct Depth {
      int& depth;
      ~Depth() { --depth; }
    } depth{++batchDepth_};
    try {
      body();
    } catch (const std::exception& e) {
      noteThrow(std::string("it threw: ") + e.what());
      throw;
    } catch (...) {
      noteThrow("it threw");
      throw;
    }
    return batchFailure_.empty();
  }

  // IMMEDIATE takes the write lock now, so a file held by another process fails here, before
  // anything is tried, rather than halfway through.
  const int rc = Exec(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) {
    Log::Error("Could not start a set of profile changes (" + ErrorText(db_, rc) + "); none of them was made.");
    return false;
  }
  batchDepth_ = 1;
  batchFailure_.clear();
  try {
    body();
  } catch (const std::exception& e) {
    noteThrow(std::string("it threw: ") + e.what());
    EndBatch(false, batchFailure_);
    throw;
  } catch (...) {
    noteThrow("it threw");
    EndBatch(false, batchFailure_);
    throw;
  }
  return EndBatch(batchFailure_.empty(), batchFailure_);
}

bool KeyValueStore::EndBatch(bool commit, std::string why) {
  readCache_.clear();  // a rollback takes back values written inside the batch
  batchDepth_ = 0;
  batchFailure_.clear();
  const bool flush = std::exchange(flushAfterBatch_, false);
  if (commit) {
    const int rc = Exec(db_, "COMMIT");
    if (rc == SQLITE_OK) {
      if (flush) Flush();
      ProfileCommitted();
      return true;
    }
    why = "the commit failed: " + ErrorText(db_, rc);
  }
  // Some errors end the transaction by themselves; a failed commit leaves it open.
  if (sqlite3_get_autocommit(db_) == 0) Exec(db_, "ROLLBACK");
  Log::Error("A set of profile changes was rolled back (" + why + "); none of them was saved.");
  return false;
}

std::optional<KeyValueStore::Value> KeyValueStore::Lookup(std::string_view key) const {
  if (auto it = readCache_.find(key); it != readCache_.end()) return it->second;
  Use use(statements_->select.get());
  const int rc = use.Text(1, key).Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    ReportReadFailure(rc, key);  // not kept: the next read tries the file again
    return std::nullopt;
  }
  readFailing_ = false;
  std::optional<Value> value = rc == SQLITE_ROW ? Decode(use.Row(), 1) : std::nullopt;
  if (readCache_.size() >= kMaxCachedKeys) readCache_.clear();
  readCache_.emplace(std::string(key), value);
  return value;
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t def) const {
  const std::optional<Value> value = Lookup(key);
  const auto* stored = value ? std::get_if<std::int32_t>(&*value) : nullptr;
  return stored != nullptr ? *stored : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
  const std::optional<Value> value = Lookup(key);
  const auto* stored = value ? std::get_if<float>(&*value) : nullptr;
  return stored != nullptr ? *stored : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
  std::optional<Value> value = Lookup(key);
  auto* stored = value ? std::get_if<std::string>(&*value) : nullptr;
  return stored != nullptr ? std::move(*stored) : std::string(def);
}

bool KeyValueStore::HasKey(std::string_view key) const {
  Use use(statements_->has.get());
  const int rc = use.Text(1, key).Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportReadFailure(rc, key);
  return rc == SQLITE_ROW;
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
  std::vector<Entry> entries;
  Use use(statements_->entries.get());
  int rc;
  while ((rc = use.Step()) == SQLITE_ROW) {
    if (std::optional<Value> value = Decode(use.Row(), 2)) entries.push_back({ColumnText(use.Row(), 0), std::move(*value)});
  }
  if (rc != SQLITE_DONE) ReportReadFailure(rc, "*");
  return entries;
}

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
  if (!Writable(key)) return false;
  Use use(statements_->upsert.get());
  return Committed(use.Text(1, key).Int(2, static_cast<int>(Kind::Int)).Int(3, value).Step(), "save", key);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
  if (!Writable(key)) return false;
  if (std::isnan(value)) {
    Log::Error("Refused to save NaN under profile key '" + std::string(key) + "'; the old value stays.");
    if (InBatch() && batchFailure_.empty()) batchFailure_ = "NaN under profile key '" + std::string(key) + "'";
    return false;
  }
  Use use(statements_->upsert.get());
  return Committed(use.Text(1, key).Int(2, static_cast<int>(Kind::Float)).Real(3, value).Step(), "save", key);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (!Writable(key)) return false;
  Use use(statements_->upsert.get());
  return Committed(use.Text(1, key).Int(2, static_cast<int>(Kind::String)).Text(3, value).Step(), "save", key);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  if (!Writable(key)) return false;
  Use use(statements_->erase.get());
  return Committed(use.Text(1, key).Step(), "delete", key);
}

bool KeyValueStore::DeleteAll() {
  if (!Writable("*")) return false;
  Use use(statements_->eraseAll.get());
  return Committed(use.Step(), "delete", "*");
}

void KeyValueStore::Flush() {
  if (InMemory()) return;
  // A checkpoint cannot take what is not committed yet; the batch flushes when it commits.
  if (InBatch()) {
    flushAfterBatch_ = true;
    return;
  }
  // PASSIVE never waits on another connection; what it cannot copy now stays safe in the log.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (unsyncedNewFile_) {
    // The new profile's first values are in the file; from here on every Flush syncs.
    unsyncedNewFile_ = false;
    Exec(db_, "PRAGMA synchronous=NORMAL");
  }
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
    Log::Error("Could not flush profile file " + file_.string() + ": " + ErrorText(db_, rc));
  }
}

}  // namespace engine
