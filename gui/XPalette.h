// The painting palette of the interface: the brushes and paints the player collected lie on a
// palette background. While the running game allows it the palette is large: the player picks a
// brush, dips it into a paint and carries the painted brush over the game, which asks the palette
// for the selection. Otherwise it is small. New brushes, paints and the palette itself fade in.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "data/MiniGameRecords.h"
#include "gui/BackGround.h"
#include "gui/GuiHost.h"

class CXPalette : public CBackGround {
public:
    enum Hand { Empty = 0, Brush = 1, Painted = 2, PutDown = 3 };

    CXPalette();
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    bool HitTestPixel(float x, float y, int flagA, int flagB, bool withParentOffset) override;

    // The chosen brush's and paint's types; the outputs stay unchanged unless both are chosen.
    void GetSelection(int* brushType, int* paintType) const;
    const TPaletteElementXML* BrushAt(const engVector& point, engVector* pickOffsetOut);
    const TPaletteElementXML* PaintUnderBrush(const engVector& point);
    bool IsOverLargeBack(const engVector& point);
    bool UpdateHoverCursor(const engVector& point);
    bool LoadDesc(const std::string& path);

    // --- read from "palette_xml" ---
    TPaletteDesc desc;
    std::map<std::string, Sprite*> sprites;  // every sprite name of desc, resolved once
    // --- run-time state ---
    bool small = true;
    int handState = Empty;
    const TPaletteElementXML* brush = nullptr;
    const TPaletteElementXML* paint = nullptr;
    int cursorIndex = 0;
    // Whether the hand may pick, dip or put down (a game clears it while the pointer is where the
    // palette must not act).
    bool useAllowed = true;
    engVector pickOffset;
    bool buttonHeldBefore = false;
    int elementFadeAlpha = 0;
    int backFadeAlpha = 0;
    uint32_t backFadeStart = 0;       // ms, 0 not started
    uint32_t elementFadeStart = 0;
    int knownPaintCount = 0;
    int knownBrushCount = 0;

private:
    Sprite* SpriteNamed(const std::string& spriteName) const;
    void ResolveSprites(const TPaletteElementXML& element);
    std::vector<const TPaletteElementXML*> Owned(const std::vector<TPaletteElementXML>& all, const std::vector<int>& types) const;
    Sprite* ElementSprite(const TPaletteElementXML& element) const;
    engVector DrawnPosition(const TPaletteElementXML& element) const;
    bool HitsSprite(Sprite* sprite, const engVector& at, const engVector& point) const;
    // One frame of the shared element fade; true when it finished in this frame.
    bool StepElementFade();
    void RenderBackground(const IGuiHost::PaletteState& state, uint32_t colour);
    void RenderElements(const IGuiHost::PaletteState& state, uint32_t colour);
    void RenderHand();
};
