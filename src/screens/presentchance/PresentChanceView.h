#pragma once
// One of the present chance screen's four views (one per state): two labels and the button over its
// tap area. While its first label exists the view hands it every frame to OnMessage1Update, which the
// screen fills for the waiting views with the remaining-time text.
#include <functional>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

class PresentChanceView : public ComponentBase {
    ENGINE_COMPONENT(PresentChanceView)

public:
    PresentChanceView() = default;
    // A copy keeps the scene's references; the per-frame handler is the screen's and starts empty.
    PresentChanceView(const PresentChanceView& other)
        : ComponentBase(other), messageLbl1(other.messageLbl1), messageLbl2(other.messageLbl2),
          areaClickBtn(other.areaClickBtn) {}

    engine::Ref<engine::Text> messageLbl1;
    engine::Ref<engine::Text> messageLbl2;
    engine::Ref<engine::Button> areaClickBtn;
    std::function<void(engine::Text&)> OnMessage1Update = [](engine::Text&) {};

    engine::Button* AreaClickBtn() const { return areaClickBtn.Get(); }
    engine::Text* MessageLbl1() const { return messageLbl1.Get(); }
    engine::Text* MessageLbl2() const { return messageLbl2.Get(); }

protected:
    void Update() override;
};

}  // namespace game
