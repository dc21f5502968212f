// The render passes of a game: back picture, main picture with its window frame and layer sprites,
// scene life below and above, blackout, the mini window's close button, the exit arrow and effect,
// and the description-driven scale pulse.
#include <cmath>

#include "core/MediaServices.h"
#include "core/RenderContext.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "player/ProfileQueries.h"

namespace {

constexpr float kBaseGamePi = 3.14159265358979f;

// Puts the alpha in the top byte over white, dropping the fraction: 128.7 gives 0x80FFFFFF. The
// byte cast wraps, so 256 would come out as 0; callers have to stay within 0 to 255.
uint32_t BaseGameColour(float alpha) {
    const uint32_t a = static_cast<uint32_t>(static_cast<uint8_t>(static_cast<int>(alpha)));
    return (a << 24) | 0x00FFFFFFu;
}

// Callers may pass a null sprite, which is how optional pictures are left out. The colour is set
// on the sprite before each draw, so one sprite can serve passes with different alphas.
void DrawBaseGameSprite(Sprite* sprite, float x, float y, float scale, uint32_t colour) {
    if (!sprite) return;
    sprite->SetColor(colour);
    sprite->RenderEx(x, y, 0.0f, scale, scale);
}

}  // namespace

// Mode 0 selects slot 1, mode 2 slot 2, and other modes slot 0. An empty slot falls back to slot
// 0, which may itself be empty, so callers test for null.
ExpandingSprite* CBaseGame::ChosenFrame() const {
    int index = 0;
    if (frameMode == 0) index = 1;
    else if (frameMode == 2) index = 2;
    ExpandingSprite* frame = frames[index].get();
    return frame ? frame : frames[0].get();
}

intrusive_ptr<ExpandingSprite> CBaseGame::GetFrameSprite() const { return intrusive_ptr<ExpandingSprite>(ChosenFrame()); }

void CBaseGame::SetFrameSprite(int index, const std::string& name, ResourceManager* resources, float width,
                               float height, engVector offset, int z) {
    if (index < 0 || index > 2 || !resources) return;
    intrusive_ptr<ExpandingSprite> frame;
    // A declared sprite's texture first: asked for as a texture, a sprite's name would be taken
    // for a file and fail.
    if (Sprite* sprite = resources->GetSprite(name.c_str())) {
        frame = new ExpandingSprite(sprite->GetTexture());
    } else if (HTEXTURE texture = resources->GetTexture(name.c_str())) {
        frame = new ExpandingSprite(texture);
    }
    // A name that yields neither sprite nor texture leaves the slot with its earlier frame.
    if (!frame) return;
    frame->SetName("expanding");
    frame->SetWidth(width);
    frame->SetHeight(height);
    frame->SetZOrder(static_cast<int16_t>(z));
    // The tag keeps z as a full int, while the z order is narrowed to 16 bits. RenderFrame and
    // FrameHiddenByState read the tag.
    frame->SetTag(z);  // the frame's layer
    frames[index] = frame;
    // One offset pair serves all three slots, so the last successful call decides where each of
    // them sits.
    frameOffsetX = offset.x;
    frameOffsetY = offset.y;
}

// Copies the game's alpha, scale and position to the chosen frame. A frame that becomes chosen
// later gets them only at the next call, so this has to run after a mode change and before
// drawing.
void CBaseGame::UpdateFrame() {
    ExpandingSprite* frame = ChosenFrame();
    if (!frame) return;
    frame->SetAlpha(static_cast<uint8_t>(static_cast<int>(EffectiveAlpha())));
    frame->SetUniformScale(scale);
    frame->SetPosition(x + frameOffsetX, y + frameOffsetY);
}

// Frames with a tag of 9000 or more are hidden whatever the state. Otherwise state 0 hides the
// frame when the game has both a title and a "path_top" variant, state 2 when it has a
// "path_inside" variant, and game type 14 while the alternate view is active.
bool CBaseGame::FrameHiddenByState(const ExpandingSprite& frame) const {
    if (frame.GetTag() >= 9000) return true;
    if (!description) return false;
    GameWorldQueries& world = GetGameWorldQueries();
    const int state = world.GameState(description->n);
    if (state == 0 && !world.RunTimeTitle(description).empty() && !world.PathVariant(description, "path_top").empty())
        return true;
    if (state == 2 && !world.PathVariant(description, "path_inside").empty()) return true;
    return description->game_type == 14 && world.AlternateViewActive(const_cast<CBaseGame*>(this));
}

void CBaseGame::RenderFrame(bool forced) {
    ExpandingSprite* frame = ChosenFrame();
    if (!frame) return;
    // A tag of -1 or a forced call skips the state test only. The frameShown flag and the position
    // test below hold for every call, and a game at exactly 0, 0 draws no frame.
    if (frame->GetTag() != -1 && !forced && FrameHiddenByState(*frame)) return;
    if (!frameShown || (x == 0.0f && y == 0.0f)) return;
    CRenderContext identity;
    identity.alpha = 255;
    frame->Render(&identity);
}

void CBaseGame::Render() {
    // An override of -1 means none is set, so an override of 0 still counts and makes the picture
    // fully transparent.
    const uint32_t colour = BaseGameColour(backAlphaOverride != -1.0f ? backAlphaOverride : EffectiveAlpha());
    DrawBaseGameSprite(backSprite, x, y, scale, colour);
    RenderFrame(false);
    // About the centre of the design area (the game parameters' window size is in window pixels).
    float w = 1024, h = 768;
    GetGuiHost().GetDesignSize(&w, &h);
    const float s = scale;
    // The shift keeps the middle of the design area fixed while scaling. With width 1024 and scale
    // 0.5, x = 512 gives 256 - (256 - 512) = 512, and x = 0 moves to 256.
    for (Sprite* sprite : layerSprites)
        DrawBaseGameSprite(sprite, x * s - (s * w / 2 - w / 2), y * s - (s * h / 2 - h / 2), s, colour);
}

void CBaseGame::RenderAlternateBack() {
    if (!GetGameWorldQueries().AlternateViewActive(this)) return;
    // Without an alternate sprite the normal back sprite is drawn in its place, so the pass still
    // shows a picture.
    DrawBaseGameSprite(alternateBackSprite ? alternateBackSprite : backSprite, x, y, scale,
                       BaseGameColour(EffectiveAlpha()));
}

void CBaseGame::RenderBackground() {
    Sprite* picture = backPicture;
    // The alternate picture needs both the active view and a loaded picture; otherwise the normal
    // one stays.
    if (GetGameWorldQueries().AlternateViewActive(this) && alternateBackPicture) picture = alternateBackPicture;
    DrawBaseGameSprite(picture, x, y, scale, BaseGameColour(EffectiveAlpha()));
    if (exitEffect == -1) return;
    // The exit effect is left out while the cursor is over the interface, unless this exit ignores
    // the interface. The background has already been drawn by then.
    if (!IsExitIgnoringInterface() && IsCursorOverInterface(true)) return;
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    float px = 0, py = 0;
    // The emitter is placed anew each frame, because the inventory panel offset is added to the
    // position from the description.
    GetPlayHost().InventoryPanelOffset(&px, &py);
    const engVector fx = description ? description->mask_exit_fx_pos : engVector{};
    particles->SetEmitterPosition(exitEffect, px + fx.x, py + fx.y, true);
    particles->RenderEmitter(exitEffect);
}

// The argument is inverted: false switches the hover on, true switches it off. HoverWhileDragging
// passes false when the pointer is over an exit.
void CBaseGame::SetExitHover(bool off) {
    const bool on = !off;
    exitArrowAlpha = on ? 255.0f : 0.0f;
    exitArrowAngle = on ? kBaseGamePi : 0.0f;
    GetGuiHost().GetMousePos(&pointerX, &pointerY);
    GameWorldQueries& world = GetGameWorldQueries();
    if (on && GetProfileQueries().CurrentProfile()) world.SetExitCursorSwitch();
    exitHovered = on;
    // Switching off changes only the arrow and the hover flag; the emitter is kept for the next
    // hover.
    if (!on) return;
    IParticleService* particles = GetMediaServices().particles;
    // The emitter is created on the first hover and reused afterwards. If creation fails,
    // exitEffect stays -1 and the next hover tries again.
    if (exitEffect == -1 && particles && description) {
        exitEffect = particles->CreateEmitter(description->mask_exit_fx);
        if (exitEffect != -1) {
            particles->SetEmitterPosition(exitEffect, description->mask_exit_fx_pos.x, description->mask_exit_fx_pos.y);
            particles->StartEmitter(exitEffect);
        }
    }
    exitEffectRunning = true;
}

void CBaseGame::RenderExitArrow() {
    GameWorldQueries& world = GetGameWorldQueries();
    // The alpha is tested after the cut to a byte, so 0.6 already counts as invisible.
    if (static_cast<uint8_t>(static_cast<int>(exitArrowAlpha)) != 0 && !world.ModalDialogOpen())
        world.SetRenderCursor(5, exitArrowAngle);
    // The hover flag lasts for one drawing; whoever finds the pointer over the exit must call
    // SetExitHover again for the next.
    exitHovered = false;
}

// The close button of the mini window, drawn in the interface passes for the current additional
// game; `layer` is its item's button layer.
bool CBaseGame::CloseButtonReady(int* layer) {
    GameWorldQueries& world = GetGameWorldQueries();
    // A game that is not the current additional one never draws the button, which keeps two games
    // from drawing it in the same pass.
    if (world.AdditionalGame() != this || world.MiniWindowBusy()) return false;
    // The game's own number is tried first and the linked game's second; layer holds the answer of
    // the one that succeeded.
    if (!world.CloseButtonLayer(GetGameNumber(), layer) &&
        !(linkedGame && world.CloseButtonLayer(linkedGame->GetGameNumber(), layer)))
        return false;
    CBaseGui* button = GetGuiHost().FindGuiObject("CloseMiniWindowBtn");
    return button && button->IsVisible();
}

void CBaseGame::DrawCloseButton() {
    if (CBaseGui* button = GetGuiHost().FindGuiObject("CloseMiniWindowBtn")) button->Render();
}

void CBaseGame::RenderGuiLayerRange(int from, int to) {
    int layer = -1;
    if (!CloseButtonReady(&layer)) return;
    // The range excludes from and includes to, so adjoining calls such as 0 to 5 and 5 to 10 draw
    // a button on layer 5 just once. Layer -1 is left to RenderGuiLayer.
    if (layer != -1 && from < layer && layer <= to) DrawCloseButton();
}

// Handles only a button whose layer is -1, the case RenderGuiLayerRange passes over. While the
// game field is shown, the mini game info must be up too, and the first family game also needs the
// flag; with the field hidden, the flag alone decides.
void CBaseGame::RenderGuiLayer(bool flag) {
    int layer = -1;
    if (!CloseButtonReady(&layer) || layer != -1) return;
    GameWorldQueries& world = GetGameWorldQueries();
    if (world.GameFieldShown(this)) {
        if (!world.MiniGameInfoShown()) return;
        if (!world.IsFirstFamilyGame(this) || flag) DrawCloseButton();
    } else if (flag) {
        DrawCloseButton();
    }
}

void CBaseGame::RenderBlackout() {
    if (!blackoutSprite) return;
    float base = description ? static_cast<float>(description->blackout) : -1.0f;
    // A blackout of -1 in the description, or no description, means the global default. The
    // strength then follows the game's fade: 128 at alpha 127.5 gives 64. The colour bits stay 0,
    // which makes the sprite black.
    if (base == -1.0f) base = GameParams().black_alpha_frames;
    const uint32_t a = static_cast<uint8_t>(static_cast<int>(base * EffectiveAlpha() / 255.0f));
    blackoutSprite->SetColor(a << 24);
    blackoutSprite->RenderEx(0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
}

void CBaseGame::SetSceneLife(const std::vector<CommonSceneLife>& records) {
    // The old movies and emitters must be released before the lists are refilled, or their handles
    // would be lost.
    ClearSceneLife();
    MediaServices& media = GetMediaServices();
    for (const CommonSceneLife& record : records) {
        const bool upper = record.layer != 0;
        SceneLifeItem item;
        item.x = record.delta_position.x;
        item.y = record.delta_position.y;
        if (record.content_type == "movie") {
            // A record whose movie or emitter can't be created is skipped, so the items added here
            // hold a valid one. UpdateSceneLife and RenderLifeLists rely on this and don't test
            // the movie pointer.
            if (!media.movies || !(item.movie = media.movies->CreateMovie(record.name))) continue;
            item.movie->Reset(true);
            (upper ? moviesAbove : moviesBelow).push_back(item);
        } else if (record.content_type == "particle") {
            if (!media.particles || (item.emitter = media.particles->CreateEmitter(record.name)) == -1) continue;
            media.particles->StartEmitter(item.emitter);
            (upper ? emittersAbove : emittersBelow).push_back(item);
        }
    }
}

void CBaseGame::ClearSceneLife() {
    MediaServices& media = GetMediaServices();
    for (std::vector<SceneLifeItem>* list : {&moviesBelow, &moviesAbove}) {
        for (SceneLifeItem& item : *list) {
            if (!item.movie) continue;
            // Layers are released while the movie still exists; after DestroyMovie the pointer
            // must not be used, and clearing the list removes it.
            item.movie->ReleaseLayers();
            if (media.movies) media.movies->DestroyMovie(item.movie);
        }
        list->clear();
    }
    for (std::vector<SceneLifeItem>* list : {&emittersBelow, &emittersAbove}) {
        for (SceneLifeItem& item : *list)
            if (media.particles && item.emitter != -1) media.particles->DestroyEmitter(item.emitter);
        list->clear();
    }
}

void CBaseGame::UpdateSceneLife(float dt) {
    for (std::vector<SceneLifeItem>* list : {&moviesBelow, &moviesAbove})
        for (SceneLifeItem& item : *list) item.movie->Update(dt);
    IParticleService* particles = GetMediaServices().particles;
    // Movies have been updated by now, so a missing particle service stops only the emitters.
    if (!particles) return;
    for (std::vector<SceneLifeItem>* list : {&emittersBelow, &emittersAbove})
        for (SceneLifeItem& item : *list) particles->UpdateEmitter(item.emitter, dt);
}

// Item offsets are added to the game's position unscaled, while the two scales are multiplied: an
// item at 100 in a game at 20 is drawn at 120 whatever the scale.
void CBaseGame::RenderLifeLists(std::vector<SceneLifeItem>& movies, std::vector<SceneLifeItem>& emitters) {
    const uint8_t a = static_cast<uint8_t>(static_cast<int>(EffectiveAlpha()));
    for (SceneLifeItem& item : movies) {
        const float s = item.scale * scale;
        item.movie->SetAlpha(a);
        item.movie->RenderAt({item.x + x, item.y + y}, &s);
    }
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (SceneLifeItem& item : emitters) {
        // Scale and position are set before each draw, so that emitters follow a game that moves
        // or zooms.
        particles->SetEmitterScale(item.emitter, item.scale * scale);
        particles->SetEmitterPosition(item.emitter, item.x + x, item.y + y, true);
        particles->RenderEmitterCapped(item.emitter, a);
    }
}

void CBaseGame::RenderSceneLife() { RenderLifeLists(moviesBelow, emittersBelow); }

void CBaseGame::RenderSceneLifeTop() { RenderLifeLists(moviesAbove, emittersAbove); }

// Phase 0 rests at 1. Phase 1 climbs to up_max and hands over to phase 2, which returns to 1 and
// to rest. With up_speed 0.5 and dt 0.1, each update moves the value by 0.05. Clamping at each end
// keeps a long frame from overshooting.
void CBaseGame::UpdatePulse(float dt) {
    if (!description) return;
    const SpecialScaleEffect& e = description->special_scale_effect;
    switch (pulsePhase) {
    case 0:
        pulseValue = 1.0f;
        break;
    case 1:
        pulseValue += dt * e.up_speed;
        if (pulseValue >= e.up_max) pulseValue = e.up_max, pulsePhase = 2;
        break;
    case 2:
        pulseValue -= dt * e.up_speed;
        if (pulseValue <= 1.0f) pulseValue = 1.0f, pulsePhase = 0;
        break;
    case 3:
        pulseValue += dt * e.down_speed;
        if (pulseValue >= e.down_max) pulseValue = e.down_max, pulsePhase = 4;
        break;
    case 4:
        pulseValue -= dt * e.down_speed;
        if (pulseValue <= 0.0f) pulseValue = 0.0f, pulsePhase = 0;
        break;
    default:
        break;
    }
}

void CBaseGame::RenderHintEmitters(int alphaByte) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    // Clamped before the cast, because a plain cast would wrap: 300 would become 44 instead of
    // 255.
    const uint8_t cap = static_cast<uint8_t>(alphaByte < 0 ? 0 : alphaByte > 255 ? 255 : alphaByte);
    for (int emitter : hintEmitters)
        if (emitter != -1) particles->RenderEmitterCapped(emitter, cap);
}

void CBaseGame::RenderSpriteList(const CRenderContext& context) {
    // Drawing goes through the context's material, so without one the whole list is skipped. Null
    // entries in the list are allowed.
    if (!context.material) return;
    for (size_t i = 0; i < spriteList.size(); ++i)
        if (Sprite* sprite = spriteList[i]) context.material->DrawSpriteAt(sprite, &context, nullptr, 0, 0);
}
