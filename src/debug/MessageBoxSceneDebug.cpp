/*
 * Opens sample message boxes at the press of a button. One table of operations drives it all:
 * BuildTemplate makes a button for each entry, and Awake binds the buttons to the entries by
 * index, so both must walk the table in the same order. A press runs a Show method, which passes
 * through Open: create the box with the manager, fill it, show it. With no manager running, the
 * press does nothing. Small helpers supply the sample texts, pictures and logging actions that
 * several boxes share.
 */
#include "debug/MessageBoxSceneDebug.h"

#include <functional>
#include <memory>
#include <string>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "battle/hud/MessageBoxBattlePause.h"
#include "data/ContentType.h"
#include "data/Enumerations.h"
#include "data/MasterCharacters.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "screens/gacha/MessageBoxGachaDetail.h"
#include "screens/header/MessageBoxUseItems.h"
#include "screens/home/MessageBoxGemCount.h"
#include "screens/home/MessageBoxHomeMenu.h"
#include "screens/home/MessageBoxMultipleLoginBonus.h"
#include "screens/home/MessageBoxOption.h"
#include "screens/home/MessageBoxPossessionItems.h"
#include "screens/home/MessageBoxRegisterForNotification.h"
#include "screens/roster/AbilityTargetTypeButton.h"
#include "screens/roster/MessageBoxAutoEdit.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/roster/MessageBoxFollowerFilterDetail.h"
#include "screens/roster/MessageBoxPartySlotList.h"
#include "screens/roster/StatusView.h"
#include "screens/shop/MessageBoxMerchandiseDetail.h"
#include "screens/stage/MessageBoxStageHintFollower.h"
#include "screens/title/MessageBoxContactUs.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxMultipleButtonWithImage.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxScene.h"
#include "ui/MessageBoxScroll.h"
#include "ui/MessageBoxSimple.h"
#include "ui/MessageBoxSimpleWithImage.h"

namespace game::Debugging {

namespace {

using Flags = MessageBoxCharacterDetail::ViewFlags;

// The position in this table ties a button to its operation, and the label serves as the button's
// object name and its caption. A new sample needs an entry here to appear in the gallery; the
// template grows with the table by itself.
constexpr MessageBoxSceneDebug::Operation kOperations[] = {
    {"ShowSimple", &MessageBoxSceneDebug::ShowSimple},
    {"ShowSimpleNoTitle", &MessageBoxSceneDebug::ShowSimpleNoTitle},
    {"ShowOneButton", &MessageBoxSceneDebug::ShowOneButton},
    {"ShowOneButtonNoTitle", &MessageBoxSceneDebug::ShowOneButtonNoTitle},
    {"ShowOneButtonNotCancelable", &MessageBoxSceneDebug::ShowOneButtonNotCancelable},
    {"ShowMultipleButton1", &MessageBoxSceneDebug::ShowMultipleButton1},
    {"ShowMultipleButton2", &MessageBoxSceneDebug::ShowMultipleButton2},
    {"ShowMultipleButton3", &MessageBoxSceneDebug::ShowMultipleButton3},
    {"ShowMultipleButton3NoTitle", &MessageBoxSceneDebug::ShowMultipleButton3NoTitle},
    {"ShowSimpleWithImage", &MessageBoxSceneDebug::ShowSimpleWithImage},
    {"ShowSimpleWithImageNoTitle", &MessageBoxSceneDebug::ShowSimpleWithImageNoTitle},
    {"ShowMultipleButtonWithImage", &MessageBoxSceneDebug::ShowMultipleButtonWithImage},
    {"ShowMultipleButtonWithImageNoTitle", &MessageBoxSceneDebug::ShowMultipleButtonWithImageNoTitle},
    {"ShowCharacterDetailForFollower", &MessageBoxSceneDebug::ShowCharacterDetailForFollower},
    {"ShowCharacterDetailForBase", &MessageBoxSceneDebug::ShowCharacterDetailForBase},
    {"ShowCharacterDetailForEnemy", &MessageBoxSceneDebug::ShowCharacterDetailForEnemy},
    {"ShowAutoEdit", &MessageBoxSceneDebug::ShowAutoEdit},
    {"ShowScroll", &MessageBoxSceneDebug::ShowScroll},
    {"ShowStageHintFollower", &MessageBoxSceneDebug::ShowStageHintFollower},
    {"ShowBattlePause", &MessageBoxSceneDebug::ShowBattlePause},
    {"ShowContactUs", &MessageBoxSceneDebug::ShowContactUs},
    {"ShowFilterDetail", &MessageBoxSceneDebug::ShowFilterDetail},
    {"ShowGemCount", &MessageBoxSceneDebug::ShowGemCount},
    {"ShowHomeMenu", &MessageBoxSceneDebug::ShowHomeMenu},
    {"ShowMerchandiseDetail", &MessageBoxSceneDebug::ShowMerchandiseDetail},
    {"ShowMultipleLoginBonus", &MessageBoxSceneDebug::ShowMultipleLoginBonus},
    {"ShowOption", &MessageBoxSceneDebug::ShowOption},
    {"ShowPartySlotList", &MessageBoxSceneDebug::ShowPartySlotList},
    {"ShowPossessionItems", &MessageBoxSceneDebug::ShowPossessionItems},
    {"ShowUseItems", &MessageBoxSceneDebug::ShowUseItems},
    {"ShowUseItemsNoTitle", &MessageBoxSceneDebug::ShowUseItemsNoTitle},
    {"ShowGachaDetail", &MessageBoxSceneDebug::ShowGachaDetail},
    {"ShowRegisterForNotification", &MessageBoxSceneDebug::ShowRegisterForNotification},
};

// The sample texts.
constexpr const char* kDescriptionHead = "キャラの説明文がはいります。最大２５文字✕４行";
// Twenty-five full-width digits, the longest line that the description's head announces.
constexpr const char* kFullWidthDigits = "１２３４５６７８９０１２３４５６７８９０１２３４５";
constexpr const char* kPowerUpLabel = "強化する";
// The tag is rich-text markup that puts the picture named Exp in front of the number.
constexpr const char* kPowerUpSubLabel = "<sprite name=Exp>36000";
// The scrolling sample's verse: five stanzas, each a line and its reading.
constexpr const char* kVerse[][2] = {
    {"水馬赤いな。ア、イ、ウ、エ、オ。", "あめんぼあかいな。あ、い、う、え、お。"},
    {"柿の木、栗の木。カ、キ、ク、ケ、コ。", "かきのき、くりのき。か、き、く、け、こ。"},
    {"大角豆に酢をかけ、サ、シ、ス、セ、ソ。", "ささげにすをかけ、さ、し、す、せ、そ。"},
    {"立ちましょ、喇叭で、タ、チ、ツ、テ、ト。", "たちましょ、らっぱで、た、ち、つ、て、と。"},
    {"蛞蝓のろのろ、ナ、ニ、ヌ、ネ、ノ。", "なめくじのろのろ、な、に、ぬ、ね、の。"},
};

std::string CharacterDescription() {
    std::string text = kDescriptionHead;
    // The head and three lines of digits make four lines, the full 25 by 4 block that the head
    // speaks of.
    for (int line = 0; line < 3; ++line) text += std::string("\n") + kFullWidthDigits;
    return text;
}

std::function<void()> LogLine(const char* line) {
    // The closure keeps the pointer and not a copy of the text, so the line must outlive every
    // button that holds the action. String literals, as passed below, do.
    return [line] { engine::Log::Info(line); };
}

// The actions handed to box buttons, made once.
struct SampleActions {
    std::function<void()> clickButton = LogLine("Click Button");
    // Indexed from 0 while the texts count from 1: entry 0 logs "Click Button1". The array's size
    // limits how many numbered buttons a box can be given.
    std::function<void()> clickButtonNumber[3] = {LogLine("Click Button1"), LogLine("Click Button2"),
                                                  LogLine("Click Button3")};
    std::function<void()> followerPowerUp = LogLine("CLICKED!!");
    std::function<void()> followerTribe = LogLine("Tribe CLICKED!!");
    std::function<void()> facilityPowerUp = LogLine("Clicked!");
    // A callable that does nothing, not an empty std::function, which would throw
    // std::bad_function_call if a press called it.
    std::function<void()> nothing = [] {};
};

const SampleActions& Actions() {
    // Built at the first call and kept until the program ends, so the references handed out stay
    // valid.
    static const SampleActions actions;
    return actions;
}

// A new box of kind T from the running manager, or none.
template <class T>
T* Create() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    return manager ? manager->Create<T>() : nullptr;
}

void Show(MessageBox* box) {
    // The manager is looked up again here instead of being carried over from Create, and a missing
    // manager or a null box makes this a no-op.
    if (MessageBoxManager* manager = MessageBoxManager::Instance(); manager && box) manager->Show(box);
}

// Creates a box of kind T, lets `fill` fill it and shows it.
template <class T, class Fill>
void Open(Fill fill) {
    if (T* box = Create<T>()) {
        // The fill runs before Show, so the box has its contents when it appears. It also runs
        // before Open returns, which lets a caller's fill capture local variables by reference.
        // Actions stored in the box run later and must not do that.
        fill(*box);
        Show(box);
    }
}

template <class T>
void OpenUnfilled() {
    // For boxes that are shown with just what their template and own code give them.
    Open<T>([](T&) {});
}

// The thumbnail of a character when it is loaded already; none otherwise. Read without a load and
// without a reference, so that a thumbnail not loaded leaves nothing of the gallery behind.
std::shared_ptr<engine::Sprite> Thumbnail(int characterId) {
    // The character's id goes into both places of the address. When the resource is absent the
    // result is a null sprite, which the samples pass on as they would a real one, so what a box
    // shows depends on what was loaded earlier.
    auto* resource = Asset::Get<SpriteResource>(
        AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(characterId, characterId));
    return resource ? resource->GetSprite() : nullptr;
}

template <class T>
void FillTexts(T& box, const std::string& title, const std::string& message) {
    // Works for any box type with these two setters. The samples without a title pass an empty
    // string here, so the setter is called in both cases.
    box.SetTitle(title);
    box.SetMessage(message);
}

// Buttons "Button1" to "Button<count>", each logging its line.
template <class T>
void AddNumberedButtons(T& box, int count) {
    // The count must be from 0 to 3, the number of prepared actions, as the index is not checked.
    // A count of 2 adds "Button1" with action 0 and "Button2" with action 1.
    for (int i = 0; i < count; ++i)
        box.AddButton(MessageBoxButtonData("Button" + std::to_string(i + 1), Actions().clickButtonNumber[i]));
}

void OpenOneButton(bool titled) {
    Open<MessageBoxOneButton>([titled](MessageBoxOneButton& box) {
        // The titled and untitled samples have the same body and button, so the two can be
        // compared for the title's effect on the layout alone.
        FillTexts(box, titled ? "MessageBoxOneButton" : "", "MessageBoxOneButton\nの本文");
        box.SetButton(MessageBoxButtonData("OneButton", Actions().clickButton));
    });
}

void OpenMultipleButton(bool titled, int buttons) {
    Open<MessageBoxMultipleButton>([titled, buttons](MessageBoxMultipleButton& box) {
        FillTexts(box, titled ? "MessageBoxMultipleButton" : "", "MessageBoxMultipleButton\nの本文");
        // The buttons keep the order of their numbers, and the same box type serves for one, two
        // or three of them.
        AddNumberedButtons(box, buttons);
    });
}

template <class T>
void FillWithImage(T& box, bool titled) {
    FillTexts(box, titled ? "Title" : "", "Message\nの本文");
    // The image is added with a size of 900 by 256 even when the thumbnail is null.
    box.AddImage(Thumbnail(10), {900, 256});
}

StatusGaugeView::ViewData Gauge(float value, float correctedValue) {
    StatusGaugeView::ViewData gauge;
    gauge.Value = value;
    gauge.CorrectedValue = correctedValue;
    // Turns on the corrected value, so that a gauge such as 110 with 220 carries both numbers for
    // display.
    gauge.CorrectedValueVisible = true;
    return gauge;
}

// What the follower's and the enemy's status panels share.
StatusView::ViewData SampleStatus(bool isFollower) {
    // Callers complete this: the follower adds its dispatch cooldown, cost and abilities, while
    // the enemy hides the first two and adds attributes.
    StatusView::ViewData status(isFollower);
    status.HP = Gauge(120000, 160000);
    status.MaxPower = Gauge(110, 220);
    status.MoveDistancePerSecond.Value = 30;
    status.KnockbackCount = 4;
    status.AttackCooldownSeconds = 5;
    status.DetectableDistance = 200;
    return status;
}

void OpenCharacterDetail(const MessageBoxCharacterDetail::ViewData& data, Flags flags) {
    // Capturing by reference is sound because the box is reloaded before Open returns. The flags
    // choose the parts to show, and each caller sets flags for parts that it has filled.
    Open<MessageBoxCharacterDetail>([&](MessageBoxCharacterDetail& box) { box.Reload(data, flags, 0); });
}

// The power-up button of the samples: the labels and what a press logs. It is made pressable, or its
// press could never log.
void SetPowerUpButton(MessageBoxCharacterDetail::ViewData& data, const std::function<void()>& onClick) {
    // Filling these fields is half of the work; the caller must also pass the PowerUpButton flag,
    // as the follower and facility samples do.
    data.PowerUpButtonLabel = kPowerUpLabel;
    data.PowerUpButtonSubLabel = kPowerUpSubLabel;
    data.PowerUpButtonInteractable = true;
    data.OnClickPowerUpButton = onClick;
}

void OpenUseItems(bool titled) {
    Open<MessageBoxUseItems>([titled](MessageBoxUseItems& box) {
        // Unlike the other samples, the titled one leaves the box's title as it already is; just
        // the untitled one overwrites it, with an empty string.
        if (!titled) box.SetTitle("");
        // Three items numbered from 0, whose third text is ten times the index: "0", "10" and
        // "20".
        for (int i = 0; i < 3; ++i)
            box.AddItem(MessageBoxUseItemData("アイテム-" + std::to_string(i), "サンプルのアイテムその" + std::to_string(i),
                                              std::to_string(10 * i), MessageBoxButtonData("使う", Actions().nothing),
                                              true));
    });
}

}  // namespace

// The span views a constant table with static lifetime, so callers may keep it.
std::span<const MessageBoxSceneDebug::Operation> MessageBoxSceneDebug::Operations() { return kOperations; }

// Gives each button the operation at the same index. The listeners are added at run time, not
// stored in the template, which holds just the button references.
void MessageBoxSceneDebug::Awake() {
    engine::Ref<MessageBoxSceneDebug> self(this);
    const auto operations = Operations();
    // Stops at the shorter of the two lists. A button that is missing is passed over without
    // shifting the pairs after it.
    for (size_t i = 0; i < sampleButtons.size() && i < operations.size(); ++i)
        if (engine::Button* button = sampleButtons[i].Get()) {
            auto show = operations[i].show;
            button->onClick.Add([self, show] {
                // The reference is resolved at the press, so a button that outlives the gallery
                // component does nothing instead of calling into a destroyed object.
                if (MessageBoxSceneDebug* gallery = self.Get()) (gallery->*show)();
            });
        }
}

void MessageBoxSceneDebug::ShowSimple() {
    Open<MessageBoxSimple>([](MessageBoxSimple& box) { FillTexts(box, "MessageBoxSimple", "MessageBoxSimple\nの本文"); });
}

void MessageBoxSceneDebug::ShowSimpleNoTitle() {
    Open<MessageBoxSimple>([](MessageBoxSimple& box) { FillTexts(box, "", "MessageBoxSimple\nの本文"); });
}

void MessageBoxSceneDebug::ShowOneButton() { OpenOneButton(true); }

void MessageBoxSceneDebug::ShowOneButtonNoTitle() { OpenOneButton(false); }

void MessageBoxSceneDebug::ShowOneButtonNotCancelable() {
    Open<MessageBoxOneButton>([](MessageBoxOneButton& box) {
        FillTexts(box, "MessageBoxOneButton", "MessageBoxOneButton\nの本文");
        // The action is stored in the box and may run after the box is gone, so it holds a checked
        // reference and not the plain address.
        engine::Ref<MessageBox> self(&box);
        box.SetButton(MessageBoxButtonData("OneButton", [self] {
            if (MessageBoxManager* manager = MessageBoxManager::Instance(); manager && self) manager->Dismiss(self.Get());
        }));
        // With cancelling off, the sample cannot rely on it to close the box, which is why the
        // button's action dismisses the box instead of logging.
        box.SetCancelable(false);
    });
}

void MessageBoxSceneDebug::ShowMultipleButton1() { OpenMultipleButton(true, 1); }

void MessageBoxSceneDebug::ShowMultipleButton2() { OpenMultipleButton(true, 2); }

void MessageBoxSceneDebug::ShowMultipleButton3() { OpenMultipleButton(true, 3); }

void MessageBoxSceneDebug::ShowMultipleButton3NoTitle() { OpenMultipleButton(false, 3); }

void MessageBoxSceneDebug::ShowSimpleWithImage() {
    Open<MessageBoxSimpleWithImage>([](MessageBoxSimpleWithImage& box) { FillWithImage(box, true); });
}

void MessageBoxSceneDebug::ShowSimpleWithImageNoTitle() {
    Open<MessageBoxSimpleWithImage>([](MessageBoxSimpleWithImage& box) { FillWithImage(box, false); });
}

void MessageBoxSceneDebug::ShowMultipleButtonWithImage() {
    Open<MessageBoxMultipleButtonWithImage>([](MessageBoxMultipleButtonWithImage& box) {
        // The texts and picture come from the helper shared with the simple image box; the
        // numbered buttons are what this kind adds.
        FillWithImage(box, true);
        AddNumberedButtons(box, 3);
    });
}

void MessageBoxSceneDebug::ShowMultipleButtonWithImageNoTitle() {
    Open<MessageBoxMultipleButtonWithImage>([](MessageBoxMultipleButtonWithImage& box) {
        FillWithImage(box, false);
        AddNumberedButtons(box, 3);
    });
}

void MessageBoxSceneDebug::ShowCharacterDetailForFollower() {
    MessageBoxCharacterDetail::ViewData data;
    data.Name = "ぽむた";
    data.Description = CharacterDescription();
    data.IconSprite = Thumbnail(10);
    SetPowerUpButton(data, Actions().followerPowerUp);
    // Reuses the icon as the tab's picture, so it has to come after the icon is set; placed
    // earlier, the tab would get an empty sprite.
    data.TribeViewDatas.push_back({data.IconSprite, Actions().followerTribe});
    data.Rarity = 4;
    data.Level = 20;
    data.LevelPlus = 10;
    StatusView::ViewData status = SampleStatus(true);
    status.DispatchCooldownSeconds.Value = 2.4f;
    status.DispatchCost = 1200;
    status.AbilityVisible = true;
    status.Abilities = {StatusView::AbilityData(AbilityType::InvalidBlown),
                        StatusView::AbilityData(AbilityType::AttackAllUpgrade),
                        StatusView::AbilityData(AbilityType::TargetBlown),
                        StatusView::AbilityData(AbilityType::InvalidAttackDowngrade)};
    status.AbilityTargetTypes = {AbilityTargetType::GorgeousOnly, AbilityTargetType::MetalsOnly};
    // Assigned once the status is complete, since later changes to the local variable would not
    // reach the data.
    data.StatusViewData = status;
    // The header gives the sum as 59: Status is 1, Level and PowerUpButton make 18, and Rarity and
    // Tribes the remaining 40. StrengthRate, 4, is left out.
    OpenCharacterDetail(data, Flags::Status | Flags::Level | Flags::Rarity | Flags::PowerUpButton | Flags::Tribes);
}

void MessageBoxSceneDebug::ShowCharacterDetailForBase() {
    MessageBoxCharacterDetail::ViewData data;
    data.Name = "ハウスライフ";
    data.Description = CharacterDescription();
    data.IconSprite = Thumbnail(10);
    SetPowerUpButton(data, Actions().facilityPowerUp);
    data.Level = 20;
    data.LevelPlus = 10;
    // No status or rarity is filled for a facility, and the flags leave both out.
    OpenCharacterDetail(data, Flags::Level | Flags::PowerUpButton);
}

void MessageBoxSceneDebug::ShowCharacterDetailForEnemy() {
    MessageBoxCharacterDetail::ViewData data;
    data.Name = "だるま";
    data.Description = CharacterDescription();
    data.IconSprite = Thumbnail(20030);
    data.StrengthRate = 120000;
    StatusView::ViewData status = SampleStatus(false);
    // Cooldown and cost of dispatching are switched off explicitly, as the shared sample status
    // does not touch their visibility.
    status.DispatchCooldownSeconds.Visible = false;
    status.DispatchCostVisible = false;
    status.AttributesVisible = true;
    status.AttributeTypes = {EnemyAttributeType::Gorgeous};
    status.Abilities = {StatusView::AbilityData(AbilityType::RangeAttack),
                        StatusView::AbilityData(AbilityType::DistantAttack)};
    data.StatusViewData = status;
    // The strength rate takes the place of level and rarity, and no power-up button is asked for,
    // so none is filled.
    OpenCharacterDetail(data, Flags::Status | Flags::StrengthRate);
}

void MessageBoxSceneDebug::ShowAutoEdit() {
    Open<MessageBoxAutoEdit>([](MessageBoxAutoEdit& box) {
        engine::Ref<MessageBoxAutoEdit> self(&box);
        box.OnOkButtonClick.Add([self] {
            // The selection is read from the box at the press, so the handler has to give up if
            // the box no longer exists.
            if (!self) return;
            std::string names;
            // The first name stands alone and each later one follows a comma: names A and B give
            // "selected types = [A, B]", and no selection gives "selected types = []".
            for (AbilityTargetType type : self->GetSelectedAbilityTargetTypes())
                names = names.empty() ? AbilityTargetTypeButton::EnumeratorName(type)
                                      : engine::Format("{0}, {1}", names, AbilityTargetTypeButton::EnumeratorName(type));
            engine::Log::Info(names.empty() ? std::string("selected types = []")
                                            : engine::Format("selected types = [{0}]", names));
        });
    });
}

void MessageBoxSceneDebug::ShowScroll() {
    Open<MessageBoxScroll>([](MessageBoxScroll& box) {
        box.SetTitle("MessageBoxScroll");
        std::string message = "MessageBoxScroll\nの本文\n\n";
        // Each stanza adds its line, its reading and a blank line. With three lines before and two
        // after, the message has 3 + 5 * 3 + 2 = 20 lines, and the closing words show whether
        // scrolling reaches the end.
        for (const auto& stanza : kVerse) message += std::string(stanza[0]) + "\n" + stanza[1] + "\n\n";
        box.SetMessage(message + "MessageBoxScroll\nの最後です。");
    });
}

void MessageBoxSceneDebug::ShowStageHintFollower() {
    Open<MessageBoxStageHintFollower>([](MessageBoxStageHintFollower& box) {
        box.SetTitle("Title");
        box.SetSubTitle("SubTitle");
        box.SetHintMessage("HintMessage");
        // The first follower's thumbnail is taken for the box, which gives it back when it closes.
        if (std::shared_ptr<const Follower> follower = Follower::GetFromID(10)) {
            const std::string uri = follower->GetThumbnailUri();
            Asset::LoadSync<SpriteResource>(uri);
            // The address is the very one loaded above, so the load and its later release match.
            // Listing an address that was not loaded here would upset that balance.
            box.HoldLoadedAssets({uri});
        }
        // Id 10 comes up three times, so the list also shows repeated followers; the load above
        // covers those three entries but not 11 and 100.
        for (int id : {10, 11, 100, 10, 10}) box.AddFollower(id);
    });
}

void MessageBoxSceneDebug::ShowBattlePause() { OpenUnfilled<MessageBoxBattlePause>(); }

void MessageBoxSceneDebug::ShowContactUs() {
    Open<MessageBoxContactUs>([](MessageBoxContactUs& box) {
        // Each label is written only if the box has it, so a template lacking one still opens with
        // the others filled.
        if (box.referenseCodeTitle) box.referenseCodeTitle->SetText("あなたのお問い合わせコード");
        if (box.referenceCodeMemo)
            box.referenceCodeMemo->SetText("お問い合わせのコードは必ずメモして、大切に保管してください。");
        if (box.referenseCode) box.referenseCode->SetText("XXXX-XXXX");
    });
}

void MessageBoxSceneDebug::ShowFilterDetail() { OpenUnfilled<MessageBoxFollowerFilterDetail>(); }

void MessageBoxSceneDebug::ShowGemCount() {
    Open<MessageBoxGemCount>([](MessageBoxGemCount& box) {
        box.SetCurrentGemCountLbl("999");
        box.SetFreeGemCountLbl("999");
    });
}

void MessageBoxSceneDebug::ShowHomeMenu() { OpenUnfilled<MessageBoxHomeMenu>(); }

void MessageBoxSceneDebug::ShowMerchandiseDetail() {
    Open<MessageBoxMerchandiseDetail>([](MessageBoxMerchandiseDetail& box) {
        // The model is default-constructed, with no sample merchandise put in, and is set before
        // Reload so that the box has it by then.
        box.SetDataModel(MessageBoxMerchandiseDetail::DataModel());
        box.Reload();
    });
}

void MessageBoxSceneDebug::ShowMultipleLoginBonus() {
    Open<MessageBoxMultipleLoginBonus>([](MessageBoxMultipleLoginBonus& box) {
        MessageBoxMultipleLoginBonusData data;
        data.BackgroundId = 1;
        for (int i = 0; i < 10; ++i) {
            MessageBoxMultipleLoginBonusData::IconData icon;
            icon.ContentType = ContentType::FreeGem;
            icon.ContentId = 1;
            // The amounts run from 10 for the first icon to 100 for the tenth.
            icon.Number = 10 * (i + 1);
            // Covers the three states a day can have: icons 0 to 4 are received, icon 5 is today's
            // with 60 gems, and icons 6 to 9 are neither, being still to come.
            icon.IsReceived = i < 5;
            icon.IsTodayBonus = i == 5;
            data.IconDataList.push_back(icon);
        }
        // The data is handed over after the loop, when all ten icons are in the list.
        box.SetData(data);
    });
}

void MessageBoxSceneDebug::ShowOption() { OpenUnfilled<MessageBoxOption>(); }

void MessageBoxSceneDebug::ShowPartySlotList() { OpenUnfilled<MessageBoxPartySlotList>(); }

void MessageBoxSceneDebug::ShowPossessionItems() { OpenUnfilled<MessageBoxPossessionItems>(); }

void MessageBoxSceneDebug::ShowUseItems() { OpenUseItems(true); }

void MessageBoxSceneDebug::ShowUseItemsNoTitle() { OpenUseItems(false); }

void MessageBoxSceneDebug::ShowGachaDetail() { OpenUnfilled<MessageBoxGachaDetail>(); }

void MessageBoxSceneDebug::ShowRegisterForNotification() { OpenUnfilled<MessageBoxRegisterForNotification>(); }

engine::GameObject* MessageBoxSceneDebug::BuildTemplate() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("MessageBoxSceneDebug", true);
    engine::RectTransform* rect = root->rectTransform();
    // Anchors in the parent's opposite corners with a size delta of 0 make the page exactly as
    // large as its parent.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {0, 0};
    auto* grid = root->AddComponent<engine::GridLayoutGroup>();
    grid->padding = engine::RectOffset(40, 40, 60, 40);
    // Three columns need 3 * 600 + 2 * 20 + 80 = 1920 units of width. The 33 operations fill 11
    // rows, which need 11 * 70 + 10 * 12 + 100 = 990 of height; a 34th would start a new row and
    // add 82.
    grid->cellSize = {600, 70};
    grid->spacing = {20, 12};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* gallery = root->AddComponent<MessageBoxSceneDebug>();
    // Pushing the buttons in table order is what makes index i in Awake mean the same operation.
    // The grid places and sizes them, so no position is set here.
    for (const Operation& operation : Operations()) {
        engine::GameObject* g = engine::GameObject::CreateUI(operation.label, root->transform());
        gallery->sampleButtons.emplace_back(
            SceneBuilder::AddLabeledButton(g, engine::Color{0.2f, 0.2f, 0.2f, 0.9f}, operation.label,
                                           {.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter}));
    }
    return root;
}

// Stores the builder's address and builds nothing yet. It has to run before the message-box scene
// looks for a gallery.
void MessageBoxSceneDebug::Install() { MessageBoxSceneServices::Installed().BuildGalleryTemplate = &BuildTemplate; }

}  // namespace game::Debugging
