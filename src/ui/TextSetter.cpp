/*
 * Looks the key up anew at each write, so a key changed while update is on shows at the next
 * frame.
 */
#include "ui/TextSetter.h"

#include "ui/LocalizedText.h"

namespace game {

void TextSetter::Start() {
    if (text) text->SetText(LocalizedText::GetText(key));
}

void TextSetter::Update() {
    if (text && update) text->SetText(LocalizedText::GetText(key));
}

}  // namespace game
