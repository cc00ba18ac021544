#pragma once
// What the fuzz targets share: the input as text, a log that keeps nothing, and one application run
// (an engine whose data folder is a temporary folder, a throw-away database key and, for the targets
// that read rows, the opened database) made on first use and kept for the whole fuzzing run.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "data/DatabaseAccess.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The text before the first NUL byte and the text after it (empty when there is none).
inline std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text) {
    size_t nul = text.find('\0');
    if (nul == std::string_view::npos) return {text, {}};
    return {text.substr(0, nul), text.substr(nul + 1)};
}

// A fault the target found that is no crash: libFuzzer reports the input and stops.
[[noreturn]] inline void Fail(const char* what) {
    fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Writes the whole text to the file, replacing it.
inline void WriteFile(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Removes the copies "<file>.unreadable", "<file>.unreadable-2", ... that a store made of an earlier
// input's file. Each input starts from the same folder: otherwise every unreadable input adds a copy,
// and after the last free name (a thousand copies) the store rightly refuses to write, a failure that
// depends on the inputs run before and that the input kept does not reproduce.
inline void RemoveUnreadableCopies(const std::string& file) {
    const std::filesystem::path path(file);
    const std::string prefix = path.filename().string() + ".unreadable";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(entry.path(), error);
    }
}

// The application run of the fuzzing process. The log is off, so that a run of millions of inputs
// keeps no lines; the folder goes away when the process ends.
class App {
public:
    // The run, made on first use. `withDatabase` opens the database (creating every table) once.
    static App& Get(bool withDatabase = false) {
        static App* app = new App();
        if (withDatabase && !game::DatabaseAccess::IsOpen()) game::DatabaseAccess::Open();
        return *app;
    }

    engine::Engine& Engine() { return engine; }
    const std::string& Folder() const { return folder; }
    // A folder of built-in resources of the run's own.
    std::string ResourcesFolder() const { return folder + "/resources"; }

private:
    App() {
        engine::Log::SetEnabled(false);
        // In memory where there is such a folder: the stores write their files through at every input.
        std::error_code error;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "client-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
        static std::string removed;
        removed = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        std::filesystem::create_directories(ResourcesFolder());
        engine.Get<engine::DataFolder>().SetPath(folder + "/data");
        engine.Get<engine::Resources>().SetRoot(ResourcesFolder());
        engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, ThrowAwayKey());
    }

    static std::string ThrowAwayKey() {
        static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::random_device device;
        std::string key;
        for (int i = 0; i < 64; ++i) key += alphabet[device() % 64];
        return key;
    }

    std::string folder;
    engine::Engine engine;
};

}  // namespace fuzz
