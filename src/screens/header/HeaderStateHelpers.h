#pragma once
#include <functional>
#include <string>

#include "screens/header/HeaderSceneController.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"

namespace game {

struct Item;

// What the header's states share to open their boxes and describe the means of a refill.
namespace HeaderStateHelpers {

MessageBoxManager* Manager();
// A new box of that kind, not shown yet; none without a box manager.
template <class Box>
Box* CreateBox() {
    MessageBoxManager* manager = Manager();
    return manager ? manager->Create<Box>() : nullptr;
}
void DismissAll();
// The server is reachable; the warning is shown when it is not.
bool IsReachableWithWarning();
// Shows the box; when it starts closing the header (if still loaded) goes back to Idle.
void ShowReturningToIdle(HeaderSceneController* controller, MessageBox* box);
// A box with an empty title and the message, closed by its cancel button; when it starts closing the
// header (if still loaded) goes back to Idle.
void ShowNotice(HeaderSceneController* controller, const std::string& message);
// The means of one item: the master row's name, id and description, one spent per use; the owned
// count and the item content type only when the player has a row for the item.
HeaderSceneController::UseItemDataModel ItemMeans(const Item& master);
bool IsGem(ContentType type);
// The row's name: the inline icon, then the display name (or the name).
std::string RowName(const HeaderSceneController::UseItemDataModel& model);
// The player owns enough of the means for one use.
bool CanUse(const HeaderSceneController::UseItemDataModel& model);
// The button of a means' row: "使う" running use while the header is loaded when the player owns
// enough, else "ショップへ", which closes every box and opens the shop when the server is reachable.
MessageBoxButtonData UseOrShopButton(HeaderSceneController* controller,
                                     const HeaderSceneController::UseItemDataModel& model, std::function<void()> use);

}  // namespace HeaderStateHelpers

}  // namespace game
