/*
 * Runs the one-by-one reveal as a single coroutine that click handlers steer through two flags.
 * BeginPhase starts Direction, which for each prize restarts the animation, fills the views
 * through SetData, and waits first for the animation and then for OK. SetData also leaves the
 * rarity setting in followerResultSetting, where the animation event picks it up for effect and
 * sound. Disabling the component stops the coroutine.
 */
#include "screens/gacha/GachaResultPhase.h"

#include <string>

#include "assets/Asset.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SkeletonDataResource.h"
#include "assets/ThumbnailLoader.h"
#include "battle/scene/AnimationEventReceiver.h"
#include "data/DatabaseAccess.h"
#include "data/MasterCharacters.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LegacyAnimation.h"
#include "engine/ParticleSystem.h"
#include "engine/Selectable.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/SkeletonPlayer.h"
#include "screens/gacha/ResultItemThumbnail.h"
#include "screens/roster/RarityTexts.h"
#include "ui/LocalizedText.h"

namespace game {

namespace {

// Activates the object before Play, since a particle system on an inactive object would not run.
// Hiding simply deactivates it.
void ShowEffect(engine::ParticleSystem* effect, bool shown) {
    if (!effect) return;
    effect->gameObject()->SetActive(shown);
    if (shown) effect->Play();
}

}  // namespace

// No list and an empty list are kept apart: without a list, Direction waits for one click before
// ending, while an empty list ends the phase at once.
void GachaResultPhase::Initialize(const std::vector<GachaDrawAPI::Prize>* prizes) {
    if (prizes) prizeList = *prizes;
    else prizeList.reset();
    engine::Ref<GachaResultPhase> self(this);
    if (okButton) okButton->onClick += [self] {
        if (self) self->isOkButtonClicked = true;
    };
    // Direction starts the animation itself for each prize; playing on activation would run it
    // ahead of the first one.
    if (animation) animation->playAutomatically = false;
    if (animationEventReceiver) animationEventReceiver->OnReceive += [self](const std::string&) {
        if (self) self->OnAnimationEventReceive();
    };
}

void GachaResultPhase::BeginPhase() {
    GachaDirectionPhase::BeginPhase();
    direction_ = StartCoroutine(Direction());
}

void GachaResultPhase::OnDisable() {
    // The reveal stops with the phase: an interrupted phase shows no further prize and does not end.
    StopCoroutine(direction_);
}

void GachaResultPhase::OnPointerClick(engine::PointerEventData&) { isScreenClicked = true; }

engine::Task<> GachaResultPhase::Direction() {
    // Clears clicks left from before the phase, and the screen flag's initial true, which would
    // otherwise skip the first animation.
    isOkButtonClicked = false;
    isScreenClicked = false;
    if (!prizeList) {
        engine::WaitUntil pressed([this] { return isOkButtonClicked || isScreenClicked; });
        co_await pressed;
        EndPhase();
        co_return;
    }
    // A local copy keeps the loop's iterators valid across the waits, even if Initialize replaces
    // the list meanwhile.
    const std::vector<GachaDrawAPI::Prize> prizes = *prizeList;
    for (const GachaDrawAPI::Prize& prize : prizes) {
        if (animation) {
            if (animation->isPlaying()) animation->Stop();
            animation->Play(engine::PlayMode::StopAll);
        }
        // Runs before the first frame wait, so the animation event finds this prize's setting and
        // not the previous one's.
        SetData(prize);
        while (animation && animation->isPlaying()) {
            // Moves the animation to its end instead of stopping it, and the loop then lets it
            // finish over the next frames. The flag stays set until the prize is done, so one tap
            // is enough.
            if (isScreenClicked)
                if (engine::AnimationState* state = animation->GetState(AnimationName)) state->SetNormalizedTime(1);
            engine::NextFrame frame;
            co_await frame;
        }
        engine::WaitUntil ok([this] { return isOkButtonClicked; });
        co_await ok;
        // Cleared once per prize: several presses of OK during one reveal advance by one prize,
        // not several.
        isOkButtonClicked = false;
        isScreenClicked = false;
    }
    EndPhase();
}

void GachaResultPhase::SetData(const GachaDrawAPI::Prize& prize) {
    const bool isFollower = prize.content_type == ContentType::Follower;
    if (followerBaseObject) followerBaseObject->SetActive(isFollower);
    if (rarityTexts) rarityTexts->gameObject()->SetActive(isFollower);
    if (image) image->gameObject()->SetActive(!isFollower);
    // Effects and setting are reset before anything is looked up, so an item after a UR follower
    // shows no UR effect and plays the item sound. The same holds when the follower is not found.
    ShowEffect(srEffect.Get(), false);
    ShowEffect(urEffect.Get(), false);
    followerResultSetting.reset();
    if (isFollower) {
        std::shared_ptr<const Follower> follower = Follower::GetFromID(prize.content_id);
        if (!follower) return;
        if (nameText) nameText->SetText(follower->name);
        if (rarityTexts) rarityTexts->Reload(static_cast<int>(follower->rarity));
        SkeletonDataResource* data =
            Asset::Get<SkeletonDataResource>(CharacterAssetURI::GetSkeletonDataURI(follower->spine_path));
        if (followerSkeletonPlayer && data) followerSkeletonPlayer->Initialize(data->GetSkeletonData());
        if (gachaDirectionSetting) followerResultSetting = gachaDirectionSetting->GetFollowerResultSettingFromRarity(follower->rarity);
    } else if (prize.content_type == ContentType::Facility) {
        for (const Facility& facility : DatabaseAccess::SelectFrom<Facility>().ToList()) {
            if (facility.id != prize.content_id) continue;
            if (nameText) nameText->SetText(LocalizedText::GetText("FacilityType" + ToString(facility.facility_type)));
            if (image) image->sprite = ThumbnailLoader::GetFacilityThumbnail(facility);
            break;
        }
    } else {
        // Any other prize is an item: its name and the icon the scene loaded, so that nothing of the
        // prize before it stays on show.
        std::shared_ptr<const Item> item = Item::GetFromID(prize.content_id);
        if (nameText) nameText->SetText(item ? item->GetLocalizedName() : std::string());
        if (image) image->sprite = ResultItemThumbnail::LoadedItemIcon(prize.content_id);
    }
}

void GachaResultPhase::OnAnimationEventReceive() {
    if (followerResultSetting) {
        if (followerResultSetting->Rarity() == Rarity::UR) ShowEffect(urEffect.Get(), true);
        else if (followerResultSetting->Rarity() == Rarity::SR) ShowEffect(srEffect.Get(), true);
    }
    // The item sound serves whatever has no follower setting, including a follower whose rarity
    // has none configured. Rarities other than SR and UR get their sound without an effect.
    const int id = followerResultSetting ? followerResultSetting->SoundEffectId()
                                         : (gachaDirectionSetting ? gachaDirectionSetting->ItemSoundEffectId() : 0);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::SE(id));
}

}  // namespace game
