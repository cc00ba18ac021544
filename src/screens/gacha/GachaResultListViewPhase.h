#pragma once
// The last phase of the draw: one thumbnail per drawn copy. For every follower copy the player
// decides whether it is used now or left in the pool; copies that would carry a follower past its
// maximum plus go into the pool and are locked there. The use button ends the phase: the scene pops
// itself and uses the follower copies not left in the pool (KeptForUse). Before that, the player is
// told about the gacha-ticket pieces the draw brought (the server turns every 5 pieces into a ticket).
#include <vector>

#include "data/UserTables.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "net/Endpoints.h"
#include "screens/gacha/GachaDirectionPhase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class ResultFollowerThumbnail;
class ResultItemThumbnail;

class GachaResultListViewPhase : public GachaDirectionPhase {
    ENGINE_COMPONENT(GachaResultListViewPhase)

public:
    static constexpr int MusicId = 3;
    static constexpr int GachaTicketPieceConversionCount = 5;

    std::vector<GachaDrawAPI::Prize> prizeList;
    engine::Ref<engine::GameObject> resultThumbnailsParent;
    engine::Ref<ResultFollowerThumbnail> followerThumbnailTemplate;
    engine::Ref<ResultItemThumbnail> itemThumbnailTemplate;
    engine::Ref<engine::Button> useButton;
    std::vector<engine::Ref<ResultFollowerThumbnail>> resultFollowerThumbnails;

    void Initialize(const std::vector<GachaDrawAPI::Prize>* prizes, const std::vector<GachaDrawAPI::ChangedItem>& changedItems,
                    int lastStockRecordIdBeforeDraw, const std::vector<UserFacility>& beforeUserFacilitys,
                    const std::vector<UserItem>& beforeUserItems);
    void BeginPhase() override;

    // Whether a follower copy is shown as NEW: the first pool row of its content is newer than the
    // draw's snapshot, and the player owns no follower of its chain.
    static bool IsNewRecord(const GachaDrawAPI::Prize& prize, int lastStockRecordIdBeforeDraw);
    // The copies of the prize's follower marked for use.
    int CalculateCorrectionPlusValue(const GachaDrawAPI::Prize& prize) const;
    // Puts the copies beyond the maximum plus into the pool (last copies first), then shows every
    // follower thumbnail's plus and locks the pooled copies that could not be used.
    void UpdateThumbnailPlusText();
    // The follower copies not left in the pool, in prize order.
    std::vector<GachaDrawAPI::Prize> KeptForUse() const;

    // The boxes about the gacha-ticket pieces of the draw, each waited on until the player closes it:
    // first what pieces are when the player had none before, then the pieces gained and either the
    // tickets they became or the pieces still missing for the next ticket.
    static engine::Task<> GachaTicketPieceCheck(std::vector<GachaDrawAPI::ChangedItem> changedItems,
                                               std::vector<UserItem> beforeUserItems);

private:
    engine::Task<> UseButtonPressed();

    std::vector<GachaDrawAPI::ChangedItem> changedItems_;
    std::vector<UserItem> beforeUserItems_;
    bool checking_ = false;
    void InitializeThumbnails(int lastStockRecordIdBeforeDraw, const std::vector<UserFacility>& beforeUserFacilitys,
                              const std::vector<UserItem>& beforeUserItems);
};

}  // namespace game
