#include "screens/gacha/GachaResultListViewPhase.h"

#include <algorithm>
#include <optional>

#include "data/DatabaseAccess.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "screens/gacha/ResultFollowerThumbnail.h"
#include "screens/gacha/ResultItemThumbnail.h"
#include "ui/LocalizedText.h"

namespace game {

void GachaResultListViewPhase::Initialize(const std::vector<GachaDrawAPI::Prize>* prizes, int lastStockRecordIdBeforeDraw,
                                          const std::vector<UserFacility>& beforeUserFacilitys,
                                          const std::vector<UserItem>& beforeUserItems) {
    prizeList = prizes ? *prizes : std::vector<GachaDrawAPI::Prize>{};
    if (useButton) {
        if (auto* label = useButton->gameObject()->GetComponentInChildren<engine::Text>(true))
            label->SetText(LocalizedText::GetText("Use"));
        engine::Ref<GachaResultListViewPhase> self(this);
        useButton->onClick += [self] {
            if (self && self->IsActive()) self->EndPhase();
        };
    }
    InitializeThumbnails(lastStockRecordIdBeforeDraw, beforeUserFacilitys, beforeUserItems);
    UpdateThumbnailPlusText();
}

void GachaResultListViewPhase::InitializeThumbnails(int lastStockRecordIdBeforeDraw,
                                                    const std::vector<UserFacility>& beforeUserFacilitys,
                                                    const std::vector<UserItem>& beforeUserItems) {
    resultFollowerThumbnails.clear();
    if (!resultThumbnailsParent) return;
    engine::Transform* parent = resultThumbnailsParent->transform();
    std::vector<engine::GameObject*> old;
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
            const int same = static_cast<int>(std::count_if(prizeList.begin(), prizeList.end(), [&](const auto& other) {
                return other.content_type == ContentType::Facility && other.content_id == prize.content_id;
            }));
            thumbnail->SetData(prize, before, same);
        } else {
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

bool GachaResultListViewPhase::IsNewRecord(const GachaDrawAPI::Prize& prize, int lastStockRecordIdBeforeDraw) {
    for (const UserStockContent& row : DatabaseAccess::SelectFrom<UserStockContent>().ToList()) {
        if (row.content_type != static_cast<int>(prize.content_type) || row.content_id != prize.content_id) continue;
        return row.record_id > lastStockRecordIdBeforeDraw && !UserFollower::GetFromFollowerId(prize.content_id);
    }
    return false;
}

int GachaResultListViewPhase::CalculateCorrectionPlusValue(const GachaDrawAPI::Prize& prize) const {
    return static_cast<int>(std::count_if(resultFollowerThumbnails.begin(), resultFollowerThumbnails.end(), [&](const auto& t) {
        return t && t->Prize.content_id == prize.content_id && !t->ToPool;
    }));
}

void GachaResultListViewPhase::UpdateThumbnailPlusText() {
    for (auto it = resultFollowerThumbnails.rbegin(); it != resultFollowerThumbnails.rend(); ++it) {
        ResultFollowerThumbnail* thumbnail = it->Get();
        if (!thumbnail || thumbnail->ToPool) continue;
        if (thumbnail->GetPlusValueExceededMax(CalculateCorrectionPlusValue(thumbnail->Prize)) >= 1) thumbnail->SetToPool(true);
    }
    for (auto it = resultFollowerThumbnails.rbegin(); it != resultFollowerThumbnails.rend(); ++it) {
        ResultFollowerThumbnail* thumbnail = it->Get();
        if (!thumbnail) continue;
        const int correction = CalculateCorrectionPlusValue(thumbnail->Prize);
        if (thumbnail->GetPlusValueExceededMax(correction) >= 1) {
            thumbnail->UpdateView(correction, false);
            continue;
        }
        const bool locked = thumbnail->ToPool && thumbnail->GetPlusValueExceededMax(correction + 1) > 0;
        thumbnail->UpdateView(correction, !locked);
    }
}

std::vector<GachaDrawAPI::Prize> GachaResultListViewPhase::KeptForUse() const {
    std::vector<GachaDrawAPI::Prize> kept;
    for (const auto& thumbnail : resultFollowerThumbnails)
        if (thumbnail && thumbnail->HasPrize && !thumbnail->ToPool) kept.push_back(thumbnail->Prize);
    return kept;
}

}  // namespace game
