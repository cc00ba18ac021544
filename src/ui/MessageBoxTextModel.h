#pragma once
#include <string>

namespace game {

// The texts of one box, handed from a screen's data model to the code that builds the box.
class MessageBoxTextModel {
public:
    virtual ~MessageBoxTextModel() = default;

    virtual const std::string& Title() const { return title; }
    virtual void SetTitle(std::string value) { title = std::move(value); }
    virtual const std::string& Body() const { return body; }
    virtual void SetBody(std::string value) { body = std::move(value); }
    virtual const std::string& ButtonTxt() const { return buttonTxt; }
    virtual void SetButtonTxt(std::string value) { buttonTxt = std::move(value); }

private:
    std::string title;
    std::string body;
    std::string buttonTxt;
};

}  // namespace game
