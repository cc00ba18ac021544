/*
 * Gathers the addresses by which code names the game's assets: fixed ones are compile-time string
 * constants, numbered ones are built by static methods that put ids into a template. The nested
 * structs act as namespaces, each standing for the first folder of the path, so a struct's name
 * and a member's name together retrace the address. The structs hold no per-object state, so no
 * object has to be created and no call has to come before another. The template table at the end
 * offers the numbered addresses as data, for code that walks them instead of calling the methods
 * one by one. A changed template therefore touches the method, the comment above it and its table
 * entry alike.
 */
#pragma once
// The addresses of the game's assets. Built-in resources are "resources:///" followed by their path;
// bundle assets are "assetbundle:///" followed by group folders, the bundle's directory and the
// asset's name. A template operation is named after the rest of its path, "/" and "." written as
// "_" and each number as Arg and its index; numbers are written zero-padded to their width. In the
// two-number templates the first number names the directory and the second the file: callers pass
// the same id twice.
#include <span>
#include <string>

namespace game {

// Used as a scope and not as an object: it has no non-static data members. The constants are
// static constexpr, which makes them implicitly inline since C++17, so several source files can
// include this header without a separate definition; std::span raises the requirement to C++20.
// Constants point at string literals and stay valid for the whole run. The numbered methods return
// a std::string by value instead, so a pointer from c_str() on an unnamed result dies at the end
// of that full expression; keep the string in a variable if the pointer is needed longer.
struct AssetURI {
    static constexpr const char* CommonAtlas = "resources:///CommonAtlas";
    // Like the other constants this is a plain const char*, so == between two of them compares
    // pointers and not characters. Wrap one side in std::string_view or std::string to compare the
    // text, for instance when matching against an address built at run time.
    static constexpr const char* SystemManager = "resources:///SystemManager";

    struct AudioRequestGroups {
        // The underscore in the constant's name replaces the slash between BuiltinBGM and
        // BattleBGM; the AudioRequestGroups folder is left out of it because the struct already
        // supplies that part.
        static constexpr const char* BuiltinBGM_BattleBGM = "resources:///AudioRequestGroups/BuiltinBGM/BattleBGM";
        static constexpr const char* BuiltinBGM_CommonBGM = "resources:///AudioRequestGroups/BuiltinBGM/CommonBGM";
        // Sound effects follow the same Battle and Common split as the music but lie in a folder
        // of their own, so a battle scene that wants both kinds needs two addresses from the
        // built-in side.
        static constexpr const char* BuiltinSE_BattleSE = "resources:///AudioRequestGroups/BuiltinSE/BattleSE";
        static constexpr const char* BuiltinSE_CommonSE = "resources:///AudioRequestGroups/BuiltinSE/CommonSE";
        // Bundle counterpart of BuiltinBGM_BattleBGM. It is a separate address and not a fallback:
        // nothing in the string leads from one to the other, so code that wants both groups has to
        // name both.
        static constexpr const char* AssetBundleBGM_BattleBGM = "assetbundle:///AudioRequestGroups/AssetBundleBGM/BattleBGM";
        static constexpr const char* AssetBundleBGM_CommonBGM = "assetbundle:///AudioRequestGroups/AssetBundleBGM/CommonBGM";
        // By the bundle layout, AssetBundleSE is the bundle's directory and BattleSE the asset
        // within it. BattleSE and CommonSE thus share one bundle directory, while the two BGM
        // groups share another.
        static constexpr const char* AssetBundleSE_BattleSE = "assetbundle:///AudioRequestGroups/AssetBundleSE/BattleSE";
        static constexpr const char* AssetBundleSE_CommonSE = "assetbundle:///AudioRequestGroups/AssetBundleSE/CommonSE";
    };

    // Both addresses end in the same name, LocalizedTextDict, and differ only by the Csv folder.
    // Code that keeps just the last path segment, for example as a cache key, would merge the two.
    struct LocalizedText {
        static constexpr const char* LocalizedTextDict = "resources:///LocalizedText/LocalizedTextDict";
        // The Csv_ prefix stands for the subfolder and isn't part of the asset's name, which is
        // still LocalizedTextDict.
        static constexpr const char* Csv_LocalizedTextDict = "resources:///LocalizedText/Csv/LocalizedTextDict";
    };

    // Its address contains no number, so it is a constant and not a method, and it has no place in
    // the table returned by Templates(), which covers template operations only. The same goes for
    // the other constants here.
    struct Scene {
        static constexpr const char* StackSettings = "resources:///Scene/StackSettings";
    };

    struct Theater {
        static constexpr const char* SkippableProjector = "resources:///Theater/SkippableProjector";
        // "resources:///Theater/Contents/StageMapMovie_{0:D3}"
        static std::string Contents_StageMapMovie_Arg0(int arg0);
    };

    // A single fixed bundle address, with Pictographs as the bundle's directory and no number to
    // choose between variants.
    struct Pictographs {
        // The underscore belongs to the asset's own name here and doesn't replace a slash, so a
        // path can't be recovered from a member's name alone; read the string.
        static constexpr const char* Vx_Pictograph = "assetbundle:///Pictographs/Vx_Pictograph";
    };

    // These files lie side by side in shared folders, so one number is enough and no directory is
    // named after it. The widths differ by kind: 7 becomes Icon_Ability_007,
    // Character_00007_Thumbnail and Icon_Treasure_7. In this .NET style notation the width is a
    // minimum and not a limit, so under D3 the number 1234 is written 1234, and under D1 the
    // number 12 is written 12. A number padded for one kind can't be pasted into the address of
    // another.
    struct Textures {
        // "resources:///Textures/AbilityIcon/Icon_Ability_{0:D3}"
        static std::string AbilityIcon_Icon_Ability_Arg0(int arg0);
        // "resources:///Textures/AttributeIcon/Icon_Attribute_{0:D3}"
        static std::string AttributeIcon_Icon_Attribute_Arg0(int arg0);
        // "resources:///Textures/FacilityIcon/FacilityIcon_{0:D3}"
        static std::string FacilityIcon_FacilityIcon_Arg0(int arg0);
        // "resources:///Textures/Thumbnails/Character_{0:D5}_Thumbnail"
        static std::string Thumbnails_Character_Arg0_Thumbnail(int arg0);
        // "resources:///Textures/TreasureIcon/Icon_Treasure_{0:D1}"
        static std::string TreasureIcon_Icon_Treasure_Arg0(int arg0);
    };

    // Built-in relatives of the bundle addresses in Backgrounds, Bases, Characters, Maps and
    // Thumbnails, with one more folder in front, so the method names here begin with that folder.
    // The layouts are close but not equal: the map image BG_{1:D2} lies right under
    // StageBG_{0:D3}, while the bundle form puts a Textures folder between them. Background widths
    // depend on the form as well: 3 gives BG_00003/BG_00003 for the plain asset but
    // BG_003_Sprites/Sky for a layer. For objects the two numbers are padded differently, so 3 and
    // 4 give BG_003_Sprites/Object_04.
    struct IncludeClientResource {
        // "resources:///IncludeClientResource/Backgrounds/BG_{0:D5}/BG_{1:D5}"
        static std::string Backgrounds_BG_Arg0_BG_Arg1(int arg0, int arg1);
        // "resources:///IncludeClientResource/Backgrounds/BG_{0:D5}/BG_{1:D5}_Atlas_Tutorial"
        static std::string Backgrounds_BG_Arg0_BG_Arg1_Atlas_Tutorial(int arg0, int arg1);
        // "resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Background"
        static std::string Backgrounds_BG_Arg0_Sprites_Background(int arg0);
        // "resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Foreground"
        static std::string Backgrounds_BG_Arg0_Sprites_Foreground(int arg0);
        // "resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Sky"
        static std::string Backgrounds_BG_Arg0_Sprites_Sky(int arg0);
        // "resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Underground"
        static std::string Backgrounds_BG_Arg0_Sprites_Underground(int arg0);
        // "resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Object_{1:D2}"
        static std::string Backgrounds_BG_Arg0_Sprites_Object_Arg1(int arg0, int arg1);
        // "resources:///IncludeClientResource/Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}"
        static std::string Bases_EnemyBase_Arg0_EnemyBase_Arg1(int arg0, int arg1);
        // "resources:///IncludeClientResource/Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}"
        static std::string Bases_FollowerBase_Arg0_FollowerBase_Arg1(int arg0, int arg1);
        // "resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}.atlas"
        static std::string Characters_Normal_Character_Arg0_Character_Arg1_atlas(int arg0, int arg1);
        // "resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}"
        static std::string Characters_Normal_Character_Arg0_Character_Arg1(int arg0, int arg1);
        // "resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}_Atlas"
        static std::string Characters_Normal_Character_Arg0_Character_Arg1_Atlas(int arg0, int arg1);
        // "resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}_Material"
        static std::string Characters_Normal_Character_Arg0_Character_Arg1_Material(int arg0, int arg1);
        // "resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}_SkeletonData"
        static std::string Characters_Normal_Character_Arg0_Character_Arg1_SkeletonData(int arg0, int arg1);
        // "resources:///IncludeClientResource/Maps/StageBG_{0:D3}/BG_{1:D2}"
        static std::string Maps_StageBG_Arg0_BG_Arg1(int arg0, int arg1);
        // "resources:///IncludeClientResource/Maps/StageBG_{0:D3}/StageBG_{1:D3}"
        static std::string Maps_StageBG_Arg0_StageBG_Arg1(int arg0, int arg1);
        // "resources:///IncludeClientResource/Maps/StageBG_{0:D3}/TutorialStageBG"
        static std::string Maps_StageBG_Arg0_TutorialStageBG(int arg0);
        // "resources:///IncludeClientResource/Thumbnails/Normal/Character_{0:D5}_Thumbnail/Character_{1:D5}_Thumbnail"
        static std::string Thumbnails_Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(int arg0, int arg1);
    };

    // The scheme depends on the sound, not on its number: the entries up to transition_in are
    // built in, and those from credit onward come from bundles. So battle1 is a resource while
    // battle2 to battle6 are bundle assets, and magic_thunder is built in while attack_thunder
    // isn't. A suffixed file name starts with the bare number: 1 gives BGM_001/001_title, against
    // BGM_001/BGM_001 for the plain form. The suffix is fixed by the method but the id isn't, so
    // the caller must pair them correctly. Two methods take a third number: 45, 45, 2 gives
    // SE_045/045_sniper_2, and 12, 12, 7 gives SE_012/012_007_attack.
    struct AudioRequests {
        // "resources:///AudioRequests/BGM_{0:D3}/BGM_{1:D3}"
        static std::string BGM_Arg0_BGM_Arg1(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/SE_{1:D3}"
        static std::string SE_Arg0_SE_Arg1(int arg0, int arg1);
        // "resources:///AudioRequests/BGM_{0:D3}/{1:D3}_opening"
        static std::string BGM_Arg0_Arg1_opening(int arg0, int arg1);
        // "resources:///AudioRequests/BGM_{0:D3}/{1:D3}_title"
        static std::string BGM_Arg0_Arg1_title(int arg0, int arg1);
        // "resources:///AudioRequests/BGM_{0:D3}/{1:D3}_home"
        static std::string BGM_Arg0_Arg1_home(int arg0, int arg1);
        // "resources:///AudioRequests/BGM_{0:D3}/{1:D3}_hyakki"
        static std::string BGM_Arg0_Arg1_hyakki(int arg0, int arg1);
        // "resources:///AudioRequests/BGM_{0:D3}/{1:D3}_battle1"
        static std::string BGM_Arg0_Arg1_battle1(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_ok"
        static std::string SE_Arg0_Arg1_ok(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_cancel"
        static std::string SE_Arg0_Arg1_cancel(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_chara_choice"
        static std::string SE_Arg0_Arg1_chara_choice(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_dam1"
        static std::string SE_Arg0_Arg1_dam1(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_dam2"
        static std::string SE_Arg0_Arg1_dam2(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_die"
        static std::string SE_Arg0_Arg1_die(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_dam_base"
        static std::string SE_Arg0_Arg1_dam_base(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_win"
        static std::string SE_Arg0_Arg1_win(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_soul_up"
        static std::string SE_Arg0_Arg1_soul_up(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_chara_notice"
        static std::string SE_Arg0_Arg1_chara_notice(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_magic_thunder"
        static std::string SE_Arg0_Arg1_magic_thunder(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_battle_start"
        static std::string SE_Arg0_Arg1_battle_start(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_drop_treasure"
        static std::string SE_Arg0_Arg1_drop_treasure(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_ng"
        static std::string SE_Arg0_Arg1_ng(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_dmg1_enemy"
        static std::string SE_Arg0_Arg1_dmg1_enemy(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_dmg2_enemy"
        static std::string SE_Arg0_Arg1_dmg2_enemy(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_release"
        static std::string SE_Arg0_Arg1_release(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_magic"
        static std::string SE_Arg0_Arg1_magic(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_button_magic"
        static std::string SE_Arg0_Arg1_button_magic(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_button_march"
        static std::string SE_Arg0_Arg1_button_march(int arg0, int arg1);
        // "resources:///AudioRequests/SE_{0:D3}/{1:D3}_transition_in"
        static std::string SE_Arg0_Arg1_transition_in(int arg0, int arg1);
        // "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_credit"
        static std::string BGM_Arg0_Arg1_credit(int arg0, int arg1);
        // "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_ending"
        static std::string BGM_Arg0_Arg1_ending(int arg0, int arg1);
        // "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle2"
        static std::string BGM_Arg0_Arg1_battle2(int arg0, int arg1);
        // "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle3"
        static std::string BGM_Arg0_Arg1_battle3(int arg0, int arg1);
        // "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle4"
        static std::string BGM_Arg0_Arg1_battle4(int arg0, int arg1);
        // "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle5"
        static std::string BGM_Arg0_Arg1_battle5(int arg0, int arg1);
        // "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle6"
        static std::string BGM_Arg0_Arg1_battle6(int arg0, int arg1);
        // "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss1_Intro"
        static std::string BGM_Arg0_Arg1_boss1_Intro(int arg0, int arg1);
        // "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss1_Loop"
        static std::string BGM_Arg0_Arg1_boss1_Loop(int arg0, int arg1);
        // "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss2"
        static std::string BGM_Arg0_Arg1_boss2(int arg0, int arg1);
        // "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss3"
        static std::string BGM_Arg0_Arg1_boss3(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_fire"
        static std::string SE_Arg0_Arg1_attack_fire(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_water"
        static std::string SE_Arg0_Arg1_attack_water(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_wind"
        static std::string SE_Arg0_Arg1_attack_wind(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_thunder"
        static std::string SE_Arg0_Arg1_attack_thunder(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_light"
        static std::string SE_Arg0_Arg1_attack_light(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_darkness"
        static std::string SE_Arg0_Arg1_attack_darkness(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_lose"
        static std::string SE_Arg0_Arg1_lose(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_stage_select"
        static std::string SE_Arg0_Arg1_stage_select(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_gacha_roulette"
        static std::string SE_Arg0_Arg1_gacha_roulette(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_swipe"
        static std::string SE_Arg0_Arg1_swipe(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_boss_entry"
        static std::string SE_Arg0_Arg1_boss_entry(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_union"
        static std::string SE_Arg0_Arg1_union(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_shop_buy"
        static std::string SE_Arg0_Arg1_shop_buy(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_gacha_buy"
        static std::string SE_Arg0_Arg1_gacha_buy(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_reinforce"
        static std::string SE_Arg0_Arg1_reinforce(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_drop_item"
        static std::string SE_Arg0_Arg1_drop_item(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_drop_chara"
        static std::string SE_Arg0_Arg1_drop_chara(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_tresure_activate"
        static std::string SE_Arg0_Arg1_tresure_activate(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_alert"
        static std::string SE_Arg0_Arg1_alert(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_on"
        static std::string SE_Arg0_Arg1_on(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_off"
        static std::string SE_Arg0_Arg1_off(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_sale"
        static std::string SE_Arg0_Arg1_sale(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_critical"
        static std::string SE_Arg0_Arg1_critical(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_survive"
        static std::string SE_Arg0_Arg1_survive(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_transmigration"
        static std::string SE_Arg0_Arg1_transmigration(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_flounder"
        static std::string SE_Arg0_Arg1_flounder(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_evolution"
        static std::string SE_Arg0_Arg1_evolution(int arg0, int arg1);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_sniper_{2:D1}"
        static std::string SE_Arg0_Arg1_sniper_Arg2(int arg0, int arg1, int arg2);
        // "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_{2:D3}_attack"
        static std::string SE_Arg0_Arg1_Arg2_attack(int arg0, int arg1, int arg2);
    };

    // The plain asset and its atlas use five digits, the sprite layers three: 12 gives
    // BG_00012/BG_00012_Atlas but BG_012_Sprites/Foreground. Layers have fixed names and so take
    // one number, except objects, where the second number picks the object within the background's
    // folder: 12 and 1 give BG_012_Sprites/Object_01.
    struct Backgrounds {
        // "assetbundle:///Backgrounds/BG_{0:D5}/BG_{1:D5}"
        static std::string BG_Arg0_BG_Arg1(int arg0, int arg1);
        // "assetbundle:///Backgrounds/BG_{0:D5}/BG_{1:D5}_Atlas"
        static std::string BG_Arg0_BG_Arg1_Atlas(int arg0, int arg1);
        // "assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Background"
        static std::string BG_Arg0_Sprites_Background(int arg0);
        // "assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Foreground"
        static std::string BG_Arg0_Sprites_Foreground(int arg0);
        // "assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Sky"
        static std::string BG_Arg0_Sprites_Sky(int arg0);
        // "assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Underground"
        static std::string BG_Arg0_Sprites_Underground(int arg0);
        // "assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Object_{1:D2}"
        static std::string BG_Arg0_Sprites_Object_Arg1(int arg0, int arg1);
    };

    // One weather's own asset repeats its number, as in Weather_002/Weather_002, while its
    // materials have fixed names under a Materials folder and need the number just once. Each
    // material has a method of its own that accepts any int; which materials a given weather
    // really has can't be read from the address, so a well-formed result is no proof that the
    // asset exists.
    struct BackgroundWeathers {
        // "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Weather_{1:D3}"
        static std::string Weather_Arg0_Weather_Arg1(int arg0, int arg1);
        // "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Leaf"
        static std::string Weather_Arg0_Materials_Leaf(int arg0);
        // "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Wind"
        static std::string Weather_Arg0_Materials_Wind(int arg0);
        // "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Dust"
        static std::string Weather_Arg0_Materials_Dust(int arg0);
        // "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Ray"
        static std::string Weather_Arg0_Materials_Ray(int arg0);
        // "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/ShiningStar"
        static std::string Weather_Arg0_Materials_ShiningStar(int arg0);
        // "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Star01"
        static std::string Weather_Arg0_Materials_Star01(int arg0);
        // "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Star02"
        static std::string Weather_Arg0_Materials_Star02(int arg0);
        // "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Rain"
        static std::string Weather_Arg0_Materials_Rain(int arg0);
        // "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Snow"
        static std::string Weather_Arg0_Materials_Snow(int arg0);
    };

    // Enemy and follower bases are numbered under separate prefixes, so the same id names two
    // different assets: 5 gives EnemyBase_005/EnemyBase_005 or FollowerBase_005/FollowerBase_005.
    // The built-in forms in IncludeClientResource use the same widths.
    struct Bases {
        // "assetbundle:///Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}"
        static std::string EnemyBase_Arg0_EnemyBase_Arg1(int arg0, int arg1);
        // "assetbundle:///Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}"
        static std::string FollowerBase_Arg0_FollowerBase_Arg1(int arg0, int arg1);
    };

    // The two methods differ only in the capital of Character, in the directory and in the file
    // name alike: 12 gives Character_00012_BossCutIn twice over, or character_00012_BossCutIn
    // twice over. Both have the same signature, so the compiler won't notice if one is used for
    // the other. Where addresses are compared with regard to case, the two results are different
    // assets, so changing the case of one breaks that match.
    struct BossCutIn {
        // "assetbundle:///BossCutIn/Normal/Character_{0:D5}_BossCutIn/Character_{1:D5}_BossCutIn"
        static std::string Normal_Character_Arg0_BossCutIn_Character_Arg1_BossCutIn(int arg0, int arg1);
        // "assetbundle:///BossCutIn/Normal/character_{0:D5}_BossCutIn/character_{1:D5}_BossCutIn"
        static std::string Normal_character_Arg0_BossCutIn_character_Arg1_BossCutIn(int arg0, int arg1);
    };

    struct Categories {
        // "assetbundle:///Categories/Category_{0:D3}/Category_{1:D3}"
        static std::string Category_Arg0_Category_Arg1(int arg0, int arg1);
    };

    // Six families, each with the same five assets: the .atlas file, the plain asset, and the
    // _Atlas, _Material and _SkeletonData ones. Because a dot turns into an underscore, the
    // methods ending in _atlas and _Atlas differ by one capital yet give different addresses: for
    // 12, Character_00012.atlas and Character_00012_Atlas. The parent folder is Collabo, Normal or
    // Series, and the family prefix appears in both directory and file, so the caller must choose
    // the family before the id means anything. The Collabo_ prefix also keeps 6thAnime from
    // starting an identifier with a digit, which C++ forbids.
    struct Characters {
        // "assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}.atlas"
        static std::string Collabo_6thAnime_Arg0_6thAnime_Arg1_atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}"
        static std::string Collabo_6thAnime_Arg0_6thAnime_Arg1(int arg0, int arg1);
        // "assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}_Atlas"
        static std::string Collabo_6thAnime_Arg0_6thAnime_Arg1_Atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}_Material"
        static std::string Collabo_6thAnime_Arg0_6thAnime_Arg1_Material(int arg0, int arg1);
        // "assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}_SkeletonData"
        static std::string Collabo_6thAnime_Arg0_6thAnime_Arg1_SkeletonData(int arg0, int arg1);
        // "assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}.atlas"
        static std::string Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}"
        static std::string Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1(int arg0, int arg1);
        // "assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}_Atlas"
        static std::string Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_Atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}_Material"
        static std::string Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_Material(int arg0, int arg1);
        // "assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}_SkeletonData"
        static std::string Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_SkeletonData(int arg0, int arg1);
        // "assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}.atlas"
        static std::string Normal_Character_Arg0_Character_Arg1_atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}"
        static std::string Normal_Character_Arg0_Character_Arg1(int arg0, int arg1);
        // "assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}_Atlas"
        static std::string Normal_Character_Arg0_Character_Arg1_Atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}_Material"
        static std::string Normal_Character_Arg0_Character_Arg1_Material(int arg0, int arg1);
        // "assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}_SkeletonData"
        static std::string Normal_Character_Arg0_Character_Arg1_SkeletonData(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}.atlas"
        static std::string Series_Biggest_Arg0_Biggest_Arg1_atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}"
        static std::string Series_Biggest_Arg0_Biggest_Arg1(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}_Atlas"
        static std::string Series_Biggest_Arg0_Biggest_Arg1_Atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}_Material"
        static std::string Series_Biggest_Arg0_Biggest_Arg1_Material(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}_SkeletonData"
        static std::string Series_Biggest_Arg0_Biggest_Arg1_SkeletonData(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}.atlas"
        static std::string Series_Legend_Arg0_Legend_Arg1_atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}"
        static std::string Series_Legend_Arg0_Legend_Arg1(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}_Atlas"
        static std::string Series_Legend_Arg0_Legend_Arg1_Atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}_Material"
        static std::string Series_Legend_Arg0_Legend_Arg1_Material(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}_SkeletonData"
        static std::string Series_Legend_Arg0_Legend_Arg1_SkeletonData(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}.atlas"
        static std::string Series_Vehicle_Arg0_Vehicle_Arg1_atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}"
        static std::string Series_Vehicle_Arg0_Vehicle_Arg1(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}_Atlas"
        static std::string Series_Vehicle_Arg0_Vehicle_Arg1_Atlas(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}_Material"
        static std::string Series_Vehicle_Arg0_Vehicle_Arg1_Material(int arg0, int arg1);
        // "assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}_SkeletonData"
        static std::string Series_Vehicle_Arg0_Vehicle_Arg1_SkeletonData(int arg0, int arg1);
    };

    // The banner and its tab image share a directory: 8 gives Gacha_008/Gacha_008 and
    // Gacha_008/Gacha_008_tab. Both methods therefore need the same first number to stay within
    // one gacha's directory.
    struct Gacha {
        // "assetbundle:///Gacha/Gacha_{0:D3}/Gacha_{1:D3}"
        static std::string Gacha_Arg0_Gacha_Arg1(int arg0, int arg1);
        // "assetbundle:///Gacha/Gacha_{0:D3}/Gacha_{1:D3}_tab"
        static std::string Gacha_Arg0_Gacha_Arg1_tab(int arg0, int arg1);
    };

    // Four digits, unlike the three used by many other groups: 25 gives
    // HomeBanner_0025/HomeBanner_0025.
    struct HomeBanners {
        // "assetbundle:///HomeBanners/HomeBanner_{0:D4}/HomeBanner_{1:D4}"
        static std::string HomeBanner_Arg0_HomeBanner_Arg1(int arg0, int arg1);
    };

    struct Items {
        // "assetbundle:///Items/item_{0:D3}/item_{1:D3}"
        static std::string item_Arg0_item_Arg1(int arg0, int arg1);
    };

    // Shares the four-digit width of HomeBanners, so 3 gives LoginBonus_0003/LoginBonus_0003. The
    // name appears three times in the address: as the group folder, in the directory and in the
    // file.
    struct LoginBonus {
        // "assetbundle:///LoginBonus/LoginBonus_{0:D4}/LoginBonus_{1:D4}"
        static std::string LoginBonus_Arg0_LoginBonus_Arg1(int arg0, int arg1);
    };

    // In the Textures form the numbers have separate jobs and widths: the first picks the stage
    // directory with three digits, the second the image with two, so 2 and 5 give
    // StageBG_002/Textures/BG_05. Swapped arguments still compile and give a well-formed address,
    // StageBG_005/Textures/BG_02, for another stage. DontDrawLine has a fixed name, so its number
    // only selects the directory.
    struct Maps {
        // "assetbundle:///Maps/StageBG_{0:D3}/StageBG_{1:D3}"
        static std::string StageBG_Arg0_StageBG_Arg1(int arg0, int arg1);
        // "assetbundle:///Maps/StageBG_{0:D3}/DontDrawLine"
        static std::string StageBG_Arg0_DontDrawLine(int arg0);
        // "assetbundle:///Maps/StageBG_{0:D3}/Textures/BG_{1:D2}"
        static std::string StageBG_Arg0_Textures_BG_Arg1(int arg0, int arg1);
    };

    struct Merchandises {
        // "assetbundle:///Merchandises/Merchandises_{0:D3}/Merchandises_{1:D3}"
        static std::string Merchandises_Arg0_Merchandises_Arg1(int arg0, int arg1);
    };

    // Both numbers have two digits here, so 6 gives ShopBadge_06/ShopBadge_06, where a three-digit
    // group would write 006.
    struct ShopBadge {
        // "assetbundle:///ShopBadge/ShopBadge_{0:D2}/ShopBadge_{1:D2}"
        static std::string ShopBadge_Arg0_ShopBadge_Arg1(int arg0, int arg1);
    };

    // The _Thumbnail ending belongs to the directory as well as to the file: 12 gives
    // Normal/Character_00012_Thumbnail/Character_00012_Thumbnail. The built-in thumbnail in
    // Textures has no such directory and takes the number once. The families match those of
    // Characters except for BattleBrumo, which has no method here, so code that maps a family to
    // its thumbnail method has to treat that family separately.
    struct Thumbnails {
        // "assetbundle:///Thumbnails/Collabo/6thAnime_{0:D5}_Thumbnail/6thAnime_{1:D5}_Thumbnail"
        static std::string Collabo_6thAnime_Arg0_Thumbnail_6thAnime_Arg1_Thumbnail(int arg0, int arg1);
        // "assetbundle:///Thumbnails/Normal/Character_{0:D5}_Thumbnail/Character_{1:D5}_Thumbnail"
        static std::string Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(int arg0, int arg1);
        // "assetbundle:///Thumbnails/Series/Biggest_{0:D5}_Thumbnail/Biggest_{1:D5}_Thumbnail"
        static std::string Series_Biggest_Arg0_Thumbnail_Biggest_Arg1_Thumbnail(int arg0, int arg1);
        // "assetbundle:///Thumbnails/Series/Legend_{0:D5}_Thumbnail/Legend_{1:D5}_Thumbnail"
        static std::string Series_Legend_Arg0_Thumbnail_Legend_Arg1_Thumbnail(int arg0, int arg1);
        // "assetbundle:///Thumbnails/Series/Vehicle_{0:D5}_Thumbnail/Vehicle_{1:D5}_Thumbnail"
        static std::string Series_Vehicle_Arg0_Thumbnail_Vehicle_Arg1_Thumbnail(int arg0, int arg1);
    };

    // Both numbers are written with three digits, so 3 yields the directory TreasureEffect_003,
    // whereas the treasure icon in Textures writes the same number as Icon_Treasure_3.
    struct TreasureEffects {
        // "assetbundle:///TreasureEffects/TreasureEffect_{0:D3}/TreasureEfect_{1:D3}"
        static std::string TreasureEffect_Arg0_TreasureEfect_Arg1(int arg0, int arg1);
    };

    // One template operation: its class, its name, its text and how many numbers it takes.
    struct Template {
        // All pointers in an entry are borrowed: the struct never frees them, so the text they
        // point to must live as long as the table, as string literals do. The first three fields
        // have the same type, so an entry initialised by position with two of them swapped still
        // compiles; keep the order of class, operation and text.
        const char* className;
        // Can't be turned back into a path: slashes, dots and original underscores all end up as
        // "_", and the widths are lost. For Gacha_Arg0_Gacha_Arg1_tab nothing in the name says
        // that each number has three digits; that is found only in the text field.
        const char* operation;
        const char* text;
        // Ranges from 1 to 3 for the methods declared above, and equals the highest placeholder
        // index plus one: {0:D3}, {1:D3} and {2:D1} in the sniper template make 3. Code that fills
        // the text itself needs this many numbers, in index order.
        int argumentCount;
    };
    // Every template operation, class by class.
    static std::span<const Template> Templates();
};

}  // namespace game
