#include "engine/prefs_store.hpp"

#include "engine/engine.hpp"
#include "engine/instance_lock.hpp"
#include "engine/log.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct PrefsFileTest : ::testing::Test {
  fs::path dir;
  fs::path db;
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "parkora_prefs_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    db = dir / "prefs.db";
    engine::Log::ClearErrors();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    fs::remove_all(dir);
  }
};

struct PrefsMemoryTest : ::testing::Test {
  void SetUp() override { PlayerPrefs::OpenInMemory(); }
  void TearDown() override { PlayerPrefs::Close(); }
};

}  // namespace

TEST_F(PrefsMemoryTest, MissingKeysReadTheDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("none", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("none"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("none"), "");
  EXPECT_EQ(PlayerPrefs::GetString("none", "x"), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("none"));
  EXPECT_FALSE(PlayerPrefs::GetValue("none").has_value());
}

TEST_F(PrefsMemoryTest, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
  PlayerPrefs::SetInt("k", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
  PlayerPrefs::SetString("k", "text");  // a set of another type replaces the value and its type
  EXPECT_EQ(PlayerPrefs::GetInt("k", -2), -2);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
  PlayerPrefs::SetFloat("k", 0.25f);
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "");
  EXPECT_EQ(PlayerPrefs::WriteCount("k"), 3);  // every set counts, whatever its type
  EXPECT_EQ(PlayerPrefs::WriteCount("never"), 0);
}

TEST_F(PrefsMemoryTest, DeleteKeyAndDeleteAll) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "");
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));  // an empty string is still a stored value
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::DeleteKey("never");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"b"});
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PrefsFileTest, ValuesOfEveryTypeSurviveReopen) {
  const std::string hostileKey = "a'b\"; DROP TABLE prefs; --";
  const std::string text = std::string("line\nwith\0nul and \xc3\xa9", 20);
  ASSERT_TRUE(PlayerPrefs::Open(db.string()));
  PlayerPrefs::SetInt(hostileKey, -123456);
  PlayerPrefs::SetFloat("f", 0.1f);
  PlayerPrefs::SetString("s", text);
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Close();

  ASSERT_TRUE(PlayerPrefs::Open(db.string()));
  EXPECT_EQ(PlayerPrefs::GetInt(hostileKey), -123456);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);  // bit-exact through the double column
  EXPECT_EQ(PlayerPrefs::GetString("s"), text);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(PlayerPrefs::Keys().size(), 3u);
  EXPECT_EQ(PlayerPrefs::WriteCount("f"), 0);  // counted since this opening, not stored
}

// A process killed right after a set loses nothing: the child writes and dies by SIGKILL without
// closing the store or running any exit code.
TEST_F(PrefsFileTest, ASetSurvivesAKilledProcess) {
  ASSERT_TRUE(PlayerPrefs::Open(db.string()));
  PlayerPrefs::SetInt("before", 1);
  PlayerPrefs::Close();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PlayerPrefs::Open(db.string());
    PlayerPrefs::SetInt("gold", 500);
    PlayerPrefs::SetString("kestConfig", "{\"IsFirst\":true}");
    PlayerPrefs::DeleteKey("before");
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(PlayerPrefs::Open(db.string()));
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 500);
  EXPECT_EQ(PlayerPrefs::GetString("kestConfig"), "{\"IsFirst\":true}");
  EXPECT_FALSE(PlayerPrefs::HasKey("before"));
}

TEST_F(PrefsFileTest, AFileThatIsNotADatabaseIsMovedAsideWithItsContent) {
  engine::Engine engine;
  engine.clock().Set({2026, 12, 22, 20, 30, 0});
  const std::string garbage = "this is not a database, it is a note the player kept\n";
  std::ofstream(db, std::ios::binary) << std::string(4096, 'x') << garbage;
  const std::string original = ReadFile(db);

  EXPECT_TRUE(PlayerPrefs::Open(db.string()));
  const fs::path aside = dir / "prefs.db.unreadable-20261222T203000";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_TRUE(ReadFile(aside) == original);
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  EXPECT_NE(engine::Log::Errors()[0].find("unreadable-20261222T203000"), std::string::npos);

  // The fresh store is a working file store.
  PlayerPrefs::SetInt("k", 9);
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(db.string()));
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 9);

  // A second bad file in the same second gets its own name; the first is not overwritten.
  PlayerPrefs::Close();
  std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(4096, 'y');
  EXPECT_TRUE(PlayerPrefs::Open(db.string()));
  EXPECT_TRUE(ReadFile(aside) == original);
  EXPECT_TRUE(fs::exists(dir / "prefs.db.unreadable-20261222T203000-2"));
}

// Files that are databases but not readable as this store: another table shape, a damaged page.
TEST_F(PrefsFileTest, DatabasesThatCannotBeReadAreMovedAside) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases{
      {"another table shape",
       [](const fs::path& p) {
         sqlite3* raw = nullptr;
         sqlite3_open(p.c_str(), &raw);
         sqlite3_exec(raw, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('x', 1);", nullptr,
                      nullptr, nullptr);
         sqlite3_close(raw);
       }},
      {"damaged page",
       [](const fs::path& p) {
         PlayerPrefs::Open(p.string());
         for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
         PlayerPrefs::Close();  // checkpoints the WAL into the main file
         std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(4096 * 2);
         f << std::string(4096 * 4, '\x5a');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(db);
    const std::string original = ReadFile(db);
    engine::Log::ClearErrors();
    EXPECT_TRUE(PlayerPrefs::Open(db.string()));
    EXPECT_EQ(engine::Log::Errors().size(), 1u);
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(db.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    PlayerPrefs::Close();
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("prefs.db.unreadable-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos) {
        ++kept;
        EXPECT_TRUE(ReadFile(e.path()) == original);  // unchanged (no binary dump on failure)
      }
    }
    EXPECT_EQ(kept, 1);
  }
}

TEST_F(PrefsFileTest, AnUnusablePathLeavesItAloneAndRunsInMemory) {
  fs::create_directories(db);  // a directory where the file should be
  EXPECT_FALSE(PlayerPrefs::Open(db.string()));
  EXPECT_TRUE(fs::is_directory(db));
  PlayerPrefs::SetInt("k", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 4);
  EXPECT_FALSE(engine::Log::Errors().empty());
}

namespace {
// Writes rows straight into a store file, as another program or an old version may have left them.
void WriteRaw(const fs::path& db, const std::string& sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
  sqlite3_close(h);
}
}  // namespace

// A row is read from whatever storage class holds it; only rows with nothing usable are copied
// aside, byte for byte, before anything writes their key.
TEST_F(PrefsFileTest, RowsOfAnyStorageClassAreReadAndUnreadableOnesKept) {
  ASSERT_TRUE(PlayerPrefs::Open(db.string()));
  PlayerPrefs::Close();
  WriteRaw(db,
           "INSERT INTO prefs VALUES('blob', 2, CAST('{\"Gold\":777}' AS BLOB));"
           "INSERT INTO prefs VALUES('numberAsString', 2, 12);"
           "INSERT INTO prefs VALUES('textInt', 0, '42');"
           "INSERT INTO prefs VALUES('wholeFloatInt', 0, 3.0);"
           "INSERT INTO prefs VALUES('textFloat', 1, '2.5');"
           "INSERT INTO prefs VALUES('tag9Text', 9, 'hello');"
           "INSERT INTO prefs VALUES('tag9Int', 9, 5);"
           "INSERT INTO prefs VALUES('nullValue', 2, NULL);"
           "INSERT INTO prefs VALUES('hugeInt', 0, 99999999999);"
           "INSERT INTO prefs VALUES('wordInt', 0, 'many');");
  engine::Log::ClearErrors();
  ASSERT_TRUE(PlayerPrefs::Open(db.string()));
  EXPECT_EQ(PlayerPrefs::GetString("blob"), "{\"Gold\":777}");
  EXPECT_EQ(PlayerPrefs::GetString("numberAsString"), "12");
  EXPECT_EQ(PlayerPrefs::GetInt("textInt"), 42);
  EXPECT_EQ(PlayerPrefs::GetInt("wholeFloatInt"), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("textFloat"), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("tag9Text"), "hello");
  EXPECT_EQ(PlayerPrefs::GetInt("tag9Int"), 5);
  for (const char* key : {"nullValue", "hugeInt", "wordInt"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(PlayerPrefs::HasKey(key));
    PlayerPrefs::SetInt(key, 1);  // the game writes over it
  }
  PlayerPrefs::Close();
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  const std::vector<std::pair<std::string, std::string>> kept{{"nullValue", "NULL"},
                                                               {"hugeInt", "99999999999"},
                                                               {"wordInt", "'many'"}};
  for (const auto& [key, quoted] : kept) {
    const std::string like = key + "_unreadable_%";
    sqlite3_stmt* find = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT quote(value) FROM prefs WHERE key LIKE ?1", -1, &find, nullptr), SQLITE_OK);
    sqlite3_bind_text(find, 1, like.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(find), SQLITE_ROW) << key;
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(find, 0)), quoted);
    EXPECT_EQ(sqlite3_step(find), SQLITE_DONE) << "one copy of " << key;
    sqlite3_finalize(find);
  }
  sqlite3_close(h);
  // Reopening makes no copy of a copy.
  ASSERT_TRUE(PlayerPrefs::Open(db.string()));
  for (const auto& k : PlayerPrefs::Keys()) EXPECT_EQ(k.find("_unreadable_"), k.rfind("_unreadable_")) << k;
}

// A store in a folder it may not write (or a file held read-only) is read, said to be read-only,
// and left unchanged.
TEST_F(PrefsFileTest, AStoreThatCannotBeWrittenIsStillRead) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  ASSERT_TRUE(PlayerPrefs::Open(db.string()));
  PlayerPrefs::SetInt("gold", 5000);
  PlayerPrefs::Close();  // the last close merges the WAL and removes it
  for (const bool folderReadOnly : {false, true}) {
    SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
    // With its WAL companions present a store in a read-only folder is still writable.
    for (const char* companion : {"-wal", "-shm"}) fs::remove(db.string() + companion);
    if (folderReadOnly)
      fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    else
      fs::permissions(db, fs::perms::owner_read);
    const std::string before = ReadFile(db);
    engine::Log::ClearErrors();
    EXPECT_FALSE(PlayerPrefs::Open(db.string()));
    EXPECT_TRUE(PlayerPrefs::IsReadOnly());
    EXPECT_NE(PlayerPrefs::Problem().find("cannot be written"), std::string::npos) << PlayerPrefs::Problem();
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 5000);
    PlayerPrefs::SetInt("gold", 6000);  // lasts for the run
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 6000);
    PlayerPrefs::Close();
    EXPECT_EQ(ReadFile(db), before);
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
  }
  ASSERT_TRUE(PlayerPrefs::Open(db.string()));
  EXPECT_TRUE(PlayerPrefs::Problem().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 5000);
}

// One copy of the game holds the data folder; a second finds it taken until the first lets go.
TEST_F(PrefsFileTest, TheInstanceLockIsHeldByOneCopy) {
  const std::string path = (dir / "parkora.lock").string();
  std::string error;
  auto first = std::make_unique<engine::InstanceLock>();
  EXPECT_EQ(first->Acquire(path, error), engine::InstanceLock::State::Held);
  engine::InstanceLock second;
  EXPECT_EQ(second.Acquire(path, error), engine::InstanceLock::State::HeldByAnother);
  first.reset();
  EXPECT_EQ(second.Acquire(path, error), engine::InstanceLock::State::Held);
  engine::InstanceLock nowhere;
  EXPECT_EQ(nowhere.Acquire((dir / "missing" / "parkora.lock").string(), error), engine::InstanceLock::State::Unavailable);
  EXPECT_FALSE(error.empty());
}
