// The localised-text table as the game loads it from its built-in resource: the lines and their
// escapes, the placeholders "${name}" replaced at every lookup, and the texts used as composite
// formats.
#include "FuzzSupport.h"
#include "ui/LocalizedText.h"

using game::LocalizedText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App& app = fuzz::App::Get();
    const std::string_view csv = fuzz::Text(data, size);
    std::filesystem::create_directories(app.ResourcesFolder() + "/LocalizedText/Csv");
    fuzz::WriteFile(app.ResourcesFolder() + "/LocalizedText/Csv/LocalizedTextDict.csv", csv);
    auto& resources = app.Engine().Get<engine::Resources>();
    if (engine::TextAsset* loaded = resources.Load<engine::TextAsset>(LocalizedText::ResourcePath))
        resources.UnloadAsset(loaded);
    LocalizedText::Reset();
    LocalizedText::RegisterEnv("name", "ぽむた");
    LocalizedText::RegisterEnv("count", [] { return std::string("${count}"); });

    LocalizedText::CsvResult table = LocalizedText::CsvToDict(csv);
    if (!table.success && !table.dict.empty()) fuzz::Fail("a failed table kept texts");
    int looked = 0;
    for (const auto& [key, text] : table.dict) {
        if (++looked > 64) break;
        std::string shown = LocalizedText::GetText(key);
        if (text.find("${") == std::string::npos && shown != text) fuzz::Fail("a text without placeholders changed");
        try {
            (void)LocalizedText::GetTextFormat(key, 12345, "x", 2.5, -1);
        } catch (const std::invalid_argument&) {
            // A text that is no composite format refuses, as a .NET format does.
        }
    }
    // A key the table does not have.
    if (!table.dict.count("NoSuchKey") && !LocalizedText::GetText("NoSuchKey").empty())
        fuzz::Fail("a missing key gave a text");
    return 0;
}
