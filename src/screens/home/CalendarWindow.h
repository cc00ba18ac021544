#pragma once
#include "screens/home/BaseDrawerView.h"

namespace game {

// A drawer window without content; no tab leads to it.
class CalendarWindow : public BaseDrawerView {
    ENGINE_COMPONENT(CalendarWindow)

    void Init() override {}
};

}  // namespace game
