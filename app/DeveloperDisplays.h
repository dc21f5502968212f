// The developer displays of the render callback (cheat mode): the Bezier editor's curves and the
// text lists: the location's debug messages, the tutorial step, the frame list, the sound log with
// the sounds and videos that play.
#pragma once
#include <cstdint>
#include <string>

class BitmapFont;

// Where the lists write their lines; the system font "fnt_system" by default.
class DeveloperTextOut {
public:
    virtual ~DeveloperTextOut() = default;
    virtual void SetColour(uint32_t argb) = 0;
    virtual void Text(const std::wstring& text, float x, float y) = 0;
};

// Lines drawn with a bitmap font (no rotation), in the font's draw colour.
class FontTextOut final : public DeveloperTextOut {
public:
    explicit FontTextOut(BitmapFont* font) : font_(font) {}
    void SetColour(uint32_t argb) override;
    void Text(const std::wstring& text, float x, float y) override;

private:
    BitmapFont* font_;
};

// Render callback step 13. With out null the lists use "fnt_system" and are left out when that
// font does not exist.
void RenderDeveloperDisplays(DeveloperTextOut* out = nullptr);
