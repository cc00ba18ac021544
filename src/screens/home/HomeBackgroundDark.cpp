/*
 * Picks the dark room's decoration and hands out its one follower gift. Initialize has to run
 * first: it sums the weights that OnEnable draws against and finds out whether the player can
 * still get the gift. canReceivedGiftFollower ties the gift's steps together: Initialize raises it
 * for a player without the follower, and OnClickGiveFollower lowers it once the follower is
 * written, then raises the event and shows the message.
 */
#include "screens/home/HomeBackgroundDark.h"

#include <optional>

#include "data/DatabaseException.h"
#include "data/MasterCharacters.h"
#include "data/MasterDataRecordReference.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "screens/home/HomeBackgroundSceneController.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxSimple.h"

namespace game {

void HomeBackgroundDark::Initialize() {
    totalWeight = 0;
    for (auto& content : contentSetttingsArray) {
        totalWeight += content.weight;
        if (content.targetObject) content.targetObject->SetActive(false);
    }
    canReceivedGiftFollower = false;
    giftFollowerID = 0;
    try {
        std::optional<int> reference = MasterDataRecordReference::Find(GiftFollowerReferenceKey);
        if (reference) {
            giftFollowerID = *reference;
            std::shared_ptr<const Follower> follower = giftFollowerID != 0 ? Follower::GetFromID(giftFollowerID) : nullptr;
            if (follower) {
                giftFollowerName = follower->name;
                canReceivedGiftFollower = !UserFollower::GetFromFollowerId(giftFollowerID).has_value();
                // The button gets its handler only when there is a gift to give, and buttonBound
                // keeps a repeated Initialize from adding a second one.
                if (canReceivedGiftFollower && giveFollowerButton && !buttonBound) {
                    buttonBound = true;
                    engine::Ref<HomeBackgroundDark> self(this);
                    giveFollowerButton->onClick += [self] {
                        if (self) self->OnClickGiveFollower();
                    };
                }
            }
        }
    } catch (const DatabaseException& failure) {
        engine::Log::Warning(std::string("The gift of the dark room could not be read: ") + failure.what());
        canReceivedGiftFollower = false;
    }
    // Set even after a failed read, because the decorations do not depend on the gift.
    hasInitialized = true;
}

void HomeBackgroundDark::OnEnable() {
    if (!hasInitialized) return;
    int r = totalWeight > 0 ? RoomRandom().Range(0, totalWeight) : 0;
    for (size_t i = 0; i < contentSetttingsArray.size(); ++i) {
        // Weights 2 and 5 make a total of 7: a draw of 1 drops to -1 at the first entry, while a
        // draw of 2 drops to 0, goes on, and ends at the second.
        r -= contentSetttingsArray[i].weight;
        if (r < 0) {
            ActivateContent(static_cast<int>(i));
            return;
        }
    }
}

void HomeBackgroundDark::ActivateContent(int index) {
    activeContentIndex = index;
    for (size_t i = 0; i < contentSetttingsArray.size(); ++i)
        if (contentSetttingsArray[i].targetObject)
            contentSetttingsArray[i].targetObject->SetActive(static_cast<int>(i) == index);
}

void HomeBackgroundDark::OnClickGiveFollower() {
    if (!canReceivedGiftFollower) return;
    std::optional<UserFollower> granted;
    try {
        granted = UserFollower::GetOrCreateFromFollowerId(giftFollowerID, true);
    } catch (const DatabaseException& failure) {
        // granted stays empty after an exception, so a throw and an empty result both end in the
        // check below.
        engine::Log::Warning(std::string("The gift follower could not be written: ") + failure.what());
    }
    // A follower the database refused is not given: no word of it, and the gift stays on offer.
    if (!granted) {
        engine::Log::Warning("The gift follower " + std::to_string(giftFollowerID) + " was not written; the gift stays");
        return;
    }
    // Lowered before the event is raised, so listeners already see the gift as taken and a further
    // tap does nothing.
    canReceivedGiftFollower = false;
    OnReceiveGiftFollower();
    // A plain box that the player closes with its cancel button.
    MessageBoxManager* manager = MessageBoxManager::Instance();
    if (auto* box = manager ? manager->Create<MessageBoxSimple>() : nullptr) {
        box->SetTitle("");
        box->SetMessage(engine::Format(GiftMessageFormat, giftFollowerName));
        manager->Show(box);
    }
}

}  // namespace game
