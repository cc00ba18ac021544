#include "ui/TextLabelExtensions.h"

namespace game {

char* TextLabelExtensions::Buffer() {
    static char buffer[100];
    return buffer;
}

void TextLabelExtensions::SetInt(engine::Text* label, int value) {
    if (!label) return;
    if (value == 0) {
        label->SetText("0");
        return;
    }
    char* buffer = Buffer();
    // Digits of the magnitude, kept unsigned so that the smallest int has one too.
    unsigned int magnitude = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    int sign = value < 0 ? 1 : 0;
    int n = 0;  // the highest digit's place: floor(log10(magnitude))
    for (unsigned int rest = magnitude / 10; rest > 0; rest /= 10) ++n;
    if (sign) buffer[0] = '-';
    for (int i = n; i >= 0; --i) {
        buffer[sign + i] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    label->SetCharArray(buffer, 0, sign + n + 1);
}

}  // namespace game
