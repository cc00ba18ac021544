/*
 * Answers hit tests for canvas graphics and gives the layout sizes of images and text. Raycast
 * climbs from the graphic's own object through its parents and stops at the first refusal. Image
 * sizes all pass through PixelsPerUnit, which joins the sprite's scale with that of the canvas.
 * Text sizes are computed from the parsed text on each call, so nothing is cached and a change of
 * text or font size needs no refresh.
 */
#include "engine/Graphic.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransformUtility.h"
#include "engine/ScrollRect.h"
#include "engine/Transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject()->rectTransform(); }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    bool ignoreParentGroups = false;
    for (const GameObject* g = gameObject(); g;) {
        bool continueUp = true;
        for (Component* c : g->GetComponents<Component>()) {
            if (!c->enabled()) continue;
            // The flag only stops the climb after this object: its remaining components are still
            // asked, but its parents are not.
            if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->overrideSorting) continueUp = false;
            // A scroll view shows what lies under it only inside its viewport; the rest takes no touch.
            if (auto* scroll = dynamic_cast<ScrollRect*>(c); scroll && g != gameObject()) {
                // Without a viewport the scroll view's own rectangle clips. A scroll view on the
                // graphic's own object is passed over, so it does not clip itself.
                const RectTransform* view = scroll->viewport.Get() ? scroll->viewport.Get() : g->rectTransform();
                if (view && !RectTransformUtility::RectangleContainsScreenPoint(view, screenPoint, eventCamera)) return false;
            }
            auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c);
            if (!filter) continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                // Once a group has asked to ignore its parents, later canvas groups are skipped,
                // while filters of other kinds still count. The group that sets the flag is itself
                // tested below.
                if (ignoreParentGroups) continue;
                if (group->ignoreParentGroups) ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        g = continueUp ? g->Parent() : nullptr;
    }
    return true;
}

float Image::PixelsPerUnit() const {
    float spritePpu = sprite ? sprite->pixelsPerUnit : 100;
    float referencePpu = 100;
    if (Canvas* c = canvas()) referencePpu = c->referencePixelsPerUnit;
    // With a sprite at 200 pixels per unit, a canvas at 100 and a multiplier of 1 this gives 2, so
    // a sprite 300 pixels wide prefers 150 units.
    float ppu = spritePpu / referencePpu * pixelsPerUnitMultiplier;
    // Callers divide by the result, so zero or a negative value becomes 1.
    return ppu > 0 ? ppu : 1;
}

float Image::preferredWidth() const { return sprite ? sprite->rect.width / PixelsPerUnit() : 0; }
float Image::preferredHeight() const { return sprite ? sprite->rect.height / PixelsPerUnit() : 0; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    // The anchors are brought together first, because sizeDelta is the full size only when they do
    // not stretch with the parent.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {preferredWidth(), preferredHeight()};
}

namespace {
// Decodes one UTF-8 code point at i (advancing i); malformed bytes count as one character each.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // ASCII, a malformed lead byte and a sequence cut off by the end of the string all leave here,
    // one byte at a time, so a loop over the string moves forward on each call.
    if (extra <= 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return b;
    }
    // The mask keeps the payload of the lead byte: for E3 81 82 extra is 2, the mask 0x0F leaves
    // 3, and the two following bytes bring it to 0x3042.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool IsWide(char32_t cp) { return cp >= 0x1100 && !(cp >= 0xFF61 && cp <= 0xFFDC); }
}  // namespace

// The caller must ensure that the array holds start + length characters; no terminator is looked
// for.
void Text::SetCharArray(const char* chars, int start, int length) {
    if (!chars || start < 0 || length <= 0) {
        text.clear();
        return;
    }
    text.assign(chars + start, static_cast<size_t>(length));
}

std::string Text::GetParsedText() const {
    if (!richText) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            // A tag needs at least one character inside and no other '<' before its '>'. So
            // "a<b>c" gives "ac", while "<>" and "1 < 2" stay as written.
            if (close != std::string::npos && close > i + 1 && (nextOpen == std::string::npos || nextOpen > close)) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

float Text::preferredWidth() const {
    // Inline sprites count as one wide character each.
    std::string parsed = GetParsedText();
    int sprites = 0;
    // Sprites are counted in the raw text, since parsing has already removed their tags.
    if (richText)
        for (size_t p = text.find("<sprite"); p != std::string::npos; p = text.find("<sprite", p + 1)) ++sprites;
    float widest = 0, line = 0;
    for (size_t i = 0; i < parsed.size();) {
        char32_t cp = NextCodePoint(parsed, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += IsWide(cp) ? fontSize : fontSize * 0.5f;
    }
    // The last line has no newline to close it, so it is compared here.
    widest = std::max(widest, line);
    return widest + sprites * fontSize;
}

float Text::preferredHeight() const {
    if (text.empty()) return 0;
    std::string parsed = GetParsedText();
    // Text made only of tags still takes one line. Two lines at size 36 with no spacing give 2 *
    // 36 * 1.2 = 86.4.
    int lines = 1 + static_cast<int>(std::count(parsed.begin(), parsed.end(), '\n'));
    return lines * fontSize * 1.2f + (lines - 1) * lineSpacing;
}

}  // namespace engine
