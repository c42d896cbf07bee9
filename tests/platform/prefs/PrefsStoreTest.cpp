/*
 * Runs the preferences store against real files in a test environment and checks both the values
 * it returns and the files and log lines it leaves. A test makes a PrefsTestEnv first, sets values
 * through the one shared store, saves, and then reopens the store so that the next read has to
 * come from disk. Password and salt come from the shared Settings unless Init gives them, so a
 * test that changes a setting must do it before the store is opened again. The later tests damage,
 * move or block the current file, its backup or its temporary file between a save and a reopen.
 */
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefsCipher.h"
#include "platform/prefs/PrefsStore.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

using platform::LogLevel;
using platform::PrefsStore;
using platform::Settings;
using testsupport::PrefsTestEnv;

namespace {

// The store is a single object for the whole process, so what one step sets stays visible to the
// next until Reopen drops it.
PrefsStore& Store() { return PrefsStore::Instance(); }

// Closes the store and opens it again from the files, as a new run would.
void Reopen() { Store().ResetForTests(); }

// Looks for the needle as a run of raw bytes, so text is found even between unprintable ones. The
// needle must not be empty: std::search matches an empty one at the start of any non-empty buffer.
bool Contains(const std::vector<std::uint8_t>& hay, const std::string& needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

// No line of the log may carry the password or the salt.
void ExpectNoSecretIn(const PrefsTestEnv& env) {
    // Takes the secrets from the settings as they are at the time of the call, so the real
    // password must be loaded again before this runs.
    const std::string log = env.AllLog();
    for (const char* key : {"prefsPassword", "prefsSalt"}) {
        std::string secret = Settings::Instance().GetString(key);
        // Finding an empty string succeeds at position 0, which would be reported as a leak. A
        // failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(log.find(secret), std::string::npos) << key << " appears in the log";
    }
}

// Two complete saves: the current file holds generation 2, the backup 1.
void SaveTwoGenerations() {
    // Both keys change together, so a reader can tell that one whole file was used and not a mix:
    // gen 1 belongs with "first" and gen 2 with "second".
    Store().SetInt("gen", 1);
    Store().SetString("save01", "first");
    ASSERT_TRUE(Store().Save());
    Store().SetInt("gen", 2);
    Store().SetString("save01", "second");
    ASSERT_TRUE(Store().Save());
}

} // namespace

TEST(PrefsStore, MissingFileGivesDefaultsAndCreatesNothingBeforeSave) {
    PrefsTestEnv env;
    // Each key is asked for with a default that could not be a stored value here, since nothing
    // was ever set. Reading alone must leave the folder empty, and a missing file is a normal
    // first run, not a warning.
    EXPECT_EQ(Store().GetInt("bgm", 5), 5);
    EXPECT_FALSE(Store().HasKey("bgm"));
    EXPECT_EQ(Store().GetString("save01", "none"), "none");
    EXPECT_TRUE(env.Files().empty());
    EXPECT_TRUE(env.Lines(LogLevel::Warn).empty()) << env.AllLog();
}

TEST(PrefsStore, ValuesRoundTripThroughTheFileByType) {
    PrefsTestEnv env;
    const std::string big(4096, 'Q');
    // The length is given because the constructor without it would stop at the zero byte and keep
    // only "a".
    const std::string withNul("a\0b", 3);
    Store().SetInt("min", INT_MIN);
    Store().SetInt("max", INT_MAX);
    Store().SetInt("neg", -1);
    Store().SetFloat("tenth", 0.1f);
    Store().SetFloat("inf", std::numeric_limits<float>::infinity());
    Store().SetString("jp", "章の記録");
    Store().SetString("empty", "");
    Store().SetString("big", big);
    Store().SetString("nul", withNul);
    // An empty key is an ordinary key and has to survive the file like the others.
    Store().SetInt("", 7);
    // A key written again with another type holds only the new value.
    Store().SetInt("retyped", 3);
    Store().SetString("retyped", "three");
    EXPECT_EQ(Store().GetInt("neg", 0), -1) << "readable before Save";
    ASSERT_TRUE(Store().Save());

    // From here on the values can only come from the file, because the reopen discards what was in
    // memory.
    Reopen();
    EXPECT_EQ(Store().GetInt("min", 0), INT_MIN);
    EXPECT_EQ(Store().GetInt("max", 0), INT_MAX);
    EXPECT_EQ(Store().GetInt("neg", 0), -1);
    // Compared exactly on purpose: 0.1f has no exact binary form, so a save that rounded it would
    // bring back a neighbouring value.
    EXPECT_EQ(Store().GetFloat("tenth", 0), 0.1f);
    EXPECT_TRUE(std::isinf(Store().GetFloat("inf", 0)));
    EXPECT_EQ(Store().GetString("jp", ""), "章の記録");
    // HasKey separates a stored empty string from a missing key. The default "x" in the next read
    // does the same, since it would come back if the key were lost.
    EXPECT_TRUE(Store().HasKey("empty"));
    EXPECT_EQ(Store().GetString("empty", "x"), "");
    EXPECT_EQ(Store().GetString("big", ""), big);
    EXPECT_EQ(Store().GetString("nul", ""), withNul);
    EXPECT_EQ(Store().GetInt("", 0), 7);
    EXPECT_EQ(Store().GetString("retyped", ""), "three");

    // A read of the wrong type gives the caller's default.
    EXPECT_EQ(Store().GetInt("retyped", 42), 42);
    // Numbers are not converted between types: the stored integer -1 read as a float gives 2.5,
    // not -1.0.
    EXPECT_EQ(Store().GetFloat("neg", 2.5f), 2.5f);
    EXPECT_EQ(Store().GetString("max", "d"), "d");
    EXPECT_EQ(Store().GetInt("tenth", 9), 9);
    // Reading with the wrong type is not treated as damage, so it logs no warning.
    EXPECT_TRUE(env.Lines(LogLevel::Warn).empty()) << env.AllLog();
}

TEST(PrefsStore, UnsavedWritesAndDeletesDoNotReachTheFile) {
    PrefsTestEnv env;
    Store().SetInt("a", 1);
    Store().SetInt("b", 2);
    ASSERT_TRUE(Store().Save());
    // These two changes live only in memory. The reads just below see them, but the reopen without
    // a Save brings back 1 and 2 from the file.
    Store().SetInt("a", 10);
    Store().DeleteKey("b");
    EXPECT_EQ(Store().GetInt("a", 0), 10);
    EXPECT_FALSE(Store().HasKey("b"));
    Reopen();
    EXPECT_EQ(Store().GetInt("a", 0), 1);
    EXPECT_EQ(Store().GetInt("b", 0), 2);

    Store().DeleteKey("b");
    // Deleting a key that does not exist is harmless and must not make the following save fail.
    Store().DeleteKey("never-there");
    ASSERT_TRUE(Store().Save());
    Reopen();
    EXPECT_FALSE(Store().HasKey("b"));
    EXPECT_TRUE(Store().HasKey("a"));

    // Clearing everything follows the same rule as a single delete: the file changes only with the
    // Save after it.
    Store().DeleteAll();
    ASSERT_TRUE(Store().Save());
    Reopen();
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_TRUE(env.Lines(LogLevel::Warn).empty()) << env.AllLog();
}

TEST(PrefsStore, FileIsEncryptedPrivateAndFreshlySealedEachSave) {
    PrefsTestEnv env;
    Store().SetString("save01", "PLAINTEXT-RECORD");
    Store().SetInt("text_speed", 5);
    ASSERT_TRUE(Store().Save());
    const auto first = env.ReadBytes(PrefsStore::FILE_NAME);
    // Nothing changed since the first save, yet this one still writes a new file. That gives two
    // sealings of the same content to compare.
    ASSERT_TRUE(Store().Save());
    const auto second = env.ReadBytes(PrefsStore::FILE_NAME);

    // A file too short for a header and a tag ends the test here, before iterator ranges are
    // formed on it.
    ASSERT_GE(first.size(), platform::PrefsCipher::HEADER_SIZE + platform::PrefsCipher::TAG_SIZE);
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 4, "APRF"));
    // Keys are searched for as well as values, because a readable key name would already reveal
    // what is stored.
    for (const char* clear : {"PLAINTEXT-RECORD", "save01", "text_speed"}) {
        EXPECT_FALSE(Contains(first, clear)) << clear;
    }
    // The three-iterator std::equal below takes its length from the first file alone, so the
    // second must be known to be as long.
    ASSERT_EQ(first.size(), second.size());
    // Same content, new nonce: the two files share nothing past the fixed header bytes.
    EXPECT_FALSE(std::equal(first.begin() + 8, first.begin() + 20, second.begin() + 8));
    EXPECT_NE(first, second);

    struct stat st {};
    ASSERT_EQ(::stat(env.PathOf(PrefsStore::FILE_NAME).c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The second save kept the first as the backup.
    EXPECT_EQ(env.ReadBytes(std::string(PrefsStore::FILE_NAME) + ".bak"), first);
}

// One way to spoil a saved file. The name becomes part of the test's name, and apply edits the
// bytes in place, growing or shrinking them if it needs to.
struct Damage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
};

// GoogleTest finds this by argument lookup and prints the name for a parameter; otherwise it would
// dump the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class PrefsStoreDamage : public testing::TestWithParam<Damage> {};

// A damaged current file is set aside with a warning and the previous good
// save is used whole; the next save goes on from there.
TEST_P(PrefsStoreDamage, FallsBackToThePreviousSave) {
    PrefsTestEnv env;
    SaveTwoGenerations();
    const std::string dat = PrefsStore::FILE_NAME;
    // The spoiled bytes are kept, so that the file set aside can later be compared with exactly
    // what was on disk.
    auto bytes = env.ReadBytes(dat);
    GetParam().apply(bytes);
    env.WriteBytes(dat, bytes);

    Reopen();
    // Generation 2 was in the damaged file, so the answer must be 1 and "first", both from the
    // backup.
    EXPECT_EQ(Store().GetInt("gen", 0), 1);
    EXPECT_EQ(Store().GetString("save01", ""), "first");
    // The damaged file is moved and not copied: its old name is free again and its bytes are found
    // unchanged under the numbered name.
    EXPECT_FALSE(env.Exists(dat));
    EXPECT_EQ(env.ReadBytes(dat + ".bad.1"), bytes);
    auto warnings = env.Lines(LogLevel::Warn);
    // Has to stop the test on failure, because the next line reads the first warning.
    ASSERT_EQ(warnings.size(), 1u) << env.AllLog();
    EXPECT_NE(warnings[0].find(dat + ".bad.1"), std::string::npos) << warnings[0];
    ExpectNoSecretIn(env);

    // With the damaged file gone there is no current file to turn into a backup, so this save must
    // leave the backup at generation 1 while the new current file holds generation 3.
    const auto backup = env.ReadBytes(dat + ".bak");
    Store().SetInt("gen", 3);
    ASSERT_TRUE(Store().Save());
    EXPECT_EQ(env.ReadBytes(dat + ".bak"), backup) << "a good backup is not replaced by a file never read";
    Reopen();
    EXPECT_EQ(Store().GetInt("gen", 0), 3);
}

// The cases cover a changed byte in each region, from the magic at 0 and the version at 4 through
// the nonce and the middle to the last byte, and lengths that are zero, too short or one too long.
// Garbage keeps the right length, so a length check alone would not catch it. The last argument
// builds the test names, which must be unique and made of letters, digits or underscores; the
// first case runs as Cases/PrefsStoreDamage.FallsBackToThePreviousSave/MagicFlipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStoreDamage,
    testing::Values(Damage{"MagicFlipped", [](auto& b) { b[0] ^= 0x01; }},
                    Damage{"VersionChanged", [](auto& b) { b[4] = 2; }},
                    Damage{"NonceFlipped", [](auto& b) { b[10] ^= 0x80; }},
                    Damage{"CiphertextFlipped", [](auto& b) { b[b.size() / 2] ^= 0x01; }},
                    Damage{"TagFlipped", [](auto& b) { b.back() ^= 0x01; }},
                    Damage{"Empty", [](auto& b) { b.clear(); }},
                    Damage{"CutInHeader", [](auto& b) { b.resize(10); }},
                    Damage{"LastByteCut", [](auto& b) { b.pop_back(); }},
                    Damage{"ByteAppended", [](auto& b) { b.push_back(0); }},
                    Damage{"Garbage", [](auto& b) { std::fill(b.begin(), b.end(), 0x5A); }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(PrefsStore, DamagedFilesWithoutAGoodOneGiveDefaults) {
    PrefsTestEnv env;
    const std::string dat = PrefsStore::FILE_NAME;
    SaveTwoGenerations();
    // The two files fail differently: three bytes are too few to hold a header, while the backup
    // has a hundred bytes without the right magic.
    env.WriteBytes(dat, {1, 2, 3});
    env.WriteBytes(dat + ".bak", std::vector<std::uint8_t>(100, 0));
    Reopen();
    EXPECT_EQ(Store().GetInt("gen", -1), -1);
    EXPECT_FALSE(Store().HasKey("save01"));
    // The current file and the backup are numbered separately, each from 1. The order matters in
    // this comparison: ".bad.1" sorts before ".bak.bad.1".
    EXPECT_EQ(env.Files(), (std::vector<std::string>{dat + ".bad.1", dat + ".bak.bad.1"}));
    EXPECT_EQ(env.Lines(LogLevel::Warn).size(), 2u) << env.AllLog();
}

TEST(PrefsStore, AuthenticFileWithMalformedContentIsSetAside) {
    PrefsTestEnv env;
    // Sealing with the store's own password and salt makes decryption succeed, so only the check
    // of the decrypted content can reject the file.
    auto cipher = platform::PrefsCipher::FromPassword(Settings::Instance().GetString("prefsPassword"),
                                                      Settings::Instance().GetString("prefsSalt"));
    ASSERT_TRUE(cipher);
    std::vector<std::uint8_t> sealed;
    ASSERT_TRUE(cipher->Seal({5, 0, 0, 0, 9}, sealed));
    env.WriteBytes(PrefsStore::FILE_NAME, sealed);
    // This first read opens the store, after the file was put in place, so no Reopen is needed.
    EXPECT_EQ(Store().GetInt("bgm", 5), 5);
    EXPECT_TRUE(env.Exists(std::string(PrefsStore::FILE_NAME) + ".bad.1"));
    EXPECT_EQ(env.Lines(LogLevel::Warn).size(), 1u) << env.AllLog();
}

TEST(PrefsStore, WrongPasswordSetsTheFilesAsideWithoutLosingThem) {
    PrefsTestEnv env;
    const std::string dat = PrefsStore::FILE_NAME;
    SaveTwoGenerations();
    // The password is taken when the store opens, so it has to change before the reopen. Neither
    // file passes the check then, and both are set aside.
    Settings::Instance().Set("prefsPassword", "not-the-password");
    Reopen();
    EXPECT_EQ(Store().GetInt("gen", 0), 0);
    EXPECT_EQ(env.Files(), (std::vector<std::string>{dat + ".bad.1", dat + ".bak.bad.1"}));
    EXPECT_EQ(env.AllLog().find("not-the-password"), std::string::npos);

    // The right password reads the set-aside file again.
    PrefsTestEnv::LoadSettings();
    // Must follow the reload of the settings; before it, the helper would search the log for the
    // wrong password.
    ExpectNoSecretIn(env);
    // Puts the file back under its own name without touching the content. Reading generation 2
    // from it proves that setting it aside lost nothing.
    ASSERT_EQ(::rename(env.PathOf(dat + ".bad.1").c_str(), env.PathOf(dat).c_str()), 0);
    Reopen();
    EXPECT_EQ(Store().GetInt("gen", 0), 2);
}

TEST(PrefsStore, InitPasswordIsUsedInsteadOfTheSettings) {
    PrefsTestEnv env;
    Store().Init("explicit-password", "explicit-salt");
    // The first Init wins. Had this one replaced it, the file would be sealed with "ignored" and
    // the last read of the test would not find the key.
    Store().Init("ignored", "ignored");
    Store().SetInt("a", 1);
    ASSERT_TRUE(Store().Save());
    Reopen();
    // This read opens the store with the settings' password, which sets the file aside; the rename
    // below brings it back for the second attempt.
    EXPECT_FALSE(Store().HasKey("a")) << "the settings' password cannot open it";
    ASSERT_EQ(::rename(env.PathOf(std::string(PrefsStore::FILE_NAME) + ".bad.1").c_str(),
                       env.PathOf(PrefsStore::FILE_NAME).c_str()),
              0);
    Reopen();
    // Init has to come after the reopen and before the first read. A read in between would open
    // the store with the settings' password and set the file aside again.
    Store().Init("explicit-password", "explicit-salt");
    EXPECT_EQ(Store().GetInt("a", 0), 1);
}

// A crash between moving the current file to the backup and renaming the new
// one leaves only the backup and a temporary file.
TEST(PrefsStore, MissingCurrentFileUsesTheBackupAndDropsTheTemporary) {
    PrefsTestEnv env;
    const std::string dat = PrefsStore::FILE_NAME;
    Store().SetInt("gen", 1);
    ASSERT_TRUE(Store().Save());
    // Renaming the only saved file by hand leaves the state such a crash would: no current file, a
    // good backup and a half-written temporary.
    ASSERT_EQ(::rename(env.PathOf(dat).c_str(), env.PathOf(dat + ".bak").c_str()), 0);
    env.WriteBytes(dat + ".tmp", {1, 2, 3, 4});
    Reopen();
    EXPECT_EQ(Store().GetInt("gen", 0), 1);
    // Opening reads the backup where it lies, without renaming it, and deletes the temporary
    // without looking for values in it.
    EXPECT_EQ(env.Files(), (std::vector<std::string>{dat + ".bak"}));
    EXPECT_TRUE(env.Lines(LogLevel::Warn).empty()) << env.AllLog();
}

TEST(PrefsStore, WithoutAPasswordNothingIsWritten) {
    PrefsTestEnv env;
    const std::string dat = PrefsStore::FILE_NAME;
    Store().SetInt("gen", 1);
    ASSERT_TRUE(Store().Save());
    const auto before = env.ReadBytes(dat);
    Settings::Instance().Set("prefsPassword", "");
    Reopen();
    // The existing file cannot be read without a password, so the default comes back. Unlike after
    // a wrong password, the file stays in place and is not set aside.
    EXPECT_EQ(Store().GetInt("gen", 0), 0);
    Store().SetInt("gen", 2);
    // The store still works in memory; only writing to disk is refused.
    EXPECT_EQ(Store().GetInt("gen", 0), 2);
    EXPECT_FALSE(Store().Save());
    // Called a second time to show that a repeated failure adds no further log line.
    EXPECT_FALSE(Store().Save());
    EXPECT_EQ(env.ReadBytes(dat), before);
    EXPECT_EQ(env.Files(), (std::vector<std::string>{dat}));
    // Said when the store opens and at the first save, not at every save.
    EXPECT_EQ(env.Lines(LogLevel::Error).size(), 2u) << env.AllLog();
}

TEST(PrefsStore, FailedSaveKeepsTheFileAndTheValues) {
    PrefsTestEnv env;
    const std::string dat = PrefsStore::FILE_NAME;
    // The data folder one level down, so that it can be swapped for a file:
    // no write into it can succeed then, even as root.
    const std::string data = env.PathOf("data");
    ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
    // Points the store at the subfolder before its first use, so that opening and saving both
    // happen there.
    platform::Paths::SetUserDir(data);
    Store().SetInt("gen", 1);
    ASSERT_TRUE(Store().Save());
    const auto before = env.ReadBytes("data/" + dat);
    // Moves the whole folder away with the saved file inside, then puts a plain file under its
    // name. A path that leads through a plain file cannot be opened by any user.
    ASSERT_EQ(::rename(data.c_str(), env.PathOf("moved").c_str()), 0);
    env.WriteBytes("data", {1});
    Store().SetInt("gen", 2);
    EXPECT_FALSE(Store().Save());
    EXPECT_EQ(Store().GetInt("gen", 0), 2);
    EXPECT_FALSE(env.Lines(LogLevel::Error).empty());
    // Undoes the swap. The saved file must still hold its old bytes, and saving again without
    // setting anything must write generation 2, which shows that the failed save kept the change.
    ASSERT_EQ(::unlink(data.c_str()), 0);
    ASSERT_EQ(::rename(env.PathOf("moved").c_str(), data.c_str()), 0);
    EXPECT_EQ(env.ReadBytes("data/" + dat), before);
    EXPECT_TRUE(Store().Save());
    Reopen();
    EXPECT_EQ(Store().GetInt("gen", 0), 2);
}

// Whatever sits under the names of the store's own files (a folder made by
// something else, a link, a pipe) is moved out of the way: the next save
// succeeds and the next run reads it. Cases with the store open when the
// thing appears and with it there from the start of a run.
TEST(PrefsStore, SomethingInTheWayOfItsFilesDoesNotBlockSaves) {
    struct Case {
        const char* name; // companion of prefs.dat
        const char* what;
        // False means the thing appears while the store is already open; true means the store
        // opens again with it in place.
        bool atStart;
    } cases[] = {
        {".tmp", "folder", false}, {".tmp", "folder", true}, {".bak", "folder", false},
        {".bak", "folder", true},  {"", "folder", false},    {"", "folder", true},
        {".tmp", "link", false},   {".bak", "link", true},   {"", "pipe", true},
    };
    // The environment is made anew inside the loop, so files and log lines of one case do not
    // count in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at prefs.dat" + c.name + (c.atStart ? " from the start" : ""));
        PrefsTestEnv env;
        const std::string dat = PrefsStore::FILE_NAME;
        const std::string where = env.PathOf(dat + c.name);
        // A folder outside that a link points at must survive untouched.
        std::filesystem::create_directories(env.PathOf("outside/sub"));
        env.WriteBytes("outside/sub/keep", {7});
        SaveTwoGenerations();
        if (c.atStart) Reopen();
        // The name must be free, because symlink and mkfifo fail on an existing one. For ".tmp"
        // there is normally nothing to remove, which is not an error.
        std::filesystem::remove(where);
        if (std::string(c.what) == "folder") {
            // The folder is given content because a non-empty one can be neither removed by a
            // plain delete nor replaced by a rename.
            std::filesystem::create_directories(where + "/x");
            env.WriteBytes(dat + c.name + "/x/y.bundle", {1, 2});
        } else if (std::string(c.what) == "link") {
            // The link leads to a folder holding a file, so a clean-up that followed the link
            // would delete "keep" and be noticed below.
            ASSERT_EQ(::symlink(env.PathOf("outside").c_str(), where.c_str()), 0);
        } else {
            // Opening a pipe for reading waits until someone writes to it, so a store that simply
            // opened whatever has the name would hang here.
            ASSERT_EQ(::mkfifo(where.c_str(), 0600), 0);
        }
        if (c.atStart) Reopen();

        Store().SetInt("gen", 3);
        EXPECT_TRUE(Store().Save()) << env.AllLog();
        EXPECT_EQ(env.ReadBytes("outside/sub/keep"), std::vector<std::uint8_t>{7});
        Reopen();
        EXPECT_EQ(Store().GetInt("gen", 0), 3) << env.AllLog();
        // A second save and reopen show that the way is clear for good, including the step that
        // turns the current file into the backup.
        Store().SetInt("gen", 4);
        EXPECT_TRUE(Store().Save());
        Reopen();
        EXPECT_EQ(Store().GetInt("gen", 0), 4);
        EXPECT_FALSE(env.Exists(dat + ".tmp"));
        EXPECT_FALSE(env.Lines(LogLevel::Warn).empty()) << "what was in the way is logged";
        EXPECT_TRUE(env.Lines(LogLevel::Error).empty()) << env.AllLog();
    }
}

// Every file set aside is kept under its own number, the last few of them;
// a set-aside file of an earlier version (unnumbered) is never touched.
TEST(PrefsStore, SetAsideFilesAreNumberedAndTheLastFewKept) {
    PrefsTestEnv env;
    const std::string dat = PrefsStore::FILE_NAME;
    env.WriteBytes(dat + ".bad", {0xEE});
    // Two rounds more than are kept, so that the oldest two have to be dropped whatever the limit
    // is.
    constexpr int rounds = platform::PrefsFile::KEPT_SET_ASIDE + 2;
    for (int i = 1; i <= rounds; ++i) {
        // A single byte is too short to be valid, so each round's file is set aside; its value is
        // the round number, which tells the files apart.
        env.WriteBytes(dat, {static_cast<std::uint8_t>(i)});
        // Cleared in each round so that exactly one warning, the one for this round's file, can be
        // expected.
        env.ClearLog();
        Reopen();
        EXPECT_FALSE(Store().HasKey("gen"));
        const std::string aside = dat + ".bad." + std::to_string(i);
        EXPECT_EQ(env.ReadBytes(aside), std::vector<std::uint8_t>{static_cast<std::uint8_t>(i)});
        const auto warnings = env.Lines(LogLevel::Warn);
        ASSERT_EQ(warnings.size(), 1u) << env.AllLog();
        EXPECT_NE(warnings[0].find(aside), std::string::npos) << warnings[0];
    }
    std::vector<std::string> expected{dat + ".bad"};
    // With k files kept there are k + 2 rounds, so the first number still present is (k + 2) - k +
    // 1 = 3; numbers 1 and 2 are gone.
    for (int i = rounds - platform::PrefsFile::KEPT_SET_ASIDE + 1; i <= rounds; ++i)
        expected.push_back(dat + ".bad." + std::to_string(i));
    // Names sort as text, where ".bad.10" comes before ".bad.3", so the list built in number order
    // is sorted to match.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(env.Files(), expected);
    EXPECT_EQ(env.ReadBytes(dat + ".bad"), std::vector<std::uint8_t>{0xEE});
}
