/*
 * Shared helpers for template games: pointer input, hover looks, glides, drawing, emitters, text
 * boxes and sounds, with initialisation and description fields handed on to shared template
 * bodies. Most helpers work on the sprite records in words.Sprites_Desc_States and change a look
 * through SetSpriteImage. Hover tracking carries the sprite from one frame to the next in
 * m_pHoverSprite, and the looping sound lives in m_LoopSound until StopLoop. Several calls suit
 * every frame, because they return early when the box, emitter or sound already exists.
 */
#include "minigames/set_f/SetFGame.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "core/Motion.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/LocationRecords.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "engine/text/Localization.h"
#include "gui/TextBox.h"
#include "minigames/shared/SharedBodies.h"

namespace {
constexpr int kSetFHintOff = 0;
}  // namespace

SetFGame::~SetFGame() { SetHintButtonState(kSetFHintOff); }

bool SetFGame::Init() { return TemplateGameInit(*this); }

bool SetFGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

engVector SetFGame::PointerNow() {
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    return pointer;
}

bool SetFGame::ClickedNow() { return GetLocationHost().KeyWentDown(CFieldMiniGame::kLeftButton); }

// A null sprite passes false here, so its mutex is never read.
void SetFGame::StepHover(TSpriteStates* hovered) { StepHover(hovered, hovered && hovered->mutex != 0); }

// Going from sprite A (image 2) to sprite B (image 1) sets B to 2 and A back to 1 in the same
// call. A sprite at image 3 or above passes both tests untouched, so pressed and done looks
// survive the pointer. A null pointer dims the last sprite and clears the memory of it.
void SetFGame::StepHover(TSpriteStates* hovered, bool mayLight) {
    if (hovered && mayLight && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
}

void SetFGame::DrawSprite(const TSpriteStates& sprite) const {
    // Entry 0 of the list is what gets drawn; m_nImage is not consulted here.
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (images.empty() || !images[0]) return;
    const uint32_t colour = DrawColour();
    const engVector at = m_vFieldOrigin + sprite.position;
    RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
}

bool SetFGame::MoveStep(engVector& point, const engVector& target, float speed, float dt, const char* what) {
    // A point already on its target with no speed stops here, so a resting sprite does not go
    // through the landing path again on each frame.
    if (SpeedOf(speed) == 0.0f && point == target) return false;
    return !MoveTowardsOrLand(point, target, speed, dt, what);
}

bool SetFGame::MoveAsGiven(engVector& point, const engVector& target, float speed, float dt) {
    // A negative, infinite or NaN frame time counts as 0, which keeps it out of the position.
    const float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    return MoveTowards(point, target, Finite(speed), &step);
}

// Blanks go before the cut, so a piece made only of blanks ends up empty and is dropped: "a b| |c"
// gives "ab" and "c". The cast is needed because isspace is undefined for negative char values.
std::vector<std::string> SetFGame::PiecesOf(const std::string& text) {
    std::string compact;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    std::vector<std::string> cut, pieces;
    SplitString(cut, compact, "|");
    for (std::string& piece : cut)
        if (!piece.empty() && pieces.size() < kMostListItems) pieces.push_back(std::move(piece));
    return pieces;
}

void SetFGame::ShowImageIfHas(TSpriteStates* sprite, int image, size_t least) {
    if (sprite && sprite->m_vImages[TSpriteStates::kStatesList].size() >= least) SetSpriteImage(sprite, image);
}

void SetFGame::StartSpriteEmitter(TSpriteStates& sprite, const engVector& at) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || sprite.particle_fx.empty()) return;
    // A negative handle means no emitter. A failed creation leaves it negative, so the next call
    // tries again, while a valid one is reused.
    if (sprite.particleFxEmitter < 0) sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
    if (sprite.particleFxEmitter < 0) return;
    particles->StartEmitter(sprite.particleFxEmitter);
    particles->SetEmitterPosition(sprite.particleFxEmitter, Finite(at.x), Finite(at.y), true);
}

void SetFGame::DestroySpriteEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (particles && sprite.particleFxEmitter >= 0) particles->DestroyEmitter(sprite.particleFxEmitter);
        // The handle is cleared even without a particle service, so no stale number is left
        // behind.
        sprite.particleFxEmitter = -1;
    }
}

void SetFGame::PlaySoundOnce(const std::string& name, const char* label) {
    if (name.empty()) return;
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !sounds->IsPlayingName(name)) sounds->Play(name, false, label);
}

std::vector<TSpriteStates*> SetFGame::SpritesListedBy(int listId) {
    const TSpriteStates* list = GetSpriteById(listId);
    return list ? SpritesListedBy(*list) : std::vector<TSpriteStates*>{};
}

std::vector<TSpriteStates*> SetFGame::SpritesListedBy(const TSpriteStates& list) {
    std::vector<TSpriteStates*> listed;
    const size_t count = std::min(list.vector_int.size(), kMostListItems);
    for (size_t i = 0; i < count; ++i)
        if (TSpriteStates* sprite = GetSpriteById(list.vector_int[i])) listed.push_back(sprite);
    return listed;
}

bool SetFGame::AllOnTheirPoints(int mutex) {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != mutex) continue;
        // The loop runs on after a miss, because each sprite of the mutex must get its image
        // reset.
        SetSpriteImage(&sprite, kImageNormal);
        const std::vector<engVector>& points = sprite.Points;
        if (std::find(points.begin(), points.end(), sprite.position) == points.end()) all = false;
    }
    return all;
}

void SetFGame::CloseAtOnce() {
    if (TGame* record = GetDescription()) record->time_win = 0.0f;
    if (g_pGameControlCenter) g_pGameControlCenter->RequestFinish(this);
}

void SetFGame::MakeMessageBox(std::unique_ptr<CTextBox>& box) const {
    if (box || words.gun_anim.empty()) return;
    MakeTextBox(box, words.gun_anim, words.iterations_matrix, words.fire_position, words.arroy_pos);
}

void SetFGame::MakeTextBox(std::unique_ptr<CTextBox>& box, const std::string& font, const std::string& style,
                           const engVector& size, const engVector& at) {
    box = std::make_unique<CTextBox>();
    box->SetStyle(style);
    box->SetFont(font);
    // The cast cuts toward zero, so a width of 120.9 becomes 120.
    const int width = static_cast<int>(Finite(size.x));
    const int height = static_cast<int>(Finite(size.y));
    box->layoutBounds.right = box->bounds.right = width;
    box->layoutBounds.bottom = box->bounds.bottom = height;
    box->SetPosition(Finite(at.x), Finite(at.y));
}

void SetFGame::DrawMessageBox(CTextBox* box, const std::string& token) {
    if (!box || token.empty()) return;
    box->SetText(GetLocalization().GetText(token.c_str()));
    box->Render();
}

void SetFGame::DrawMovieAt(IMoviePlayer* player, const engVector& at) const {
    if (!player) return;
    // The clamp must come before the narrowing: an alpha of 300 would otherwise wrap to 44.
    player->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    player->SetPosition(at);
    player->Render();
}

void SetFGame::KeepLoopPlaying(const std::string& name, const char* label) {
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds || name.empty()) return;
    // This test looks at the channel and not the name, so a different name takes over only after
    // StopLoop or once the current sound has ended.
    if (m_LoopSound && sounds->IsPlaying(m_LoopSound.get())) return;
    m_LoopSound = sounds->Play(name, true, label);
}

void SetFGame::StopLoop() {
    if (m_LoopSound)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_LoopSound.get());
    m_LoopSound.reset();
}
