/*
 * Looks up display texts by key in a CSV table and fills in "${name}" placeholders from registered
 * providers. The table and the providers live in one shared state, and the first lookup loads the
 * table. Placeholders are resolved at each lookup and the stored text stays as it was, so a
 * provider registered later shows in the next GetText. A separate reader at the end takes key and
 * value pairs from JSON and does not touch that state.
 */
#include "ui/LocalizedText.h"

#include <regex>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Regex.h"

namespace game {

LocalizedText::State& LocalizedText::state() {
    static State s;
    return s;
}

// Drops the registered providers along with the table; the next lookup loads the table again, but
// providers have to be registered anew.
void LocalizedText::Reset() { state() = State{}; }

std::string LocalizedText::GetText(std::string_view key) {
    State& s = state();
    if (!s.initialized) Load();
    if (auto it = s.textDict.find(std::string(key)); it != s.textDict.end()) return ReplaceEnv(it->second);
    // An unknown key is not an error for the caller: it gets an empty text and the log names the
    // key.
    engine::Log::Warning(engine::Format("GetText Error: Key = {0}", key));
    return {};
}

std::string LocalizedText::GetTextFormatList(std::string_view key, std::span<const engine::FormatArg> args) {
    // Placeholders are filled before formatting, so a format item inside a provider's text is
    // formatted too.
    return engine::FormatList(GetText(key), args);
}

void LocalizedText::RegisterEnv(const std::string& key, std::string value) {
    // The lambda owns its copy of the value, so the caller's string may go away. Registering a key
    // again replaces its provider.
    state().envDict[key] = [value = std::move(value)] { return value; };
}

void LocalizedText::RegisterEnv(const std::string& key, Provider provider) { state().envDict[key] = std::move(provider); }

void LocalizedText::UnregisterEnv(const std::string& key) { state().envDict.erase(key); }

// The table is loaded once. A resource that cannot be read leaves it unloaded, so that the next
// lookup tries again; a table that does not parse leaves it loaded and empty.
void LocalizedText::Load() {
    State& s = state();
    s.textDict.clear();
    engine::Log::Info("LocalizedText: Load from csv");
    engine::TextAsset* asset = nullptr;
    if (engine::Engine::HasCurrent())
        asset = engine::Engine::Current().Get<engine::Resources>().Load<engine::TextAsset>(ResourcePath);
    if (!asset) return;
    s.initialized = true;
    CsvResult result = CsvToDict(asset->text);
    if (!result.success) return;
    s.textDict = std::move(result.dict);
}

LocalizedText::CsvResult LocalizedText::CsvToDict(std::string_view text) {
    CsvResult result;
    size_t lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end;
        // Steps over one line end, taking "\r\n" as a single one: in "a,1\r\nb,2" the line ends at
        // 3 and the next starts at 5. Otherwise "\r\n" would count as two lines and the failure
        // texts would name the wrong one.
        if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        ++lineNumber;
        if (line.empty()) continue;

        size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            // One bad line rejects the whole table, so no partly filled dictionary is returned.
            result.dict.clear();
            result.failure = "line " + std::to_string(lineNumber) + " has no comma";
            return result;
        }
        std::string key(line.substr(0, comma));
        std::string_view rest = line.substr(comma + 1);
        // Columns after the second are ignored and quotes have no special meaning: "k,a,b" gives
        // key "k" and value "a". A plain comma therefore cannot be part of a value.
        std::string_view raw = rest.substr(0, rest.find(','));
        std::string value;
        try {
            value = engine::RegexUnescape(raw);
        } catch (const std::invalid_argument& e) {
            result.dict.clear();
            result.failure = "line " + std::to_string(lineNumber) + ": " + e.what();
            return result;
        }
        // The first entry of a duplicated key wins, and the rest of the table is still read.
        if (result.dict.count(key)) {
            engine::Log::Warning(engine::Format("キー\"{0}\"が重複しています", key));
            continue;
        }
        result.dict.emplace(std::move(key), std::move(value));
    }
    result.success = true;
    return result;
}

// Every "${name}" of the text as found is replaced, match by match in order of position, by the value
// of its provider (called now) or by the empty text.
std::string LocalizedText::ReplaceEnv(std::string text) {
    if (text.find("${") == std::string::npos) return text;
    static const std::regex placeholder(R"(\$\{([^}]*)\})");
    // Names are copied out first because `text` is reassigned in the loop below, which would
    // invalidate the regex iterators. A name used twice is listed twice, so its provider is called
    // twice, although the first pass already replaces both places.
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1].str());
    const auto& env = state().envDict;
    for (const std::string& name : names) {
        std::string replacement;
        if (auto found = env.find(name); found != env.end() && found->second) replacement = found->second();
        const std::string target = "${" + name + "}";
        std::string replaced;
        size_t from = 0;
        for (size_t at = text.find(target); at != std::string::npos; at = text.find(target, from)) {
            replaced.append(text, from, at - from);
            replaced += replacement;
            // Searching goes on behind the inserted value, so a provider whose text contains its
            // own placeholder cannot loop forever. A placeholder brought in by a value is replaced
            // only if its name comes later in the list.
            from = at + target.size();
        }
        replaced.append(text, from, std::string::npos);
        text = std::move(replaced);
    }
    return text;
}

bool LocalizedTextDictionary::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object() || !json.contains("dict") || !json["dict"].is_array()) {
        error = "a localisation dictionary needs a \"dict\" array";
        return false;
    }
    dict.clear();
    for (const auto& entry : json["dict"]) {
        // The object test comes first because value() throws on other JSON types. A missing member
        // yields null, which is not a string, so absent and wrongly typed members are refused
        // alike.
        if (!entry.is_object() || !entry.value("Key", nlohmann::json()).is_string() ||
            !entry.value("Value", nlohmann::json()).is_string()) {
            error = "every entry of \"dict\" needs the texts \"Key\" and \"Value\"";
            // A bad entry leaves the dictionary empty, whereas a missing "dict" array returns
            // earlier and leaves the previous contents in place.
            dict.clear();
            return false;
        }
        dict.push_back({entry["Key"].get<std::string>(), entry["Value"].get<std::string>()});
    }
    return true;
}

}  // namespace game
