#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Resources.h"
#include "engine/TextFormat.h"

namespace game {

// The one lookup of display texts by key. Keys are English CamelCase words ("OK",
// "DisplayTimeMinutes"), exact and case-sensitive; the texts are Japanese and come from the built-in
// CSV resource "resources:///LocalizedText/Csv/LocalizedTextDict", read on the first lookup and kept
// for the life of the process. A text may hold placeholders "${name}", replaced at every lookup by
// the value of the provider registered under that name (the empty text when there is none).
//
// The resource: lines separated by LF, CR or CRLF; empty lines are skipped; each other line is
// "key,text[,ignored...]" with no trimming, no header and no quoting. The text is unescaped by the
// regular-expression rules (engine::RegexUnescape): "\n" is a line break, "\u002C" a comma. A line
// without a comma, or a text with a malformed escape, fails the whole table: it then stays empty for
// the rest of the run and every lookup misses. A duplicate key keeps its first text, with a warning.
class LocalizedText {
public:
    LocalizedText() = delete;

    static constexpr const char* ResourcePath = "resources:///LocalizedText/Csv/LocalizedTextDict";

    using Provider = std::function<std::string()>;
    using Dictionary = std::unordered_map<std::string, std::string>;

    // The text of the key with its placeholders replaced; the empty text, with the warning
    // "GetText Error: Key = <key>", when the key is missing.
    static std::string GetText(std::string_view key);

    // GetText(key) used as a .NET composite format ("{0}", "{1:N0}", ...) filled with the arguments.
    // A missing key gives the empty text whatever the arguments.
    template <typename... Args>
    static std::string GetTextFormat(std::string_view key, const Args&... args) {
        const std::vector<engine::FormatArg> list{engine::FormatArg(args)...};
        return GetTextFormatList(key, list);
    }
    static std::string GetTextFormatList(std::string_view key, std::span<const engine::FormatArg> args);

    // A provider under that name that returns a copy of `value`, replacing any provider of the name.
    static void RegisterEnv(const std::string& key, std::string value);
    // The provider under that name, replacing any provider of the name.
    static void RegisterEnv(const std::string& key, Provider provider);
    // Removes the provider of that name; nothing when there is none.
    static void UnregisterEnv(const std::string& key);

    // The result of reading a table: on success every key with its unescaped text; on failure no
    // pairs and the reason.
    struct CsvResult {
        bool success = false;
        Dictionary dict;
        std::string failure;
    };
    // Reads the text of a localisation resource (see the class comment).
    static CsvResult CsvToDict(std::string_view text);

    // Forgets the table and every provider, as at the start of the process (for tests).
    static void Reset();

private:
    static void Load();
    static std::string ReplaceEnv(std::string text);

    struct State {
        Dictionary textDict;
        std::unordered_map<std::string, Provider> envDict;
        bool initialized = false;
    };
    static State& state();
};

// One key and its text, as the authoring form of the table keeps them.
struct LocalizedTextDictionaryKeyValue {
    std::string Key;
    std::string Value;
};

// The data-asset form of the localisation table, for authoring: {"dict": [{"Key": "OK", "Value":
// "OK"}, ...]}. The running application reads the CSV resource, not this.
class LocalizedTextDictionary : public engine::DataAsset {
public:
    std::vector<LocalizedTextDictionaryKeyValue> dict;

    const std::vector<LocalizedTextDictionaryKeyValue>& KeyValueList() const { return dict; }

    bool FromJson(const nlohmann::json& json, std::string& error) override;
};

}  // namespace game
