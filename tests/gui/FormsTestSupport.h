// What the list box, item and tooltip tests share: an even resource font (every glyph 10 wide
// with 1 before and after, lines 10 high) that the host hands out as "engfont".
#pragma once
#include <memory>
#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "tests/support/FakeFormsHost.h"

inline std::unique_ptr<Font> FormsEvenFont() {
    auto font = std::make_unique<Font>("nofile.fnt");
    for (wchar_t c : std::wstring(L"abcdefghijklmnopqrstuvwxyz 0123456789\u2116")) {
        font->glyphs[c] = std::make_unique<Sprite>(nullptr, 0, 0, 10, 10);
        font->preAdvance[c] = 1;
        font->postAdvance[c] = 1;
    }
    font->height = 10;
    return font;
}

struct FormsFontHost : FakeFormsHost {
    FormsFontHost() : font(FormsEvenFont()) {}
    Font* GetResourceFont(const std::string& n) override {
        return n == "engfont" ? font.get() : n == "widefont" ? second : nullptr;
    }
    std::unique_ptr<Font> font;
    Font* second = nullptr;  // "widefont", when a test gives one
};
