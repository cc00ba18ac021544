/*
 * Fills a table of battle assets through the asset library and keeps a separate list of the
 * references those loads took. Loads run through StartLoad, which compares the library's reference
 * count before and after, so releasing follows what was really taken and not what was asked for.
 * Callbacks of loads and of the atlas handler reach the table through a weak pointer, because they
 * may run after it is gone. PreloadAssets comes first and UnloadAssets last; the destructor takes
 * off the atlas handler but gives back no reference.
 */
#include "battle/scene/BattleAssetPreloader.h"

#include <algorithm>
#include <charconv>

#include "assets/SkeletonDataResource.h"
#include "assets/SpriteAtlasResource.h"
#include "assets/SpriteResource.h"
#include "battle/rules/BattleSceneSettings.h"
#include "engine/Engine.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"

namespace game {
namespace {

// The number between the last two underscores of a tag ("BG_00012_Atlas": 12); 0 when it is none.
int BackgroundIDOfTag(const std::string& tag) {
    // In "BG_00012_Atlas" the last underscore is at 8 and the previous at 2, so the text starts at
    // 3 and is 8 - 2 - 1 = 5 characters long: "00012".
    size_t last = tag.rfind('_');
    // A last underscore at 0 has nothing before it, and last - 1 would wrap around to the largest
    // size_t.
    if (last == std::string::npos || last == 0) return 0;
    size_t previous = tag.rfind('_', last - 1);
    if (previous == std::string::npos) return 0;
    std::string_view text(tag.data() + previous + 1, last - previous - 1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12a" stops early, an empty text is an error and so is a
    // value too large for int, and all of them give 0.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

// A null asset fails every cast and gives an empty value, as does a resource whose data is null.
// Sprites and atlases are converted to a shared pointer to const because any_cast needs the exact
// type, and Get asks for that one.
std::any SharedValueOf(engine::Object* asset) {
    if (auto* skeleton = dynamic_cast<SkeletonDataResource*>(asset))
        if (skeleton->GetSkeletonData()) return skeleton->GetSkeletonData();
    if (auto* sprite = dynamic_cast<SpriteResource*>(asset))
        if (auto shared = sprite->GetSprite()) return std::shared_ptr<const engine::Sprite>(shared);
    if (auto* atlas = dynamic_cast<SpriteAtlasResource*>(asset))
        if (auto shared = atlas->GetAtlas()) return std::shared_ptr<const engine::SpriteAtlas>(shared);
    return {};
}

BattleAssetPreloader::BattleAssetPreloader(std::shared_ptr<BattleSceneSettings> settings_)
    : settings(std::move(settings_)) {}

// Clearing the pointer first makes a callback that has already locked it see null instead of a
// table being destroyed.
BattleAssetPreloader::~BattleAssetPreloader() {
    *self = nullptr;
    RemoveAtlasHandler();
}

void BattleAssetPreloader::Store(const std::string& assetURI, const std::string& realAssetURI, engine::Object* asset,
                                 std::any value) {
    BattleAsset entry;
    entry.RealAssetURI = realAssetURI.empty() ? assetURI : realAssetURI;
    entry.Object = asset;
    entry.Value = std::move(value);
    auto* object = dynamic_cast<engine::GameObject*>(asset);
    // NeedUnload is false just for an object template; a null asset, a sprite or a game object
    // that is no template gives true.
    entry.NeedUnload = !asset || !(object && object->IsTemplate());
    loadedAssets[assetURI] = std::move(entry);
}

// The pointer stays valid while the entry is in the map. Storing under the same key changes the
// entry in place, and UnloadAssets ends its life.
const BattleAssetPreloader::BattleAsset* BattleAssetPreloader::Find(const std::string& assetURI) const {
    auto it = loadedAssets.find(assetURI);
    return it == loadedAssets.end() ? nullptr : &it->second;
}

// An address without a loader counts as 0, so a first load that is accepted shows up as a rise
// from 0.
int BattleAssetPreloader::ReferenceCountOf(const std::string& uri) {
    auto loader = Asset::FindLoader(uri);
    return loader ? loader->ReferenceCount() : 0;
}

// Must be called right after the load was started, with the count taken just before it. A rise
// from 2 to 3 adds the URI once; an unchanged count adds nothing, so nothing is released for it
// later.
void BattleAssetPreloader::CountReference(const std::string& realAssetURI, int before) {
    // The library takes a reference for every load it accepts (an unlisted bundle it refuses).
    for (int n = ReferenceCountOf(realAssetURI); n > before; --n) takenReferences.push_back(realAssetURI);
}

void BattleAssetPreloader::LoadSoundGroup(const char* groupAssetURI) {
    soundGroupURIs.emplace_back(groupAssetURI);
    // The callback captures nothing of this object, so it needs no check that the table still
    // exists. The group goes to the sound player and gets no entry in the table.
    StartLoad<AudioRequestGroup>(groupAssetURI, [](AudioRequestGroup* group) {
        AudioPlayer* audio = AudioPlayer::Instance();
        if (group && audio) audio->AddRequestGroup(*group);
    });
}

void BattleAssetPreloader::ReleaseSoundGroups() {
    for (const std::string& uri : soundGroupURIs) {
        auto it = std::find(takenReferences.begin(), takenReferences.end(), uri);
        // A group whose load took no reference is not in the list and must not be unloaded.
        if (it == takenReferences.end()) continue;
        // Just one occurrence is removed per group, so that UnloadAssets does not release the same
        // reference a second time.
        takenReferences.erase(it);
        Asset::Unload(uri);
    }
    soundGroupURIs.clear();
}

// The condition is the library's overall state and not a list of own loads, so an atlas requested
// during the wait extends it too.
engine::Task<> BattleAssetPreloader::WaitWhileLoading() {
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
}

void BattleAssetPreloader::RegisterAtlasHandler() {
    if (hasAtlasHandler) return;
    // The handler holds the weak pointer and not this, so a request that comes after the table's
    // end does nothing.
    std::weak_ptr<BattleAssetPreloader*> table = self;
    atlasHandler = engine::Engine::Current().Get<engine::SpriteAtlasManager>().atlasRequested.Add(
        [table](std::string tag, engine::SpriteAtlasManager::AtlasCallback callback) {
            auto alive = table.lock();
            if (alive && *alive) (*alive)->RequestBackgroundAtlas(tag, callback);
        });
    hasAtlasHandler = true;
}

// Runs from both UnloadAssets and the destructor; the flag turns the second call into a no-op. The
// engine may already be gone by then, hence the check before it is used.
void BattleAssetPreloader::RemoveAtlasHandler() {
    if (!hasAtlasHandler) return;
    hasAtlasHandler = false;
    if (engine::Engine::HasCurrent())
        engine::Engine::Current().Get<engine::SpriteAtlasManager>().atlasRequested.Remove(atlasHandler);
}

void BattleAssetPreloader::RequestBackgroundAtlas(const std::string& tag,
                                                  const engine::SpriteAtlasManager::AtlasCallback& callback) {
    if (!settings) return;
    int id = settings->stage.backgroundID;
    if (BackgroundIDOfTag(tag) != id) return;
    std::string uri = engine::Format("assetbundle:///Backgrounds/BG_{0:D5}/BG_{1:D5}_Atlas", id, id);
    std::weak_ptr<BattleAssetPreloader*> table = self;
    StartLoad<SpriteAtlasResource>(uri, [table, uri, callback](SpriteAtlasResource* atlas) {
        // The requester is answered even when the table is gone, since the callback is held by
        // copy; just the storing needs the table. A load that gave nothing leaves the requester
        // without an answer.
        if (callback && atlas) callback(atlas->GetAtlas());
        auto alive = table.lock();
        if (alive && *alive) (*alive)->Store(uri, uri, atlas, SharedValueOf(atlas));
    });
}

engine::Task<> BattleAssetPreloader::PreloadAssets() {
    LoadSoundGroup(BuiltinBattleBGM);
    LoadSoundGroup(BuiltinBattleSE);
    LoadSoundGroup(AssetBundleBattleBGM);
    LoadSoundGroup(AssetBundleBattleSE);
    // The handler is in place before the background is loaded, so that an atlas request raised by
    // that load finds it.
    RegisterAtlasHandler();
    if (settings) {
        BattleSceneSettings& s = *settings;
        int follower = s.follower.soldierBase.resourceID;
        int enemy = s.enemy.soldierBase.resourceID;
        LoadAsync<engine::GameObject>(engine::Format("assetbundle:///Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}", follower, follower));
        LoadAsync<engine::GameObject>(engine::Format("assetbundle:///Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}", enemy, enemy));
        int background = s.stage.backgroundID;
        LoadAsync<engine::GameObject>(engine::Format("assetbundle:///Backgrounds/BG_{0:D5}/BG_{1:D5}", background, background));
        // The background's sprites are shared by a hundred ids: 1234 / 100 is 12 and gives
        // "BG_012_Sprites".
        LoadAsync<SpriteResource>(engine::Format("assetbundle:///Backgrounds/BG_{0:D3}_Sprites/Background", background / 100));
        if (int weather = s.stage.backgroundWeatherID; weather != 0)
            LoadAsync<engine::GameObject>(
                engine::Format("assetbundle:///BackgroundWeathers/Weather_{0:D3}/Weather_{1:D3}", weather, weather));
        // Units with the same address are not merged here: each one starts its own load, and each
        // reference taken is listed for release.
        for (const auto& unit : s.follower.soldierList) {
            if (!unit) continue;
            LoadAsync<SkeletonDataResource>(unit->SkeletonDataAssetURI());
            LoadAsync<SpriteResource>(unit->ThumbnailAssetURI());
        }
        for (const auto& unit : s.enemy.soldierList) {
            if (!unit) continue;
            LoadAsync<SkeletonDataResource>(unit->SkeletonDataAssetURI());
            LoadAsync<SpriteResource>(unit->ThumbnailAssetURI());
            if (unit->isBoss) LoadAsync<SpriteResource>(unit->BossCutinAssetURI());
        }
        for (const auto* item : {&s.item.treasureRadar, &s.item.moneyMax, &s.item.sniper, &s.item.experienceBonus}) {
            // An item slot that is null or has id 0 loads no icon.
            if (!*item || (*item)->id == 0) continue;
            int resource = (*item)->item_resource_id;
            LoadAsync<SpriteResource>(engine::Format("assetbundle:///Items/item_{0:D3}/item_{1:D3}", resource, resource));
        }
        std::vector<std::string> icons;
        // Rewards often share an icon, so addresses are collected first without blanks and
        // duplicates, in order of first appearance, and each is then loaded once.
        auto add = [&icons](const std::string& uri) {
            if (!uri.empty() && std::find(icons.begin(), icons.end(), uri) == icons.end()) icons.push_back(uri);
        };
        for (const auto& reward : s.reward.enemyRewards)
            if (reward) add(reward->AssetURI());
        // The treasure's icon is loaded just when this battle will give it.
        if (s.reward.willGetTreasureReward && s.reward.treasureReward) add(s.reward.treasureReward->AssetURI());
        for (const auto& reward : s.reward.clearRewards)
            if (reward) add(reward->AssetURI());
        for (const auto& reward : s.reward.scoreRewards)
            if (reward) add(reward->AssetURI());
        for (const std::string& uri : icons) LoadAsync<SpriteResource>(uri);
    }
    co_await WaitWhileLoading();
    // Comes after the wait because the groups are handed to the sound player when they arrive;
    // their references are not needed beyond that.
    ReleaseSoundGroups();
}

void BattleAssetPreloader::UnloadAssets() {
    // The handler goes first, so that no new atlas load starts while references are being
    // released.
    RemoveAtlasHandler();
    // Every reference the battle took, object templates and addresses shared by several settings
    // included, so that no load of this battle stays counted in the library.
    std::vector<std::string> references = std::move(takenReferences);
    // A moved-from vector has unspecified contents, so it is cleared explicitly.
    takenReferences.clear();
    for (const std::string& uri : references) Asset::Unload(uri);
    // Pointers obtained from Find end here.
    loadedAssets.clear();
    requestedAssetURIs.clear();
    if (AudioPlayer* audio = AudioPlayer::Instance())
        for (const char* key : GroupKeys) audio->RemoveRequestGroup(key);
}

}  // namespace game
