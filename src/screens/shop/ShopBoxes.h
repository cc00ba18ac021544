#pragma once
// The shop's plain boxes, all with an empty title: a simple notice (closed by its cancel button, the
// background or the back key), a one-button box and a yes/no box whose buttons close their own box
// before they run their action; and the player's item rows, read for the checks.
#include <functional>
#include <string>
#include <vector>

#include "data/UserTables.h"

namespace game {

class MessageBoxOneButton;
class MessageBoxSimple;

class ShopBoxes {
public:
    ShopBoxes() = delete;

    static MessageBoxSimple* ShowSimple(const std::string& message);
    static MessageBoxOneButton* ShowOneButton(const std::string& message, const std::string& label,
                                              std::function<void()> afterClose, bool cancelable = true);
    static void ShowYesNo(const std::string& message, const std::string& yes, const std::string& no,
                          std::function<void()> onYes);
    static std::vector<UserItem> Items();
    // The pieces of the first row of the item; 0 without one.
    static int HeldItem(int itemId);
};

}  // namespace game
