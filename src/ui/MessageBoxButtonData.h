#pragma once
#include <functional>
#include <string>

namespace game {

// The label of one box button and what a press does.
class MessageBoxButtonData {
public:
    MessageBoxButtonData(std::string text, std::function<void()> onClickCallback)
        : Text(std::move(text)), OnClickCallback(std::move(onClickCallback)) {}

    std::string Text;
    std::function<void()> OnClickCallback;
};

}  // namespace game
