/*
 * Tests a persistent key-value store of ints, floats and strings, and the process-wide profile
 * built on it, against real SQLite files in throwaway folders. A typical test opens a store,
 * writes, closes it and opens the same path again, because only the second open proves what
 * reached the disk. Raw SQLite connections act as a rival lock holder, an independent reader of
 * committed data, or the maker of odd files. Forked children stand in for killed sessions, a
 * second copy of the game, and a user whom file modes bind; they report back through their exit
 * status and the files they leave. Captured log lines are checked as strictly as values, usually
 * as an exact count of warnings and errors.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/key_value_store.h"
#include "engine/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;

// Matches one level exactly, so a warning never adds to the error count. Tests use it to prove
// that a problem is logged once and not once per call.
int CountLevel(const LogCapture& log, LogLevel level) {
  int count = 0;
  for (const engine::LogLine& line : log.Lines()) count += line.level == level ? 1 : 0;
  return count;
}

// Binary mode keeps each byte as it is. A file that cannot be opened gives an empty string and no
// error, so callers that need content assert that the result is not empty.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncation makes the new bytes the whole file, so nothing of a longer earlier file remains
// behind them.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Deterministic junk that does not start like a database.
std::string Garbage(size_t size) {
  // The generator is seeded with a constant, so each call with the same size gives the same bytes,
  // and a shorter result is a prefix of a longer one.
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    // Unsigned 32-bit arithmetic wraps by definition, which keeps the sequence the same on every
    // platform. From 12345 the first state is 3554416254, whose top byte is 0xD3, so the output
    // cannot begin with the "S" of a database header.
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Runs SQL on its own connection, behind the store's back. The ASSERT macros need a function
// returning void, and a failure returns from this function only: the calling test goes on, already
// marked as failed.
void Exec(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Every path under `root` with its bytes, to show that nothing on disk changed.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Folders get a marker in place of bytes, so a created or removed empty folder still shows up
    // as a difference. Modes and times are not recorded, so a mere chmod leaves two snapshots
    // equal.
    files[entry.path().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<dir>";
  }
  return files;
}

// Lists the bad files that were set aside in this folder. Their -wal and -journal companions are
// left out, so the size of the result is the number of files kept, not of pieces. The order is
// that of the directory and is unspecified.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool sideFile = name.ends_with("-wal") || name.ends_with("-journal");
    if (name.starts_with("profile.sqlite.corrupt-") && !sideFile) copies.push_back(entry.path());
  }
  return copies;
}

// Runs `body` as a user whom folder and file modes bind. Root ignores them, so as root (CI runs
// as root) the body runs in a child process that first gives up root for the user "nobody";
// `root` is opened to that user for reading. Failures in the child are reported by the child and
// fail the test here.
void AsPlainUser(const fs::path& root, const std::function<void()>& body) {
  // A plain user is bound by the modes already, so the body runs in this process and its failures
  // count directly.
  if (geteuid() != 0) {
    body();
    return;
  }
  // Without such an account the number 65534 is used for both ids. The calls below take plain
  // numbers, so no account entry has to exist for them.
  const passwd* nobody = getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
  // The folder comes from mkdtemp with mode 0700, which would stop the other user at the door.
  // Mode 0755 lets that user enter and read but not create files directly in it.
  fs::permissions(root, fs::perms(0755));
  // Text still sitting in the stdio buffers would be copied by the fork and printed twice, once by
  // each process.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0) << std::strerror(errno);
  if (child == 0) {
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups, so the groups go first and the user id last.
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
      std::fprintf(stderr, "could not give up root: %s\n", std::strerror(errno));
      std::fflush(nullptr);
      // Code 3 is kept apart from a failed check, which gives 1, so that the parent can tell
      // "could not switch user" from "the checks failed".
      _exit(3);
    }
    // The child works on its own copy of memory. Variables that the body changes through captured
    // references stay as they were in the parent; only files and the exit code get back.
    body();
    std::fflush(nullptr);
    // _exit leaves without destructors or exit handlers. Returning instead would let the child
    // carry on with the remaining tests and delete the temporary folder that the parent still
    // uses. HasFailure also sees failures recorded before the fork, since the child inherits them.
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code means something only after a normal exit, so death by a signal is ruled out
  // before it is read.
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  ASSERT_NE(WEXITSTATUS(status), 3) << "could not run as the user nobody";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks above, made as the user nobody, failed";
}

// Owns a fresh folder for one test and removes it with all its contents at the end. Tests may
// leave read-only folders and files behind; the destructor copes with them.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string,
    // and it holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "deckhand-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ec)) {
      // Entries cannot be deleted from a folder with mode 0555, so the owner's rights are added
      // before remove_all runs. The iterator enters a folder only on the step after visiting it,
      // so the folder is opened up in time. Errors go to the error code because a destructor must
      // not throw.
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Gives each test its own folder and one fixed profile path inside it. CorruptCopies looks for
// names built on this file name, so the two must change together.
class KeyValueStoreFileTest : public testing::Test {
 protected:
  fs::path File() const { return dir_.Path() / "profile.sqlite"; }
  TempDir dir_;
};

// ---- Values and kinds --------------------------------------------------------------------------

constexpr std::int32_t kDefaultInt = 777;
// None of the three defaults occurs among the edge values, so a getter that falls back can never
// be mistaken for one that found its value.
constexpr float kDefaultFloat = 7.5f;
const std::string kDefaultString = "default";

// Pairs a key with a value whose variant alternative decides both the setter used and the getter
// expected to find it.
struct StoredValue {
  std::string key;
  KeyValueStore::Value value;
};

// Edge values of each kind, including those a sloppy column type or conversion would change.
std::vector<StoredValue> EdgeValues() {
  // The keys must differ from each other, because the round-trip test compares the full list of
  // entries with this one. Values such as the string "3" or the float 3.0 would change kind if
  // storage guessed the type from the content.
  return {
      {"int zero", std::int32_t{0}},
      {"int minus one", std::int32_t{-1}},
      {"int min", std::numeric_limits<std::int32_t>::min()},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"float tenth", 0.1f},
      {"float whole", 3.0f},
      {"float negative zero", -0.0f},
      {"float denormal", std::numeric_limits<float>::denorm_min()},
      {"float max", FLT_MAX},
      {"float infinity", std::numeric_limits<float>::infinity()},
      {"string empty", std::string()},
      {"string digits", std::string("3")},
      {"string real", std::string("1.5")},
      {"string with nul", std::string("a\0b", 3)},
      {"string chinese", std::string("今日捕获 鲈鱼")},
      {"string long", std::string(100000, 'x')},
  };
}

// Picks the typed setter from the alternative the variant holds, and passes on whether the store
// accepted the write.
bool Set(KeyValueStore& store, const std::string& key, const KeyValueStore::Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) return store.SetFloat(key, *f);
  return store.SetString(key, std::get<std::string>(value));
}

// Compares floats by representation: -0.0f equals 0.0f under ==, but the bits are 0x80000000 and
// 0, so a lost sign is noticed. memcpy is the well-defined way to read them.
std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The value reads back exactly under its own kind and as the default under the other two.
void ExpectStored(const KeyValueStore& store, const StoredValue& stored) {
  SCOPED_TRACE(stored.key);
  const auto* i = std::get_if<std::int32_t>(&stored.value);
  const auto* f = std::get_if<float>(&stored.value);
  const auto* s = std::get_if<std::string>(&stored.value);
  EXPECT_TRUE(store.HasKey(stored.key));
  // At most one of the three pointers is set. For a stored int 0, GetInt must give 0, while
  // GetFloat must give 7.5 and GetString "default", not a converted zero.
  EXPECT_EQ(store.GetInt(stored.key, kDefaultInt), i ? *i : kDefaultInt);
  EXPECT_EQ(Bits(store.GetFloat(stored.key, kDefaultFloat)), Bits(f ? *f : kDefaultFloat));
  EXPECT_EQ(store.GetString(stored.key, kDefaultString), s ? *s : kDefaultString);
}

// Works in three sessions on one file: write and read back, reopen and overwrite with other kinds,
// reopen and compare. The scopes close each store before the next opens, so later reads must come
// from disk.
TEST_F(KeyValueStoreFileTest, ValuesKeepTheirKindThroughOverwriteAndReopen) {
  std::vector<StoredValue> values = EdgeValues();
  {
    auto store = KeyValueStore::Open(File());
    // If the store had fallen back to memory, the reopening below would prove nothing, so the test
    // stops here.
    ASSERT_FALSE(store->InMemory());
    EXPECT_EQ(store->GetInt("absent", kDefaultInt), kDefaultInt);
    EXPECT_FALSE(store->HasKey("absent"));
    for (const StoredValue& v : values) ASSERT_TRUE(Set(*store, v.key, v.value)) << v.key;
    for (const StoredValue& v : values) ExpectStored(*store, v);
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    ASSERT_TRUE(store->SetString("empty view", std::string_view()));
    ExpectStored(*store, {"empty view", std::string()});
    // This extra key is not in the list of values and would upset the exact comparison of entries
    // at the end.
    ASSERT_TRUE(store->DeleteKey("empty view"));
  }
  {
    auto store = KeyValueStore::Open(File());
    for (const StoredValue& v : values) ExpectStored(*store, v);
    // Each key takes the next key's value (and so mostly another kind): the last Set decides.
    const std::vector<StoredValue> before = values;
    // The values rotate by one place among 16 keys: "int max" receives 0.1f, and "string long"
    // wraps round to index 0 and receives the int 0. Reading from the copy matters, since the loop
    // overwrites the list as it goes.
    for (size_t n = 0; n < values.size(); ++n) values[n].value = before[(n + 1) % before.size()].value;
    for (const StoredValue& v : values) ASSERT_TRUE(Set(*store, v.key, v.value)) << v.key;
    store->Flush();
  }
  auto store = KeyValueStore::Open(File());
  for (const StoredValue& v : values) ExpectStored(*store, v);

  std::vector<KeyValueStore::Entry> expected;
  for (const StoredValue& v : values) expected.push_back({v.key, v.value});
  // Entries come back ordered by key, so the expected list is sorted the same way before the
  // comparison, which covers order, kinds and values at once.
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  EXPECT_EQ(store->Entries(), expected);
}

// Checks removal of a single key and of everything, each time through a new session, so a deletion
// that lived only in memory would show up as a returning value.
TEST_F(KeyValueStoreFileTest, DeletionsLastAcrossReopen) {
  {
    auto store = KeyValueStore::Open(File());
    store->SetInt("coins", 5);
    store->SetFloat("stamina", 0.5f);
    store->SetString("boat", "skiff");
    ASSERT_TRUE(store->DeleteKey("stamina"));
  }
  {
    auto store = KeyValueStore::Open(File());
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_FALSE(store->HasKey("stamina"));
    EXPECT_EQ(store->GetFloat("stamina", kDefaultFloat), kDefaultFloat);
    EXPECT_EQ(store->GetString("boat"), "skiff");
    ASSERT_TRUE(store->DeleteAll());
  }
  auto store = KeyValueStore::Open(File());
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_FALSE(store->HasKey("coins"));
}

// A refused write must leave no trace except its return value and one error line. The store starts
// with a valid 1.0 so that both overwriting and erasing it would be caught.
TEST(KeyValueStoreTest, NanIsRefusedAndTheOldValueStays) {
  auto store = KeyValueStore::OpenInMemory();
  ASSERT_TRUE(store->SetFloat("stamina", 1.0f));
  LogCapture log;
  EXPECT_FALSE(store->SetFloat("stamina", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(store->GetFloat("stamina", kDefaultFloat), 1.0f);
  EXPECT_EQ(CountLevel(log, LogLevel::Error), 1);
}

// Keys and values that would break or rewrite a statement pasted together from text.
TEST_F(KeyValueStoreFileTest, KeysAndValuesWithSqlTextRoundTripUnchanged) {
  // The keys mix quotes, wildcards, parameter names, a newline, a zero byte and the empty string.
  // The length 10 counts the zero byte: "nul" is 3, the zero 1 and "inside" 6; without it the key
  // would end at "nul". No key repeats, so the entry count must equal the list's size.
  const std::vector<std::string> keys = {
      "it's",
      "\"quoted\"",
      "a;b",
      "'; DROP TABLE prefs; --",
      "x' OR '1'='1",
      "Robert'); DELETE FROM prefs WHERE ('1'='1",
      "金币",
      "升级等级_鱼钩",
      "%",
      "_",
      "a%",
      "?1",
      ":key",
      "line\nbreak",
      std::string("nul\0inside", 10),
      "",
  };
  {
    auto store = KeyValueStore::Open(File());
    for (const std::string& key : keys) ASSERT_TRUE(store->SetString(key, "value of " + key)) << key;
  }
  auto store = KeyValueStore::Open(File());
  for (const std::string& key : keys) EXPECT_EQ(store->GetString(key), "value of " + key) << key;
  EXPECT_EQ(store->Entries().size(), keys.size());

  // Matching is exact: removing "%" leaves "a%" (and everything else) alone.
  ASSERT_TRUE(store->DeleteKey("%"));
  EXPECT_FALSE(store->HasKey("%"));
  EXPECT_TRUE(store->HasKey("a%"));
  EXPECT_EQ(store->Entries().size(), keys.size() - 1);
  // Finding "nul" here would mean that the longer key had been cut at its zero byte.
  EXPECT_FALSE(store->HasKey("nul"));
}

// ---- Durability --------------------------------------------------------------------------------

TEST_F(KeyValueStoreFileTest, SetSurvivesSigkillRightAfterItReturns) {
  // The temporary store closes at the end of this statement, so no SQLite connection is open
  // across the fork. The old value 1 lets a lost write be told from a kept one.
  KeyValueStore::Open(File())->SetInt("coins", 1);

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = KeyValueStore::Open(File());
    const bool saved = !store->InMemory() && store->SetInt("coins", 1234) && store->SetFloat("stamina", 0.25f) &&
                       store->SetString("boat", "trawler");
    // Exit codes 1 and 2 separate a refused write from a signal that did not end the process; the
    // parent prints the code when the child was not killed.
    if (!saved) _exit(1);
    // SIGKILL cannot be caught, so no destructor or flush runs. Whatever the parent finds was
    // handed over before the setters returned.
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "child did not die by SIGKILL; exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

  auto store = KeyValueStore::Open(File());
  EXPECT_EQ(store->GetInt("coins"), 1234);
  EXPECT_EQ(store->GetFloat("stamina"), 0.25f);
  EXPECT_EQ(store->GetString("boat"), "trawler");
}

// A second connection holds the write lock, so the store's writes must report failure while its
// reads still give the old state. Once the lock goes, writing works again on the same store.
TEST_F(KeyValueStoreFileTest, WriteBlockedByAnotherConnectionFailsLoudlyAndKeepsTheOldValue) {
  auto store = KeyValueStore::Open(File());
  ASSERT_TRUE(store->SetInt("coins", 10));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without having to change anything first.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    EXPECT_FALSE(store->SetInt("coins", 11));
    EXPECT_FALSE(store->SetString("boat", "trawler"));
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_FALSE(store->HasKey("boat"));
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 1) << "one line for a run of failures";
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(store->SetInt("coins", 12));
  // The store is closed first, so that the value 12 comes from the file through a new one.
  store.reset();
  EXPECT_EQ(KeyValueStore::Open(File())->GetInt("coins"), 12);
}

// ---- Batches -----------------------------------------------------------------------------------

// What another connection sees on the file: only what is committed.
std::optional<std::int32_t> CommittedInt(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::int32_t> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  // SQLite usually hands out a handle even when opening fails, so the close stands outside the
  // branch; closing a null handle does nothing.
  sqlite3_close(db);
  return value;
}

// Compares two views of one file during a batch: the store itself already reads 700, while an
// outside connection still reads 1000 and no "rod". Only when the outer batch returns do both
// changes appear outside together.
TEST_F(KeyValueStoreFileTest, ABatchCommitsAllItsChangesAtItsEndAndANestedOneJoinsIt) {
  auto store = KeyValueStore::Open(File());
  ASSERT_TRUE(store->SetInt("coins", 1000));
  bool inner = false;
  const bool committed = store->Batch([&] {
    EXPECT_TRUE(store->InBatch());
    EXPECT_TRUE(store->SetInt("coins", 700));
    EXPECT_EQ(store->GetInt("coins"), 700) << "the batch reads its own changes";
    // The inner batch reports success although nothing is committed yet; its changes still depend
    // on the outer one.
    inner = store->Batch([&] { EXPECT_TRUE(store->SetInt("rod", 1)); });
    store->Flush();  // waits for the commit
    EXPECT_EQ(CommittedInt(File(), "coins"), 1000) << "nothing is committed before the outer batch ends";
    EXPECT_EQ(CommittedInt(File(), "rod"), std::nullopt) << "the inner batch did not commit on its own";
  });
  EXPECT_TRUE(committed);
  EXPECT_TRUE(inner);
  EXPECT_FALSE(store->InBatch());
  EXPECT_EQ(CommittedInt(File(), "coins"), 700);
  EXPECT_EQ(CommittedInt(File(), "rod"), 1);
}

// Each way a batch can fail rolls the whole of it back, with one error naming the cause.
TEST_F(KeyValueStoreFileTest, AFailedBatchRollsBackAllOfItAndSaysWhy) {
  // Each case supplies a way to fail after the first change, a piece of text the error must
  // contain, and whether the exception is expected to leave the outer Batch.
  struct Case {
    const char* name;
    std::function<void(KeyValueStore&)> fail;  // runs after the first change
    const char* cause;
    bool throws;
  };
  const Case cases[] = {
      {"a refused change", [](KeyValueStore& s) { s.SetFloat("stamina", std::nanf("")); }, "NaN", false},
      {"a throw", [](KeyValueStore&) { throw std::runtime_error("out of fish"); }, "out of fish", true},
      {"a failure inside a nested batch",
       [](KeyValueStore& s) { EXPECT_FALSE(s.Batch([&] { s.SetFloat("stamina", std::nanf("")); })); }, "NaN", false},
      {"a throw from a nested batch caught by the outer one",
       [](KeyValueStore& s) {
         try {
           s.Batch([] { throw std::runtime_error("nested throw"); });
         } catch (const std::runtime_error&) {
         }
       },
       "nested throw", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = KeyValueStore::Open(File());
    // The cases share one file, and the previous one ends with "rod" at 2, so both starting values
    // are written anew.
    ASSERT_TRUE(store->SetInt("coins", 1000));
    ASSERT_TRUE(store->SetInt("rod", 0));
    LogCapture log;
    // Starts as true so that only a real false from Batch passes the check below. When Batch
    // throws, the assignment never happens, so this variable is not checked on that path.
    bool committed = true;
    auto run = [&] {
      committed = store->Batch([&] {
        store->SetInt("coins", 700);
        c.fail(*store);
        // Reached only when the failure did not throw out of the body. A write accepted here would
        // be lost in the rollback without the caller knowing.
        EXPECT_FALSE(store->SetInt("rod", 1)) << "later changes of a failed batch are refused";
      });
    };
    if (c.throws) {
      EXPECT_THROW(run(), std::runtime_error);
    } else {
      run();
      EXPECT_FALSE(committed);
    }
    EXPECT_FALSE(store->InBatch());
    EXPECT_EQ(store->GetInt("coins"), 1000);
    EXPECT_EQ(store->GetInt("rod"), 0);
    ASSERT_FALSE(log.Lines().empty());
    bool named = false;
    for (const engine::LogLine& line : log.Lines()) {
      // The rollback and its cause must stand in the same error line. Other lines are allowed,
      // since the refused change may log an error of its own.
      named = named || (line.level == LogLevel::Error && line.text.find("rolled back") != std::string::npos &&
                        line.text.find(c.cause) != std::string::npos);
    }
    EXPECT_TRUE(named) << "no error names the rollback and its cause";
    // The store goes on working.
    EXPECT_TRUE(store->Batch([&] { store->SetInt("rod", 2); }));
    store.reset();
    EXPECT_EQ(KeyValueStore::Open(File())->GetInt("rod"), 2);
  }
}

// When the write lock cannot be had, the body must not run at all; otherwise its side effects
// outside the store would happen without the changes that belong to them.
TEST_F(KeyValueStoreFileTest, ABatchThatCannotStartRunsNothingAndSaysSo) {
  auto store = KeyValueStore::Open(File());
  ASSERT_TRUE(store->SetInt("coins", 10));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    bool ran = false;
    EXPECT_FALSE(store->Batch([&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(store->InBatch());
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 1);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->Batch([&] { store->SetInt("coins", 11); }));
  EXPECT_EQ(CommittedInt(File(), "coins"), 11);
}

// A child writes three keys in one batch and is killed after each of its writes in turn, and
// once after the batch has returned: the file holds none of the three or all of them.
TEST_F(KeyValueStoreFileTest, AKillInsideABatchKeepsNoneOfItAndOneAfterItKeepsAll) {
  const std::vector<std::string> keys = {"coins", "stamina", "pack"};
  // Runs four rounds, 0 to 3. In round 2 the child dies after "coins" and "stamina" are written
  // but before "pack", and the file must still show coins 5 and neither of the other keys.
  for (int killAfter = 0; killAfter <= static_cast<int>(keys.size()); ++killAfter) {
    SCOPED_TRACE("killed after write " + std::to_string(killAfter) + " (0: after the batch)");
    {
      // Each round starts from the same state, and the scope closes the store before the fork so
      // that the child opens a connection of its own.
      auto store = KeyValueStore::Open(File());
      ASSERT_TRUE(store->DeleteAll());
      ASSERT_TRUE(store->SetInt("coins", 5));
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      auto store = KeyValueStore::Open(File());
      int writes = 0;
      store->afterWrite = [&](std::string_view) {
        // The counter is raised before the comparison and so starts at 1, which means that round 0
        // never dies here and reaches the end of the batch.
        if (++writes == killAfter) raise(SIGKILL);
      };
      const bool committed = store->Batch([&] {
        for (const std::string& key : keys) store->SetInt(key, 100);
      });
      // Round 0 dies only after a reported commit, without closing the store, so the commit itself
      // must have been enough to keep the data.
      if (killAfter == 0 && committed) raise(SIGKILL);
      _exit(1);  // the kill did not come where it should
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child did not die by SIGKILL; exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    auto store = KeyValueStore::Open(File());
    const bool all = killAfter == 0;
    EXPECT_EQ(store->GetInt("coins"), all ? 100 : 5);
    EXPECT_EQ(store->HasKey("stamina"), all);
    EXPECT_EQ(store->HasKey("pack"), all);
  }
}

// Resetting inside a batch would destroy the store whose method is still running. The reset must
// be refused with one error, the instance must keep its address, and the batch must still commit.
TEST(KeyValueStoreTest, TheProfileIsNotClosedUnderAnOpenBatch) {
  engine::Prefs::Reset();
  LogCapture log;
  engine::KeyValueStore* before = &engine::Prefs::Instance();
  EXPECT_TRUE(engine::Prefs::Batch([&] {
    engine::Prefs::Reset();
    EXPECT_EQ(&engine::Prefs::Instance(), before);
    EXPECT_TRUE(engine::Prefs::Instance().SetInt("coins", 3));
  }));
  EXPECT_EQ(engine::Prefs::Instance().GetInt("coins"), 3);
  EXPECT_EQ(CountLevel(log, LogLevel::Error), 1);
  engine::Prefs::Reset();
}

// ---- Bad files ---------------------------------------------------------------------------------

void FillWithManyValues(const fs::path& file) {
  auto store = KeyValueStore::Open(file);
  for (int n = 0; n < 400; ++n) store->SetString("key" + std::to_string(n), std::string(200, static_cast<char>('a' + n % 26)));
}

// The name becomes part of the generated test name, so it may hold only letters, digits and
// underscores. PrintTo makes gtest print that name instead of the object's raw bytes.
struct BadFileCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }
};

// The cases range from files that are no database at all, through damaged ones, to sound databases
// whose contents do not match what the store expects. The header case passes a length of 16 so
// that the zero byte after the 15 characters is included, as in a real SQLite header.
const BadFileCase kBadFiles[] = {
    {"garbage", [](const fs::path& file) { WriteBytes(file, Garbage(10000)); }},
    {"text", [](const fs::path& file) { WriteBytes(file, "coins=100\nstamina=3\n"); }},
    {"header_then_garbage", [](const fs::path& file) { WriteBytes(file, std::string("SQLite format 3", 16) + Garbage(8000)); }},
    {"truncated",
     [](const fs::path& file) {
       FillWithManyValues(file);
       // The cut falls inside a page rather than between two: with 4096-byte pages, a file of
       // 98304 bytes is left with 49252, which is 12 pages and 100 bytes.
       fs::resize_file(file, fs::file_size(file) / 2 + 100);
     }},
    {"damaged_page",
     [](const fs::path& file) {
       // Page 1 (the schema) is intact, so only reading every page finds the damage.
       FillWithManyValues(file);
       std::string bytes = ReadBytes(file);
       // Makes sure that the damaged range, bytes 16384 to 20479, lies well inside the file.
       // Otherwise the replacement could lengthen the file instead of damaging a page.
       ASSERT_GT(bytes.size(), 6u * 4096u);
       bytes.replace(4 * 4096, 4096, Garbage(4096));
       WriteBytes(file, bytes);
     }},
    {"foreign_prefs_table", [](const fs::path& file) { Exec(file, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)"); }},
    {"prefs_table_without_unique_key",
     [](const fs::path& file) { Exec(file, "CREATE TABLE prefs(key TEXT, kind INTEGER, value)"); }},
    {"prefs_is_a_view", [](const fs::path& file) { Exec(file, "CREATE VIEW prefs AS SELECT 'k' AS key, 1 AS kind, 2 AS value"); }},
    // The game's own table, with something beside it that is not the game's.
    {"prefs_with_a_trigger",
     [](const fs::path& file) {
       // The store makes the table itself, so the only thing wrong with the file is what the next
       // statement adds. The temporary store is closed before that statement runs.
       KeyValueStore::Open(file)->SetInt("coins", 5);
       Exec(file, "CREATE TABLE log(k); CREATE TRIGGER spy AFTER UPDATE ON prefs BEGIN INSERT INTO log VALUES(new.key); END");
     }},
    {"prefs_beside_another_table",
     [](const fs::path& file) {
       KeyValueStore::Open(file)->SetInt("coins", 5);
       Exec(file, "CREATE TABLE other(a)");
     }},
};

class BadFileTest : public KeyValueStoreFileTest, public testing::WithParamInterface<BadFileCase> {};

// Runs once for each bad file and expects the same outcome: one warning, a usable empty store on
// disk, and the old file under a new name with its content unchanged.
TEST_P(BadFileTest, IsKeptAsideAndAFreshStoreStarts) {
  GetParam().make(File());
  // Read after the case has made its file and before the store sees it; this is the reference for
  // the comparison below.
  const std::string original = ReadBytes(File());
  ASSERT_FALSE(original.empty());

  LogCapture log;
  {
    auto store = KeyValueStore::Open(File());
    EXPECT_FALSE(store->InMemory());
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(store->SetInt("coins", 3));
  }
  EXPECT_EQ(CountLevel(log, LogLevel::Warning), 1);
  EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);

  const std::vector<fs::path> copies = CorruptCopies(dir_.Path());
  ASSERT_EQ(copies.size(), 1u);
  // The copy's name must end after eight digits, a hyphen and six digits, since regex_match has to
  // match the whole name.
  EXPECT_TRUE(std::regex_match(copies[0].filename().string(), std::regex(R"(profile\.sqlite\.corrupt-\d{8}-\d{6})")))
      << copies[0];
  // Comparing inside EXPECT_TRUE keeps thousands of binary bytes out of the failure message, which
  // EXPECT_EQ would print.
  EXPECT_TRUE(ReadBytes(copies[0]) == original) << "the bad file must be kept byte for byte";
  EXPECT_TRUE(log.Contains(copies[0].string())) << "the warning names where the file went";

  // The fresh file is a good one: it reopens with the value and without another warning.
  log.Clear();
  EXPECT_EQ(KeyValueStore::Open(File())->GetInt("coins"), 3);
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// What is not a regular file is never opened (a pipe would hang the start for good) nor followed
// (a link would put the profile outside its folder): it is set aside and a fresh profile starts.
TEST_F(KeyValueStoreFileTest, AnythingButARegularFileIsSetAsideUnopenedAndUnfollowed) {
  struct Case {
    const char* name;
    std::function<void()> make;
    fs::file_type kept;
  };
  // A sibling of the temporary folder, named after it to stay unique. The fixture's cleanup does
  // not reach it, so the test removes it and its companion files before each case and at the end.
  const fs::path outside = dir_.Path().parent_path() / (dir_.Path().filename().string() + "-outside.sqlite");
  const Case cases[] = {
      {"fifo", [&] { ASSERT_EQ(mkfifo(File().c_str(), 0600), 0); }, fs::file_type::fifo},
      {"dangling_link", [&] { fs::create_symlink(outside, File()); }, fs::file_type::symlink},
      {"link_to_a_good_profile",
       [&] {
         KeyValueStore::Open(outside)->SetInt("coins", 9);
         fs::create_symlink(outside, File());
       },
       fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case leaves a profile and a set-aside copy behind; with those still there, the
    // count of one copy below would be wrong.
    fs::remove_all(dir_.Path());
    fs::create_directories(dir_.Path());
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) fs::remove(outside.string() + suffix, ec);
    c.make();
    // For the dangling link this is false and must stay false, since opening through the link
    // would create the target. For the good profile the bytes are kept for comparison as well.
    const bool outsideBefore = fs::exists(outside);
    const std::string outsideBytes = outsideBefore ? ReadBytes(outside) : "";

    LogCapture log;
    {
      auto store = KeyValueStore::Open(File());
      EXPECT_FALSE(store->InMemory());
      EXPECT_EQ(store->GetInt("coins"), 0) << "a fresh profile, not the link's";
      EXPECT_TRUE(store->SetInt("coins", 3));
    }
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 1);
    // symlink_status looks at the entry itself. Plain status would follow a link and report a
    // regular file even if the link were still in place.
    EXPECT_EQ(fs::symlink_status(File()).type(), fs::file_type::regular);
    const std::vector<fs::path> copies = CorruptCopies(dir_.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(fs::symlink_status(copies[0]).type(), c.kept) << "kept as it was";
    EXPECT_EQ(fs::exists(outside), outsideBefore) << "nothing made at the link's target";
    if (outsideBefore) {
      EXPECT_TRUE(ReadBytes(outside) == outsideBytes);
    }
    EXPECT_EQ(KeyValueStore::Open(File())->GetInt("coins"), 3);
  }
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) fs::remove(outside.string() + suffix, ec);
}

// Two copies of the game on one profile: the first holds it for its life; the second, another
// process, plays from a copy of the saved values with one warning and writes nothing to the file,
// so that nothing the first saves is overwritten with the second's stale values.
TEST_F(KeyValueStoreFileTest, ASecondProcessOnTheProfilePlaysFromACopyAndOverwritesNothing) {
  // Stays open across the fork, because the conflict under test needs the first holder alive. The
  // child must leave this inherited object alone and open the path anew.
  auto first = KeyValueStore::Open(File());
  ASSERT_TRUE(first->SetInt("coins", 100));
  EXPECT_EQ(first->GetInt("coins"), 100);  // served from the read cache from now on

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LogCapture log;
    auto second = KeyValueStore::Open(File());
    const bool copied = second->InMemory() && second->GetInt("coins") == 100;
    const bool oneWarning = CountLevel(log, LogLevel::Warning) == 1 && log.Contains("another copy of the game");
    second->SetInt("coins", second->GetInt("coins") + 500);  // earned in the second copy
    // Closed explicitly because _exit runs no destructors, and closing the second store is part of
    // what must leave the file alone.
    second.reset();
    _exit(copied && oneWarning ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy played from a copy, warned once";

  ASSERT_TRUE(first->SetInt("coins", first->GetInt("coins") + 500));
  first.reset();
  LogCapture log;
  auto again = KeyValueStore::Open(File());
  EXPECT_FALSE(again->InMemory()) << "the profile is free once the first copy is done";
  EXPECT_EQ(again->GetInt("coins"), 600);
  EXPECT_TRUE(log.Lines().empty());
}

// A tool holding the file: the first failed call waits its 250 ms, later ones fail at once until
// a write goes through again, so that a frame is not held 250 ms by each call.
TEST_F(KeyValueStoreFileTest, WhileTheFileIsHeldOnlyTheFirstCallWaits) {
  auto store = KeyValueStore::Open(File());
  ASSERT_TRUE(store->SetInt("coins", 1));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  auto hold = [&] { ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); };
  auto release = [&] { sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr); };

  LogCapture log;
  hold();
  // Eight calls that each waited in full would take two seconds. The wait counter stands still for
  // those that fail at once, so it shows how many really waited.
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(store->SetInt("coins", 2 + i));
  const int oneWait = store->LockWaits();
  EXPECT_GT(oneWait, 0);
  // A wait of 250 ms in steps of 10 ms makes at most 25 steps; eight full waits would count about
  // 200.
  EXPECT_LE(oneWait, 25) << "10 ms steps of one 250 ms wait, not one wait per call";
  release();
  // This successful write is what makes the store willing to wait again, which the next hold
  // checks.
  EXPECT_TRUE(store->SetInt("coins", 20));
  hold();
  EXPECT_FALSE(store->SetInt("coins", 21));
  EXPECT_GT(store->LockWaits(), oneWait) << "a new hold is waited for again";
  release();
  sqlite3_close(other);
  EXPECT_EQ(store->GetInt("coins"), 20);
}

TEST_F(KeyValueStoreFileTest, BadFileTakesItsUncheckpointedLogAlong) {
  // A foreign database whose latest commits are still in its -wal file, as a killed session
  // leaves them. SQLite would delete that log beside a fresh file, so it must move with its file.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The last connection to close normally copies the log into the database and deletes it.
  // Switching that off leaves the -wal file on disk as a killed process would.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
  const std::string logBytes = ReadBytes(File().string() + "-wal");
  ASSERT_FALSE(logBytes.empty());

  auto store = KeyValueStore::Open(File());
  EXPECT_FALSE(store->InMemory());
  EXPECT_TRUE(store->Entries().empty());
  const std::vector<fs::path> copies = CorruptCopies(dir_.Path());
  ASSERT_EQ(copies.size(), 1u);
  // SQLite finds a log by the database name plus "-wal", so the moved log must carry the copy's
  // new name to be of any use with it.
  EXPECT_TRUE(ReadBytes(copies[0].string() + "-wal") == logBytes);
}

// The first open leaves a fresh profile at the path, which the second bad file then replaces. The
// contents differ, so a copy that overwrote the other would be missed. Both lists are sorted
// because directory order is unspecified.
TEST_F(KeyValueStoreFileTest, BadFilesInARowAreAllKept) {
  const std::string first = Garbage(3000), second = "second bad file";
  WriteBytes(File(), first);
  KeyValueStore::Open(File());
  WriteBytes(File(), second);
  KeyValueStore::Open(File());

  std::vector<std::string> kept;
  for (const fs::path& copy : CorruptCopies(dir_.Path())) kept.push_back(ReadBytes(copy));
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected = {first, second};
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(kept == expected) << "found " << kept.size() << " kept files";
}

// ---- Nowhere to write --------------------------------------------------------------------------

struct UnwritableCase {
  const char* name;
  bool needsModes;  // folder modes must bind: run as a plain user
  std::function<fs::path(const fs::path& root)> make;  // returns the profile file to open
  friend void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
};

// Returns the folder while it is still writable; the caller fills it and then calls Lock. Locking
// first would stop a plain user from placing a file in it.
fs::path ReadOnlyFolder(const fs::path& root) {
  fs::create_directory(root / "locked");
  return root / "locked";
}
// Mode 0555 allows listing and entering the folder but not creating, renaming or deleting anything
// in it.
void Lock(const fs::path& folder) { fs::permissions(folder, fs::perms(0555)); }

// The first four cases depend on modes, which root ignores, and so run as a plain user. The last
// has a regular file where a folder is needed, which fails for root as well.
const UnwritableCase kUnwritable[] = {
    {"read_only_folder", true,
     [](const fs::path& root) {
       const fs::path folder = ReadOnlyFolder(root);
       Lock(folder);
       return folder / "profile.sqlite";
     }},
    {"missing_folder_inside_read_only_folder", true,
     [](const fs::path& root) {
       const fs::path folder = ReadOnlyFolder(root);
       Lock(folder);
       return folder / "deckhand" / "profile.sqlite";
     }},
    {"bad_file_in_read_only_folder", true,
     [](const fs::path& root) {
       const fs::path folder = ReadOnlyFolder(root);
       WriteBytes(folder / "profile.sqlite", Garbage(5000));
       Lock(folder);
       return folder / "profile.sqlite";
     }},
    // A profile the player may not read is not a damaged one: it stays where it is, untouched.
    {"unreadable_file", true,
     [](const fs::path& root) {
       const fs::path folder = root / "open";
       fs::create_directories(folder);
       FillWithManyValues(folder / "profile.sqlite");
       fs::permissions(folder / "profile.sqlite", fs::perms::none);
       // The folder itself is open to all, so only the file's own mode stands in the way: moving
       // the file aside would be possible and must still not happen.
       fs::permissions(folder, fs::perms(0777));
       return folder / "profile.sqlite";
     }},
    {"folder_path_through_a_file", false,
     [](const fs::path& root) {
       WriteBytes(root / "blocker", "not a folder");
       return root / "blocker" / "deckhand" / "profile.sqlite";
     }},
};

class UnwritableTest : public KeyValueStoreFileTest, public testing::WithParamInterface<UnwritableCase> {};

// Expects a working store in memory and exactly one error, then compares the folder with its state
// before the attempt, so leftover files, folders or renames are caught.
TEST_P(UnwritableTest, FallsBackToMemoryWithOneErrorAndTouchesNothing) {
  const fs::path file = GetParam().make(dir_.Path());
  // Taken after the case has set its modes. A file the current user cannot read counts as empty in
  // both snapshots, so for such a file the comparison shows only that it is still there.
  const auto before = Snapshot(dir_.Path());

  // Kept as a function so that the same checks can run here or in the child. The store is opened
  // inside it, because the opening must be done by the restricted user.
  auto check = [&] {
    LogCapture log;
    auto store = KeyValueStore::Open(file);
    EXPECT_TRUE(store->InMemory());
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 1);
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 0);

    EXPECT_TRUE(store->SetInt("coins", 9));
    EXPECT_TRUE(store->SetFloat("stamina", 2.5f));
    EXPECT_TRUE(store->SetString("boat", "skiff"));
    EXPECT_EQ(store->GetInt("coins"), 9);
    EXPECT_EQ(store->GetFloat("stamina"), 2.5f);
    EXPECT_EQ(store->GetString("boat"), "skiff");
    store->Flush();
  };
  if (GetParam().needsModes) {
    AsPlainUser(dir_.Path(), check);
  } else {
    check();
  }
  EXPECT_EQ(Snapshot(dir_.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Places, UnwritableTest, testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

// A readable profile that cannot be written is good data, not a damaged file: its values must be
// loaded, changes must work in memory, and nothing may be moved aside. Hence a warning and no
// error.
TEST_F(KeyValueStoreFileTest, ReadOnlyFileIsPlayedFromAMemoryCopy) {
  {
    auto store = KeyValueStore::Open(File());
    store->SetInt("coins", 250);
    store->SetString("boat", "trawler");
  }
  fs::permissions(File(), fs::perms(0444));
  const std::string original = ReadBytes(File());

  AsPlainUser(dir_.Path(), [&] {
    LogCapture log;
    auto store = KeyValueStore::Open(File());
    EXPECT_TRUE(store->InMemory());
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 1) << "one warning: the changes will not be saved";
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
    EXPECT_EQ(store->GetInt("coins"), 250);
    EXPECT_EQ(store->GetString("boat"), "trawler");
    EXPECT_TRUE(store->SetInt("coins", 300));
    EXPECT_EQ(store->GetInt("coins"), 300);
  });
  EXPECT_TRUE(ReadBytes(File()) == original);
  EXPECT_TRUE(CorruptCopies(dir_.Path()).empty());
}

// A saved profile in a folder the player cannot write: the progress is read and played from
// memory, whatever state the game left the file in.
struct ReadOnlyFolderCase {
  const char* name;
  // Applied by the test after the last session has been played out, because that session still has
  // to write to the file.
  fs::perms fileMode;
  std::function<void(const fs::path& file)> leave;  // how the last session left the file
  friend void PrintTo(const ReadOnlyFolderCase& c, std::ostream* os) { *os << c.name; }
};

// Leaves the two values that the folder tests look for. Its signature fits the case's function
// field, so it serves directly as the cleanly closed session.
void SaveProgress(const fs::path& file) {
  auto store = KeyValueStore::Open(file);
  store->SetInt("coins", 250);
  store->SetString("boat", "trawler");
}

const ReadOnlyFolderCase kReadOnlyFolders[] = {
    {"closed_cleanly", fs::perms(0666), SaveProgress},
    {"closed_cleanly_file_read_only", fs::perms(0444), SaveProgress},
    {"rollback_journal_file",
     fs::perms(0666),
     [](const fs::path& file) {
       SaveProgress(file);
       Exec(file, "PRAGMA journal_mode=DELETE");
     }},
    {"killed_with_its_log_beside_it",
     fs::perms(0444),
     [](const fs::path& file) {
       // The last change is only in the -wal file, as a killed session leaves it.
       SaveProgress(file);
       sqlite3* db = nullptr;
       ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
       // Without this the close below would move the update into the main file and delete the log,
       // and the case would be the same as a clean close.
       sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
       // Only the log holds "schooner", while the main file still says "trawler". A reader that
       // ignores the log therefore gives an old but plausible answer.
       ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 'schooner' WHERE key = 'boat'", nullptr, nullptr, nullptr),
                 SQLITE_OK);
       sqlite3_close(db);
       ASSERT_TRUE(fs::exists(file.string() + "-wal"));
       for (const char* side : {"-wal", "-shm"}) {
         if (fs::exists(file.string() + side)) fs::permissions(file.string() + side, fs::perms(0444));
       }
     }},
};

class ReadOnlyFolderTest : public KeyValueStoreFileTest, public testing::WithParamInterface<ReadOnlyFolderCase> {};

TEST_P(ReadOnlyFolderTest, KeepsTheProgressInMemoryWithOneWarning) {
  const fs::path folder = dir_.Path() / "locked";
  fs::create_directory(folder);
  const fs::path file = folder / "profile.sqlite";
  GetParam().leave(file);
  // Decided from what lies on disk before the store opens, and later used to choose the expected
  // boat.
  const bool killed = fs::exists(file.string() + "-wal");
  fs::permissions(file, GetParam().fileMode);
  // The folder is locked last, after the session has made its files and the file mode is set. The
  // snapshot follows, so it describes the final state.
  fs::permissions(folder, fs::perms(0555));
  const auto before = Snapshot(dir_.Path());

  AsPlainUser(dir_.Path(), [&] {
    LogCapture log;
    auto store = KeyValueStore::Open(file);
    EXPECT_TRUE(store->InMemory());
    EXPECT_EQ(store->GetInt("coins"), 250);
    EXPECT_EQ(store->GetString("boat"), killed ? "schooner" : "trawler");
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 1);
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains("will not be saved")) << "the warning says what it means for the player";
    EXPECT_TRUE(store->SetInt("coins", 300));
    EXPECT_EQ(store->GetInt("coins"), 300);
    store->Flush();
  });
  // Opening a WAL database normally creates files beside it, so the comparison covers new
  // companion files as well as changed bytes.
  EXPECT_EQ(Snapshot(dir_.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOnlyFolderTest, testing::ValuesIn(kReadOnlyFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The process-wide profile ------------------------------------------------------------------

class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt and not as an empty string, so that it is unset again
      // later rather than set to nothing.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    engine::Prefs::Reset();
  }
  void TearDown() override {
    // The profile is closed before the folder member is destroyed, so no open file is left in a
    // folder being deleted.
    engine::Prefs::Reset();
    for (const auto& [name, value] : saved_) SetEnv(name.c_str(), value ? value->c_str() : nullptr);
  }
  // A null value removes the variable, which setenv cannot express; any other value replaces the
  // old one.
  static void SetEnv(const char* name, const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  TempDir dir_;

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(PrefsTest, InstanceBeforeOpenIsInMemoryAndTouchesNoFiles) {
  // Both variables point into the test's folder, so a profile opened by mistake in a default place
  // would land there and show up in the emptiness check.
  SetEnv("HOME", (dir_.Path() / "home").c_str());
  SetEnv("XDG_DATA_HOME", (dir_.Path() / "data").c_str());

  engine::KeyValueStore& store = engine::Prefs::Instance();
  EXPECT_TRUE(store.InMemory());
  EXPECT_TRUE(store.SetInt("coins", 5));
  EXPECT_EQ(engine::Prefs::Instance().GetInt("coins"), 5);
  EXPECT_TRUE(fs::is_empty(dir_.Path()));

  // After a reset the next call makes a new store, so values held only in memory are gone.
  engine::Prefs::Reset();
  EXPECT_FALSE(engine::Prefs::Instance().HasKey("coins"));
}

TEST_F(PrefsTest, OpenUsesProfileFileInTheFolderAndReopens) {
  // Neither level of this path exists yet, so opening has to create both folders.
  const fs::path folder = dir_.Path() / "profiles" / "player";
  engine::KeyValueStore& store = engine::Prefs::Open(folder);
  EXPECT_EQ(&store, &engine::Prefs::Instance());
  EXPECT_EQ(store.File(), folder / "profile.sqlite");
  ASSERT_TRUE(store.SetInt("coins", 42));

  // Opening again closes the old connection first; the value is there.
  EXPECT_EQ(engine::Prefs::Open(folder).GetInt("coins"), 42);
  engine::Prefs::Reset();
  EXPECT_TRUE(engine::Prefs::Instance().InMemory());
  // The explicit default of -1 tells a missing key from a stored 0 and from the old 42.
  EXPECT_EQ(engine::Prefs::Instance().GetInt("coins", -1), -1);
}

// XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty and relative values all
// lead to the folder under HOME, so "relative/data" with "/home/p" gives
// "/home/p/.local/share/deckhand".
TEST_F(PrefsTest, DefaultProfileDirFollowsXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/p", "/data/deckhand"},
      {nullptr, "/home/p", "/home/p/.local/share/deckhand"},
      {"", "/home/p", "/home/p/.local/share/deckhand"},
      {"relative/data", "/home/p", "/home/p/.local/share/deckhand"},  // relative values are ignored
  };
  for (const Case& c : cases) {
    SetEnv("XDG_DATA_HOME", c.xdg);
    SetEnv("HOME", c.home);
    EXPECT_EQ(engine::DefaultProfileDir(), fs::path(c.expected)) << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
