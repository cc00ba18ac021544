#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "screens/header/MessageBoxContentAdvertisementItem.h"
#include "screens/header/MessageBoxContentUseItem.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxSimple.h"

namespace game {

// One row of the item-use box: a recovery means with its count and its button.
class MessageBoxUseItemData {
public:
    MessageBoxUseItemData(std::string itemName, std::string description, std::string itemNumber,
                          MessageBoxButtonData buttonData, bool isInteractable)
        : ItemName(std::move(itemName)),
          Description(std::move(description)),
          ItemNumber(std::move(itemNumber)),
          ButtonData(std::move(buttonData)),
          IsInteractable(isInteractable) {}

    std::string ItemName;
    std::string Description;
    std::string ItemNumber;
    MessageBoxButtonData ButtonData;
    bool IsInteractable = true;
};

// The advertisement row: its message and what its button does.
class MessageBoxUseItemAdvertisementData {
public:
    MessageBoxUseItemAdvertisementData(std::string message, MessageBoxButtonData buttonData)
        : Message(std::move(message)), ButtonData(std::move(buttonData)) {}

    std::string Message;
    MessageBoxButtonData ButtonData;
};

// The item-use box: a title, a message, rows of recovery means in the order they are added, an
// optional advertisement row and a notice shown while the device is offline. A row's button only runs
// its callback; the box stays open.
class MessageBoxUseItems : public MessageBoxSimple {
    ENGINE_COMPONENT(MessageBoxUseItems)

    static constexpr const char* TemplatePath = "resources:///MessageBox/Header/MessageBoxUseItems";

    engine::Ref<MessageBoxContentUseItem> originalUseItem;
    engine::Ref<MessageBoxContentAdvertisementItem> advertiseMentItem;
    engine::Ref<engine::GameObject> notNetworkMessage;

    engine::GameObject* NotNetworkMessage() const { return notNetworkMessage.Get(); }

    // The base step, then both row templates hidden.
    void Created() override;
    MessageBoxContentUseItem* AddItem(const MessageBoxUseItemData& data);
    MessageBoxContentAdvertisementItem* AddItem(const MessageBoxUseItemAdvertisementData& data);

    // The rows added, in order.
    std::vector<MessageBoxContentUseItem*> Rows() const;
    std::vector<MessageBoxContentAdvertisementItem*> AdvertisementRows() const;
};

}  // namespace game
