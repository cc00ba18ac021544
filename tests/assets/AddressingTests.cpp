// Asset addresses: the URI catalogue, character URIs and the lookup of bundle URIs in the table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "AssetsTestSupport.h"
#include "assets/AssetURI.h"
#include "assets/CharacterAssetURI.h"
#include "assets/URIDataConverter.h"
#include "data/MasterCharacters.h"
#include "engine/TextFormat.h"

namespace game::testing {
namespace {

// ---- the catalogue

// The templates as the content layout describes them, composed from their parts.
std::vector<std::pair<std::string, std::string>> ExpectedTemplates() {
    // The two schemes the catalogue uses. Whatever starts with R is a built-in resource, and
    // whatever starts with B belongs to a bundle and is looked up in the table.
    const std::string R = "resources:///", B = "assetbundle:///";
    std::vector<std::pair<std::string, std::string>> t;
    // Appends in call order, and that order is part of the expectation: the catalogue test
    // compares both lists index by index, so a new template must be added at the same position in
    // both.
    auto add = [&t](const std::string& cls, const std::string& text) { t.emplace_back(cls, text); };
    // Splits on whitespace. The long word lists below are adjacent string literals that the
    // compiler joins, so each literal but the last must end in a space. Without it "magic_thunder"
    // and "battle_start" would become one word and the list would come out one template short.
    auto words = [](const std::string& text) {
        std::vector<std::string> out;
        std::stringstream in(text);
        for (std::string w; in >> w;) out.push_back(w);
        return out;
    };

    for (auto* icon : {"AbilityIcon/Icon_Ability_{0:D3}", "AttributeIcon/Icon_Attribute_{0:D3}",
                       "FacilityIcon/FacilityIcon_{0:D3}", "Thumbnails/Character_{0:D5}_Thumbnail",
                       "TreasureIcon/Icon_Treasure_{0:D1}"})
        add("Textures", R + "Textures/" + icon);
    add("Theater", R + "Theater/Contents/StageMapMovie_{0:D3}");

    const std::string inc = R + "IncludeClientResource/";
    // Shared by the built-in and the bundled backgrounds. Only the last entry takes a second
    // argument, so one loop yields four templates with one placeholder and one with two.
    const std::vector<std::string> layers = {"Background", "Foreground", "Sky", "Underground", "Object_{1:D2}"};
    // The endings of one character's skeleton files. The empty entry stands for the bare path
    // without an ending, and the order here is the order within each character's block of five.
    const std::vector<std::string> skeletonFiles = {".atlas", "", "_Atlas", "_Material", "_SkeletonData"};
    // This block gives 18 templates: 2 backgrounds, 5 layers, 2 bases, 5 skeleton files, 3 maps
    // and 1 thumbnail. The same sum stands in the shape table of the catalogue test.
    add("IncludeClientResource", inc + "Backgrounds/BG_{0:D5}/BG_{1:D5}");
    add("IncludeClientResource", inc + "Backgrounds/BG_{0:D5}/BG_{1:D5}_Atlas_Tutorial");
    for (auto& layer : layers) add("IncludeClientResource", inc + "Backgrounds/BG_{0:D3}_Sprites/" + layer);
    add("IncludeClientResource", inc + "Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}");
    add("IncludeClientResource", inc + "Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}");
    for (auto& file : skeletonFiles)
        add("IncludeClientResource", inc + "Characters/Normal/Character_{0:D5}/Character_{1:D5}" + file);
    add("IncludeClientResource", inc + "Maps/StageBG_{0:D3}/BG_{1:D2}");
    add("IncludeClientResource", inc + "Maps/StageBG_{0:D3}/StageBG_{1:D3}");
    add("IncludeClientResource", inc + "Maps/StageBG_{0:D3}/TutorialStageBG");
    add("IncludeClientResource", inc + "Thumbnails/Normal/Character_{0:D5}_Thumbnail/Character_{1:D5}_Thumbnail");

    add("AudioRequests", R + "AudioRequests/BGM_{0:D3}/BGM_{1:D3}");
    add("AudioRequests", R + "AudioRequests/SE_{0:D3}/SE_{1:D3}");
    // The placeholder for the file repeats the number of the folder and the word follows it, so
    // "opening" becomes BGM_{0:D3}/{1:D3}_opening and its operation BGM_Arg0_Arg1_opening.
    for (auto& w : words("opening title home hyakki battle1")) add("AudioRequests", R + "AudioRequests/BGM_{0:D3}/{1:D3}_" + w);
    for (auto& w : words("ok cancel chara_choice dam1 dam2 die dam_base win soul_up chara_notice magic_thunder "
                         "battle_start drop_treasure ng dmg1_enemy dmg2_enemy release magic button_magic "
                         "button_march transition_in"))
        add("AudioRequests", R + "AudioRequests/SE_{0:D3}/{1:D3}_" + w);
    // The same pattern as the built-in sounds but in bundles. The scheme is not part of an
    // operation's name, so a word listed under both schemes for the same folder would give two
    // templates of one class the same name.
    for (auto& w : words("credit ending battle2 battle3 battle4 battle5 battle6 boss1_Intro boss1_Loop boss2 boss3"))
        add("AudioRequests", B + "AudioRequests/BGM_{0:D3}/{1:D3}_" + w);
    // The words are parts of real addresses and are compared letter for letter, so their spelling
    // has to follow the catalogue and not a dictionary.
    for (auto& w : words("attack_fire attack_water attack_wind attack_thunder attack_light attack_darkness lose "
                         "stage_select gacha_roulette swipe boss_entry union shop_buy gacha_buy reinforce drop_item "
                         "drop_chara tresure_activate alert on off sale critical survive transmigration flounder "
                         "evolution"))
        add("AudioRequests", B + "AudioRequests/SE_{0:D3}/{1:D3}_" + w);
    // The two sounds with three placeholders. The third is a single unpadded digit at the end in
    // the first and a three-digit number before the ending in the second.
    add("AudioRequests", B + "AudioRequests/SE_{0:D3}/{1:D3}_sniper_{2:D1}");
    add("AudioRequests", B + "AudioRequests/SE_{0:D3}/{1:D3}_{2:D3}_attack");

    add("Backgrounds", B + "Backgrounds/BG_{0:D5}/BG_{1:D5}");
    add("Backgrounds", B + "Backgrounds/BG_{0:D5}/BG_{1:D5}_Atlas");
    // The layer folders pad the background's number to three digits, while the plain backgrounds
    // above pad it to five, so number 2 is BG_002_Sprites here and BG_00002 there.
    for (auto& layer : layers) add("Backgrounds", B + "Backgrounds/BG_{0:D3}_Sprites/" + layer);
    add("BackgroundWeathers", B + "BackgroundWeathers/Weather_{0:D3}/Weather_{1:D3}");
    for (auto& w : words("Leaf Wind Dust Ray ShiningStar Star01 Star02 Rain Snow"))
        add("BackgroundWeathers", B + "BackgroundWeathers/Weather_{0:D3}/Materials/" + w);
    add("Bases", B + "Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}");
    add("Bases", B + "Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}");
    // This template and the next differ only in the case of "Character". They are separate entries
    // with separate operation names, so neither may be folded into the other.
    add("BossCutIn", B + "BossCutIn/Normal/Character_{0:D5}_BossCutIn/Character_{1:D5}_BossCutIn");
    add("BossCutIn", B + "BossCutIn/Normal/character_{0:D5}_BossCutIn/character_{1:D5}_BossCutIn");
    add("Categories", B + "Categories/Category_{0:D3}/Category_{1:D3}");
    // Each pair is a folder and the prefix of the names inside it. Six pairs times five skeleton
    // files make the 30 templates of Characters.
    const std::vector<std::pair<std::string, std::string>> series = {
        {"Collabo", "6thAnime_"}, {"Collabo", "BattleBrumo_"}, {"Normal", "Character_"},
        {"Series", "Biggest_"},   {"Series", "Legend_"},       {"Series", "Vehicle_"}};
    // The file ending varies fastest: all five files of one series come before the next series
    // starts. Swapping the loops would give the same set in another order and fail the comparison.
    for (auto& [folder, prefix] : series)
        for (auto& file : skeletonFiles)
            add("Characters", B + "Characters/" + folder + "/" + prefix + "{0:D5}/" + prefix + "{1:D5}" + file);
    add("Gacha", B + "Gacha/Gacha_{0:D3}/Gacha_{1:D3}");
    add("Gacha", B + "Gacha/Gacha_{0:D3}/Gacha_{1:D3}_tab");
    add("HomeBanners", B + "HomeBanners/HomeBanner_{0:D4}/HomeBanner_{1:D4}");
    add("Items", B + "Items/item_{0:D3}/item_{1:D3}");
    add("LoginBonus", B + "LoginBonus/LoginBonus_{0:D4}/LoginBonus_{1:D4}");
    add("Maps", B + "Maps/StageBG_{0:D3}/StageBG_{1:D3}");
    add("Maps", B + "Maps/StageBG_{0:D3}/DontDrawLine");
    add("Maps", B + "Maps/StageBG_{0:D3}/Textures/BG_{1:D2}");
    add("Merchandises", B + "Merchandises/Merchandises_{0:D3}/Merchandises_{1:D3}");
    add("ShopBadge", B + "ShopBadge/ShopBadge_{0:D2}/ShopBadge_{1:D2}");
    // The same series as for the skeletons without BattleBrumo_, which has no thumbnail template,
    // hence 5 templates here and not 6.
    for (auto& [folder, prefix] : series)
        if (prefix != "BattleBrumo_")
            add("Thumbnails", B + "Thumbnails/" + folder + "/" + prefix + "{0:D5}_Thumbnail/" + prefix + "{1:D5}_Thumbnail");
    // The folder and the file spell the word differently, and both spellings are part of the
    // address and of the operation's name.
    add("TreasureEffects", B + "TreasureEffects/TreasureEffect_{0:D3}/TreasureEfect_{1:D3}");
    return t;
}

// The operation's name by the naming rule: the path after the class folder, "/" and "." as "_",
// each placeholder as Arg and its number.
std::string OperationName(const std::string& text) {
    std::string rest = text.substr(text.find(":///") + 4);
    rest = rest.substr(rest.find('/') + 1);
    // Matches a one-digit index with an optional format after the colon. The format is dropped, so
    // the padding never shows in an operation's name.
    rest = std::regex_replace(rest, std::regex(R"(\{(\d)(:[^}]*)?\})"), "Arg$1");
    // Case is kept, which is what separates the ".atlas" file, whose name ends in _atlas, from the
    // "_Atlas" file next to it.
    for (char& c : rest)
        if (c == '/' || c == '.') c = '_';
    return rest;
}

TEST(AssetURICatalogue, HoldsEveryTemplateOnceUnderItsClassAndTheNameItsPathGives) {
    auto expected = ExpectedTemplates();
    auto templates = AssetURI::Templates();
    // An assert and not an expectation, because the loop below indexes the catalogue by the size
    // of the expected list.
    ASSERT_EQ(templates.size(), expected.size());
    std::map<std::string, int> perClass;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(templates[i].className, expected[i].first);
        EXPECT_EQ(templates[i].text, expected[i].second);
        EXPECT_EQ(templates[i].operation, OperationName(expected[i].second));
        // Both searches must end at the same position, the scheme's. If the class is not the first
        // folder, the first search finds nothing or a later place and the two differ.
        const std::string text = templates[i].text;
        EXPECT_EQ(text.find(std::string(":///") + templates[i].className + "/"), text.find(":///"))
            << "the class is the first folder";
        // Counted from the catalogue and checked against literal numbers, so a template removed
        // from both the catalogue and the expected list is still noticed.
        ++perClass[templates[i].className];
    }
    // The catalogue's shape: 19 classes of 160 operations.
    const std::map<std::string, int> shape = {
        {"Textures", 5},    {"Theater", 1},          {"IncludeClientResource", 18}, {"AudioRequests", 68},
        {"Backgrounds", 7}, {"BackgroundWeathers", 10}, {"Bases", 2},            {"BossCutIn", 2},
        {"Categories", 1},  {"Characters", 30},      {"Gacha", 2},                  {"HomeBanners", 1},
        {"Items", 1},       {"LoginBonus", 1},       {"Maps", 3},                   {"Merchandises", 1},
        {"ShopBadge", 1},   {"Thumbnails", 5},       {"TreasureEffects", 1}};
    // Comparing whole maps also fails on a class that is missing from the table or was added to
    // the catalogue without an entry here.
    EXPECT_EQ(perClass, shape);
}

TEST(AssetURICatalogue, OperationsFormatTheirTemplatesZeroPadded) {
    // D with a number is a minimum width: 7 in D3 gives 007, 0 in D5 gives 00000 and 4 in D1 stays
    // 4. A longer number is not cut, as the last case shows with 1234 in D3. The expected texts
    // are literals, so they do not depend on the formatter under test.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {AssetURI::Items::item_Arg0_item_Arg1(7, 7), "assetbundle:///Items/item_007/item_007"},
        {AssetURI::Textures::FacilityIcon_FacilityIcon_Arg0(3), "resources:///Textures/FacilityIcon/FacilityIcon_003"},
        {AssetURI::Textures::Thumbnails_Character_Arg0_Thumbnail(0),
         "resources:///Textures/Thumbnails/Character_00000_Thumbnail"},
        {AssetURI::Textures::TreasureIcon_Icon_Treasure_Arg0(4), "resources:///Textures/TreasureIcon/Icon_Treasure_4"},
        {AssetURI::Theater::Contents_StageMapMovie_Arg0(12), "resources:///Theater/Contents/StageMapMovie_012"},
        {AssetURI::AudioRequests::SE_Arg0_Arg1_sniper_Arg2(1, 1, 2), "assetbundle:///AudioRequests/SE_001/001_sniper_2"},
        {AssetURI::AudioRequests::SE_Arg0_Arg1_Arg2_attack(5, 5, 12), "assetbundle:///AudioRequests/SE_005/005_012_attack"},
        {AssetURI::AudioRequests::BGM_Arg0_BGM_Arg1(4, 4), "resources:///AudioRequests/BGM_004/BGM_004"},
        {AssetURI::AudioRequests::SE_Arg0_Arg1_tresure_activate(9, 9),
         "assetbundle:///AudioRequests/SE_009/009_tresure_activate"},
        {AssetURI::Backgrounds::BG_Arg0_Sprites_Object_Arg1(2, 3), "assetbundle:///Backgrounds/BG_002_Sprites/Object_03"},
        {AssetURI::BackgroundWeathers::Weather_Arg0_Materials_ShiningStar(1),
         "assetbundle:///BackgroundWeathers/Weather_001/Materials/ShiningStar"},
        {AssetURI::BossCutIn::Normal_character_Arg0_BossCutIn_character_Arg1_BossCutIn(101, 101),
         "assetbundle:///BossCutIn/Normal/character_00101_BossCutIn/character_00101_BossCutIn"},
        {AssetURI::Characters::Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_atlas(1, 1),
         "assetbundle:///Characters/Collabo/BattleBrumo_00001/BattleBrumo_00001.atlas"},
        {AssetURI::HomeBanners::HomeBanner_Arg0_HomeBanner_Arg1(12, 12),
         "assetbundle:///HomeBanners/HomeBanner_0012/HomeBanner_0012"},
        {AssetURI::Maps::StageBG_Arg0_Textures_BG_Arg1(1, 2), "assetbundle:///Maps/StageBG_001/Textures/BG_02"},
        {AssetURI::ShopBadge::ShopBadge_Arg0_ShopBadge_Arg1(1, 1), "assetbundle:///ShopBadge/ShopBadge_01/ShopBadge_01"},
        {AssetURI::TreasureEffects::TreasureEffect_Arg0_TreasureEfect_Arg1(2, 2),
         "assetbundle:///TreasureEffects/TreasureEffect_002/TreasureEfect_002"},
        {AssetURI::IncludeClientResource::Maps_StageBG_Arg0_TutorialStageBG(0),
         "resources:///IncludeClientResource/Maps/StageBG_000/TutorialStageBG"},
        {AssetURI::Items::item_Arg0_item_Arg1(1234, 1234), "assetbundle:///Items/item_1234/item_1234"},
    };
    for (auto& [got, want] : cases) EXPECT_EQ(got, want);
    // Every catalogued template formats like .NET's composite formatting would.
    for (const auto& t : AssetURI::Templates()) {
        // The stored argument count chooses how many values are passed, and any count other than 1
        // or 2 is treated as 3.
        std::string formatted = t.argumentCount == 1   ? engine::Format(t.text, 5)
                                : t.argumentCount == 2 ? engine::Format(t.text, 5, 5)
                                                       : engine::Format(t.text, 5, 5, 5);
        // An opening brace left in the result would be a placeholder that was not filled in.
        EXPECT_EQ(formatted.find('{'), std::string::npos) << t.text;
    }
}

TEST(AssetURICatalogue, ConstantsNameTheirAssets) {
    // The constants are C strings, so STREQ is needed to compare their characters. EXPECT_EQ would
    // compare pointers.
    EXPECT_STREQ(AssetURI::CommonAtlas, "resources:///CommonAtlas");
    EXPECT_STREQ(AssetURI::SystemManager, "resources:///SystemManager");
    EXPECT_STREQ(AssetURI::AudioRequestGroups::BuiltinBGM_CommonBGM, "resources:///AudioRequestGroups/BuiltinBGM/CommonBGM");
    EXPECT_STREQ(AssetURI::AudioRequestGroups::AssetBundleSE_BattleSE,
                 "assetbundle:///AudioRequestGroups/AssetBundleSE/BattleSE");
    EXPECT_STREQ(AssetURI::LocalizedText::Csv_LocalizedTextDict, "resources:///LocalizedText/Csv/LocalizedTextDict");
    EXPECT_STREQ(AssetURI::Scene::StackSettings, "resources:///Scene/StackSettings");
    EXPECT_STREQ(AssetURI::Theater::SkippableProjector, "resources:///Theater/SkippableProjector");
    EXPECT_STREQ(AssetURI::Pictographs::Vx_Pictograph, "assetbundle:///Pictographs/Vx_Pictograph");
}

// ---- character URIs

TEST(CharacterAssetURITest, TheNormalFolderGivesTheCataloguesNormalTemplates) {
    // The path is a folder and a name that already carries its padded number. The rule works on
    // text while the catalogue formats a number, and both must reach the same address.
    EXPECT_EQ(CharacterAssetURI::GetSkeletonDataURI("Normal/Character_00012"),
              AssetURI::Characters::Normal_Character_Arg0_Character_Arg1_SkeletonData(12, 12));
    EXPECT_EQ(CharacterAssetURI::GetThumbnailURI("Normal/Character_00012"),
              AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(12, 12));
    EXPECT_EQ(CharacterAssetURI::GetBossCutinURI("Normal/Character_00101"),
              AssetURI::BossCutIn::Normal_Character_Arg0_BossCutIn_Character_Arg1_BossCutIn(101, 101));
    // The folder of the path is carried into the address, so the rule covers other series than
    // Normal without a case for each.
    EXPECT_EQ(CharacterAssetURI::GetThumbnailURI("Collabo/6thAnime_00003"),
              AssetURI::Thumbnails::Collabo_6thAnime_Arg0_Thumbnail_6thAnime_Arg1_Thumbnail(3, 3));
    EXPECT_EQ(CharacterAssetURI::GetSkeletonDataURI("Series/Legend_00002"),
              "assetbundle:///Characters/Series/Legend_00002/Legend_00002_SkeletonData");
}

// A master row's path that names no folder and name gives the unknown character's addresses.
TEST(CharacterAssetURITest, APathWithoutAFolderAndANameGivesTheUnknownCharacter) {
    // In turn: no slash at all, nothing, an empty folder, and an empty name. A slash alone is not
    // enough, as both sides of it must hold text.
    for (const char* path : {"Character_00001", "", "/Character_00001", "Normal/"}) {
        // The quotes keep the empty path visible in a failure message.
        SCOPED_TRACE(std::string("\"") + path + "\"");
        // The unknown character is number 0 of the Normal folder, so the name becomes
        // Character_00000.
        EXPECT_EQ(CharacterAssetURI::GetSkeletonDataURI(path),
                  AssetURI::Characters::Normal_Character_Arg0_Character_Arg1_SkeletonData(0, 0));
        EXPECT_EQ(CharacterAssetURI::GetThumbnailURI(path),
                  AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(0, 0));
        EXPECT_EQ(CharacterAssetURI::GetBossCutinURI(path),
                  AssetURI::BossCutIn::Normal_Character_Arg0_BossCutIn_Character_Arg1_BossCutIn(0, 0));
    }
}

// The record layer keeps its own copy of the thumbnail rule, as it sits below the asset library.
TEST(CharacterAssetURITest, FollowersAndEnemiesNameTheSameThumbnailAsTheCharacterRule) {
    // The list mixes regular paths with one that has two slashes and two that fall back to the
    // unknown character. Only agreement between the copies is checked, so a change to one rule has
    // to be made in the other as well.
    for (const char* path :
         {"Normal/Character_00001", "Series/Vehicle_00020", "Collabo/6thAnime_00003", "A/B/C_1", "NoFolder", ""}) {
        Follower follower;
        follower.spine_path = path;
        EXPECT_EQ(follower.GetThumbnailUri(), CharacterAssetURI::GetThumbnailURI(path)) << path;
        Enemy enemy;
        enemy.spine_path = path;
        EXPECT_EQ(enemy.GetThumbnailURL(true), CharacterAssetURI::GetThumbnailURI(path)) << path;
    }
    EXPECT_EQ(Follower::GetUnknownFollowerThumbnailUri(), AssetURI::Textures::Thumbnails_Character_Arg0_Thumbnail(0));
    EXPECT_EQ(Enemy().GetThumbnailURL(false),
              AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(0, 0));
}

// ---- the table lookup

TEST(BundleCrc, ReadsSignedAndUnsignedSpellingsAsTheSame32Bits) {
    // Accepted values run from -2147483648 to 4294967295. A negative one is taken modulo 2^32, so
    // -1234 becomes 4294967296 - 1234 = 4294966062. Surrounding spaces and a plus sign are
    // allowed. Text out of range or with anything but digits left over gives 0, which a caller
    // cannot tell from a real "0".
    const std::vector<std::pair<std::string, uint32_t>> cases = {
        {"0", 0u},
        {"12345", 12345u},
        {"2147483647", 2147483647u},
        {"-1234", 4294966062u},
        {"4294966062", 4294966062u},
        {"-2147483648", 2147483648u},
        {"2147483648", 2147483648u},
        {"4294967295", 4294967295u},
        {"-1", 4294967295u},
        {" 77 ", 77u},
        {"+5", 5u},
        {"4294967296", 0u},
        {"-2147483649", 0u},
        {"99999999999999999999", 0u},
        {"", 0u},
        {"abc", 0u},
        {"12a", 0u},
        {"0x10", 0u},
        {"1.5", 0u},
    };
    for (auto& [text, crc] : cases) EXPECT_EQ(URIDataConverter::ParseCrc(text), crc) << '"' << text << '"';
}

// GoogleTest builds a new fixture for each test, so no test sees a converter another one has used.
class URIDataConverterTest : public AssetsTest {
protected:
    URIDataConverter converter;
};

TEST_F(URIDataConverterTest, AnItemIconResolvesToTheRowNamedAfterItsDirectory) {
    // A neighbour that must not be picked. Its version and checksum differ from those of the
    // wanted row, so a mix-up would show in the fields below.
    PutBundle(1, "item_006", "Android/item_006", 1, "11");
    PutBundle(2, "item_007", "Android/item_007", 4, "-1234");
    // The last part of the address is the asset and the directory above it is the bundle, here
    // item_007 for both. Path, version and checksum then come from that bundle's row.
    Asset::URIData data = converter.Convert(AssetURI::Items::item_Arg0_item_Arg1(7, 7));
    EXPECT_EQ(data.URI, "assetbundle:///Items/item_007/item_007");
    EXPECT_EQ(data.Scheme, "assetbundle:///");
    EXPECT_EQ(data.AssetbundleName, "item_007");
    EXPECT_EQ(data.AssetName, "item_007");
    EXPECT_EQ(data.Path, "Android/item_007");
    EXPECT_EQ(data.Version, 4);
    // The table holds the checksum as the signed text "-1234", and the result carries the same 32
    // bits unsigned.
    EXPECT_EQ(data.Crc, 4294966062u);
}

TEST_F(URIDataConverterTest, NamesMatchInLowerCaseAndTheFirstMatchingRowWins) {
    PutBundle(1, "Category_001", "Android/upper");        // a name not in lower case never matches
    PutBundle(2, "category_001", "Android/lower");
    PutBundle(3, "category_001", "Android/later");        // the same name: the first row wins
    PutBundle(4, "gacha_001", "Android/gone", 1, "0", true);  // deleted rows still count
    // The directory is lowered to category_001 before the search. Row 1 keeps its capital and is
    // passed over, row 2 matches, and row 3 is never reached.
    EXPECT_EQ(converter.Convert("assetbundle:///Categories/Category_001/Category_001").Path, "Android/lower");
    // The asset's name plays no part in choosing the bundle, so even "x" finds the row.
    EXPECT_EQ(converter.Convert("assetbundle:///Categories/CATEGORY_001/x").Path, "Android/lower");
    EXPECT_EQ(converter.Convert("assetbundle:///Gacha/Gacha_001/Gacha_001_tab").Path, "Android/gone");
    // Only the name used for the lookup is lowered. The asset's name keeps the case of the
    // address.
    EXPECT_EQ(converter.Convert("assetbundle:///Gacha/Gacha_001/Gacha_001_tab").AssetName, "Gacha_001_tab");
}

TEST_F(URIDataConverterTest, AnUnlistedBundleResolvesToNothing) {
    PutBundle(1, "item_001", "Android/item_001", 3, "5");
    // A missing row is no error: the asset's name is still filled in and the rest stays empty or
    // 0. An empty Path is therefore how a caller sees that the bundle is not listed.
    Asset::URIData data = converter.Convert("assetbundle:///Items/item_002/item_002");
    EXPECT_EQ(data.Path, "");
    EXPECT_EQ(data.AssetName, "item_002");
    EXPECT_EQ(data.AssetbundleName, "");
    EXPECT_EQ(data.Version, 0);
    EXPECT_EQ(data.Crc, 0u);
    // The table does hold item_001, but here that text is the asset's name and no directory stands
    // above it.
    EXPECT_EQ(converter.Convert("assetbundle:///item_001").Path, "") << "a URI without a directory names no bundle";
}

TEST_F(URIDataConverterTest, TheDirectoryRightBelowTheSchemeIsTheBundle) {
    PutBundle(1, "pictographs", "Android/pictographs");
    // With a single folder in the address, that folder is both the class and the bundle, lowered
    // to "pictographs".
    EXPECT_EQ(converter.Convert(AssetURI::Pictographs::Vx_Pictograph).Path, "Android/pictographs");
    EXPECT_EQ(converter.Convert(AssetURI::Pictographs::Vx_Pictograph).AssetName, "Vx_Pictograph");
}

TEST_F(URIDataConverterTest, WeatherMaterialsAndMapTexturesShareTheBundlesOfThoseDirectories) {
    PutBundle(1, "materials", "Android/materials");
    PutBundle(2, "textures", "Android/textures");
    // The directory directly above the asset is Materials, so the weather's number has no
    // influence: weathers 1 and 2 end up in the same bundle. Map textures behave alike.
    EXPECT_EQ(converter.Convert(AssetURI::BackgroundWeathers::Weather_Arg0_Materials_Rain(2)).AssetbundleName, "materials");
    EXPECT_EQ(converter.Convert(AssetURI::BackgroundWeathers::Weather_Arg0_Materials_Leaf(1)).AssetbundleName, "materials");
    EXPECT_EQ(converter.Convert(AssetURI::Maps::StageBG_Arg0_Textures_BG_Arg1(1, 3)).AssetbundleName, "textures");
}

TEST_F(URIDataConverterTest, BuiltInResourcesNeverTouchTheTable) {
    // A precondition of the test: with no database open, the conversion has to succeed without the
    // table.
    ASSERT_FALSE(DatabaseAccess::IsOpen());
    // Declared outside the macro, which runs its statement in a block of its own, so a variable
    // declared inside would be gone afterwards.
    Asset::URIData data;
    ASSERT_NO_THROW(data = converter.Convert("resources:///Textures/FacilityIcon/FacilityIcon_001"));
    EXPECT_EQ(data.Scheme, "resources:///");
    // For a built-in resource the path is the address without its scheme, with its case kept, and
    // no separate asset name is split off.
    EXPECT_EQ(data.Path, "Textures/FacilityIcon/FacilityIcon_001");
    EXPECT_EQ(data.AssetName, "");
    EXPECT_EQ(converter.Convert("").URI, "");
}

}  // namespace
}  // namespace game::testing
