#pragma once
// The detail page of an evolution material over the blurred screen: icon, name, "×{0}" quantity and
// description, with the convert area (when the material gives experience) and the synthesis area
// (when it has a result). Converting asks how many units (one, five when more than five are held, or
// all) and for a confirmation, then turns them into experience; synthesising asks for one round of
// five units or all rounds and draws each round's result, rare with the material's chance, normal
// otherwise; the result animation (EvolutionMaterialDirection) presents it. Every item and
// experience change is logged with the scene type EvolutionMaterial.
//
// Guards: a conversion never takes more units than are held at that moment, a synthesis only whole
// rounds of what the page shows; fewer than five units only explain what a synthesis needs. The
// writes of one conversion or one synthesis stand or fall together: when they fail nothing is
// changed and no success is shown (no result animation either). Each box that closes brings the dark layer back.
#include <memory>
#include <string>
#include <vector>

#include "data/MasterCharacters.h"
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "screens/roster/EvolutionMaterialDirection.h"
#include "ui/MessageBox.h"

namespace game {

class EvolutionMaterialDetailView : public ComponentBase {
    ENGINE_COMPONENT(EvolutionMaterialDetailView)

    static constexpr int UnitsPerRound = 5;
    static constexpr const char* QuantityFormat = "×{0}";
    static constexpr const char* TranslateMultipleMessage = "{0}を現在{1}所持してします。\n\n何{2}変換しますか？";
    static constexpr const char* TranslateConfirmMessage = "{0}{1} → {2}\nに変換します。\n\nよろしいですか？";
    static constexpr const char* TranslateFinishMessage = "経験値に変換しました！";
    static constexpr const char* SynthesisMessage =
        "お札5枚を合成して、経典1冊を作ります。\nいま{0}所持しているので、{1}合成できます。\n\n合成しますか？";
    static constexpr const char* SynthesisFailMessage = "お札を経典に合成させるには\n同じ色のお札が5枚必要です。";
    static constexpr const char* AllLabel = "全て";
    static constexpr const char* OneRoundLabel = "1回";
    static constexpr const char* YesLabel = "はい";
    static constexpr const char* RoundFormat = "{0}回";
    static constexpr const char* MissingRowWarning = "UserItem で対応するアイテムは Null";

    // Set in the scene.
    engine::Ref<engine::GameObject> objDetailView;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> textQuantity;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textDescription;
    engine::Ref<engine::Image> blackScreen;
    engine::Ref<engine::RawImage> rawImageBackground;
    std::string formatTextRed = "<color=#ff0000><b>{0}</b><color=#000000>";
    std::string formatTextBold = "<b>{0}</b>";
    engine::Vector2 layoutSizeDelta{800, 200};
    engine::Ref<engine::GameObject> pictureRowTemplate;
    std::vector<engine::Ref<engine::Image>> imageMaterials;
    engine::Ref<engine::Image> imageNew;
    std::shared_ptr<engine::Sprite> spriteExperience;
    engine::Ref<engine::GameObject> buildTranslate;
    engine::Ref<engine::GameObject> buildSynthesis;
    engine::Ref<engine::Button> buttonTranslate;
    engine::Ref<engine::Button> buttonSynthesis;
    engine::Ref<EvolutionMaterialDirection> direction;

    engine::Event<int> OnFinishTranslate;

    void Initialize();
    void SetData(std::shared_ptr<const Item> item, int userItemQuantity);
    void Hide();
    void Refresh() { Hide(); }
    void ShowBlackScreen(bool isShow);
    void ShowBackground(bool isShow);
    void OnDidCapture();
    void OnWillUnload();
    // Whether the page was open; closes it.
    bool CheckOnClickBackButton();

    void OnCheckTranslate();
    void OnCheckSynthesis();
    // The draws of the chosen rounds and their writes; the results, one per round, in listItemObtain.
    // Whether they were written: a refused write leaves no result.
    bool SynthesisDraw();

    bool IsOpen() const;
    int Quantity() const { return recordQuantity; }
    int Round() const { return recordQuantity / UnitsPerRound; }
    int UseRound() const { return useQuantity / UnitsPerRound; }
    long long AllExperience() const;
    bool CanTranslate() const;
    bool CanSynthesis() const;
    int CheckUseQuantity(int value) const;
    const std::vector<int>& ListItemObtain() const { return listItemObtain; }
    MessageBox* RecordMessageBox() const { return recordMessageBox.Get(); }

private:
    void OnTranslateMultiple();
    void OnTranslateConfirm();
    void OnTranslateDoing();
    void OnTranslateFinish();
    void OnTranslateDidDismiss();
    void OnSynthesisMultiple();
    void OnSynthesisSingle();
    void OnSynthesisFail();
    void OnSynthesisDoing();
    void OnCancelDidmiss();

    std::string GetRedTextTicket(int value) const;
    std::string GetRedTextRound(int value) const;
    std::string GetIconTextExp() const;
    engine::GameObject* PictureRow(int quantity, bool isSynthesis);
    // Shows the box, keeps it as the page's last box and brings the dark layer back when it closes.
    void ShowRecorded(MessageBox* box);
    void CancelRecorded();

    std::vector<int> listItemObtain;
    // Whether each entry of listItemObtain was a rare draw.
    std::vector<bool> drawnRare;
    engine::Ref<MessageBox> recordMessageBox;
    std::shared_ptr<const Item> recordItem;
    int recordQuantity = 0;
    int useQuantity = 0;
    std::shared_ptr<engine::RenderTexture> renderTextureBackground;
};

}  // namespace game
