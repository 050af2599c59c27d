#pragma once
// A durable key-value store on one SQLite file: 32-bit integers, floats and strings under string
// keys. Every change is committed before the call returns, so a process killed right after it
// keeps the change; changes that belong together go in one Batch, which is committed as a whole
// or not at all. Use it from one thread (the main thread).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class KeyValueStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
    bool operator==(const Entry&) const = default;
  };

  // Opens the store at `file`, creating it and its folder if needed. Never returns null and never
  // throws for a bad file:
  // - a corrupt or unreadable file is renamed to `<file>.corrupt-YYYYmmdd-HHMMSS[-N]` (kept, never
  //   deleted), one warning is logged, and a fresh store starts at `file`; so is anything that is
  //   not a regular file (a link, a pipe, a device: never opened, never followed) and a store
  //   whose schema is not the game's (a table of another shape, a trigger, a view);
  // - while another process holds the profile (a second copy of the game: each store holds
  //   `<file>.lock` for its life), the saved values are copied into memory as for a read-only
  //   file, with one warning: the other copy's writes are never overwritten;
  // - a file that can be read but not written (a read-only file, or a good file in a folder
  //   that cannot be written) is copied into a store in memory: the player keeps their values
  //   for the session, changes are not saved, and one warning says so;
  // - if no usable file can be had there at all (read-only folder without a file, file held by
  //   another process, ...) the store lives in memory, empty, and one error is logged.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
  // A store that is never saved.
  static std::unique_ptr<KeyValueStore> OpenInMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A missing key, or a value stored under another kind, reads as `def`.
  std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  // True whatever the kind of the stored value.
  bool HasKey(std::string_view key) const;
  // Every stored value, sorted by key (for state dumps and tools).
  std::vector<Entry> Entries() const;

  // Each returns true once the change is committed. On failure the old value stays, false is
  // returned and an error is logged (once until a write succeeds again, so a per-frame caller
  // does not flood the log). A NaN float is refused: SQLite would store it as NULL.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Runs `body` as one transaction: the changes it makes are committed together before Batch
  // returns, so a process killed at any moment keeps all of them or none. A batch inside a batch
  // joins it, and only the outermost one commits. If a change in it fails, `body` throws or the
  // commit fails, everything in the outermost batch is rolled back, one error names the cause
  // and false is returned (an exception goes on after the rollback). Once a change has failed,
  // the batch's later changes are refused. If the batch cannot start (the file is held by
  // another process), `body` does not run. Returns true once committed (inside another batch:
  // while nothing has failed so far).
  bool Batch(const std::function<void()>& body);
  bool InBatch() const { return batchDepth_ > 0; }

  // Fault-injection point for tests: called with the key after each change has been executed,
  // before the batch around it (if any) commits. Tests kill the process here.
  std::function<void(std::string_view key)> afterWrite;

  // Every change is already safe from a process kill when its call returns; this additionally
  // moves the log of recent changes into the main file and syncs it to the disk (call it at pause
  // or quit). Cheap. Inside a batch it waits for the commit. A file this launch created is not
  // synced at its first Flush (its first values, written as the game starts): from the second on.
  void Flush();

  bool InMemory() const { return file_.empty(); }
  // How often a call has waited for another process holding the file, in steps of 10 ms: once
  // a call has waited its 250 ms in vain, later calls fail at once until a write goes through.
  int LockWaits() const { return lockWaits_; }
  // The file behind the store; empty when it lives in memory.
  const std::filesystem::path& File() const { return file_; }

 private:
  struct Statements;
  struct Attempt;

  KeyValueStore(sqlite3* db, std::filesystem::path file, std::unique_ptr<Statements> statements);
  static Attempt TryOpenFile(const std::filesystem::path& file);
  static Attempt TryReadFile(const std::filesystem::path& file);
  static std::unique_ptr<KeyValueStore> CreateInMemory(sqlite3* copyFrom);
  static std::unique_ptr<KeyValueStore> Fallback(const std::string& why);
  static std::unique_ptr<KeyValueStore> KeptInMemory(const std::filesystem::path& file, const std::string& why,
                                                     sqlite3* copyFrom);

  std::optional<Value> Lookup(std::string_view key) const;
  bool Committed(int rc, std::string_view action, std::string_view key);
  // False when a batch is open and has failed already: its later changes are not tried.
  bool Writable(std::string_view key);
  bool EndBatch(bool commit, std::string why);
  void ReportReadFailure(int rc, std::string_view key) const;
  static int BusyWait(void* self, int tries);

  sqlite3* db_;
  std::filesystem::path file_;
  std::unique_ptr<Statements> statements_;
  mutable bool readFailing_ = false;
  // What the file held for keys read since they were last written: the game asks some keys
  // every frame. A write (tried or not) and the end of a batch drop what they may have changed.
  mutable std::map<std::string, std::optional<Value>, std::less<>> readCache_;
  static constexpr std::size_t kMaxCachedKeys = 1024;
  bool writeFailing_ = false;
  int batchDepth_ = 0;
  std::string batchFailure_;  // why the open batch failed; empty while it goes well
  bool flushAfterBatch_ = false;
  int holdFd_ = -1;  // the lock on <file>.lock, held for the store's life
  bool lockStalled_ = false;
  int lockWaits_ = 0;
  bool unsyncedNewFile_ = false;  // made by this launch and not flushed yet: no syncs until then
};

}  // namespace engine
