/*
 * Holds the data of one party slot and draws it, using transparency instead of deactivation for an
 * empty slot. SetData is the way to the screen; ChangeDisplayFollowerId alters only the saved row
 * and the held data, so its caller has to redraw.
 */
#include "screens/roster/PartyFollowerView.h"

#include <string>

#include "assets/ThumbnailLoader.h"
#include "data/DatabaseException.h"
#include "engine/Log.h"

namespace game {

void PartyFollowerView::Initialize(int slotPlace) {
    place = slotPlace;
    SetAlpha(0);
}

// The graphics are cast to their common base to share one loop; unassigned ones are skipped.
void PartyFollowerView::SetAlpha(float value) {
    alpha = value;
    for (engine::Graphic* graphic : {static_cast<engine::Graphic*>(characterImage.Get()),
                                     static_cast<engine::Graphic*>(costText.Get()),
                                     static_cast<engine::Graphic*>(costIconImage.Get())})
        if (graphic) graphic->color.a = value;
}

void PartyFollowerView::SetData(const std::optional<PartyFollowerViewData>& value, bool forceSet) {
    // An empty optional is passed as null, so empty and filled slots go through the same
    // comparison.
    if (!forceSet && PartyFollowerViewData::IsSame(data ? &*data : nullptr, value ? &*value : nullptr)) return;
    data = value;
    SetAlpha(IsValid() ? 1.0f : 0.0f);
    // An emptied slot keeps its old sprite and cost text, hidden by the zero alpha set just
    // before.
    if (!IsValid() || !data->displayFollower) return;
    if (characterImage) characterImage->sprite = ThumbnailLoader::GetFollowerThumbnail(*data->displayFollower);
    if (costText) costText->SetText(std::to_string(data->displayFollower->dispatch_cost));
}

void PartyFollowerView::SetEffectActive(bool active) {
    if (effectObject && effectObject->activeSelf() != active) effectObject->SetActive(active);
}

void PartyFollowerView::RemoveFromParty() {
    if (data) {
        try {
            data->userPartyFollower.RemoveFromParty();
        } catch (const DatabaseException& e) {
            engine::Log::Error(std::string("the member was not removed: ") + e.what());
        }
    }
    SetData(std::nullopt, false);
}

void PartyFollowerView::ChangeDisplayFollowerId() {
    if (!IsValid()) return;
    try {
        // Row and form are replaced together so that they keep matching; without a returned row
        // both stay as they were.
        if (std::optional<UserPartyFollower> row = UserPartyFollower::ChangeDisplayFollowerId(data->userPartyFollower)) {
            data->userPartyFollower = *row;
            data->displayFollower = Follower::GetFromID(row->display_follower_id);
        }
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the shown form was not changed: ") + e.what());
    }
}

}  // namespace game
