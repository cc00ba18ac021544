/*
 * Turns the draw's answer into thumbnails and settles which follower copies are to be used.
 * Initialize copies the draw data, builds the thumbnails and then computes the plus values, an
 * order it has to keep because the computation works on the thumbnails just built. The state
 * shared afterwards is the ToPool mark on each follower thumbnail: clicks lead to a recount, and
 * KeptForUse reads the marks at the end. The use button first runs the ticket-piece boxes as a
 * coroutine and ends the phase when they are closed.
 */
#include "screens/gacha/GachaResultListViewPhase.h"

#include <algorithm>
#include <optional>

#include "data/DatabaseAccess.h"
#include "data/ItemType.h"
#include "data/MasterCharacters.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "screens/gacha/ResultFollowerThumbnail.h"
#include "screens/gacha/ResultItemThumbnail.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxSimple.h"

namespace game {

// The lists are copied because the ticket-piece check reads them long after this call has
// returned. A null prize list counts as an empty draw: no thumbnails are built, yet the use button
// still works and ends the phase.
void GachaResultListViewPhase::Initialize(const std::vector<GachaDrawAPI::Prize>* prizes,
                                          const std::vector<GachaDrawAPI::ChangedItem>& changedItems,
                                          int lastStockRecordIdBeforeDraw,
                                          const std::vector<UserFacility>& beforeUserFacilitys,
                                          const std::vector<UserItem>& beforeUserItems) {
    prizeList = prizes ? *prizes : std::vector<GachaDrawAPI::Prize>{};
    changedItems_ = changedItems;
    beforeUserItems_ = beforeUserItems;
    if (useButton) {
        if (auto* label = useButton->gameObject()->GetComponentInChildren<engine::Text>(true))
            label->SetText(LocalizedText::GetText("Use"));
        // The handler holds a Ref instead of a bare this, so a click after the phase is destroyed
        // does nothing. The checking_ test stops a second press from starting the boxes again
        // while the first run is still waiting.
        engine::Ref<GachaResultListViewPhase> self(this);
        useButton->onClick += [self] {
            if (self && self->IsActive() && !self->checking_) self->StartCoroutine(self->UseButtonPressed());
        };
    }
    InitializeThumbnails(lastStockRecordIdBeforeDraw, beforeUserFacilitys, beforeUserItems);
    UpdateThumbnailPlusText();
}

void GachaResultListViewPhase::InitializeThumbnails(int lastStockRecordIdBeforeDraw,
                                                    const std::vector<UserFacility>& beforeUserFacilitys,
                                                    const std::vector<UserItem>& beforeUserItems) {
    // Cleared before the parent test, so that even without a parent no references from an earlier
    // build remain to be counted.
    resultFollowerThumbnails.clear();
    if (!resultThumbnailsParent) return;
    engine::Transform* parent = resultThumbnailsParent->transform();
    std::vector<engine::GameObject*> old;
    // The children are gathered in a list of their own first, since destroying them while walking
    // the parent's child list could change that list underfoot.
    for (const auto& child : parent->gameObject()->Children()) old.push_back(child.get());
    for (engine::GameObject* child : old) engine::Destroy(child);
    for (size_t index = 0; index < prizeList.size(); ++index) {
        const GachaDrawAPI::Prize& prize = prizeList[index];
        const std::string name = "Thumbnail" + std::to_string(index);
        if (prize.content_type == ContentType::Follower) {
            if (!followerThumbnailTemplate) continue;
            ResultFollowerThumbnail* thumbnail = engine::Instantiate(followerThumbnailTemplate.Get(), parent);
            thumbnail->gameObject()->name = name;
            thumbnail->Initialize();
            resultFollowerThumbnails.emplace_back(thumbnail);
            engine::Ref<GachaResultListViewPhase> self(this);
            // A click on one copy recounts the whole list, because copies of the same follower
            // share one plus count and a change to one can lock or unlock the others.
            thumbnail->onClick += [self] {
                if (self) self->UpdateThumbnailPlusText();
            };
            thumbnail->SetData(prize, IsNewRecord(prize, lastStockRecordIdBeforeDraw));
            continue;
        }
        if (!itemThumbnailTemplate) continue;
        ResultItemThumbnail* thumbnail = engine::Instantiate(itemThumbnailTemplate.Get(), parent);
        thumbnail->gameObject()->name = name;
        thumbnail->Initialize();
        if (prize.content_type == ContentType::Facility) {
            std::optional<UserFacility> before;
            for (const UserFacility& row : beforeUserFacilitys)
                if (row.facility_id == prize.content_id) {
                    before = row;
                    break;
                }
            // Each thumbnail of a facility receives the total for the draw, not its own position:
            // with three copies of one facility, all three get 3. The count includes the prize
            // itself, so it is at least 1.
            const int same = static_cast<int>(std::count_if(prizeList.begin(), prizeList.end(), [&](const auto& other) {
                return other.content_type == ContentType::Facility && other.content_id == prize.content_id;
            }));
            thumbnail->SetData(prize, before, same);
        } else {
            // Whatever is neither follower nor facility is looked up as an item. No earlier row
            // leaves the optional empty, which is different from a row with quantity 0.
            std::optional<UserItem> before;
            for (const UserItem& row : beforeUserItems)
                if (row.item_id == prize.content_id) {
                    before = row;
                    break;
                }
            thumbnail->SetData(prize, before);
        }
    }
}

void GachaResultListViewPhase::BeginPhase() {
    GachaDirectionPhase::BeginPhase();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(MusicId));
}

// The first matching row decides and later ones are not looked at. With a snapshot id of 40, a
// first row of 35 gives false even if the draw added row 41; a first row of 41 gives true unless
// the follower is owned.
bool GachaResultListViewPhase::IsNewRecord(const GachaDrawAPI::Prize& prize, int lastStockRecordIdBeforeDraw) {
    for (const UserStockContent& row : DatabaseAccess::SelectFrom<UserStockContent>().ToList()) {
        if (row.content_type != static_cast<int>(prize.content_type) || row.content_id != prize.content_id) continue;
        return row.record_id > lastStockRecordIdBeforeDraw && !UserFollower::GetFromFollowerId(prize.content_id);
    }
    return false;
}

// Counts thumbnails, not prizes, so a copy dropped for want of a template is not included. The
// copy being asked about counts itself while it is not in the pool.
int GachaResultListViewPhase::CalculateCorrectionPlusValue(const GachaDrawAPI::Prize& prize) const {
    return static_cast<int>(std::count_if(resultFollowerThumbnails.begin(), resultFollowerThumbnails.end(), [&](const auto& t) {
        return t && t->Prize.content_id == prize.content_id && !t->ToPool;
    }));
}

void GachaResultListViewPhase::UpdateThumbnailPlusText() {
    // Each copy put into the pool lowers the count seen by the copies before it, so the loop stops
    // pooling by itself. If a follower can take two more and three copies came, the last sees an
    // excess of 1 and is pooled; the other two then see none and stay.
    for (auto it = resultFollowerThumbnails.rbegin(); it != resultFollowerThumbnails.rend(); ++it) {
        ResultFollowerThumbnail* thumbnail = it->Get();
        if (!thumbnail || thumbnail->ToPool) continue;
        if (thumbnail->GetPlusValueExceededMax(CalculateCorrectionPlusValue(thumbnail->Prize)) >= 1) thumbnail->SetToPool(true);
    }
    for (auto it = resultFollowerThumbnails.rbegin(); it != resultFollowerThumbnails.rend(); ++it) {
        ResultFollowerThumbnail* thumbnail = it->Get();
        if (!thumbnail) continue;
        const int correction = CalculateCorrectionPlusValue(thumbnail->Prize);
        // An excess that outlasts the first pass means no marked copy of this follower is left to
        // take away, so the choice is closed.
        if (thumbnail->GetPlusValueExceededMax(correction) >= 1) {
            thumbnail->UpdateView(correction, false);
            continue;
        }
        // Asks whether using one more copy would go too far. With room for two and two marked, the
        // third stays locked; once the player pools one of those two, the count is 1 and both
        // pooled copies are open again.
        const bool locked = thumbnail->ToPool && thumbnail->GetPlusValueExceededMax(correction + 1) > 0;
        thumbnail->UpdateView(correction, !locked);
    }
}

engine::Task<> GachaResultListViewPhase::UseButtonPressed() {
    checking_ = true;
    engine::Task<> check = GachaTicketPieceCheck(changedItems_, beforeUserItems_);
    co_await check;
    checking_ = false;
    EndPhase();
}

namespace {

// A simple box with the message and no title, closed by the player (cancel button, background or
// back key); ends when the box is gone. The message is taken by value: the task runs after the
// caller's expression has ended.
engine::Task<> ShowMessageBoxSimple(std::string message) {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    engine::Ref<MessageBoxSimple> box(manager ? manager->Create<MessageBoxSimple>() : nullptr);
    if (!box) co_return;
    box->SetTitle("");
    box->SetMessage(message);
    manager->Show(box.Get());
    // The Ref turns false when the box is destroyed, and that is what ends the wait. Without a
    // manager or box the function has returned already, so the phase goes on instead of hanging.
    engine::WaitWhile open([box] { return static_cast<bool>(box); });
    co_await open;
}

}  // namespace

// Takes its lists by value because the coroutine stays suspended while boxes are open, and
// references could outlive what they point to.
engine::Task<> GachaResultListViewPhase::GachaTicketPieceCheck(std::vector<GachaDrawAPI::ChangedItem> changedItems,
                                                               std::vector<UserItem> beforeUserItems) {
    if (std::none_of(changedItems.begin(), changedItems.end(), [](const auto& item) { return item.quantity > 0; }))
        co_return;
    std::optional<Item> piece;
    for (Item& item : DatabaseAccess::SelectFrom<Item>().ToList())
        if (item.item_type == ItemType::GachaTicketPiece) {
            piece = item;
            break;
        }
    if (!piece) co_return;
    const bool hadPieces = std::any_of(beforeUserItems.begin(), beforeUserItems.end(),
                                       [&](const UserItem& row) { return row.item_id == piece->id; });
    // Having had pieces depends on a row being present in the earlier holdings, whatever its
    // quantity.
    if (!hadPieces) {
        engine::Task<> description = ShowMessageBoxSimple(LocalizedText::GetText("GachaTicketPieceDescription"));
        co_await description;
    }
    auto changed = [&](int itemId) -> int {
        for (const auto& item : changedItems)
            if (item.item_id == itemId) return item.quantity;
        return 0;
    };
    // The piece item's value_1 holds the id of the ticket it turns into. With 2 tickets gained,
    // the box names 2 * 5 = 10 pieces converted.
    const int tickets = changed(piece->value_1);
    const int pieces = changed(piece->id);
    if (tickets > 0) {
        engine::Task<> box = ShowMessageBoxSimple(LocalizedText::GetTextFormat(
            "GetGachaTicketPieceAndConvertGachaTicket", pieces, tickets * GachaTicketPieceConversionCount, tickets));
        co_await box;
    } else if (pieces > 0) {
        // Read from the user table now, not from the snapshot, to tell what is still missing: 3
        // held leaves 5 - 3 = 2. Without a row, 0 held leaves 5.
        int held = 0;
        for (const UserItem& row : DatabaseAccess::SelectFrom<UserItem>().ToList())
            if (row.item_id == piece->id) {
                held = row.quantity;
                break;
            }
        engine::Task<> box = ShowMessageBoxSimple(
            LocalizedText::GetTextFormat("GetGachaTicketPiece", pieces, GachaTicketPieceConversionCount - held));
        co_await box;
    }
}

std::vector<GachaDrawAPI::Prize> GachaResultListViewPhase::KeptForUse() const {
    std::vector<GachaDrawAPI::Prize> kept;
    for (const auto& thumbnail : resultFollowerThumbnails)
        if (thumbnail && thumbnail->HasPrize && !thumbnail->ToPool) kept.push_back(thumbnail->Prize);
    return kept;
}

}  // namespace game
