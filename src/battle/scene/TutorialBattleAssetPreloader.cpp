/*
 * Requests the sounds and, when settings are present, the bases, background, soldier art and
 * treasure icon that those settings name, then suspends once until the loading is over. The
 * requests are issued one after another without awaiting each, so a single wait covers them
 * together.
 */
#include "battle/scene/TutorialBattleAssetPreloader.h"

#include "assets/SkeletonDataResource.h"
#include "assets/SpriteResource.h"
#include "battle/rules/BattleSceneSettings.h"
#include "engine/TextFormat.h"

namespace game {

engine::Task<> TutorialBattleAssetPreloader::PreloadAssets() {
    LoadSoundGroup(BuiltinBattleBGM);
    LoadSoundGroup(BuiltinBattleSE);
    // Without settings only the two sound groups are requested; the wait and the release at the
    // end still run.
    if (settings) {
        BattleSceneSettings& s = *settings;
        int follower = s.follower.soldierBase.resourceID;
        int enemy = s.enemy.soldierBase.resourceID;
        int background = s.stage.backgroundID;
        // The number is zero-padded and used for both folder and file: follower 7 gives
        // FollowerBase_007/FollowerBase_007 in either address. Backgrounds pad to five digits
        // instead.
        LoadAsync<engine::GameObject>(
            engine::Format("assetbundle:///Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}", follower, follower),
            engine::Format("resources:///IncludeClientResource/Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}", follower,
                           follower));
        LoadAsync<engine::GameObject>(
            engine::Format("assetbundle:///Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}", enemy, enemy),
            engine::Format("resources:///IncludeClientResource/Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}", enemy, enemy));
        LoadAsync<engine::GameObject>(
            engine::Format("assetbundle:///Backgrounds/BG_{0:D5}/BG_{1:D5}", background, background),
            engine::Format("resources:///IncludeClientResource/Backgrounds/BG_{0:D5}/BG_{1:D5}", background, background));
        for (const auto& unit : s.follower.soldierList) {
            // A list may hold empty slots, and the unit is dereferenced just below.
            if (!unit) continue;
            LoadAsync<SkeletonDataResource>(unit->SkeletonDataAssetURI());
            LoadAsync<SpriteResource>(unit->ThumbnailAssetURI());
        }
        for (const auto& unit : s.enemy.soldierList) {
            if (!unit) continue;
            LoadAsync<SkeletonDataResource>(unit->SkeletonDataAssetURI());
            LoadAsync<SpriteResource>(unit->ThumbnailAssetURI());
        }
        if (s.reward.treasureReward && !s.reward.treasureReward->AssetURI().empty())
            LoadAsync<SpriteResource>(s.reward.treasureReward->AssetURI());
    }
    co_await WaitWhileLoading();
    // Has to stay behind the wait, which covers the sound groups requested at the top.
    ReleaseSoundGroups();
}

}  // namespace game
