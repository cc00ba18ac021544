/*
 * Builds the URIs by which assets are addressed, from integer ids put into fixed path patterns.
 * Each pattern stands twice: as a row of a constant table, which Templates() hands out as a
 * read-only view, and as the literal in the builder method of the same group and name. The
 * builders don't read the table, so a path has to be changed in both places. The scheme at the
 * front, resources or assetbundle, belongs to the pattern, so a caller chooses it by choosing the
 * method. There is no mutable state and no order of calls, and nothing here checks that an asset
 * exists.
 */
#include "assets/AssetURI.h"

#include "engine/TextFormat.h"

namespace game {

namespace {

// A row holds the group, the builder's name within it, the URI pattern and the number of integers
// the pattern takes. The name follows from the path: slashes and dots become underscores and a
// placeholder becomes Arg with its index. The count is the highest placeholder index plus one, so
// the sniper row, with placeholders 0, 1 and 2, has 3. Rows stand in the same order as the
// builders below, which makes the two lists easy to compare after an edit.
constexpr AssetURI::Template kTemplates[] = {
    {"Textures", "AbilityIcon_Icon_Ability_Arg0", "resources:///Textures/AbilityIcon/Icon_Ability_{0:D3}", 1},
    {"Textures", "AttributeIcon_Icon_Attribute_Arg0", "resources:///Textures/AttributeIcon/Icon_Attribute_{0:D3}", 1},
    {"Textures", "FacilityIcon_FacilityIcon_Arg0", "resources:///Textures/FacilityIcon/FacilityIcon_{0:D3}", 1},
    {"Textures", "Thumbnails_Character_Arg0_Thumbnail", "resources:///Textures/Thumbnails/Character_{0:D5}_Thumbnail", 1},
    {"Textures", "TreasureIcon_Icon_Treasure_Arg0", "resources:///Textures/TreasureIcon/Icon_Treasure_{0:D1}", 1},
    {"Theater", "Contents_StageMapMovie_Arg0", "resources:///Theater/Contents/StageMapMovie_{0:D3}", 1},
    {"IncludeClientResource", "Backgrounds_BG_Arg0_BG_Arg1", "resources:///IncludeClientResource/Backgrounds/BG_{0:D5}/BG_{1:D5}", 2},
    {"IncludeClientResource", "Backgrounds_BG_Arg0_BG_Arg1_Atlas_Tutorial", "resources:///IncludeClientResource/Backgrounds/BG_{0:D5}/BG_{1:D5}_Atlas_Tutorial", 2},
    {"IncludeClientResource", "Backgrounds_BG_Arg0_Sprites_Background", "resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Background", 1},
    {"IncludeClientResource", "Backgrounds_BG_Arg0_Sprites_Foreground", "resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Foreground", 1},
    {"IncludeClientResource", "Backgrounds_BG_Arg0_Sprites_Sky", "resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Sky", 1},
    {"IncludeClientResource", "Backgrounds_BG_Arg0_Sprites_Underground", "resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Underground", 1},
    {"IncludeClientResource", "Backgrounds_BG_Arg0_Sprites_Object_Arg1", "resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Object_{1:D2}", 2},
    {"IncludeClientResource", "Bases_EnemyBase_Arg0_EnemyBase_Arg1", "resources:///IncludeClientResource/Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}", 2},
    {"IncludeClientResource", "Bases_FollowerBase_Arg0_FollowerBase_Arg1", "resources:///IncludeClientResource/Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}", 2},
    {"IncludeClientResource", "Characters_Normal_Character_Arg0_Character_Arg1_atlas", "resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}.atlas", 2},
    {"IncludeClientResource", "Characters_Normal_Character_Arg0_Character_Arg1", "resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}", 2},
    {"IncludeClientResource", "Characters_Normal_Character_Arg0_Character_Arg1_Atlas", "resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}_Atlas", 2},
    {"IncludeClientResource", "Characters_Normal_Character_Arg0_Character_Arg1_Material", "resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}_Material", 2},
    {"IncludeClientResource", "Characters_Normal_Character_Arg0_Character_Arg1_SkeletonData", "resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}_SkeletonData", 2},
    {"IncludeClientResource", "Maps_StageBG_Arg0_BG_Arg1", "resources:///IncludeClientResource/Maps/StageBG_{0:D3}/BG_{1:D2}", 2},
    {"IncludeClientResource", "Maps_StageBG_Arg0_StageBG_Arg1", "resources:///IncludeClientResource/Maps/StageBG_{0:D3}/StageBG_{1:D3}", 2},
    {"IncludeClientResource", "Maps_StageBG_Arg0_TutorialStageBG", "resources:///IncludeClientResource/Maps/StageBG_{0:D3}/TutorialStageBG", 1},
    {"IncludeClientResource", "Thumbnails_Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail", "resources:///IncludeClientResource/Thumbnails/Normal/Character_{0:D5}_Thumbnail/Character_{1:D5}_Thumbnail", 2},
    {"AudioRequests", "BGM_Arg0_BGM_Arg1", "resources:///AudioRequests/BGM_{0:D3}/BGM_{1:D3}", 2},
    {"AudioRequests", "SE_Arg0_SE_Arg1", "resources:///AudioRequests/SE_{0:D3}/SE_{1:D3}", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_opening", "resources:///AudioRequests/BGM_{0:D3}/{1:D3}_opening", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_title", "resources:///AudioRequests/BGM_{0:D3}/{1:D3}_title", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_home", "resources:///AudioRequests/BGM_{0:D3}/{1:D3}_home", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_hyakki", "resources:///AudioRequests/BGM_{0:D3}/{1:D3}_hyakki", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_battle1", "resources:///AudioRequests/BGM_{0:D3}/{1:D3}_battle1", 2},
    {"AudioRequests", "SE_Arg0_Arg1_ok", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_ok", 2},
    {"AudioRequests", "SE_Arg0_Arg1_cancel", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_cancel", 2},
    {"AudioRequests", "SE_Arg0_Arg1_chara_choice", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_chara_choice", 2},
    {"AudioRequests", "SE_Arg0_Arg1_dam1", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_dam1", 2},
    {"AudioRequests", "SE_Arg0_Arg1_dam2", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_dam2", 2},
    {"AudioRequests", "SE_Arg0_Arg1_die", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_die", 2},
    {"AudioRequests", "SE_Arg0_Arg1_dam_base", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_dam_base", 2},
    {"AudioRequests", "SE_Arg0_Arg1_win", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_win", 2},
    {"AudioRequests", "SE_Arg0_Arg1_soul_up", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_soul_up", 2},
    {"AudioRequests", "SE_Arg0_Arg1_chara_notice", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_chara_notice", 2},
    {"AudioRequests", "SE_Arg0_Arg1_magic_thunder", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_magic_thunder", 2},
    {"AudioRequests", "SE_Arg0_Arg1_battle_start", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_battle_start", 2},
    {"AudioRequests", "SE_Arg0_Arg1_drop_treasure", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_drop_treasure", 2},
    {"AudioRequests", "SE_Arg0_Arg1_ng", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_ng", 2},
    {"AudioRequests", "SE_Arg0_Arg1_dmg1_enemy", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_dmg1_enemy", 2},
    {"AudioRequests", "SE_Arg0_Arg1_dmg2_enemy", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_dmg2_enemy", 2},
    {"AudioRequests", "SE_Arg0_Arg1_release", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_release", 2},
    {"AudioRequests", "SE_Arg0_Arg1_magic", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_magic", 2},
    {"AudioRequests", "SE_Arg0_Arg1_button_magic", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_button_magic", 2},
    {"AudioRequests", "SE_Arg0_Arg1_button_march", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_button_march", 2},
    {"AudioRequests", "SE_Arg0_Arg1_transition_in", "resources:///AudioRequests/SE_{0:D3}/{1:D3}_transition_in", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_credit", "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_credit", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_ending", "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_ending", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_battle2", "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle2", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_battle3", "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle3", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_battle4", "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle4", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_battle5", "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle5", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_battle6", "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle6", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_boss1_Intro", "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss1_Intro", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_boss1_Loop", "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss1_Loop", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_boss2", "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss2", 2},
    {"AudioRequests", "BGM_Arg0_Arg1_boss3", "assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss3", 2},
    {"AudioRequests", "SE_Arg0_Arg1_attack_fire", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_fire", 2},
    {"AudioRequests", "SE_Arg0_Arg1_attack_water", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_water", 2},
    {"AudioRequests", "SE_Arg0_Arg1_attack_wind", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_wind", 2},
    {"AudioRequests", "SE_Arg0_Arg1_attack_thunder", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_thunder", 2},
    {"AudioRequests", "SE_Arg0_Arg1_attack_light", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_light", 2},
    {"AudioRequests", "SE_Arg0_Arg1_attack_darkness", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_darkness", 2},
    {"AudioRequests", "SE_Arg0_Arg1_lose", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_lose", 2},
    {"AudioRequests", "SE_Arg0_Arg1_stage_select", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_stage_select", 2},
    {"AudioRequests", "SE_Arg0_Arg1_gacha_roulette", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_gacha_roulette", 2},
    {"AudioRequests", "SE_Arg0_Arg1_swipe", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_swipe", 2},
    {"AudioRequests", "SE_Arg0_Arg1_boss_entry", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_boss_entry", 2},
    {"AudioRequests", "SE_Arg0_Arg1_union", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_union", 2},
    {"AudioRequests", "SE_Arg0_Arg1_shop_buy", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_shop_buy", 2},
    {"AudioRequests", "SE_Arg0_Arg1_gacha_buy", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_gacha_buy", 2},
    {"AudioRequests", "SE_Arg0_Arg1_reinforce", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_reinforce", 2},
    {"AudioRequests", "SE_Arg0_Arg1_drop_item", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_drop_item", 2},
    {"AudioRequests", "SE_Arg0_Arg1_drop_chara", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_drop_chara", 2},
    {"AudioRequests", "SE_Arg0_Arg1_tresure_activate", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_tresure_activate", 2},
    {"AudioRequests", "SE_Arg0_Arg1_alert", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_alert", 2},
    {"AudioRequests", "SE_Arg0_Arg1_on", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_on", 2},
    {"AudioRequests", "SE_Arg0_Arg1_off", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_off", 2},
    {"AudioRequests", "SE_Arg0_Arg1_sale", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_sale", 2},
    {"AudioRequests", "SE_Arg0_Arg1_critical", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_critical", 2},
    {"AudioRequests", "SE_Arg0_Arg1_survive", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_survive", 2},
    {"AudioRequests", "SE_Arg0_Arg1_transmigration", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_transmigration", 2},
    {"AudioRequests", "SE_Arg0_Arg1_flounder", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_flounder", 2},
    {"AudioRequests", "SE_Arg0_Arg1_evolution", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_evolution", 2},
    {"AudioRequests", "SE_Arg0_Arg1_sniper_Arg2", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_sniper_{2:D1}", 3},
    {"AudioRequests", "SE_Arg0_Arg1_Arg2_attack", "assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_{2:D3}_attack", 3},
    {"Backgrounds", "BG_Arg0_BG_Arg1", "assetbundle:///Backgrounds/BG_{0:D5}/BG_{1:D5}", 2},
    {"Backgrounds", "BG_Arg0_BG_Arg1_Atlas", "assetbundle:///Backgrounds/BG_{0:D5}/BG_{1:D5}_Atlas", 2},
    {"Backgrounds", "BG_Arg0_Sprites_Background", "assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Background", 1},
    {"Backgrounds", "BG_Arg0_Sprites_Foreground", "assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Foreground", 1},
    {"Backgrounds", "BG_Arg0_Sprites_Sky", "assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Sky", 1},
    {"Backgrounds", "BG_Arg0_Sprites_Underground", "assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Underground", 1},
    {"Backgrounds", "BG_Arg0_Sprites_Object_Arg1", "assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Object_{1:D2}", 2},
    {"BackgroundWeathers", "Weather_Arg0_Weather_Arg1", "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Weather_{1:D3}", 2},
    {"BackgroundWeathers", "Weather_Arg0_Materials_Leaf", "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Leaf", 1},
    {"BackgroundWeathers", "Weather_Arg0_Materials_Wind", "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Wind", 1},
    {"BackgroundWeathers", "Weather_Arg0_Materials_Dust", "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Dust", 1},
    {"BackgroundWeathers", "Weather_Arg0_Materials_Ray", "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Ray", 1},
    {"BackgroundWeathers", "Weather_Arg0_Materials_ShiningStar", "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/ShiningStar", 1},
    {"BackgroundWeathers", "Weather_Arg0_Materials_Star01", "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Star01", 1},
    {"BackgroundWeathers", "Weather_Arg0_Materials_Star02", "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Star02", 1},
    {"BackgroundWeathers", "Weather_Arg0_Materials_Rain", "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Rain", 1},
    {"BackgroundWeathers", "Weather_Arg0_Materials_Snow", "assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Snow", 1},
    {"Bases", "EnemyBase_Arg0_EnemyBase_Arg1", "assetbundle:///Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}", 2},
    {"Bases", "FollowerBase_Arg0_FollowerBase_Arg1", "assetbundle:///Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}", 2},
    {"BossCutIn", "Normal_Character_Arg0_BossCutIn_Character_Arg1_BossCutIn", "assetbundle:///BossCutIn/Normal/Character_{0:D5}_BossCutIn/Character_{1:D5}_BossCutIn", 2},
    {"BossCutIn", "Normal_character_Arg0_BossCutIn_character_Arg1_BossCutIn", "assetbundle:///BossCutIn/Normal/character_{0:D5}_BossCutIn/character_{1:D5}_BossCutIn", 2},
    {"Categories", "Category_Arg0_Category_Arg1", "assetbundle:///Categories/Category_{0:D3}/Category_{1:D3}", 2},
    {"Characters", "Collabo_6thAnime_Arg0_6thAnime_Arg1_atlas", "assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}.atlas", 2},
    {"Characters", "Collabo_6thAnime_Arg0_6thAnime_Arg1", "assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}", 2},
    {"Characters", "Collabo_6thAnime_Arg0_6thAnime_Arg1_Atlas", "assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}_Atlas", 2},
    {"Characters", "Collabo_6thAnime_Arg0_6thAnime_Arg1_Material", "assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}_Material", 2},
    {"Characters", "Collabo_6thAnime_Arg0_6thAnime_Arg1_SkeletonData", "assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}_SkeletonData", 2},
    {"Characters", "Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_atlas", "assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}.atlas", 2},
    {"Characters", "Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1", "assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}", 2},
    {"Characters", "Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_Atlas", "assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}_Atlas", 2},
    {"Characters", "Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_Material", "assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}_Material", 2},
    {"Characters", "Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_SkeletonData", "assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}_SkeletonData", 2},
    {"Characters", "Normal_Character_Arg0_Character_Arg1_atlas", "assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}.atlas", 2},
    {"Characters", "Normal_Character_Arg0_Character_Arg1", "assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}", 2},
    {"Characters", "Normal_Character_Arg0_Character_Arg1_Atlas", "assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}_Atlas", 2},
    {"Characters", "Normal_Character_Arg0_Character_Arg1_Material", "assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}_Material", 2},
    {"Characters", "Normal_Character_Arg0_Character_Arg1_SkeletonData", "assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}_SkeletonData", 2},
    {"Characters", "Series_Biggest_Arg0_Biggest_Arg1_atlas", "assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}.atlas", 2},
    {"Characters", "Series_Biggest_Arg0_Biggest_Arg1", "assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}", 2},
    {"Characters", "Series_Biggest_Arg0_Biggest_Arg1_Atlas", "assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}_Atlas", 2},
    {"Characters", "Series_Biggest_Arg0_Biggest_Arg1_Material", "assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}_Material", 2},
    {"Characters", "Series_Biggest_Arg0_Biggest_Arg1_SkeletonData", "assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}_SkeletonData", 2},
    {"Characters", "Series_Legend_Arg0_Legend_Arg1_atlas", "assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}.atlas", 2},
    {"Characters", "Series_Legend_Arg0_Legend_Arg1", "assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}", 2},
    {"Characters", "Series_Legend_Arg0_Legend_Arg1_Atlas", "assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}_Atlas", 2},
    {"Characters", "Series_Legend_Arg0_Legend_Arg1_Material", "assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}_Material", 2},
    {"Characters", "Series_Legend_Arg0_Legend_Arg1_SkeletonData", "assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}_SkeletonData", 2},
    {"Characters", "Series_Vehicle_Arg0_Vehicle_Arg1_atlas", "assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}.atlas", 2},
    {"Characters", "Series_Vehicle_Arg0_Vehicle_Arg1", "assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}", 2},
    {"Characters", "Series_Vehicle_Arg0_Vehicle_Arg1_Atlas", "assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}_Atlas", 2},
    {"Characters", "Series_Vehicle_Arg0_Vehicle_Arg1_Material", "assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}_Material", 2},
    {"Characters", "Series_Vehicle_Arg0_Vehicle_Arg1_SkeletonData", "assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}_SkeletonData", 2},
    {"Gacha", "Gacha_Arg0_Gacha_Arg1", "assetbundle:///Gacha/Gacha_{0:D3}/Gacha_{1:D3}", 2},
    {"Gacha", "Gacha_Arg0_Gacha_Arg1_tab", "assetbundle:///Gacha/Gacha_{0:D3}/Gacha_{1:D3}_tab", 2},
    {"HomeBanners", "HomeBanner_Arg0_HomeBanner_Arg1", "assetbundle:///HomeBanners/HomeBanner_{0:D4}/HomeBanner_{1:D4}", 2},
    {"Items", "item_Arg0_item_Arg1", "assetbundle:///Items/item_{0:D3}/item_{1:D3}", 2},
    {"LoginBonus", "LoginBonus_Arg0_LoginBonus_Arg1", "assetbundle:///LoginBonus/LoginBonus_{0:D4}/LoginBonus_{1:D4}", 2},
    {"Maps", "StageBG_Arg0_StageBG_Arg1", "assetbundle:///Maps/StageBG_{0:D3}/StageBG_{1:D3}", 2},
    {"Maps", "StageBG_Arg0_DontDrawLine", "assetbundle:///Maps/StageBG_{0:D3}/DontDrawLine", 1},
    {"Maps", "StageBG_Arg0_Textures_BG_Arg1", "assetbundle:///Maps/StageBG_{0:D3}/Textures/BG_{1:D2}", 2},
    {"Merchandises", "Merchandises_Arg0_Merchandises_Arg1", "assetbundle:///Merchandises/Merchandises_{0:D3}/Merchandises_{1:D3}", 2},
    {"ShopBadge", "ShopBadge_Arg0_ShopBadge_Arg1", "assetbundle:///ShopBadge/ShopBadge_{0:D2}/ShopBadge_{1:D2}", 2},
    {"Thumbnails", "Collabo_6thAnime_Arg0_Thumbnail_6thAnime_Arg1_Thumbnail", "assetbundle:///Thumbnails/Collabo/6thAnime_{0:D5}_Thumbnail/6thAnime_{1:D5}_Thumbnail", 2},
    {"Thumbnails", "Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail", "assetbundle:///Thumbnails/Normal/Character_{0:D5}_Thumbnail/Character_{1:D5}_Thumbnail", 2},
    {"Thumbnails", "Series_Biggest_Arg0_Thumbnail_Biggest_Arg1_Thumbnail", "assetbundle:///Thumbnails/Series/Biggest_{0:D5}_Thumbnail/Biggest_{1:D5}_Thumbnail", 2},
    {"Thumbnails", "Series_Legend_Arg0_Thumbnail_Legend_Arg1_Thumbnail", "assetbundle:///Thumbnails/Series/Legend_{0:D5}_Thumbnail/Legend_{1:D5}_Thumbnail", 2},
    {"Thumbnails", "Series_Vehicle_Arg0_Thumbnail_Vehicle_Arg1_Thumbnail", "assetbundle:///Thumbnails/Series/Vehicle_{0:D5}_Thumbnail/Vehicle_{1:D5}_Thumbnail", 2},
    {"TreasureEffects", "TreasureEffect_Arg0_TreasureEfect_Arg1", "assetbundle:///TreasureEffects/TreasureEffect_{0:D3}/TreasureEfect_{1:D3}", 2},
};

}  // namespace

// Returns a view, not a copy. The array has static storage duration, so the span and the rows
// behind it stay valid for as long as the program runs. The span takes its length from the array
// type, so an added row shows up without a count to adjust.
std::span<const AssetURI::Template> AssetURI::Templates() { return kTemplates; }

// D3 is the .NET-style decimal format with at least three digits: 7 gives Icon_Ability_007 and 45
// gives Icon_Ability_045. The width is a minimum, so 1234 is written in full and not cut. The id
// isn't range-checked here, and a wrong one still yields a well-formed URI.
std::string AssetURI::Textures::AbilityIcon_Icon_Ability_Arg0(int arg0) { return engine::Format("resources:///Textures/AbilityIcon/Icon_Ability_{0:D3}", arg0); }

// Folder and leaf put their words in a different order, AttributeIcon against Icon_Attribute, so
// the leaf can't be derived from the folder name. Id 12 gives AttributeIcon/Icon_Attribute_012.
std::string AssetURI::Textures::AttributeIcon_Icon_Attribute_Arg0(int arg0) { return engine::Format("resources:///Textures/AttributeIcon/Icon_Attribute_{0:D3}", arg0); }

// Unlike the ability and attribute icons, the leaf repeats the folder's own name: 3 gives
// FacilityIcon/FacilityIcon_003.
std::string AssetURI::Textures::FacilityIcon_FacilityIcon_Arg0(int arg0) { return engine::Format("resources:///Textures/FacilityIcon/FacilityIcon_{0:D3}", arg0); }

// Character ids are padded to five digits, so 42 gives Character_00042_Thumbnail. One id is enough
// because the picture lies directly in the Thumbnails folder; the thumbnail builders of the other
// groups need a second id for a folder per character.
std::string AssetURI::Textures::Thumbnails_Character_Arg0_Thumbnail(int arg0) { return engine::Format("resources:///Textures/Thumbnails/Character_{0:D5}_Thumbnail", arg0); }

// D1 asks for at least one digit and so adds no padding: 5 gives Icon_Treasure_5 and 12 gives
// Icon_Treasure_12. Changing it to D3 like the other icons would address Icon_Treasure_005, a
// different path.
std::string AssetURI::Textures::TreasureIcon_Icon_Treasure_Arg0(int arg0) { return engine::Format("resources:///Textures/TreasureIcon/Icon_Treasure_{0:D1}", arg0); }

// The movie number is the whole variable part, padded to three digits, so 8 gives
// Contents/StageMapMovie_008.
std::string AssetURI::Theater::Contents_StageMapMovie_Arg0(int arg0) { return engine::Format("resources:///Theater/Contents/StageMapMovie_{0:D3}", arg0); }

// The first id names the folder and the second the asset in it. They are independent parameters
// and nothing here requires them to be equal: (3, 3) gives BG_00003/BG_00003, while (3, 4) gives
// BG_00003/BG_00004. The Backgrounds group has the same path below the assetbundle scheme.
std::string AssetURI::IncludeClientResource::Backgrounds_BG_Arg0_BG_Arg1(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Backgrounds/BG_{0:D5}/BG_{1:D5}", arg0, arg1); }

// The suffix follows the second id, so (3, 3) gives BG_00003/BG_00003_Atlas_Tutorial. The atlas in
// the Backgrounds group ends in plain _Atlas, so the two paths differ in more than scheme and root
// folder.
std::string AssetURI::IncludeClientResource::Backgrounds_BG_Arg0_BG_Arg1_Atlas_Tutorial(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Backgrounds/BG_{0:D5}/BG_{1:D5}_Atlas_Tutorial", arg0, arg1); }

// Sprite folders pad the background id to three digits, not five as in the BG folders above. Id 3
// gives BG_003_Sprites here and BG_00003 there, so the two formats can't be shared.
std::string AssetURI::IncludeClientResource::Backgrounds_BG_Arg0_Sprites_Background(int arg0) { return engine::Format("resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Background", arg0); }

// Takes the folder id alone because the leaf is the fixed word Foreground: 12 gives
// BG_012_Sprites/Foreground.
std::string AssetURI::IncludeClientResource::Backgrounds_BG_Arg0_Sprites_Foreground(int arg0) { return engine::Format("resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Foreground", arg0); }

// Uses the same sprite folder as the other layers of that id, so 12 gives BG_012_Sprites/Sky. An
// edit to the folder pattern has to reach all five sprite builders of this group and their table
// rows.
std::string AssetURI::IncludeClientResource::Backgrounds_BG_Arg0_Sprites_Sky(int arg0) { return engine::Format("resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Sky", arg0); }

// With id 12 the result ends in BG_012_Sprites/Underground; the matching method in Backgrounds
// ends the same way but goes through the assetbundle scheme.
std::string AssetURI::IncludeClientResource::Backgrounds_BG_Arg0_Sprites_Underground(int arg0) { return engine::Format("resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Underground", arg0); }

// The two ids have different widths, three digits for the folder and two for the object: (12, 4)
// gives BG_012_Sprites/Object_04. This is the one sprite builder of the group with a second id, as
// a background can address several numbered objects.
std::string AssetURI::IncludeClientResource::Backgrounds_BG_Arg0_Sprites_Object_Arg1(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Backgrounds/BG_{0:D3}_Sprites/Object_{1:D2}", arg0, arg1); }

// Bases use three digits in both places, so (2, 2) gives EnemyBase_002/EnemyBase_002. The Bases
// group builds the same ending for the assetbundle scheme.
std::string AssetURI::IncludeClientResource::Bases_EnemyBase_Arg0_EnemyBase_Arg1(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}", arg0, arg1); }

// Mirrors the enemy base with another prefix: (2, 2) gives FollowerBase_002/FollowerBase_002. The
// same number therefore addresses two different assets, depending on the side.
std::string AssetURI::IncludeClientResource::Bases_FollowerBase_Arg0_FollowerBase_Arg1(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}", arg0, arg1); }

// The lower-case atlas in the name stands for the extension .atlas, where the dot became an
// underscore. The method ending in _Atlas differs from this one by a single capital letter but
// yields another path: (15, 15) gives Character_00015.atlas here and Character_00015_Atlas there.
std::string AssetURI::IncludeClientResource::Characters_Normal_Character_Arg0_Character_Arg1_atlas(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}.atlas", arg0, arg1); }

// Gives the bare path, Character_00015/Character_00015 for (15, 15), to which the four sibling
// builders add their endings. It isn't a folder path: the last part is the name of an asset.
std::string AssetURI::IncludeClientResource::Characters_Normal_Character_Arg0_Character_Arg1(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}", arg0, arg1); }

// Here the underscore before Atlas is part of the asset's name, not a replaced dot, so the path
// has no extension.
std::string AssetURI::IncludeClientResource::Characters_Normal_Character_Arg0_Character_Arg1_Atlas(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}_Atlas", arg0, arg1); }

// Adds _Material to the bare character path: (15, 15) ends in Character_00015_Material.
std::string AssetURI::IncludeClientResource::Characters_Normal_Character_Arg0_Character_Arg1_Material(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}_Material", arg0, arg1); }

// Adds _SkeletonData to the bare character path. To address the matching set for one character,
// pass the same two ids to this method and to the atlas and material builders.
std::string AssetURI::IncludeClientResource::Characters_Normal_Character_Arg0_Character_Arg1_SkeletonData(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Characters/Normal/Character_{0:D5}/Character_{1:D5}_SkeletonData", arg0, arg1); }

// The folder takes three digits and the picture two, so (5, 2) gives StageBG_005/BG_02. The
// counterpart in the Maps group has an extra Textures folder between these parts, so swapping the
// scheme and root alone would not lead from one to the other.
std::string AssetURI::IncludeClientResource::Maps_StageBG_Arg0_BG_Arg1(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Maps/StageBG_{0:D3}/BG_{1:D2}", arg0, arg1); }

// Both parts carry the StageBG prefix and three digits: (5, 5) gives StageBG_005/StageBG_005, next
// to the BG pictures in the same folder.
std::string AssetURI::IncludeClientResource::Maps_StageBG_Arg0_StageBG_Arg1(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Maps/StageBG_{0:D3}/StageBG_{1:D3}", arg0, arg1); }

// The leaf is a fixed name without a number, so the map's folder id is the one argument: 1 gives
// StageBG_001/TutorialStageBG. The Maps group has no counterpart to this path.
std::string AssetURI::IncludeClientResource::Maps_StageBG_Arg0_TutorialStageBG(int arg0) { return engine::Format("resources:///IncludeClientResource/Maps/StageBG_{0:D3}/TutorialStageBG", arg0); }

// The word Thumbnail ends the folder as well as the leaf, so (42, 42) gives
// Character_00042_Thumbnail/Character_00042_Thumbnail. The builder in Textures takes one id and
// leaves out this folder.
std::string AssetURI::IncludeClientResource::Thumbnails_Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(int arg0, int arg1) { return engine::Format("resources:///IncludeClientResource/Thumbnails/Normal/Character_{0:D5}_Thumbnail/Character_{1:D5}_Thumbnail", arg0, arg1); }

// In this form the leaf repeats the BGM prefix, so (1, 1) gives BGM_001/BGM_001. The named
// requests below start their leaf with the bare number instead.
std::string AssetURI::AudioRequests::BGM_Arg0_BGM_Arg1(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/BGM_{0:D3}/BGM_{1:D3}", arg0, arg1); }

// The effect counterpart of the BGM form above: (1, 1) gives SE_001/SE_001. Music and effects are
// numbered in separate folders, so the same pair of ids is no conflict.
std::string AssetURI::AudioRequests::SE_Arg0_SE_Arg1(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/SE_{1:D3}", arg0, arg1); }

// The leaf begins with the second id and ends in a fixed label: (1, 2) gives BGM_001/002_opening.
// Both parameters are plain ints, so exchanged arguments compile and give BGM_002/001_opening,
// which is just as well formed.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_opening(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/BGM_{0:D3}/{1:D3}_opening", arg0, arg1); }

// The label is part of the path along with the number, so a caller needs the right ids and the
// right method: (2, 2) gives BGM_002/002_title.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_title(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/BGM_{0:D3}/{1:D3}_title", arg0, arg1); }

// The ids don't select the label. Passing the title's ids here gives BGM_002/002_home, a path of
// its own and not the title music.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_home(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/BGM_{0:D3}/{1:D3}_home", arg0, arg1); }

// Like the opening, title and home music, this request uses the resources scheme; (4, 4) gives
// BGM_004/004_hyakki.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_hyakki(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/BGM_{0:D3}/{1:D3}_hyakki", arg0, arg1); }

// The first battle track uses the resources scheme, while battle2 to battle6 use assetbundle.
// Replacing the digit in this URI would therefore not give the URI of another battle track.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_battle1(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/BGM_{0:D3}/{1:D3}_battle1", arg0, arg1); }

// Effects follow the pattern of the named music, with SE in the folder name: (1, 1) gives
// SE_001/001_ok.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_ok(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_ok", arg0, arg1); }

// With (2, 2) the result is SE_002/002_cancel. The number appears in both folder and leaf, so
// renumbering an effect means changing both arguments.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_cancel(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_cancel", arg0, arg1); }

// The label may itself contain underscores. They are literal text and separate no further ids: (3,
// 3) gives SE_003/003_chara_choice.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_chara_choice(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_chara_choice", arg0, arg1); }

// The 1 in dam1 belongs to the fixed label and is not filled from an argument; (4, 4) gives
// SE_004/004_dam1.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_dam1(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_dam1", arg0, arg1); }

// A separate method from dam1 because the variant number is literal. To choose between the two at
// run time a caller has to choose the method, not pass another id.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_dam2(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_dam2", arg0, arg1); }

// (6, 6) gives SE_006/006_die, with the resources scheme like the dam1 and dam2 effects above.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_die(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_die", arg0, arg1); }

// Carries a word where dam1 and dam2 carry a digit: (7, 7) gives SE_007/007_dam_base.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_dam_base(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_dam_base", arg0, arg1); }

// The win effect uses the resources scheme while its opposite, lose, uses assetbundle. Code that
// picks one of the two must call the matching method and not exchange the last word of the URI.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_win(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_win", arg0, arg1); }

// (9, 9) gives SE_009/009_soul_up; with (10, 10) the padding shrinks to one zero and the result is
// SE_010/010_soul_up.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_soul_up(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_soul_up", arg0, arg1); }

// Shares the chara prefix with chara_choice, but the whole label has to match; (10, 10) gives
// SE_010/010_chara_notice.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_chara_notice(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_chara_notice", arg0, arg1); }

// Not to be confused with attack_thunder further down, which has another label and the assetbundle
// scheme. Here (11, 11) gives SE_011/011_magic_thunder.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_magic_thunder(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_magic_thunder", arg0, arg1); }

// (12, 12) gives SE_012/012_battle_start. This is an effect in an SE folder; the battle music has
// its own builders with BGM folders.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_battle_start(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_battle_start", arg0, arg1); }

// The treasure drop uses the resources scheme, unlike the item and character drops below, which
// use assetbundle.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_drop_treasure(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_drop_treasure", arg0, arg1); }

// Belongs with ok and cancel, which use the same scheme and folder pattern: (14, 14) gives
// SE_014/014_ng.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_ng(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_ng", arg0, arg1); }

// The label is spelled dmg1 here but dam1 in the effect above. The spelling is part of the path,
// so the two can't be made alike without also renaming the assets.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_dmg1_enemy(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_dmg1_enemy", arg0, arg1); }

// The second variant of the enemy effect, again with its digit fixed in the label: (16, 16) gives
// SE_016/016_dmg2_enemy.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_dmg2_enemy(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_dmg2_enemy", arg0, arg1); }

// (17, 17) gives SE_017/017_release; both ids are padded separately, so a different second id
// changes the leaf and leaves the folder alone.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_release(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_release", arg0, arg1); }

// The label is the bare word magic. The leaf 018_magic is also the start of what magic_thunder
// would give for the same id, so comparing URIs by prefix would confuse the two.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_magic(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_magic", arg0, arg1); }

// (19, 19) gives SE_019/019_button_magic, distinct from the magic effect above although both end
// in the same word.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_button_magic(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_button_magic", arg0, arg1); }

// Shares the button prefix with the method above, but the word is in the label, not in a common
// folder; the folder depends on the first id alone.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_button_march(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_button_march", arg0, arg1); }

// The last request of this group with the resources scheme, in the order of the code; (21, 21)
// gives SE_021/021_transition_in.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_transition_in(int arg0, int arg1) { return engine::Format("resources:///AudioRequests/SE_{0:D3}/{1:D3}_transition_in", arg0, arg1); }

// From here on the builders of this group use the assetbundle scheme, though the class and the
// folder pattern stay the same. Neither the class name nor the ids tell a caller which scheme
// comes out. Moving a request from one scheme to the other means changing this literal and the
// table row together.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_credit(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_credit", arg0, arg1); }

// (7, 7) gives BGM_007/007_ending, with the same three-digit folder form as the music in the
// resources scheme.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_ending(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_ending", arg0, arg1); }

// The number in battle2 is fixed text and unrelated to the ids: (8, 8) gives BGM_008/008_battle2.
// The ids still have to be those of this very track.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_battle2(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle2", arg0, arg1); }

// Each battle track has its own method, so a new one needs a builder, a declaration and a table
// row, not just a new id.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_battle3(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle3", arg0, arg1); }

// (10, 10) gives BGM_010/010_battle4; calling it with the ids of battle3 would combine the number
// of one track with the label of another.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_battle4(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle4", arg0, arg1); }

// Differs from its neighbours in the digit at the end of the label, which is easy to miss when a
// line is copied.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_battle5(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle5", arg0, arg1); }

// The highest numbered battle track here; (12, 12) gives BGM_012/012_battle6.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_battle6(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_battle6", arg0, arg1); }

std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_boss1_Intro(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss1_Intro", arg0, arg1); }

// The second half of the boss1 pair. This builder doesn't link to the intro, so a caller that
// wants both parts has to ask for two URIs.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_boss1_Loop(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss1_Loop", arg0, arg1); }

// Unlike boss1, this track is a single request without an Intro or Loop ending: (15, 15) gives
// BGM_015/015_boss2.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_boss2(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss2", arg0, arg1); }

// Follows boss2 in having no ending after the digit, so (16, 16) gives BGM_016/016_boss3.
std::string AssetURI::AudioRequests::BGM_Arg0_Arg1_boss3(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/BGM_{0:D3}/{1:D3}_boss3", arg0, arg1); }

// The first of six attack effects that differ in their last word. The element is chosen by the
// method, and there is no mapping from an element number to a label in this code.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_attack_fire(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_fire", arg0, arg1); }

// (23, 23) gives SE_023/023_attack_water; the ids have to be the ones used for water, as the
// method doesn't derive them from its label.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_attack_water(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_water", arg0, arg1); }

// Same folder pattern as the other attack effects: (24, 24) gives SE_024/024_attack_wind.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_attack_wind(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_wind", arg0, arg1); }

// This is the attack effect with the assetbundle scheme; magic_thunder uses resources and has a
// different label.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_attack_thunder(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_thunder", arg0, arg1); }

// (26, 26) gives SE_026/026_attack_light, with light as fixed text after the padded number.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_attack_light(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_light", arg0, arg1); }

// The counterpart of light is spelled darkness in full, so a shorter word such as dark would
// address another path.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_attack_darkness(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_attack_darkness", arg0, arg1); }

// The assetbundle counterpart to win: (28, 28) gives SE_028/028_lose.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_lose(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_lose", arg0, arg1); }

// (29, 29) gives SE_029/029_stage_select. The words stage_select are a label; the number of a
// stage plays no part in the path.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_stage_select(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_stage_select", arg0, arg1); }

// An effect in an SE folder, separate from the Gacha group, whose ids number Gacha folders
// instead.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_gacha_roulette(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_gacha_roulette", arg0, arg1); }

// (31, 31) gives SE_031/031_swipe.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_swipe(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_swipe", arg0, arg1); }

// Goes with the boss music in scheme but not in folder: this one lies under SE and those tracks
// under BGM, so their ids aren't interchangeable.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_boss_entry(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_boss_entry", arg0, arg1); }

// (33, 33) gives SE_033/033_union; an id of 100 or more would fill the three digits without
// padding.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_union(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_union", arg0, arg1); }

// Has the same ending word as gacha_buy, so the word before it decides which effect is addressed:
// (34, 34) gives SE_034/034_shop_buy.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_shop_buy(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_shop_buy", arg0, arg1); }

// (35, 35) gives SE_035/035_gacha_buy, a request of its own beside gacha_roulette.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_gacha_buy(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_gacha_buy", arg0, arg1); }

// (36, 36) gives SE_036/036_reinforce.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_reinforce(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_reinforce", arg0, arg1); }

// Item drops use the assetbundle scheme although the treasure drop uses resources, so the three
// drop effects don't share one URI prefix.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_drop_item(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_drop_item", arg0, arg1); }

// (38, 38) gives SE_038/038_drop_chara, with chara shortened in the path just as in chara_choice.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_drop_chara(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_drop_chara", arg0, arg1); }

// The path spells the word tresure, and the method name and table row do the same. The spelling is
// part of the address, so it has to stay in step with the name of the stored asset: (39, 39) gives
// SE_039/039_tresure_activate.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_tresure_activate(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_tresure_activate", arg0, arg1); }

// (40, 40) gives SE_040/040_alert.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_alert(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_alert", arg0, arg1); }

// On and off are two requests with two methods; there is no flag that switches between them. (41,
// 41) gives SE_041/041_on.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_on(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_on", arg0, arg1); }

// The other half of the on and off pair, with the same scheme: (42, 42) gives SE_042/042_off.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_off(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_off", arg0, arg1); }

// (43, 43) gives SE_043/043_sale, separate from the shop_buy effect.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_sale(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_sale", arg0, arg1); }

// (44, 44) gives SE_044/044_critical; the label is independent of the dam and dmg effects, which
// use the resources scheme.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_critical(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_critical", arg0, arg1); }

// (45, 45) gives SE_045/045_survive.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_survive(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_survive", arg0, arg1); }

// (46, 46) gives SE_046/046_transmigration. A long label changes nothing in the pattern: the
// folder, then the number, then the text.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_transmigration(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_transmigration", arg0, arg1); }

// (47, 47) gives SE_047/047_flounder.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_flounder(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_flounder", arg0, arg1); }

// (48, 48) gives SE_048/048_evolution.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_evolution(int arg0, int arg1) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_evolution", arg0, arg1); }

// Takes a third number at the very end, written without padding: (49, 49, 2) gives
// SE_049/049_sniper_2. Here the variant is an argument, where dam1 and dam2 have it fixed in the
// label, so one method covers all sniper variants.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_sniper_Arg2(int arg0, int arg1, int arg2) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_sniper_{2:D1}", arg0, arg1, arg2); }

// The third number stands between the second id and the label and is padded to three digits, not
// one as for sniper: (50, 50, 7) gives SE_050/050_007_attack. Exchanging the last two arguments
// gives 007_050_attack, which nothing here would notice.
std::string AssetURI::AudioRequests::SE_Arg0_Arg1_Arg2_attack(int arg0, int arg1, int arg2) { return engine::Format("assetbundle:///AudioRequests/SE_{0:D3}/{1:D3}_{2:D3}_attack", arg0, arg1, arg2); }

// The downloadable form of the background: (3, 3) ends in BG_00003/BG_00003, exactly as in
// IncludeClientResource, but with the assetbundle scheme and Backgrounds directly below the root.
std::string AssetURI::Backgrounds::BG_Arg0_BG_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Backgrounds/BG_{0:D5}/BG_{1:D5}", arg0, arg1); }

// Adds _Atlas to the path of the method above, so both need the same pair of ids to belong
// together.
std::string AssetURI::Backgrounds::BG_Arg0_BG_Arg1_Atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Backgrounds/BG_{0:D5}/BG_{1:D5}_Atlas", arg0, arg1); }

// As in IncludeClientResource, the sprite folder has three digits where the BG folder has five: 3
// gives BG_003_Sprites/Background.
std::string AssetURI::Backgrounds::BG_Arg0_Sprites_Background(int arg0) { return engine::Format("assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Background", arg0); }

// The layer is picked by the method and the background by the id: 3 gives
// BG_003_Sprites/Foreground.
std::string AssetURI::Backgrounds::BG_Arg0_Sprites_Foreground(int arg0) { return engine::Format("assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Foreground", arg0); }

// Takes one id, because each sprite folder has a single asset called Sky in this scheme of names.
std::string AssetURI::Backgrounds::BG_Arg0_Sprites_Sky(int arg0) { return engine::Format("assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Sky", arg0); }

// 3 gives BG_003_Sprites/Underground, in the same folder as the other layers with that id.
std::string AssetURI::Backgrounds::BG_Arg0_Sprites_Underground(int arg0) { return engine::Format("assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Underground", arg0); }

// Objects are numbered within their folder with two digits: (3, 10) gives
// BG_003_Sprites/Object_10. Object 100 would be written with three digits, as D2 doesn't shorten.
std::string AssetURI::Backgrounds::BG_Arg0_Sprites_Object_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Object_{1:D2}", arg0, arg1); }

// Addresses the weather asset itself, whose name repeats the folder: (2, 2) gives
// Weather_002/Weather_002. The builders that follow address materials in a subfolder of the same
// Weather folder.
std::string AssetURI::BackgroundWeathers::Weather_Arg0_Weather_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Weather_{1:D3}", arg0, arg1); }

// Materials have fixed names, so the weather id is enough: 2 gives Weather_002/Materials/Leaf. An
// id whose weather has no such material still gives a URI, so a caller has to know which materials
// belong to it.
std::string AssetURI::BackgroundWeathers::Weather_Arg0_Materials_Leaf(int arg0) { return engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Leaf", arg0); }

// 2 gives Weather_002/Materials/Wind. Wind here is the name of a material and has no tie to the
// attack_wind effect.
std::string AssetURI::BackgroundWeathers::Weather_Arg0_Materials_Wind(int arg0) { return engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Wind", arg0); }

// 4 gives Weather_004/Materials/Dust, with the id in the folder alone.
std::string AssetURI::BackgroundWeathers::Weather_Arg0_Materials_Dust(int arg0) { return engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Dust", arg0); }

// 5 gives Weather_005/Materials/Ray.
std::string AssetURI::BackgroundWeathers::Weather_Arg0_Materials_Ray(int arg0) { return engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Ray", arg0); }

// ShiningStar is a name of its own and not a variant of Star01 or Star02, which have separate
// methods.
std::string AssetURI::BackgroundWeathers::Weather_Arg0_Materials_ShiningStar(int arg0) { return engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/ShiningStar", arg0); }

// The 01 is literal text in the material's name and no placeholder, so changing the weather id
// leaves it alone: 6 gives Weather_006/Materials/Star01.
std::string AssetURI::BackgroundWeathers::Weather_Arg0_Materials_Star01(int arg0) { return engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Star01", arg0); }

// The second star material needs its own method for that reason; with 6 it gives
// Weather_006/Materials/Star02.
std::string AssetURI::BackgroundWeathers::Weather_Arg0_Materials_Star02(int arg0) { return engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Star02", arg0); }

// 7 gives Weather_007/Materials/Rain.
std::string AssetURI::BackgroundWeathers::Weather_Arg0_Materials_Rain(int arg0) { return engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Rain", arg0); }

// 8 gives Weather_008/Materials/Snow; like the other materials it has no second id for a variant.
std::string AssetURI::BackgroundWeathers::Weather_Arg0_Materials_Snow(int arg0) { return engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Materials/Snow", arg0); }

// The assetbundle form of the enemy base: (10, 10) gives EnemyBase_010/EnemyBase_010.
std::string AssetURI::Bases::EnemyBase_Arg0_EnemyBase_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}", arg0, arg1); }

// Uses the same widths as the enemy base, so the two differ in the prefix alone: (10, 10) gives
// FollowerBase_010/FollowerBase_010.
std::string AssetURI::Bases::FollowerBase_Arg0_FollowerBase_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}", arg0, arg1); }

// The word BossCutIn is the group, the end of the folder and the end of the leaf: (42, 42) gives
// Character_00042_BossCutIn/Character_00042_BossCutIn, below BossCutIn/Normal.
std::string AssetURI::BossCutIn::Normal_Character_Arg0_BossCutIn_Character_Arg1_BossCutIn(int arg0, int arg1) { return engine::Format("assetbundle:///BossCutIn/Normal/Character_{0:D5}_BossCutIn/Character_{1:D5}_BossCutIn", arg0, arg1); }

// Differs from the method above in the small c of character, in the method name and in both parts
// of the path. C++ names and URI paths are case-sensitive, so these are two methods with two
// results and can't be merged without knowing which spelling an asset was stored under.
std::string AssetURI::BossCutIn::Normal_character_Arg0_BossCutIn_character_Arg1_BossCutIn(int arg0, int arg1) { return engine::Format("assetbundle:///BossCutIn/Normal/character_{0:D5}_BossCutIn/character_{1:D5}_BossCutIn", arg0, arg1); }

// (1, 1) gives Category_001/Category_001. The group is the plural Categories, while folder and
// leaf use the singular.
std::string AssetURI::Categories::Category_Arg0_Category_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Categories/Category_{0:D3}/Category_{1:D3}", arg0, arg1); }

// The first of five endings for this series, in the same pattern as the normal characters but
// below Collabo. The name ends in a small atlas for the extension: (3, 3) gives
// 6thAnime_00003/6thAnime_00003.atlas. The 6 in 6thAnime is literal text.
std::string AssetURI::Characters::Collabo_6thAnime_Arg0_6thAnime_Arg1_atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}.atlas", arg0, arg1); }

// The bare path of the series, without extension or suffix: (3, 3) gives
// 6thAnime_00003/6thAnime_00003.
std::string AssetURI::Characters::Collabo_6thAnime_Arg0_6thAnime_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}", arg0, arg1); }

// Has _Atlas with a capital and no dot, against .atlas two methods above; picking the wrong one
// compiles without complaint.
std::string AssetURI::Characters::Collabo_6thAnime_Arg0_6thAnime_Arg1_Atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}_Atlas", arg0, arg1); }

// (3, 3) gives 6thAnime_00003/6thAnime_00003_Material. The number counts within 6thAnime; the same
// number under Normal is another character's path.
std::string AssetURI::Characters::Collabo_6thAnime_Arg0_6thAnime_Arg1_Material(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}_Material", arg0, arg1); }

// Completes the set of five for this series; an added ending would have to be repeated for each
// series that uses it.
std::string AssetURI::Characters::Collabo_6thAnime_Arg0_6thAnime_Arg1_SkeletonData(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Collabo/6thAnime_{0:D5}/6thAnime_{1:D5}_SkeletonData", arg0, arg1); }

// The second series below Collabo, with its own prefix: (3, 3) gives
// BattleBrumo_00003/BattleBrumo_00003.atlas.
std::string AssetURI::Characters::Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}.atlas", arg0, arg1); }

// (3, 3) gives BattleBrumo_00003/BattleBrumo_00003, the stem shared by the other four builders of
// this series.
std::string AssetURI::Characters::Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}", arg0, arg1); }

// The suffix form of the atlas for this series: (3, 3) ends in BattleBrumo_00003_Atlas.
std::string AssetURI::Characters::Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_Atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}_Atlas", arg0, arg1); }

// The suffix comes after the second id, so the folder stays the same for all five BattleBrumo
// assets.
std::string AssetURI::Characters::Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_Material(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}_Material", arg0, arg1); }

// (3, 3) ends in BattleBrumo_00003_SkeletonData.
std::string AssetURI::Characters::Collabo_BattleBrumo_Arg0_BattleBrumo_Arg1_SkeletonData(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Collabo/BattleBrumo_{0:D5}/BattleBrumo_{1:D5}_SkeletonData", arg0, arg1); }

// Has the same ending as the IncludeClientResource method for normal characters, but addresses it
// through the assetbundle scheme. A caller must know where a character is kept, as neither method
// falls back to the other.
std::string AssetURI::Characters::Normal_Character_Arg0_Character_Arg1_atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}.atlas", arg0, arg1); }

// (120, 120) gives Normal/Character_00120/Character_00120.
std::string AssetURI::Characters::Normal_Character_Arg0_Character_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}", arg0, arg1); }

// (120, 120) ends in Character_00120_Atlas, the name without a dot.
std::string AssetURI::Characters::Normal_Character_Arg0_Character_Arg1_Atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}_Atlas", arg0, arg1); }

// (120, 120) ends in Character_00120_Material, in the folder that the first id alone decides.
std::string AssetURI::Characters::Normal_Character_Arg0_Character_Arg1_Material(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}_Material", arg0, arg1); }

// (120, 120) ends in Character_00120_SkeletonData.
std::string AssetURI::Characters::Normal_Character_Arg0_Character_Arg1_SkeletonData(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Normal/Character_{0:D5}/Character_{1:D5}_SkeletonData", arg0, arg1); }

// Biggest, Legend and Vehicle lie below Series, where 6thAnime and BattleBrumo lie below Collabo.
// (7, 7) gives Series/Biggest_00007/Biggest_00007.atlas.
std::string AssetURI::Characters::Series_Biggest_Arg0_Biggest_Arg1_atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}.atlas", arg0, arg1); }

// (7, 7) gives Biggest_00007/Biggest_00007; the series name replaces the word Character in both
// parts.
std::string AssetURI::Characters::Series_Biggest_Arg0_Biggest_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}", arg0, arg1); }

// (7, 7) ends in Biggest_00007_Atlas.
std::string AssetURI::Characters::Series_Biggest_Arg0_Biggest_Arg1_Atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}_Atlas", arg0, arg1); }

// (7, 7) ends in Biggest_00007_Material.
std::string AssetURI::Characters::Series_Biggest_Arg0_Biggest_Arg1_Material(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}_Material", arg0, arg1); }

// (7, 7) ends in Biggest_00007_SkeletonData.
std::string AssetURI::Characters::Series_Biggest_Arg0_Biggest_Arg1_SkeletonData(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Biggest_{0:D5}/Biggest_{1:D5}_SkeletonData", arg0, arg1); }

// Same set of endings for the Legend series: (8, 8) gives Legend_00008/Legend_00008.atlas.
std::string AssetURI::Characters::Series_Legend_Arg0_Legend_Arg1_atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}.atlas", arg0, arg1); }

// (8, 8) gives Legend_00008/Legend_00008, without an ending.
std::string AssetURI::Characters::Series_Legend_Arg0_Legend_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}", arg0, arg1); }

// (8, 8) ends in Legend_00008_Atlas.
std::string AssetURI::Characters::Series_Legend_Arg0_Legend_Arg1_Atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}_Atlas", arg0, arg1); }

// (8, 8) ends in Legend_00008_Material.
std::string AssetURI::Characters::Series_Legend_Arg0_Legend_Arg1_Material(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}_Material", arg0, arg1); }

// (8, 8) ends in Legend_00008_SkeletonData.
std::string AssetURI::Characters::Series_Legend_Arg0_Legend_Arg1_SkeletonData(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Legend_{0:D5}/Legend_{1:D5}_SkeletonData", arg0, arg1); }

// The last of the character series: (9, 9) gives Vehicle_00009/Vehicle_00009.atlas.
std::string AssetURI::Characters::Series_Vehicle_Arg0_Vehicle_Arg1_atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}.atlas", arg0, arg1); }

// (9, 9) gives Vehicle_00009/Vehicle_00009.
std::string AssetURI::Characters::Series_Vehicle_Arg0_Vehicle_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}", arg0, arg1); }

// (9, 9) ends in Vehicle_00009_Atlas.
std::string AssetURI::Characters::Series_Vehicle_Arg0_Vehicle_Arg1_Atlas(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}_Atlas", arg0, arg1); }

// (9, 9) ends in Vehicle_00009_Material.
std::string AssetURI::Characters::Series_Vehicle_Arg0_Vehicle_Arg1_Material(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}_Material", arg0, arg1); }

// (9, 9) ends in Vehicle_00009_SkeletonData.
std::string AssetURI::Characters::Series_Vehicle_Arg0_Vehicle_Arg1_SkeletonData(int arg0, int arg1) { return engine::Format("assetbundle:///Characters/Series/Vehicle_{0:D5}/Vehicle_{1:D5}_SkeletonData", arg0, arg1); }

// The path names Gacha three times, as group, folder and leaf: (6, 6) gives
// Gacha/Gacha_006/Gacha_006.
std::string AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Gacha/Gacha_{0:D3}/Gacha_{1:D3}", arg0, arg1); }

// The tab picture lies in the same folder, and its suffix is lower case: (6, 6) gives
// Gacha_006/Gacha_006_tab.
std::string AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1_tab(int arg0, int arg1) { return engine::Format("assetbundle:///Gacha/Gacha_{0:D3}/Gacha_{1:D3}_tab", arg0, arg1); }

// Banners are padded to four digits, a width shared with the login bonus alone: (25, 25) gives
// HomeBanner_0025/HomeBanner_0025.
std::string AssetURI::HomeBanners::HomeBanner_Arg0_HomeBanner_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///HomeBanners/HomeBanner_{0:D4}/HomeBanner_{1:D4}", arg0, arg1); }

// The prefix item is lower case in folder and leaf although the group is Items: (4, 4) gives
// Items/item_004/item_004.
std::string AssetURI::Items::item_Arg0_item_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Items/item_{0:D3}/item_{1:D3}", arg0, arg1); }

// Four digits as for the banners: (25, 25) gives LoginBonus_0025/LoginBonus_0025.
std::string AssetURI::LoginBonus::LoginBonus_Arg0_LoginBonus_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///LoginBonus/LoginBonus_{0:D4}/LoginBonus_{1:D4}", arg0, arg1); }

// (5, 5) gives StageBG_005/StageBG_005, the assetbundle form of the map in IncludeClientResource.
std::string AssetURI::Maps::StageBG_Arg0_StageBG_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Maps/StageBG_{0:D3}/StageBG_{1:D3}", arg0, arg1); }

// A fixed leaf in the map's folder, so one id is enough: 5 gives StageBG_005/DontDrawLine.
// IncludeClientResource has no method for this name.
std::string AssetURI::Maps::StageBG_Arg0_DontDrawLine(int arg0) { return engine::Format("assetbundle:///Maps/StageBG_{0:D3}/DontDrawLine", arg0); }

// Map pictures lie one folder deeper here than in IncludeClientResource: (5, 2) gives
// StageBG_005/Textures/BG_02, with two digits for the picture.
std::string AssetURI::Maps::StageBG_Arg0_Textures_BG_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Maps/StageBG_{0:D3}/Textures/BG_{1:D2}", arg0, arg1); }

// The plural is kept in group, folder and leaf: (3, 3) gives Merchandises_003/Merchandises_003.
std::string AssetURI::Merchandises::Merchandises_Arg0_Merchandises_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///Merchandises/Merchandises_{0:D3}/Merchandises_{1:D3}", arg0, arg1); }

// Both numbers have two digits, the narrowest padding of a folder in this code: (3, 3) gives
// ShopBadge_03/ShopBadge_03.
std::string AssetURI::ShopBadge::ShopBadge_Arg0_ShopBadge_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///ShopBadge/ShopBadge_{0:D2}/ShopBadge_{1:D2}", arg0, arg1); }

// (3, 3) gives 6thAnime_00003_Thumbnail/6thAnime_00003_Thumbnail. The ids have the same five-digit
// width as in the Characters group, but the folder carries the suffix too, so this path can't be
// made by appending to a character path.
std::string AssetURI::Thumbnails::Collabo_6thAnime_Arg0_Thumbnail_6thAnime_Arg1_Thumbnail(int arg0, int arg1) { return engine::Format("assetbundle:///Thumbnails/Collabo/6thAnime_{0:D5}_Thumbnail/6thAnime_{1:D5}_Thumbnail", arg0, arg1); }

// (120, 120) gives Character_00120_Thumbnail/Character_00120_Thumbnail below Normal, through the
// assetbundle scheme.
std::string AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(int arg0, int arg1) { return engine::Format("assetbundle:///Thumbnails/Normal/Character_{0:D5}_Thumbnail/Character_{1:D5}_Thumbnail", arg0, arg1); }

// (7, 7) gives Biggest_00007_Thumbnail/Biggest_00007_Thumbnail below Series.
std::string AssetURI::Thumbnails::Series_Biggest_Arg0_Thumbnail_Biggest_Arg1_Thumbnail(int arg0, int arg1) { return engine::Format("assetbundle:///Thumbnails/Series/Biggest_{0:D5}_Thumbnail/Biggest_{1:D5}_Thumbnail", arg0, arg1); }

// (8, 8) gives Legend_00008_Thumbnail/Legend_00008_Thumbnail; the series is chosen by the method,
// as for the character assets.
std::string AssetURI::Thumbnails::Series_Legend_Arg0_Thumbnail_Legend_Arg1_Thumbnail(int arg0, int arg1) { return engine::Format("assetbundle:///Thumbnails/Series/Legend_{0:D5}_Thumbnail/Legend_{1:D5}_Thumbnail", arg0, arg1); }

// (9, 9) gives Vehicle_00009_Thumbnail/Vehicle_00009_Thumbnail.
std::string AssetURI::Thumbnails::Series_Vehicle_Arg0_Thumbnail_Vehicle_Arg1_Thumbnail(int arg0, int arg1) { return engine::Format("assetbundle:///Thumbnails/Series/Vehicle_{0:D5}_Thumbnail/Vehicle_{1:D5}_Thumbnail", arg0, arg1); }

// Folder and leaf are spelled differently, TreasureEffect against TreasureEfect, and the table row
// has the same two spellings. Both are literal parts of the address: (4, 4) gives
// TreasureEffect_004/TreasureEfect_004.
std::string AssetURI::TreasureEffects::TreasureEffect_Arg0_TreasureEfect_Arg1(int arg0, int arg1) { return engine::Format("assetbundle:///TreasureEffects/TreasureEffect_{0:D3}/TreasureEfect_{1:D3}", arg0, arg1); }

}  // namespace game
