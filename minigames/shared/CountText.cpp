#include "minigames/shared/CountText.h"

#include <cstdint>
#include <cwchar>
#include <optional>
#include <string_view>

#include "engine/resources/BitmapFont.h"
#include "minigames/shared/SetTemplateGame.h"

std::optional<float> CountScaleUnlessZero(float scale) {
    return scale != 0.0f ? std::optional<float>(scale) : std::nullopt;
}

void DrawCountText(const SetTemplateGame& game, BitmapFont* font, int count, const engVector& at,
                   std::optional<float> scale, bool centred, CountColour colour) {
    if (!font) return;
    wchar_t text[24];
    std::swprintf(text, sizeof text / sizeof text[0], L"%d", count);
    const std::wstring_view shown(text);
    float x = SetTemplateGame::Finite(at.x);
    if (centred) {
        const BitmapGlyph* zero = font->GetGlyph(static_cast<uint32_t>(L'0'));
        x -= static_cast<float>(shown.size()) * (zero ? zero->width : 0.0f) / 2.0f;
    }
    const uint32_t previous = font->GetDrawColor();
    const engVector previousScale = font->GetScale();
    if (scale) {
        const float factor = SetTemplateGame::Finite(*scale);
        font->SetScale(factor, factor);
    }
    if (colour == CountColour::Game) font->SetDrawColor(game.DrawColour());
    font->RenderText(shown, x, SetTemplateGame::Finite(at.y), 0.0f);
    font->SetDrawColor(previous);
    // mend: the scale is put back with the colour: as written the counter's scale would stay on the
    // listed font, and every other text drawn in that font afterwards would come out at it.
    font->SetScale(previousScale.x, previousScale.y);
}
