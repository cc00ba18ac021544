/*
 * Checks how settings, credentials and the data folder behave on a real file system. Each test
 * makes a temporary folder and opens one or more engines on it, so a second engine on the same
 * folder plays the part of a restart and sees only what reached the disk. Settings are written at
 * the end of a frame, on Save or when the engine goes away, while credentials are written by each
 * Set. The later tests start from files the stores cannot read and follow them to a path ending in
 * .unreadable. The simulated failures are static switches on AtomicFile, so each test turns them
 * off again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "TempFolder.h"
#include "engine/AtomicFile.h"
#include "engine/CredentialStore.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using namespace engine;

namespace {

// An engine whose data folder is the test's folder: one run of the application.
struct AppRun {
    // The folder is set before either store can be asked for through this object, so both find
    // their files in the test's folder.
    explicit AppRun(const TempFolder& folder) { engine.Get<DataFolder>().SetPath(folder.Path()); }
    PlayerPrefs& prefs() { return engine.Get<PlayerPrefs>(); }
    CredentialStore& credentials() { return engine.Get<CredentialStore>(); }
    Engine engine;
};

// A missing file gives a marker text instead of an exception, so a comparison fails with a
// readable message.
std::string FileText(const std::string& path) { return AtomicFile::Read(path).value_or("<none>"); }

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask drops the file type bits, so files and folders alike compare with plain values such
    // as 0600 and 0700.
    return st.st_mode & 0777;
}

}  // namespace

TEST(PlayerPrefs, TypedValuesWithDefaults) {
    TempFolder folder;
    AppRun run(folder);
    auto& p = run.prefs();
    EXPECT_EQ(p.GetInt("Missing"), 0);
    EXPECT_EQ(p.GetInt("Missing", 7), 7);
    EXPECT_FLOAT_EQ(p.GetFloat("Missing", 1.0f), 1.0f);
    EXPECT_EQ(p.GetString("Missing", "x"), "x");
    EXPECT_FALSE(p.HasKey("Missing"));

    p.SetInt("Count", 3);
    p.SetFloat("BgmVolume", 0.3f);
    p.SetString("Name", "名前");
    EXPECT_EQ(p.GetInt("Count"), 3);
    EXPECT_EQ(p.GetFloat("BgmVolume"), 0.3f);
    EXPECT_EQ(p.GetString("Name"), "名前");
    // A key holds one type; a getter of another type gives its default.
    EXPECT_EQ(p.GetFloat("Count", -1), -1);
    EXPECT_EQ(p.GetInt("Name", -1), -1);
    // Setting a key under another type replaces the old value: the int 3 is gone, not kept beside
    // the text.
    p.SetString("Count", "now a text");
    EXPECT_EQ(p.GetInt("Count", -1), -1);

    p.DeleteKey("Count");
    EXPECT_FALSE(p.HasKey("Count"));
    EXPECT_TRUE(p.HasKey("Name"));
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("Name"));
    EXPECT_FALSE(p.HasKey("BgmVolume"));
}

TEST(PlayerPrefs, ValuesSurviveARestartExactly) {
    TempFolder folder;
    const std::string text = "line\n\"quoted\"\ttab {0} ポルカノ";
    {
        AppRun run(folder);
        auto& p = run.prefs();
        p.SetInt("Max", 2147483647);
        // Written as a subtraction because 2147483648 does not fit in an int, so the lowest value
        // cannot be written as one negated int literal.
        p.SetInt("Min", -2147483647 - 1);
        p.SetFloat("Tenth", 0.1f);
        // Below the smallest normal float, about 1.2e-38, so it survives only if the text form
        // keeps subnormal values.
        p.SetFloat("Tiny", 1.0e-40f);
        // JSON has no number for infinity, so the store needs a form of its own to bring it back.
        p.SetFloat("Inf", INFINITY);
        p.SetString("Text", text);
        p.SetString("Empty", "");
        p.SetInt("Deleted", 1);
        p.DeleteKey("Deleted");
    }
    // No Save or Step was called above; the values are on disk because the first run's engine was
    // destroyed at the end of its block.
    AppRun again(folder);
    auto& p = again.prefs();
    EXPECT_EQ(p.GetInt("Max"), 2147483647);
    EXPECT_EQ(p.GetInt("Min"), -2147483647 - 1);
    EXPECT_EQ(p.GetFloat("Tenth"), 0.1f);
    EXPECT_EQ(p.GetFloat("Tiny"), 1.0e-40f);
    EXPECT_EQ(p.GetFloat("Inf"), INFINITY);
    EXPECT_EQ(p.GetString("Text"), text);
    EXPECT_TRUE(p.HasKey("Empty"));
    EXPECT_FALSE(p.HasKey("Deleted"));
}

TEST(PlayerPrefs, ChangesReachTheFileAtTheEndOfTheFrame) {
    TempFolder folder;
    AppRun run(folder);
    run.prefs().SetInt("Level", 4);
    std::string file = run.prefs().FilePath();
    EXPECT_EQ(file, folder / PlayerPrefs::FileName);
    // SetInt changes memory only. One Step then writes the file, with no call to Save.
    EXPECT_FALSE(std::filesystem::exists(file));
    run.engine.Step(0.1f);
    auto j = nlohmann::json::parse(FileText(file));
    // Each entry is an object whose one key names the type, here {"Level": {"int": 4}}. That is
    // how a getter of another type can tell that the value is not its own.
    EXPECT_EQ(j["Level"]["int"], 4);
}

TEST(PlayerPrefs, ACrashBetweenWriteAndRenameKeepsTheOldContent) {
    TempFolder folder;
    {
        AppRun run(folder);
        run.prefs().SetString("Saved", "old");
        ASSERT_TRUE(run.prefs().Save());
    }
    std::string file = folder / PlayerPrefs::FileName;
    std::string before = FileText(file);
    {
        AppRun run(folder);
        run.prefs().SetString("Saved", "new");
        run.prefs().SetInt("Extra", 1);
        AtomicFile::SimulateCrashBeforeRename(true);
        // Save reports the failure to its caller. The new bytes went to the temporary path first,
        // so the settings file itself was not opened for writing.
        EXPECT_FALSE(run.prefs().Save());
        AtomicFile::SimulateCrashBeforeRename(false);
        // The process dies here: the file is what it was, the new bytes lie in the temporary file.
        EXPECT_EQ(FileText(file), before);
        EXPECT_TRUE(std::filesystem::exists(AtomicFile::TempPath(file)));
        // The first run is still alive and holds "new" and Extra in memory. The restarted one
        // knows only the file, so it must see "old" and no Extra.
        AppRun restarted(folder);
        EXPECT_EQ(restarted.prefs().GetString("Saved"), "old");
        EXPECT_FALSE(restarted.prefs().HasKey("Extra"));
    }
    // The next successful save replaces both.
    AppRun run(folder);
    // A third value, different from both "old" and "new", so the last check can be met only by
    // this save.
    run.prefs().SetString("Saved", "newer");
    ASSERT_TRUE(run.prefs().Save());
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPath(file)));
    AppRun last(folder);
    EXPECT_EQ(last.prefs().GetString("Saved"), "newer");
}

TEST(PlayerPrefs, AnUnreadableFileStartsEmptyWithoutCrashing) {
    TempFolder folder;
    // The first two texts fail as a whole. The third is a valid object in which A has no type, B
    // has text where an int belongs, and C is good, so one bad entry must not cost the others.
    for (std::string content : {"{not json", "[1, 2]", R"({"A": 5, "B": {"int": "x"}, "C": {"float": 0.5}})"}) {
        SCOPED_TRACE(content);
        folder.Write(PlayerPrefs::FileName, content);
        AppRun run(folder);
        EXPECT_FALSE(run.prefs().HasKey("A"));
        EXPECT_FALSE(run.prefs().HasKey("B"));
        // Only the third text contains "C", so it expects 0.5; the other two expect the getter's
        // default of 0.
        EXPECT_EQ(run.prefs().GetFloat("C"), content.find("\"C\"") != std::string::npos ? 0.5f : 0.0f);
    }
}

TEST(CredentialStore, PrivateSeparateFileThatNeverReachesSettingsOrLog) {
    TempFolder folder;
    const std::string token = "tok-6f1c9a0e-SECRET";
    // The log is shared by the whole process, so lines from earlier tests are dropped before it is
    // searched.
    Log::Clear();
    {
        AppRun run(folder);
        run.prefs().SetString("ServerConfig", "{}");
        EXPECT_EQ(run.credentials().Get("AccessToken"), "");
        EXPECT_FALSE(run.credentials().Has("AccessToken"));
        ASSERT_TRUE(run.credentials().Set("AccessToken", token));
        ASSERT_TRUE(run.credentials().Set("Secret", "s3cr3t-value"));
        std::string file = run.credentials().FilePath();
        EXPECT_EQ(file, folder / CredentialStore::FileName);
        EXPECT_EQ(ModeOf(file), 0600u);
    }
    std::string prefsFile = FileText(folder / PlayerPrefs::FileName);
    // Finding ServerConfig first proves that the settings file was written. Without this, the
    // checks for an absent token would also pass on a missing file.
    EXPECT_NE(prefsFile.find("ServerConfig"), std::string::npos);
    EXPECT_EQ(prefsFile.find(token), std::string::npos);
    EXPECT_EQ(prefsFile.find("AccessToken"), std::string::npos);
    for (auto& line : Log::Lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;

    // Survives a restart; a file that others could read is made private again.
    ::chmod((folder / CredentialStore::FileName).c_str(), 0644);
    AppRun again(folder);
    // The Get comes before the mode check because the store has to have opened the file by then to
    // have tightened 0644 to 0600.
    EXPECT_EQ(again.credentials().Get("AccessToken"), token);
    EXPECT_EQ(ModeOf(folder / CredentialStore::FileName), 0600u);
    ASSERT_TRUE(again.credentials().Delete("Secret"));
    EXPECT_EQ(again.credentials().Get("Secret"), "");
    // Settings are cleared without touching credentials, and the other way round.
    again.prefs().DeleteAll();
    EXPECT_EQ(again.credentials().Get("AccessToken"), token);
    ASSERT_TRUE(again.credentials().DeleteAll());
    EXPECT_FALSE(again.credentials().Has("AccessToken"));
}

TEST(CredentialStore, AFailedWriteIsReportedWithoutTheValue) {
    TempFolder folder;
    Log::Clear();
    AppRun run(folder);
    ASSERT_TRUE(run.credentials().Set("TransferCode", "first"));
    AtomicFile::SimulateCrashBeforeRename(true);
    // Set writes at once, so it can report the failed write itself, with no Save or Step needed.
    EXPECT_FALSE(run.credentials().Set("TransferPassword", "pw-never-logged"));
    AtomicFile::SimulateCrashBeforeRename(false);
    EXPECT_TRUE(Log::Contains("credentials not saved"));
    EXPECT_FALSE(Log::Contains("pw-never-logged"));
    // The new run reads the file left by the first Set: TransferCode is there, and the value whose
    // write failed is not.
    AppRun restarted(folder);
    EXPECT_EQ(restarted.credentials().Get("TransferCode"), "first");
    EXPECT_FALSE(restarted.credentials().Has("TransferPassword"));
}

TEST(DataFolder, ChosenByFlagEnvironmentOrXdgAndMadeOnDemand) {
    TempFolder folder;
    Engine e;
    auto& data = e.Get<DataFolder>();

    std::string byFlag = folder / "flag/nested/data";
    const char* argv[] = {"client", "--data-dir", byFlag.c_str()};
    data.Configure(3, argv);
    // Configure only records the path. The first call to Path makes the folder, with its missing
    // parents, and gives it mode 0700.
    EXPECT_FALSE(std::filesystem::exists(byFlag));
    EXPECT_EQ(data.Path(), byFlag);
    EXPECT_TRUE(std::filesystem::is_directory(byFlag));
    EXPECT_EQ(ModeOf(byFlag), 0700u);
    EXPECT_EQ(data.CanonicalPath(), std::filesystem::canonical(byFlag).string());
    EXPECT_EQ(data.FilePath("A"), byFlag + "/A");
    // A name that would climb out of the data folder is refused, and so is an empty one, which
    // would name the folder itself.
    EXPECT_THROW(data.FilePath("../A"), std::invalid_argument);
    EXPECT_THROW(data.FilePath(""), std::invalid_argument);

    const char* oldData = std::getenv("CLIENT_DATA_DIR");
    // The texts are copied because a later setenv or unsetenv may invalidate what getenv returned.
    // After that the old pointers serve only to tell whether a variable was set.
    std::string savedData = oldData ? oldData : "";
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";

    setenv("CLIENT_DATA_DIR", (folder / "env").c_str(), 1);
    Engine e2;
    EXPECT_EQ(e2.Get<DataFolder>().Path(), folder / "env");

    // With this one removed, XDG_DATA_HOME is the only one of the two still set. Its value is a
    // shared root, so a subfolder is added to it, while CLIENT_DATA_DIR was used as it stands.
    unsetenv("CLIENT_DATA_DIR");
    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    EXPECT_EQ(DataFolder::DefaultPath(), folder / "xdg/lane-battle-client");
    Engine e3;
    EXPECT_EQ(e3.Get<DataFolder>().Path(), folder / "xdg/lane-battle-client");

    // Later tests in this process see the same environment, so it is put back. If CLIENT_DATA_DIR
    // was not set at the start, the unsetenv above has already restored that state.
    if (oldData) setenv("CLIENT_DATA_DIR", savedData.c_str(), 1);
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST(DataFolder, FreeSpaceFromTheFileSystemOrAsSetByATest) {
    TempFolder folder;
    Engine e;
    auto& data = e.Get<DataFolder>();
    data.SetPath(folder.Path());
    // Other programs may write to the disk between the two readings, so they may differ by up to
    // 1e8 bytes.
    EXPECT_NEAR(static_cast<double>(data.FreeSpace()),
                static_cast<double>(std::filesystem::space(folder.Path()).available), 1e8);
    data.SetFreeSpaceOverride(50000);
    EXPECT_EQ(data.FreeSpace(), 50000u);
    // Clearing the override brings back the file system's own figure.
    data.SetFreeSpaceOverride(std::nullopt);
    EXPECT_GT(data.FreeSpace(), 0u);
}

// ---- unreadable files are set aside, never written over

namespace {

// The ways a store's file can be found at start-up that its store cannot read.
struct UnreadableFile {
    const char* what;
    std::string content;  // empty: a folder stands at the file's path
};

const std::vector<UnreadableFile>& UnreadablePrefs() {
    // The "empty" case holds one space because an empty string already means that a folder stands
    // there.
    static const std::vector<UnreadableFile> cases = {
        {"cut short by a bad write", R"({"Volume": {"float": 0.5}, "Na)"},
        {"not an object", "[1, 2]"},
        {"empty", " "},
        {"not a file", ""},
    };
    return cases;
}

void PutUnreadable(const TempFolder& folder, const std::string& name, const UnreadableFile& file) {
    // Writing a file below the name turns the name itself into a folder, which a store cannot read
    // as a file.
    if (file.content.empty()) folder.Write(name + "/inside", "x");
    else folder.Write(name, file.content);
}

// The bytes of what now lies at the aside path: the file's text, or the folder's one file.
std::string AsideContent(const std::string& aside, const UnreadableFile& file) {
    return FileText(file.content.empty() ? aside + "/inside" : aside);
}

}  // namespace

TEST(PlayerPrefs, AnUnreadableFileIsMovedAsideAndNeverWrittenOver) {
    for (const UnreadableFile& bad : UnreadablePrefs()) {
        SCOPED_TRACE(bad.what);
        TempFolder folder;
        const std::string file = folder / PlayerPrefs::FileName;
        const std::string aside = file + ".unreadable";
        PutUnreadable(folder, PlayerPrefs::FileName, bad);
        {
            AppRun run(folder);
            // In the cut text the Volume entry is complete, yet nothing is taken from it: text
            // that does not parse as a whole yields no entries.
            EXPECT_FALSE(run.prefs().HasKey("Volume"));
            run.prefs().SetInt("Level", 2);
            ASSERT_TRUE(run.prefs().Save());
        }
        // The old content must be intact at the aside path even though a new file was saved at the
        // original one. For the folder case that content is the "x" inside it.
        EXPECT_EQ(AsideContent(aside, bad), bad.content.empty() ? "x" : bad.content);
        AppRun again(folder);
        EXPECT_EQ(again.prefs().GetInt("Level"), 2);
    }
}

TEST(PlayerPrefs, ASecondUnreadableFileDoesNotReplaceTheFirstSetAside) {
    TempFolder folder;
    const std::string file = folder / PlayerPrefs::FileName;
    // The second pass writes over the good file saved by the first, so a second unreadable file
    // appears while the first still lies at the aside path. The second then gets the suffix -2.
    for (const char* content : {"{first", "{second"}) {
        folder.Write(PlayerPrefs::FileName, content);
        AppRun run(folder);
        run.prefs().SetInt("Level", 1);
        ASSERT_TRUE(run.prefs().Save());
    }
    EXPECT_EQ(FileText(file + ".unreadable"), "{first");
    EXPECT_EQ(FileText(file + ".unreadable-2"), "{second");
}

TEST(PlayerPrefs, EntriesThatCannotBeReadKeepTheFileAsideAndTheRestInANewFile) {
    TempFolder folder;
    // Odd has text where an int belongs, and Huge is beyond 2147483647, the largest int. Both are
    // dropped instead of being converted or cut to fit.
    const std::string content = R"({"Kept": {"int": 7}, "Odd": {"int": "x"}, "Huge": {"int": 99999999999}})";
    folder.Write(PlayerPrefs::FileName, content);
    {
        AppRun run(folder);
        EXPECT_EQ(run.prefs().GetInt("Kept"), 7);
        EXPECT_FALSE(run.prefs().HasKey("Odd"));
        EXPECT_FALSE(run.prefs().HasKey("Huge"));
        // The end of the frame writes the new file; nothing was changed by the game.
        run.engine.Step(0.1f);
    }
    EXPECT_EQ(FileText(folder / "prefs.json.unreadable"), content);
    AppRun again(folder);
    EXPECT_EQ(again.prefs().GetInt("Kept"), 7);
    // The new file holds only the readable entry, so the second start finds nothing to set aside
    // and makes no further copy.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.unreadable-2"));
}

TEST(PlayerPrefs, WhileTheUnreadableFileCannotBeMovedNothingIsWritten) {
    TempFolder folder;
    const std::string file = folder / PlayerPrefs::FileName;
    folder.Write(PlayerPrefs::FileName, "{cut");
    AppRun run(folder);
    // Switched on before the store is first asked for, so no earlier attempt can already have
    // moved the file.
    AtomicFile::SimulateMoveAsideFailure(true);
    run.prefs().SetInt("Level", 3);
    EXPECT_FALSE(run.prefs().Save());
    // The write at the end of the frame must hold back just as the explicit Save did.
    run.engine.Step(0.1f);
    AtomicFile::SimulateMoveAsideFailure(false);
    EXPECT_EQ(FileText(file), "{cut");
    EXPECT_FALSE(std::filesystem::exists(file + ".unreadable"));
    // Once it can be moved, the next save moves it and writes.
    ASSERT_TRUE(run.prefs().Save());
    EXPECT_EQ(FileText(file + ".unreadable"), "{cut");
    EXPECT_EQ(nlohmann::json::parse(FileText(file))["Level"]["int"], 3);
}

TEST(CredentialStore, AnUnreadableFileKeepsTheSecretAsideInPrivate) {
    const std::vector<UnreadableFile> cases = {
        {"cut short by a bad write", R"({"Secret": "s3cr3t-v)"},
        {"not an object", R"("s3cr3t-value")"},
        {"not a file", ""},
    };
    for (const UnreadableFile& bad : cases) {
        SCOPED_TRACE(bad.what);
        TempFolder folder;
        Log::Clear();
        const std::string file = folder / CredentialStore::FileName;
        const std::string aside = file + ".unreadable";
        PutUnreadable(folder, CredentialStore::FileName, bad);
        // Made readable by others first, so that the 0600 found on the aside file below must come
        // from the store. The folder case has no such file to change.
        if (!bad.content.empty()) ::chmod(file.c_str(), 0644);
        {
            AppRun run(folder);
            EXPECT_FALSE(run.credentials().Has("Secret"));
            ASSERT_TRUE(run.credentials().Set("AccessToken", "tok"));
        }
        EXPECT_EQ(AsideContent(aside, bad), bad.content.empty() ? "x" : bad.content);
        if (!bad.content.empty()) {
            EXPECT_EQ(ModeOf(aside), 0600u);
        }
        EXPECT_TRUE(Log::Contains(aside));
        // The log may name the aside path but not quote what lies there. The short prefix also
        // catches the secret from the text that was cut off.
        EXPECT_FALSE(Log::Contains("s3cr3t"));
        AppRun again(folder);
        EXPECT_EQ(again.credentials().Get("AccessToken"), "tok");
        EXPECT_EQ(ModeOf(file), 0600u);
    }
}

TEST(CredentialStore, EntriesThatCannotBeReadKeepTheFileAsideAndTheRestInANewFile) {
    TempFolder folder;
    // Credentials are plain strings without a type object, so the number under Count is an entry
    // that cannot be read.
    const std::string content = R"({"Secret": "s3cr3t-value", "Count": 5})";
    folder.Write(CredentialStore::FileName, content);
    {
        AppRun run(folder);
        EXPECT_EQ(run.credentials().Get("Secret"), "s3cr3t-value");
        EXPECT_FALSE(run.credentials().Has("Count"));
    }
    EXPECT_EQ(FileText(folder / "credentials.json.unreadable"), content);
    // No Set was called, so the rewrite comes from the run alone. Comparing the whole object shows
    // that Count is gone and nothing was added.
    auto rewritten = nlohmann::json::parse(FileText(folder / CredentialStore::FileName));
    EXPECT_EQ(rewritten, nlohmann::json({{"Secret", "s3cr3t-value"}}));
}

TEST(CredentialStore, WhileTheUnreadableFileCannotBeMovedNothingIsWritten) {
    TempFolder folder;
    const std::string file = folder / CredentialStore::FileName;
    folder.Write(CredentialStore::FileName, R"({"Secret": "s3)");
    AppRun run(folder);
    AtomicFile::SimulateMoveAsideFailure(true);
    // Set must fail instead of replacing a file that still holds part of a secret. Once moving
    // works, the same call succeeds and the old bytes are found aside.
    EXPECT_FALSE(run.credentials().Set("AccessToken", "tok"));
    AtomicFile::SimulateMoveAsideFailure(false);
    EXPECT_EQ(FileText(file), R"({"Secret": "s3)");
    ASSERT_TRUE(run.credentials().Set("AccessToken", "tok"));
    EXPECT_EQ(FileText(file + ".unreadable"), R"({"Secret": "s3)");
    EXPECT_EQ(run.credentials().Get("AccessToken"), "tok");
}
