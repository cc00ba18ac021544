#pragma once
#include "framework/ComponentBase.h"

namespace game {

// Widens a background template made for no particular lane length: the sprites and particle
// emitters under its direct child "Stretchable" take the new width; heights stay.
class StretchableBackground : public ComponentBase {
    ENGINE_COMPONENT(StretchableBackground)

    static constexpr const char* StretchableName = "Stretchable";

    // Every sprite renderer below "Stretchable" (inactive ones too) gets the size (length, its
    // height), every particle system there the shape scale (length, its y, its z). Nothing without
    // that child.
    void Stretch(float length);
};

}  // namespace game
