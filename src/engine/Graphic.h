#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Layout.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// Base of everything a canvas draws. A graphic with raycastTarget takes pointer hits on its
// rectangle, unless a filter above it (a canvas group that does not block raycasts) refuses them.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    // The canvas that draws it: the nearest enabled canvas on or above its object.
    Canvas* canvas() const;
    // Whether a pointer at the screen point may hit this graphic, given the filters on its object and
    // above it (the point is already known to lie in its rectangle).
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
};

// A sprite, drawn whole, sliced, tiled or filled.
class Image : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(Image)

    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    // The drawn part of a filled image, 0 to 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

    // Sizes the rectangle to the sprite.
    void SetNativeSize();

    // The sprite's size in canvas units.
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    float PixelsPerUnit() const;
    float fillAmount_ = 1;
};

// A texture, drawn through a rectangle of its UV space.
class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)

    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

// A rich-text label. The text keeps its markup as written (colour, size and sprite tags are part of
// the text); GetParsedText gives the text without tags. Sizes for layout come from a fixed-metric
// stand-in: each character of the parsed text is half the font size wide (a full font size for
// wide characters such as kana and kanji, and for each inline sprite), each line 1.2 font sizes
// high plus the line spacing.
class Text : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(Text)

    std::string text;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 0;
    std::shared_ptr<SpriteAsset> spriteAsset;

    void SetText(std::string value) { text = std::move(value); }
    // Sets the text to `length` characters of the array from `start`.
    void SetCharArray(const char* chars, int start, int length);
    // The text without its rich-text tags.
    std::string GetParsedText() const;

    float preferredWidth() const override;
    float preferredHeight() const override;
};

}  // namespace engine
