/*
 * Draws, updates and hit-tests the pictures on a map page, and runs the frame that zooms open
 * around its children. SelectStateSprites fills the table of pictures that `state` indexes; Render
 * draws from it, and HitTest both reads `state` and changes it between open and hovered. Update
 * advances the tweens, movie and emitters that Render then shows. A frame goes from closed through
 * opening to open: Open starts it, Update grows openPercent, and RenderChildren turns that
 * percentage into the children's scale and offset.
 */
#include "hud/maps/MapControl.h"

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/TextBox.h"
#include "world/MovieManager.h"
#include "world/ParticleManager.h"

namespace {
// A set of the map's sprite sets: (first name index, names needed); set 9 fills slots 1-9.
bool MapControlSetNames(int set, size_t* first, size_t* needed) {
    // Sets 1 to 7 use two names each, so `needed` is one past the second: set 5 reads names 5 and
    // 6 and needs a list of 7. An unknown set leaves both outputs untouched.
    switch (set) {
    case 1: *first = 1; *needed = 3; return true;
    case 3: *first = 3; *needed = 5; return true;
    case 5: *first = 5; *needed = 7; return true;
    case 7: *first = 7; *needed = 9; return true;
    case 9: *first = 9; *needed = 10; return true;
    default: return false;
    }
}

Sprite* MapControlSprite(ResourceManager* resources, const std::string& name) {
    return resources && !name.empty() ? resources->GetSprite(name.c_str()) : nullptr;
}
}  // namespace

CControl::CControl(int controlKind) : kind(controlKind) {}

CControl::~CControl() { ReleaseResources(); }

// Sizes in both directions come from scale.x alone, while the position is multiplied only by `s`.
// A null picture draws nothing, so callers pass empty slots without testing them.
void CControl::DrawAt(Sprite* picture, const engVector& origin, float s, const uint32_t* colour) {
    if (!picture) return;
    const float uniform = s * scale.x;
    RenderSprite(picture, origin.x + pos.x * s, origin.y + pos.y * s, rotation, uniform, uniform, colour);
}

void CControl::Render(const engVector& origin, const uint8_t* ownerAlpha, float s) {
    const float owner = ownerAlpha ? *ownerAlpha : 255.0f;
    // The two alphas multiply as fractions of 255: 128 under an owner of 128 gives 64, so the
    // colour is 0x40FFFFFF. A null owner counts as fully opaque.
    const uint32_t a = static_cast<uint32_t>(static_cast<int>(alpha / 255.0f * owner)) & 0xFF;
    const uint32_t colour = (a << 24) | 0x00FFFFFF;
    DrawAt(sprite, origin, s, &colour);
    // The table is empty before SelectStateSprites and after ReleaseResources, so the index is
    // checked against its real size.
    if (state >= 0 && state < static_cast<int>(stateSprites.size())) DrawAt(stateSprites[state], origin, s, &colour);
    CParticleManager& particles = GetParticleManager();
    if (state == kClosed && disabledParticle != -1) particles.RenderEmitter(disabledParticle, nullptr, true);
    if (state > kClosed && movie) movie->RenderWithContext(nullptr);
    if (textBox) {
        textBox->SetScale(s);
        textBox->SetPosition(origin.x + scale.x * s * textOffset.x, origin.y + scale.x * s * textOffset.y);
        textBox->SetGuiRotation(rotation);
        textBox->Render();
    }
    if (extraAvailable && extraSprite) {
        const float uniform = s * scale.x;
        RenderSprite(extraSprite, extraPos.x + origin.x + scale.x * pos.x * s, extraPos.y + origin.y + scale.x * pos.y * s,
                     0.0f, uniform, uniform, &colour);
    }
    if (particle != -1) particles.RenderEmitter(particle, nullptr, true);
    if (state == kClosed && closedParticle != -1) particles.RenderEmitter(closedParticle, nullptr, true);
}

void CControl::StartLoopTweens() {
    // The queues are rebuilt only once no tween is left, which makes them loop; building them
    // earlier would stack a second run on the one still playing.
    if (loopTweens.empty() || GetFirstTween()) return;
    BuildTweenQueues(this, loopTweens);
}

void CControl::Update(float dt) {
    UpdateTweens(dt);
    // Follows UpdateTweens so that a loop that ended in this step restarts in the same frame.
    StartLoopTweens();
    if (movie) {
        movie->Update(dt);
        if (movie->IsFinished()) movie->Reset(false);
    }
    CParticleManager& particles = GetParticleManager();
    for (int* handle : {&particle, &disabledParticle, &closedParticle})
        if (*handle != -1) particles.UpdateEmitter(dt, handle);
}

bool CControl::HitTest(const engVector& origin, const engVector& pointer) {
    // Hover has to be earned again on each call: it drops to open first and comes back only on a
    // hit. The pixel test below therefore uses the open picture rather than the hovered one,
    // unless a mask sprite replaces both.
    if (state == kHovered) state = kOpen;
    if (state == kClosed) return false;
    Sprite* test = maskSprite;
    if (!test && state >= 0 && state < static_cast<int>(stateSprites.size())) test = stateSprites[state];
    if (!test) return false;
    const engVector hot{test->hotX, test->hotY};
    // The pointer is made relative to the sprite's top-left corner, since origin + pos is where
    // the hot spot lies. With origin.x 100, pos.x 50 and hotX 20 the left edge is 130, so a
    // pointer at 140 tests column 10.
    const engVector at = pointer - (origin + pos - hot);
    if (!TestSpritePixelHit(test, at, 0.0f, 0.1f, false, 0, 0)) return false;
    // Needs at least three filled slots (closed, open, hovered); a control with fewer still
    // reports the hit but keeps its state, as it has no hover picture to show.
    if (FilledStateSlots() > 2) state = kHovered;
    return true;
}

int CControl::FilledStateSlots() const {
    int filled = 0;
    for (Sprite* slot : stateSprites) filled += slot ? 1 : 0;
    return filled;
}

void CControl::SelectStateSprites(ResourceManager* resources, int set) {
    // Resetting all ten slots keeps pictures of a previously chosen set from surviving. Slot 0 is
    // filled even if the set is unknown or has too few names.
    stateSprites.assign(kStateSlots, nullptr);
    if (!spriteNames.empty()) stateSprites[0] = MapControlSprite(resources, spriteNames[0]);
    size_t first = 0, needed = 0;
    if (!MapControlSetNames(set, &first, &needed) || spriteNames.size() < needed) return;
    if (set == 9) {
        Sprite* unavailable = MapControlSprite(resources, spriteNames[first]);
        for (int slot = 1; slot < kStateSlots; ++slot) stateSprites[slot] = unavailable;
        return;
    }
    // Set 3 puts name 3 in the open slot and name 4 in the hovered slot, leaving slots 3 to 9
    // null; with only four names it would have stopped above with slot 0 alone.
    stateSprites[1] = MapControlSprite(resources, spriteNames[first]);
    stateSprites[2] = MapControlSprite(resources, spriteNames[first + 1]);
}

// Each handle goes back to null or -1 once released, so the destructor's call after an explicit
// release finds nothing left to destroy. The plain Sprite pointers are not owned and stay as they
// are.
void CControl::ReleaseResources() {
    if (movie) {
        GetMovieManager().DestroyMovie(movie);
        movie = nullptr;
    }
    CParticleManager& particles = GetParticleManager();
    for (int* handle : {&particle, &disabledParticle, &closedParticle})
        if (*handle != -1) particles.DestroyEmitter(handle);
    particle = disabledParticle = closedParticle = -1;
    stateSprites.clear();
    if (textBox) {
        textBox->Release();
        CBaseGui::DeleteControl(textBox);
        textBox = nullptr;
    }
}

void CFrameControl::Update(float dt) {
    CControl::Update(dt);
    if (frameState != kOpening) return;
    // A false result is taken as having arrived at 100. At 400 percent per second, opening from
    // 0.01 takes about a quarter of a second.
    if (!ApproachValue(openPercent, 100.0f, kOpenSpeed, &dt)) frameState = kFrameOpen;
}

bool CFrameControl::Open() {
    if (frameState != kFrameClosed) return false;
    frameState = kOpening;
    if (openMode == 1) {
        // Starts just above zero, so the children's first scale is 0.0001 and not 0. Other open
        // modes keep the openPercent they had and take no zoom centre.
        openPercent = 0.01f;
        GetGuiHost().GetMousePos(&zoomCentre.x, &zoomCentre.y);
    }
    return true;
}

void CFrameControl::RenderChildren(const engVector& origin, const uint8_t* ownerAlpha) {
    const float p = openPercent / 100.0f;
    // zoomOffset doubles as the working value for this draw, so the real one is kept and put back
    // at the end; otherwise it would creep towards the zoom centre with every frame drawn.
    const engVector saved = zoomOffset;
    // Slides the offset from the zoom centre (p near 0) to its own value (p = 1). With centre x
    // 400, offset 0 and p 0.25 it is 300, and a child at x 200 is drawn at 300 + 200 * 0.25 = 350
    // from the frame's origin.
    if (openMode == 1)
        zoomOffset = {zoomCentre.x - (zoomCentre.x - zoomOffset.x) * p, zoomCentre.y - (zoomCentre.y - zoomOffset.y) * p};
    for (CControl* child : children)
        if (child) child->Render(origin + zoomOffset, ownerAlpha, p);
    zoomOffset = saved;
}
