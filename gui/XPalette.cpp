/*
 * Shows a set of brushes and paints in a small or a large form and lets the mouse pick a brush,
 * dip it in a paint and lay it down. LoadDesc fills the description and a cache of sprites by
 * name; `brush` and `paint` are pointers into that description. What is owned comes from the
 * host's palette state, queried afresh by the methods that need it. Update chooses the form and
 * moves `handState`, the hit tests tell it what the pointer or the held brush touches, and Render
 * draws back, elements and hand in that order.
 */
#include "gui/XPalette.h"

#include <algorithm>

#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "data/Vocabulary.h"
#include "engine/files/DataPath.h"
#include "engine/gfx/Sprite.h"
#include "xml/XmlFiles.h"

namespace {

constexpr uint32_t kPaletteFadeDelayMs = 2000;
// Added per call, not per second, so the length of a fade depends on the frame rate.
constexpr int kPaletteFadeStep = 4;
// Counting from 0 in fours, the 63rd step gives 252, the first value past this end. The last value
// must stay within 255, as PaletteColour keeps only the low eight bits.
constexpr int kPaletteFadeEnd = 250;
constexpr float kPaletteOverlapThreshold = 0.2f;

// White with the alpha in the top byte: 128 gives 0x80FFFFFF.
uint32_t PaletteColour(int alpha) { return static_cast<uint32_t>(alpha & 0xFF) << 24 | 0xFFFFFF; }

}  // namespace

CXPalette::CXPalette() = default;

// The result is the base class's alone; a palette file that fails to load does not change it.
bool CXPalette::LoadParams() {
    const bool loaded = CBackGround::LoadParams();
    LoadDesc(GetParamValue("palette_xml"));
    return loaded;
}

bool CXPalette::LoadDesc(const std::string& path) {
    if (path.empty() || !AdmitDataPath(path, "Palette file")) return false;
    // Parsed into a local first, so a failed load leaves the current description and the pointers
    // into it intact.
    TPaletteDesc loaded;
    if (!LoadXmlRecord(loaded, path.c_str(), "palette_desc")) return false;
    desc = std::move(loaded);
    // Both pointed into the elements just replaced, so they must be cleared before anything reads
    // them.
    brush = paint = nullptr;
    handState = Empty;
    sprites.clear();
    for (const std::string* n : {&desc.back_mini, &desc.back_mini_maska, &desc.back_big, &desc.back_big_maska})
        sprites[*n] = resources && !n->empty() ? resources->GetSprite(*n) : nullptr;
    for (const auto* list : {&desc.Brushes, &desc.Paints})
        for (const TPaletteElementXML& element : *list) ResolveSprites(element);
    // Start from what is owned now, so that only later changes in the counts set off the fade in
    // RenderElements.
    IGuiHost::PaletteState state;
    if (GetGuiHost().GetPaletteState(&state)) {
        knownBrushCount = static_cast<int>(state.brushes.size());
        knownPaintCount = static_cast<int>(state.paints.size());
    }
    return true;
}

// Recurses into the painted variants of a brush. A name already in the cache is not asked for
// again, even when its sprite came back null.
void CXPalette::ResolveSprites(const TPaletteElementXML& element) {
    for (const std::string* n : {&element.mini_sprite, &element.big_sprite, &element.big_sprite_mask,
                                 &element.big_sprite_paint_mask})
        if (!sprites.count(*n)) sprites[*n] = resources && !n->empty() ? resources->GetSprite(*n) : nullptr;
    for (const TPaletteElementXML& variant : element.paints) ResolveSprites(variant);
}

Sprite* CXPalette::SpriteNamed(const std::string& spriteName) const {
    auto found = sprites.find(spriteName);
    return found == sprites.end() ? nullptr : found->second;
}

// Keeps the order of `types`, takes the first element of each type and skips types the description
// lacks. The pointers last only until the next successful LoadDesc.
std::vector<const TPaletteElementXML*> CXPalette::Owned(const std::vector<TPaletteElementXML>& all,
                                                       const std::vector<int>& types) const {
    std::vector<const TPaletteElementXML*> owned;
    for (int type : types)
        for (const TPaletteElementXML& element : all)
            if (element.type == type) {
                owned.push_back(&element);
                break;
            }
    return owned;
}

Sprite* CXPalette::ElementSprite(const TPaletteElementXML& element) const {
    return SpriteNamed(small ? element.mini_sprite : element.big_sprite);
}

engVector CXPalette::DrawnPosition(const TPaletteElementXML& element) const {
    return position + (small ? element.position_mini : element.position_big);
}

bool CXPalette::HitsSprite(Sprite* sprite, const engVector& at, const engVector& point) const {
    if (!sprite) return false;
    // Turns the point into sprite coordinates by adding the hot spot: with the sprite at (100,
    // 50), hot spot (10, 10) and point (105, 52), the pixel tested is (15, 12).
    return TestSpritePixelHit(sprite, point - at + engVector{sprite->hotX, sprite->hotY}, 0, 0, false, 0, 0);
}

// Writes nothing until both a brush and a paint are chosen, so the caller must set its own
// defaults.
void CXPalette::GetSelection(int* brushType, int* paintType) const {
    if (!brush || !paint) return;
    if (brushType) *brushType = brush->type;
    if (paintType) *paintType = paint->type;
}

const TPaletteElementXML* CXPalette::BrushAt(const engVector& point, engVector* pickOffsetOut) {
    IGuiHost::PaletteState state;
    if (!GetGuiHost().GetPaletteState(&state) || !state.on) return nullptr;
    for (const TPaletteElementXML* owned : Owned(desc.Brushes, state.brushes)) {
        const engVector at = DrawnPosition(*owned);
        // Written before the test, so the offset means something only when a brush is returned.
        if (pickOffsetOut) *pickOffsetOut = point - at;
        if (HitsSprite(ElementSprite(*owned), at, point)) return owned;
    }
    return nullptr;
}

const TPaletteElementXML* CXPalette::PaintUnderBrush(const engVector& point) {
    IGuiHost::PaletteState state;
    if (!GetGuiHost().GetPaletteState(&state) || !state.on || state.paints.empty() || !brush) return nullptr;
    Sprite* mask = SpriteNamed(brush->big_sprite_mask);
    if (!mask) mask = SpriteNamed(brush->big_sprite);
    // The brush hangs from the pointer by the offset stored at the pick, the same place where
    // RenderHand draws it.
    const engVector brushAt = point - pickOffset;
    for (const TPaletteElementXML* owned : Owned(desc.Paints, state.paints)) {
        const engVector at = DrawnPosition(*owned);
        if (TestSpritesPixelOverlap(ElementSprite(*owned), at.x, at.y, mask, brushAt.x, brushAt.y, 0,
                                    kPaletteOverlapThreshold, 0))
            return owned;
    }
    return nullptr;
}

bool CXPalette::IsOverLargeBack(const engVector& point) {
    return HitsSprite(SpriteNamed(desc.back_big), position + desc.position_big, point);
}

bool CXPalette::UpdateHoverCursor(const engVector& point) {
    const TPaletteElementXML* hovered = BrushAt(point, nullptr);
    if (!hovered || hovered->cursor.empty()) return false;
    cursorIndex = FindGameCursorIndex(hovered->cursor);
    GetGuiHost().ShowGameCursor(cursorIndex);
    return true;
}

// Hit on the back, on an owned brush, or where the chosen brush would touch a paint, which may lie
// outside the back.
bool CXPalette::HitTestPixel(float x, float y, int, int, bool) {
    IGuiHost::PaletteState state;
    if (!GetGuiHost().GetPaletteState(&state) || !state.on) return false;
    const engVector point{x, y};
    Sprite* mask = SpriteNamed(small ? desc.back_mini_maska : desc.back_big_maska);
    if (!mask) mask = SpriteNamed(small ? desc.back_mini : desc.back_big);
    if (HitsSprite(mask, position + (small ? desc.position_mini : desc.position_big), point)) return true;
    return BrushAt(point, nullptr) || PaintUnderBrush(point);
}

void CXPalette::Update(float dt) {
    IGuiHost& host = GetGuiHost();
    small = !host.GamePaletteOn();
    CBackGround::Update(dt);
    IGuiHost::PaletteState state;
    // Without paints the hand does not move through its states at all.
    if (host.GetPaletteState(&state) && state.paints.empty()) return;
    const bool held = host.LeftButtonHeld();
    // True only in the first frame of a press.
    const bool newPress = held && !buttonHeldBefore;
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    if (small) {
        handState = Empty;  // the chosen brush and paint stay readable
    } else if (useAllowed) {
        if (!UpdateHoverCursor(mouse)) cursorIndex = 0;
        switch (handState) {
        case Empty:
            // A held button is enough here, so sliding onto a brush with the button down also
            // picks it.
            if (held)
                if (const TPaletteElementXML* picked = BrushAt(mouse, &pickOffset)) {
                    brush = picked;
                    handState = Brush;
                }
            break;
        case Brush:
            // The press that picked the brush is still held in the next frame; without this test
            // it would count as the dip too.
            if (!newPress) break;
            if (const TPaletteElementXML* dipped = PaintUnderBrush(mouse)) {
                paint = dipped;
                handState = Painted;
            } else {
                // A miss drops the brush. If the button stays down over another brush, the Empty
                // case picks that one in the next frame.
                brush = paint = nullptr;
                handState = Empty;
            }
            break;
        case Painted:
            // Touching a paint keeps the brush in hand; only a press on bare back lays it down.
            if (host.LeftButtonPressed() && IsOverLargeBack(mouse) && !PaintUnderBrush(mouse)) handState = PutDown;
            break;
        case PutDown:
            if (newPress)
                if (const TPaletteElementXML* picked = BrushAt(mouse, &pickOffset)) {
                    // The paint is kept, so whichever brush is taken comes up already painted.
                    brush = picked;
                    handState = Painted;
                }
            break;
        default:
            break;
        }
    }
    buttonHeldBefore = held;
}

// Advances the fade shared by brushes and paints; true once, when it ends and is reset for the
// next one.
bool CXPalette::StepElementFade() {
    const uint32_t now = GetGuiHost().Milliseconds();
    // Zero means not started, so a clock reading of 0 is stored as 1.
    if (elementFadeStart == 0) elementFadeStart = now ? now : 1;
    if (now - elementFadeStart > kPaletteFadeDelayMs) elementFadeAlpha += kPaletteFadeStep;
    if (elementFadeAlpha <= kPaletteFadeEnd) return false;
    elementFadeAlpha = 0;
    elementFadeStart = 0;
    return true;
}

void CXPalette::RenderBackground(const IGuiHost::PaletteState& state, uint32_t colour) {
    if (!small) {
        const engVector at = position + desc.position_big;
        RenderSprite(SpriteNamed(desc.back_big), at.x, at.y, 0, 1, 1, &colour);
        return;
    }
    const engVector at = position + desc.position_mini;
    if (state.seen) {
        RenderSprite(SpriteNamed(desc.back_mini), at.x, at.y, 0, 1, 1, &colour);
        return;
    }
    const uint32_t now = GetGuiHost().Milliseconds();
    if (backFadeStart == 0) backFadeStart = now ? now : 1;
    if (now - backFadeStart > kPaletteFadeDelayMs) backFadeAlpha += kPaletteFadeStep;
    const uint32_t faded = PaletteColour(backFadeAlpha);
    RenderSprite(SpriteNamed(desc.back_mini), at.x, at.y, 0, 1, 1, &faded);
    if (backFadeAlpha > kPaletteFadeEnd) {
        backFadeAlpha = 0;
        backFadeStart = 0;
        // From the next query the host should report the back as seen, which ends the fading
        // branch.
        GetGuiHost().SetPaletteSeen();
    }
}

void CXPalette::RenderElements(const IGuiHost::PaletteState& state, uint32_t colour) {
    // A changed count fades all the brushes together, not just the new one; the known count
    // catches up when the fade ends.
    const bool brushesNew = small && static_cast<int>(state.brushes.size()) != knownBrushCount;
    const uint32_t brushColour = brushesNew ? PaletteColour(elementFadeAlpha) : colour;
    for (const TPaletteElementXML* owned : Owned(desc.Brushes, state.brushes)) {
        // Comparing addresses works because both point into `desc.Brushes`.
        if (!small && owned == brush) continue;
        const engVector at = DrawnPosition(*owned);
        RenderSprite(ElementSprite(*owned), at.x, at.y, 0, 1, 1, &brushColour);
    }
    if (brushesNew && StepElementFade()) knownBrushCount = static_cast<int>(state.brushes.size());
    const bool paintsNew = static_cast<int>(state.paints.size()) != knownPaintCount;
    const uint32_t paintColour = paintsNew ? PaletteColour(elementFadeAlpha) : colour;
    for (const TPaletteElementXML* owned : Owned(desc.Paints, state.paints)) {
        const engVector at = DrawnPosition(*owned);
        RenderSprite(ElementSprite(*owned), at.x, at.y, 0, 1, 1, &paintColour);
    }
    if (paintsNew && StepElementFade()) knownPaintCount = static_cast<int>(state.paints.size());
}

void CXPalette::RenderHand() {
    if (!brush) return;
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    const engVector inHand = mouse - pickOffset;
    if (handState == Brush) {
        RenderSprite(SpriteNamed(brush->big_sprite), inHand.x, inHand.y, 0, 1, 1, nullptr);
        return;
    }
    if ((handState != Painted && handState != PutDown) || !paint) return;
    for (const TPaletteElementXML& variant : brush->paints) {
        if (variant.type != paint->type) continue;
        // A laid-down brush keeps its painted look but is drawn at its own place on the large
        // back.
        const engVector at = handState == Painted ? inHand : position + brush->position_big;
        RenderSprite(SpriteNamed(variant.big_sprite), at.x, at.y, 0, 1, 1, nullptr);
        return;
    }
}

void CXPalette::Render() {
    IGuiHost& host = GetGuiHost();
    IGuiHost::PaletteState state;
    if (!host.GetPaletteState(&state) || !state.on) return;
    // Clamped before the conversion because PaletteColour masks to eight bits: 300 would otherwise
    // wrap to 44.
    const uint32_t colour = small ? 0xFFFFFFFFu : PaletteColour(static_cast<int>(std::clamp(host.MiniWindowAlpha(), 0.0f, 255.0f)));
    CBaseGui::Render();
    RenderBackground(state, colour);
    RenderElements(state, colour);
    RenderHand();
}
