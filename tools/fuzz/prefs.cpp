// The settings file "prefs.json" as the settings store reads it at the first use of a run, and what
// it writes back.
#include "FuzzSupport.h"
#include "engine/AtomicFile.h"
#include "engine/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App& app = fuzz::App::Get();
    const std::string file = app.Engine().Get<engine::DataFolder>().FilePath(engine::PlayerPrefs::FileName);
    fuzz::RemoveUnreadableCopies(file);
    fuzz::WriteFile(file, fuzz::Text(data, size));
    {
        engine::PlayerPrefs prefs(app.Engine());
        for (const char* key : {"BgmVolume", "ServerConfig", "MasterDataBundleVersionCode", "", "x"}) {
            (void)prefs.HasKey(key);
            (void)prefs.GetInt(key, -1);
            (void)prefs.GetFloat(key, -1);
            (void)prefs.GetString(key, "none");
        }
        prefs.SetInt("FuzzWritten", 1);
        if (!prefs.Save()) fuzz::Fail("the settings could not be written");
    }
    // The file written reads back with every value.
    std::optional<std::string> written = engine::AtomicFile::Read(file);
    if (!written) fuzz::Fail("the settings file is gone");
    engine::PlayerPrefs reread(app.Engine());
    if (reread.GetInt("FuzzWritten") != 1) fuzz::Fail("a written value does not read back");
    return 0;
}
