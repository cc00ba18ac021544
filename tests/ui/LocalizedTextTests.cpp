/*
 * Checks how localised texts are parsed, looked up and filled in. CsvToDict turns the table's text
 * into a dictionary or a failure, with no engine needed, while GetText loads the table through
 * engine::Resources on demand and replaces ${name} placeholders with registered values. Table and
 * providers are static state, so the fixture calls Reset before and after each of its tests. Loads
 * and warnings are observed through the engine's log, which therefore has to be enabled and
 * cleared before counting. The last test reads the real table from the source tree.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"
#include "ui/LocalizedText.h"

using game::LocalizedText;

namespace {

// Counts log lines that contain the text, so a line holding it twice still counts once. Lines stay
// until the log is cleared, which makes the counts cumulative within a test.
int LogCount(const std::string& text) {
    int n = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

// A fresh engine whose built-in resources are a temporary folder, and a table not loaded yet.
class LocalizedTextTest : public testing::Test {
protected:
    // The members are already constructed when this body runs, so the folder exists by the time it
    // becomes the resource root. Nothing is loaded here, which lets a test write its table first.
    LocalizedTextTest() {
        LocalizedText::Reset();
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
        engine.Get<engine::Resources>().SetRoot(folder.Path());
    }
    ~LocalizedTextTest() override { LocalizedText::Reset(); }

    // The path below the root has to match LocalizedText::ResourcePath, or lookups would find no
    // table.
    void WriteTable(const std::string& csv) { folder.Write("LocalizedText/Csv/LocalizedTextDict.csv", csv); }

    // Declared before the engine and so destroyed after it: the resource root outlives the engine
    // that reads from it.
    TempFolder folder;
    engine::Engine engine;
};

struct CsvCase {
    const char* name;
    std::string csv;
    std::map<std::string, std::string> expected;
};

}  // namespace

TEST(LocalizedTextCsv, ReadsKeysAndUnescapedTexts) {
    const std::vector<CsvCase> cases = {
        {"no trimming", " K , v ", {{" K ", " v "}}},
        {"escapes", "Esc,\\t|\\\\|\\u002C|\\x41|\\101|\\.|\\{", {{"Esc", "\t|\\|,|A|A|.|{"}}},
        {"a backslash at the end is dropped", "T,ab\\", {{"T", "ab"}}},
        {"LF, CR, CRLF and empty lines", "A,1\r\nB,2\rC,3\n\n\r\nD,4\n", {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}}},
        {"an empty resource", "", {}},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.name);
        LocalizedText::CsvResult result = LocalizedText::CsvToDict(c.csv);
        ASSERT_TRUE(result.success) << result.failure;
        // Copied into a std::map so that the result compares with the expected pairs regardless of
        // the order in which the dictionary holds them.
        const std::map<std::string, std::string> got(result.dict.begin(), result.dict.end());
        EXPECT_EQ(got, c.expected);
    }
}

TEST(LocalizedTextCsv, OneMalformedLineFailsTheWholeTable) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a line without a comma", "A,1\nno comma here\nB,2"},
        {"a line of spaces", "A,1\n   \nB,2"},
        {"an escaped ASCII letter", "A,1\nB,\\q"},
        {"an escaped Japanese letter", "A,\\あ"},
        {"an escaped 8", "A,\\8"},
        {"an escaped underscore", "A,\\_"},
        {"a short \\u", "A,\\u00"},
    };
    for (const auto& [name, csv] : cases) {
        SCOPED_TRACE(name);
        LocalizedText::CsvResult result = LocalizedText::CsvToDict(csv);
        EXPECT_FALSE(result.success);
        // Valid lines before the bad one, such as "A,1", are dropped as well, so a caller never
        // gets half a table.
        EXPECT_TRUE(result.dict.empty());
        EXPECT_FALSE(result.failure.empty());
    }
}

// Each case is a fresh process: a table, the providers registered, one lookup, its text and the
// warning it leaves (none when empty).
TEST_F(LocalizedTextTest, LooksUpTextsByTheirKeys) {
    struct LookupCase {
        const char* name;
        std::string csv;
        std::map<std::string, std::string> env;
        std::string key;
        std::string expected;
        std::string warning;
    };
    const std::vector<LookupCase> cases = {
        {"key and text", "Title,タイトル", {}, "Title", "タイトル", ""},
        {"a second comma ends the text", "Note,a,b", {}, "Note", "a", ""},
        {"empty text", "Empty,", {}, "Empty", "", ""},
        {"empty key", ",x", {}, "", "x", ""},
        {"escaped line break", "Break,上\\n下", {}, "Break", "上\n下", ""},
        {"comma by its character code", "Comma,a\\u002Cb", {}, "Comma", "a,b", ""},
        {"duplicate key keeps the first text", "A,1\nA,2", {}, "A", "1", "キー\"A\"が重複しています"},
        {"missing key", "OK,OK", {}, "Missing", "", "GetText Error: Key = Missing"},
        {"keys are case-sensitive", "OK,OK", {}, "ok", "", "GetText Error: Key = ok"},
        {"a malformed line fails every key", "OK,OK\nbroken", {}, "OK", "", "GetText Error: Key = OK"},
        {"placeholder without provider", "Remain,あと${days}", {}, "Remain", "あと", ""},
        {"placeholder with provider", "Remain,あと${days}", {{"days", "3"}}, "Remain", "あと3", ""},
        {"every occurrence of a placeholder", "Two,${a}/${a}/${b}", {{"a", "x"}}, "Two", "x/x/", ""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the table and the providers of the previous case. Without it the first case's
        // table would answer all the later ones.
        LocalizedText::Reset();
        engine::Log::Clear();
        WriteTable(c.csv);
        // Resources may still hold the text asset of the previous case, so it is unloaded to have
        // the file just written read by the lookup.
        engine.Get<engine::Resources>().UnloadAsset(
            engine.Get<engine::Resources>().Load<engine::TextAsset>(LocalizedText::ResourcePath));
        for (const auto& [name, value] : c.env) LocalizedText::RegisterEnv(name, value);
        EXPECT_EQ(LocalizedText::GetText(c.key), c.expected);
        // An empty warning means that neither a lookup error nor a duplicate may be logged;
        // otherwise the given warning must appear exactly once.
        if (c.warning.empty()) {
            EXPECT_EQ(LogCount("GetText Error"), 0);
            EXPECT_EQ(LogCount("が重複しています"), 0);
        } else {
            EXPECT_EQ(LogCount(c.warning), 1);
        }
    }
}

TEST_F(LocalizedTextTest, TableIsReadOnceOnTheFirstLookup) {
    WriteTable("A,first\n");
    EXPECT_EQ(LogCount("LocalizedText: Load from csv"), 0);
    EXPECT_EQ(LocalizedText::GetText("A"), "first");
    WriteTable("A,second\n");
    // With the asset unloaded, a new load would see "second". Getting "first" again shows that
    // LocalizedText keeps its own parsed table.
    engine.Get<engine::Resources>().UnloadAsset(
        engine.Get<engine::Resources>().Load<engine::TextAsset>(LocalizedText::ResourcePath));
    EXPECT_EQ(LocalizedText::GetText("A"), "first");
    EXPECT_EQ(LogCount("LocalizedText: Load from csv"), 1);
}

// A table that fails to parse still counts as loaded. Its keys are then reported as missing,
// including OK, whose own line is valid.
TEST_F(LocalizedTextTest, MalformedTableLeavesEveryLookupEmptyForTheRun) {
    WriteTable("OK,了解\nbroken line\n");
    EXPECT_EQ(LocalizedText::GetText("OK"), "");
    EXPECT_EQ(LogCount("GetText Error: Key = OK"), 1);
    // A corrected resource is not read again.
    WriteTable("OK,了解\n");
    engine.Get<engine::Resources>().UnloadAsset(
        engine.Get<engine::Resources>().Load<engine::TextAsset>(LocalizedText::ResourcePath));
    EXPECT_EQ(LocalizedText::GetText("OK"), "");
    EXPECT_EQ(LogCount("LocalizedText: Load from csv"), 1);
}

// Unlike a malformed table, a missing one is not remembered as loaded, so a resource that turns up
// later is used without a Reset.
TEST_F(LocalizedTextTest, MissingResourceIsTriedAgainAtTheNextLookup) {
    EXPECT_EQ(LocalizedText::GetText("OK"), "");
    EXPECT_EQ(LogCount("GetText Error: Key = OK"), 1);
    WriteTable("OK,了解\n");
    EXPECT_EQ(LocalizedText::GetText("OK"), "了解");
    // The message is logged for each attempt, including the first one that found nothing, which
    // makes two.
    EXPECT_EQ(LogCount("LocalizedText: Load from csv"), 2);
}

TEST_F(LocalizedTextTest, PlaceholdersTakeTheProvidersOfTheMomentAndAreEmptyWithout) {
    WriteTable("Remain,あと${days}\nTwice,${a}-${a}-${b}\n");
    EXPECT_EQ(LocalizedText::GetText("Remain"), "あと");
    LocalizedText::RegisterEnv("days", "3");
    EXPECT_EQ(LocalizedText::GetText("Remain"), "あと3");
    // The table stays loaded throughout; placeholders are filled in at each lookup, so adding or
    // removing a provider shows in the next text.
    LocalizedText::UnregisterEnv("days");
    EXPECT_EQ(LocalizedText::GetText("Remain"), "あと");
    LocalizedText::UnregisterEnv("days");  // nothing to remove

    int calls = 0;
    // A provider can be a function as well as a fixed string. This one counts its calls through a
    // reference to the local variable.
    LocalizedText::RegisterEnv("a", [&calls] { return std::to_string(++calls); });
    LocalizedText::RegisterEnv("b", std::string("B"));
    // Every occurrence of a name takes one value; each lookup calls the provider again.
    EXPECT_EQ(LocalizedText::GetText("Twice"), "1-1-B");
    // The value is 3 and not 2 because the first lookup called the provider twice, once per
    // occurrence of ${a}, although its first result filled both places.
    EXPECT_EQ(LocalizedText::GetText("Twice"), "3-3-B");
    // Registering a name again replaces its provider, so the function that refers to the local
    // counter is no longer used.
    LocalizedText::RegisterEnv("a", std::string("x"));
    EXPECT_EQ(LocalizedText::GetText("Twice"), "x-x-B");
}

// {1:N0} groups the digits, turning 12345 into 12,345. With a missing key the arguments are
// ignored and the result is empty.
TEST_F(LocalizedTextTest, FormatFillsTheTextAndAMissingKeyGivesEmpty) {
    WriteTable("DefaultPartyName,パーティ{0}\nCount,{0}が{1:N0}個\n");
    EXPECT_EQ(LocalizedText::GetTextFormat("DefaultPartyName", 3), "パーティ3");
    EXPECT_EQ(LocalizedText::GetTextFormat("Count", "お札", 12345), "お札が12,345個");
    EXPECT_EQ(LocalizedText::GetTextFormat("Missing", 1, "two", 3.5), "");
}

TEST_F(LocalizedTextTest, DictionaryAssetReadsItsPairsInOrder) {
    folder.Write("LocalizedText/Dictionary.json",
                 R"({"dict": [{"Key": "OK", "Value": "OK"}, {"Key": "Yes", "Value": "はい"}]})");
    // The asset is addressed without its file extension and has to be written before this load.
    auto* asset = engine.Get<engine::Resources>().Load<game::LocalizedTextDictionary>("resources:///LocalizedText/Dictionary");
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->KeyValueList().size(), 2u);
    EXPECT_EQ(asset->KeyValueList()[1].Key, "Yes");
    EXPECT_EQ(asset->KeyValueList()[1].Value, "はい");
}

// The table that ships with the application parses and holds every key that the application looks
// up, and each text can be used as a format.
TEST(LocalizedTextShippedTable, HoldsEveryKeyTheApplicationLooksUp) {
    // Opened in binary mode so that the line breaks reach the parser exactly as they are stored.
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/resources/LocalizedText/Csv/LocalizedTextDict.csv",
                     std::ios::binary);
    ASSERT_TRUE(in) << "the localisation table is missing";
    std::stringstream text;
    text << in.rdbuf();
    engine::Log::SetEnabled(true);
    // Cleared so that the duplicate count below covers this parse alone.
    engine::Log::Clear();
    LocalizedText::CsvResult table = LocalizedText::CsvToDict(text.str());
    ASSERT_TRUE(table.success) << table.failure;
    EXPECT_EQ(LogCount("が重複しています"), 0);

    std::vector<std::string> keys = {
        "AbilityTargetTypeUnattributedOnly", "AdvertisementRecoverStaminaItemMessage",
        "AdvertisementRecoverStaminaMessage", "AllClearReward", "AllContentsExpConversionMessage",
        "AlreadyReceivedMessage", "Ascending", "Attack", "AttackCoolDownSecond", "AttackRange", "AutoEditEmpty",
        "CategoryOnceOnly", "CategoryUnplayableLine1", "CategoryUnplayableLine2", "CategoryUnplayableMessage1",
        "CategoryUnplayableMessage2", "CategoryUnplayableRank1", "CategoryUnplayableRank2", "CategoryUnplayableTitle",
        "Convert", "Copy", "CopyPartyMessage", "CopyThisSlot", "CountNameKo", "CountNameMai", "CountNameOther",
        "CountNamePoint", "CountNameSatsu", "CountNameTai", "DefaultPartyName", "Delete", "DeletePartyMessage",
        "Descending", "DisplayTimeDays", "DisplayTimeElapsed", "DisplayTimeHours", "DisplayTimeLast",
        "DisplayTimeMinutes", "DownwardArrow", "DrawerBadgeIconText", "EvolutionCondition", "EvolutionConditionPart",
        "EvolutionMaterialPossessionQuantity", "EvolutionMaterialRequiredQuantity", "Exp", "ExpMissing",
        "GachaNoticeMessage", "GachaTicketPieceDescription", "GemName", "GetGachaTicketPiece",
        "GetGachaTicketPieceAndConvertGachaTicket", "Hp", "InboxMaxQuantityOverMessage", "InboxReceiveMessageMulti",
        "InboxReceiveMessageSingle", "InfoPowerUp", "IntoExpButtonMessage", "Knockback", "LevelIsLimit",
        "LibraryDetailRewardGetMessage", "LineInvitationMessage", "MaxQuantityOverMessage", "MissionAllRaiserItemName",
        "MissionAllRaiserItemReceivedMessage", "MissionReceivedMessage", "MissionRemainPeriodOverMessage", "Move",
        "MovePartyMessage", "MoveThisSlot", "NextPresentChanceTime", "No", "OK", "PartyMemberFullCapacity",
        "PoolContentDetailConvert", "PoolContentsIsFull", "PowerUpButtonLabel", "Recast", "RequiredEvolutionExp",
        "RequiredEvolutionLevel", "RequiredEvolutionStageClear", "SynthesisMessage", "SynthesisMessageExceededMax",
        "TransitionToShop", "TreasureProgressTitle", "UpwardArrow", "Use", "UseAllPoolContent",
        "UserFollowerPlusValueAlreadyLimit", "UserFollowerPlusValueIsLimitGot", "UserFollowersPlusValueIsLimitGot1",
        "UserFollowersPlusValueIsLimitGot2orMore", "UserRank", "Yes"};
    // These keys are put together from a prefix and a member name, for example
    // AbilityTargetTypeGorgeousOnly. A key that also stands in the list above is simply checked
    // twice.
    for (const char* member : {"GorgeousOnly", "HeraklesOnly", "HeavenOnly", "AbyssOnly", "MetalsOnly",
                               "AttributedOnly", "UnattributedOnly"})
        keys.push_back(std::string("AbilityTargetType") + member);
    for (const char* member : {"BaseHp", "CannonAttack", "CannonCharge", "Money", "MoneyEarning", "Stamina",
                               "CooldownShorten", "Experience", "MoneyUpgrade"}) {
        // Each member needs both a name and a description, so BaseHp asks for FacilityTypeBaseHp
        // and FacilityDescriptionBaseHp.
        keys.push_back(std::string("FacilityType") + member);
        keys.push_back(std::string("FacilityDescription") + member);
    }
    for (const char* member : {"Rarity", "DispatchCost", "Level", "Hp", "Attack", "MoveDistancePerSecond",
                               "DispatchCooldownSeconds", "MaxAttackRange", "AttackCoolDownSecond", "KnockbackCount"})
        keys.push_back(std::string("SortType") + member);

    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        auto it = table.dict.find(key);
        // Stops the test at the first missing key, because the checks below dereference the
        // iterator.
        ASSERT_NE(it, table.dict.end());
        // CountNameOther is the one key whose text may be empty.
        if (key != "CountNameOther") {
            EXPECT_FALSE(it->second.empty());
        }
        // Four arguments cover placeholders {0} to {3}; a text that uses fewer simply leaves the
        // rest unused.
        EXPECT_NO_THROW(engine::Format(it->second, "a", "b", "c", "d"));
        EXPECT_EQ(it->second.find("${"), std::string::npos) << "the application registers no placeholder provider";
    }
    // The localised "No" takes the back key of several-button boxes, which "いいえ" must not.
    EXPECT_NE(table.dict.at("No"), "いいえ");
}
