/*
 * Fills a result thumbnail for a facility or an item, with one SetData overload for each. The
 * facility overload compares the state before the draw with the row now in the database, so the
 * draw's result has to be stored there first. The item overload needs only to know whether a row
 * existed before.
 */
#include "screens/gacha/ResultItemThumbnail.h"

#include <string>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "assets/ThumbnailLoader.h"
#include "data/DatabaseAccess.h"
#include "data/MasterCharacters.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"

namespace game {

void ResultItemThumbnail::SetData(const GachaDrawAPI::Prize& prize, const std::optional<UserFacility>& before,
                                  int sameFacilityCount) {
    Prize = prize;
    HasPrize = true;
    gameObject()->SetActive(true);
    std::optional<UserFacility> now;
    for (UserFacility& row : DatabaseAccess::SelectFrom<UserFacility>().ToList())
        if (row.facility_id == prize.content_id) {
            now = row;
            break;
        }
    // A missing row counts as plus 0, before as well as now.
    const int plusBefore = before ? before->plus : 0;
    const int plusNow = now ? now->plus : 0;
    if (icon) icon->sprite = ThumbnailLoader::GetFacilityThumbnail(prize.content_id);
    if (levelAndPlusViewObject) levelAndPlusViewObject->SetActive(true);
    if (levelText) levelText->SetText(std::to_string(now ? now->level : 0));
    if (plusText) {
        plusText->SetText("+" + std::to_string(plusNow));
        // Going from 2 to 4 is green; staying at 2 is black.
        plusText->color = plusNow == plusBefore ? BlackTextColor : GreenTextColor;
    }
    if (maxText) maxText->gameObject()->SetActive(plusNow == UserFacility::GetMaxPlusValue());
    if (newText) newText->gameObject()->SetActive(plusBefore == 0);
    // With plus 2 before and 3 copies drawn, a plus of 5 hides the badge, while 4 shows it because
    // one copy did not count.
    if (badge) badge->SetActive(sameFacilityCount + plusBefore != plusNow);
}

void ResultItemThumbnail::SetData(const GachaDrawAPI::Prize& prize, const std::optional<UserItem>& before) {
    Prize = prize;
    HasPrize = true;
    gameObject()->SetActive(true);
    if (icon) icon->sprite = LoadedItemIcon(prize.content_id);  // loaded by the draw scene before the list is shown
    // Switched off explicitly, since the facility overload can have left these parts visible on
    // the same thumbnail.
    if (levelAndPlusViewObject) levelAndPlusViewObject->SetActive(false);
    if (maxText) maxText->gameObject()->SetActive(false);
    if (badge) badge->SetActive(false);
    if (newText) newText->gameObject()->SetActive(!before.has_value());
}

std::shared_ptr<engine::Sprite> ResultItemThumbnail::LoadedItemIcon(int itemId) {
    // The item's resource ID, not the item ID, fills both places in the asset path.
    const int resource = Item::GetResourceID(itemId);
    SpriteResource* sprite = Asset::Get<SpriteResource>(AssetURI::Items::item_Arg0_item_Arg1(resource, resource));
    return sprite ? sprite->GetSprite() : nullptr;
}

}  // namespace game
