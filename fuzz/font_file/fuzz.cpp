// Arbitrary bytes as an "[ENGFONT]" file and as an XML font description; the fonts are measured,
// wrapped and drawn (recorded, no window).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/resources/BitmapFont.h"
#include "engine/resources/Font.h"
#include "engine/system/Engine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"

CORVANE_FUZZ_TARGET(font_file) {
    Engine* engine = fuzzing::MemoryFileEngine();
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    const std::wstring text = L"Ab C\nDe\x410 fgh ijk";
    {
        Font font("fuzz.fnt");
        (void)font.GetStringWidth(text, true);
        std::wstring wrapped = text;
        font.WrapText(wrapped, 20);
        engine->Gfx_BeginScene();
        font.Render(10, 10, FONT_ALIGN_CENTER, text, 3, 128);
        font.PrintfBox(0, 0, 50, 50, FONT_ALIGN_RIGHT | FONT_ALIGN_MIDDLE, text);
        engine->Gfx_EndScene();
    }
    {
        BitmapFont font("fuzz.xml");
        (void)font.GetTextWidth(text, 1);
        engine->Gfx_BeginScene();
        font.RenderText(text, 5, 5, 0.5f);
        engine->Gfx_EndScene();
    }
    return 0;
}
