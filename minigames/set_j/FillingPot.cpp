/*
 * Runs a puzzle in which the player swaps pots between places, then opens a tap that fills them
 * and has each pot judged by where it stands. Update drives the states: idle takes presses, an
 * exchange slides two pots, a filling raises the liquids, and a wrong result is held for a while
 * before play returns to idle. A pot's liquid height is kept in its m_fCountdown and shown by
 * cropping the liquid picture, so m_mLiquidRects must hold the uncropped rectangles. Places are
 * matched by exact coordinates, so every move has to end precisely on its target.
 */
#include "minigames/set_j/FillingPot.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

CFillingPot::CFillingPot() = default;

// The emitters and movies are held by handles in the sprite records and are released one by one
// here. Clearing m_vLinkedSprites frees nothing, as it only points into those records.
CFillingPot::~CFillingPot() {
    SetHintButtonState(0);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        StopAndDestroyEffects(sprite);
        DestroyGameMovie(sprite.m_pMovie);
    }
    m_vLinkedSprites.clear();
    RestoreLiquidRects();
    // Update asks for this sound on every frame, so it is stopped by name here; otherwise it could
    // play on after the game is gone.
    if (!words.user_sound1.empty())
        if (ISoundService* sounds = GetMediaServices().sound) sounds->StopName(words.user_sound1);
}

bool CFillingPot::Init() { return TemplateGameInit(*this); }

bool CFillingPot::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Mend: the liquid pictures are the location's and get their rectangles back when the game ends; as
// written a later game drawing one would show only the part the last fill left.
void CFillingPot::RestoreLiquidRects() {
    for (const auto& [liquid, rect] : m_mLiquidRects) liquid->SetTextureRect(rect.x, rect.y, rect.w, rect.h);
    // Emptying the map makes a second call do nothing, and lets the next description record its
    // pictures afresh.
    m_mLiquidRects.clear();
}

// The order matters. Old emitters and movies are released while the old records still hold their
// handles, and the cropped pictures are restored before the new records are read. Otherwise a
// picture used again would be recorded at its cropped size, and that would then count as full.
bool CFillingPot::InitFromDescription(const std::string& fileName) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        StopAndDestroyEffects(sprite);
        DestroyGameMovie(sprite.m_pMovie);
    }
    RestoreLiquidRects();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kPotMutex) sprite.m_pMovie = MakeGameMovie(sprite.movie);
        // Several sprites may share one liquid picture; it is recorded once. Null entries are left
        // out, so a null liquid is never found in the map and gets a full height of 0.
        for (Sprite* liquid : sprite.m_vImages[TSpriteStates::kPressList])
            if (liquid && !m_mLiquidRects.count(liquid))
                m_mLiquidRects[liquid] = {liquid->texX, liquid->texY, liquid->width, liquid->height};
        // From here on this field is the height of the liquid in the sprite, not a time.
        sprite.m_fCountdown = 0.0f;
    }
    StartColumnEffects();
    StampGate();
    // Mend: a "coeff_swap" below 0 lands the exchange at once (rule D); as written the pots would
    // glide away from their places for ever and the game would take no input again.
    m_fSwapSpeed = words.coeff_swap == 0.0f ? 1.0f : SpeedOf(words.coeff_swap);
    m_vLinkedSprites.clear();
    m_pSwapObject1 = m_pSwapObject2 = m_pDragSprite = m_pHoverSprite = nullptr;
    m_nGameState = kStateIdle;
    m_bFilling = false;
    return read;
}

// Safe to call again: a column that already has an emitter keeps it and is only restarted. A
// negative handle means no emitter, which is also how a failed creation is recognised.
void CFillingPot::StartColumnEffects() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kColumnMutex || sprite.particle_fx.empty()) continue;
        if (sprite.particleFxEmitter < 0) sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
        if (sprite.particleFxEmitter < 0) continue;
        particles->StartEmitter(sprite.particleFxEmitter);
        particles->SetEmitterPosition(sprite.particleFxEmitter, sprite.particle_fx_delta.x, sprite.particle_fx_delta.y);
    }
}

// Both handles go back to -1 even when there is no particle service, so a repeated call skips them
// and a later start creates new emitters.
void CFillingPot::StopAndDestroyEffects(TSpriteStates& sprite) {
    IParticleService* particles = GetMediaServices().particles;
    for (int* emitter : {&sprite.particleFxEmitter, &sprite.particleFxHighlightEmitter}) {
        if (*emitter < 0) continue;
        if (particles) {
            particles->StopEmitter(*emitter, true);
            particles->DestroyEmitter(*emitter);
        }
        *emitter = -1;
    }
}

// Picks the picture that matches how the pot's amount compares with the one wanted at its place. A
// list too short for that index gives null, and such a pot is passed over by the filling.
Sprite* CFillingPot::Liquid(const TSpriteStates& pot) const {
    const std::vector<Sprite*>& liquids = pot.m_vImages[TSpriteStates::kPressList];
    const size_t index = static_cast<size_t>(LevelIndex(pot));
    return index < liquids.size() ? liquids[index] : nullptr;
}

float CFillingPot::FullHeight(Sprite* liquid) const {
    const auto found = m_mLiquidRects.find(liquid);
    return found == m_mLiquidRects.end() ? 0.0f : found->second.h;
}

// Keeps the lowest strip of the picture. With a recorded rectangle at y 10 and height 80, a height
// of 20 sets y to 10 + 80 - 20 = 70 and height 20. The crop always starts from the recorded
// rectangle, so repeated calls do not add up. The height is stored even when the pot has no liquid
// picture.
void CFillingPot::SetLiquidHeight(TSpriteStates& pot, float height) {
    pot.m_fCountdown = height;
    Sprite* liquid = Liquid(pot);
    const auto found = m_mLiquidRects.find(liquid);
    if (!liquid || found == m_mLiquidRects.end()) return;
    const TLiquidRect& rect = found->second;
    liquid->SetTextureRect(rect.x, rect.y + rect.h - height, rect.w, height);
}

// Gives 1 for the right amount, 0 when the pot's "paint" is above the wanted one and 2 when it is
// below. With 3 wanted, a pot of 5 gives 0, one of 3 gives 1 and one of 2 gives 2. Both
// coordinates must equal the point exactly; a pot on no listed point gives 0, as does every pot
// when "CheckButtonNeed" is not set.
int CFillingPot::LevelIndex(const TSpriteStates& pot) const {
    if (!words.CheckButtonNeed) return 0;
    const size_t places = std::min(words.points.size(), kMostListItems);
    for (size_t k = 0; k < places; ++k) {
        if (words.points[k].x != pot.position.x || words.points[k].y != pot.position.y) continue;
        if (k >= words.ints.size()) return 0;  // a place without an amount judges nothing
        const int wanted = words.ints[k];
        return pot.paint == wanted ? 1 : (wanted < pot.paint ? 0 : 2);
    }
    return 0;
}

// Only x is compared, and exactly: a column belongs to whatever pot stands at its x, whatever
// their heights on the screen. The first match in record order wins.
TSpriteStates* CFillingPot::ColumnAt(float x) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kColumnMutex && sprite.position.x == x) return &sprite;
    return nullptr;
}

// Creates the emitter on first use and keeps it for later judgements. It is placed anew each time
// because the pot may have moved since, and stopped before it starts so that an effect still
// running begins again.
void CFillingPot::ShowEffect(TSpriteStates& pot, bool good) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    const std::string& name = good ? pot.particle_fx : pot.particle_fx_highlight;
    int& emitter = good ? pot.particleFxEmitter : pot.particleFxHighlightEmitter;
    const engVector delta = good ? pot.particle_fx_delta : pot.particle_fx_highlight_delta;
    if (emitter < 0 && !name.empty()) emitter = particles->CreateEmitter(name);
    if (emitter < 0) return;
    const engVector at = m_vFieldOrigin + pot.position + delta;
    particles->SetEmitterPosition(emitter, at.x, at.y);
    particles->StopEmitter(emitter, true);
    particles->StartEmitter(emitter);
}

// The loops do not stop at the first wrong pot, because each judged pot must show its own good or
// bad effect. With "CheckButtonNeed" the pot's "paint" is held against the amount of the point it
// stands on, and a pot on no point is not judged. Without it only the x of "need_position" counts.
// If nothing is judged the result is true.
bool CFillingPot::JudgePots() {
    bool all = true;
    for (TSpriteStates& pot : words.Sprites_Desc_States) {
        if (pot.mutex != kPotMutex) continue;
        if (words.CheckButtonNeed) {
            const size_t places = std::min(words.points.size(), kMostListItems);
            for (size_t k = 0; k < places; ++k) {
                if (words.points[k].x != pot.position.x || words.points[k].y != pot.position.y) continue;
                if (k >= words.ints.size()) continue;  // no amount: not judged
                const bool good = pot.paint == words.ints[k];
                if (!good) all = false;
                ShowEffect(pot, good);
            }
        } else {
            const bool good = pot.position.x == pot.need_position.x;
            if (!good) all = false;
            ShowEffect(pot, good);
        }
    }
    return all;
}

void CFillingPot::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        // Effects are destroyed on every sprite, which removes those of the last judgement;
        // StartColumnEffects then makes new ones for the columns alone.
        StopAndDestroyEffects(sprite);
        if (sprite.m_pMovie) sprite.m_pMovie->Reset(false);
    }
    StartColumnEffects();
    m_nGameState = kStateIdle;
    m_pHoverSprite = nullptr;
    m_bFilling = false;
    m_vLinkedSprites.clear();
}

// The background sound, the emitters and the hint button go on even while input is held back; the
// states advance only when BeginPointerStep lets the frame through, so a closed gate also pauses
// an exchange, a filling or the result timer.
void CFillingPot::Update(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!words.user_sound1.empty()) KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    engVector pointer;
    if (BeginPointerStep(pointer, kGateMs)) {
        TSpriteStates* hit = PickSpriteAt(pointer);
        SetCursorFromSprite(hit);
        if (m_nGameState == kStateIdle) StepHover(hit);
        if (particles)
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.mutex == kColumnMutex && sprite.particleFxEmitter >= 0)
                    particles->UpdateEmitter(sprite.particleFxEmitter, dt);
        // The press is handled before the states are stepped, so an exchange or a filling already
        // takes its first step in the frame of the click.
        if (m_nGameState == kStateIdle && hit && hit->mutex >= kPotMutex && GetLocationHost().KeyWentUp(kLeftButton))
            PressInIdle(hit);
        if (m_nGameState == kStateExchanging) StepExchange(dt);
        else if (m_nGameState == kStateFilling) StepFilling(dt);
        else if (m_nGameState == kStateWrong) StepWrongResult(dt);
    }
    if (particles)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            for (int emitter : {sprite.particleFxEmitter, sprite.particleFxHighlightEmitter})
                if (emitter >= 0) particles->UpdateEmitter(emitter, dt);
    StepHintButton();
}

// Image numbers rise from normal through hover to picked, and both tests rely on that order:
// hovering never lowers a higher image, and leaving a picked pot does not clear its mark.
void CFillingPot::StepHover(TSpriteStates* hit) {
    if (hit && hit->mutex != 0 && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kImagePicked)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hit;
}

// A release on a pot picks it (two picked pots start their exchange); on the tap it starts the
// filling: the picks are dropped, the columns lit and every pot emptied.
void CFillingPot::PressInIdle(TSpriteStates* hit) {
    SetSpriteImage(hit, kImagePicked);
    KeepDataSoundPlaying(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // Two different picks start an exchange at once and two equal ones are dropped, so a third pot
    // never waits here.
    if (hit->mutex < kTapMutex) {
        if (!m_pSwapObject1)
            m_pSwapObject1 = hit;
        else if (!m_pSwapObject2)
            m_pSwapObject2 = hit;
    } else {
        m_pDragSprite = hit;
        m_nGameState = kStateFilling;
        m_bFilling = true;
        // Dropping the picks also makes the check after this branch return, so a tap press cannot
        // start an exchange.
        m_pSwapObject1 = m_pSwapObject2 = nullptr;
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (sprite.mutex == kColumnMutex) SetSpriteImage(&sprite, kImagePicked);
            if (sprite.mutex != kPotMutex) continue;
            SetSpriteImage(&sprite, kImageNormal);
            SetLiquidHeight(sprite, 0.0f);
            // The filling speed belongs to the column, so a pot takes over the "min_length" of the
            // column it stands under now. Without a column at its x it keeps the value it has.
            if (const TSpriteStates* column = ColumnAt(sprite.position.x)) sprite.min_length = column->min_length;
        }
    }
    if (!m_pSwapObject1 || !m_pSwapObject2) return;
    // A second release on the same pot takes the pick back.
    if (m_pSwapObject1 == m_pSwapObject2) {
        SetSpriteImage(m_pSwapObject1, kImageNormal);
        m_pSwapObject1 = m_pSwapObject2 = nullptr;
        return;
    }
    BeginExchange(*m_pSwapObject1, *m_pSwapObject2);
}

// The two pots trade places, and with them each pair of sprites the first one's "Points" link
// (pairs that name either pot are left out).
void CFillingPot::BeginExchange(TSpriteStates& first, TSpriteStates& second) {
    // Only x is exchanged; everything keeps its own y. The links are read from the first picked
    // pot alone, so picking the same two pots in the other order may move other sprites along.
    m_vLinkedSprites.clear();
    for (const engVector& pair : first.Points) {
        const int a = static_cast<int>(Finite(pair.x)), b = static_cast<int>(Finite(pair.y));
        // Either pot would otherwise be in the list of movers twice, and its target would be
        // overwritten below.
        if (a == first.id || a == second.id || b == first.id || b == second.id) continue;
        TSpriteStates* sa = GetSpriteById(a);
        TSpriteStates* sb = GetSpriteById(b);
        if (!sa || !sb || m_vLinkedSprites.size() + 2 > kMostListItems) continue;
        const float ax = sa->position.x;
        sa->m_vTargetPosition.x = sb->position.x;
        sb->m_vTargetPosition.x = ax;
        m_vLinkedSprites.push_back(sa);
        m_vLinkedSprites.push_back(sb);
    }
    first.m_vTargetPosition.x = second.position.x;
    second.m_vTargetPosition.x = first.position.x;
    m_nGameState = kStateExchanging;
}

void CFillingPot::StepExchange(float dt) {
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_nGameState = kStateIdle;
        return;
    }
    bool moving = false;
    std::vector<TSpriteStates*> movers = m_vLinkedSprites;
    movers.push_back(m_pSwapObject1);
    movers.push_back(m_pSwapObject2);
    for (TSpriteStates* mover : movers) {
        // The target's y is the mover's present y, which keeps the slide level.
        const engVector target{mover->m_vTargetPosition.x, mover->position.y};
        // The exchange speed times dt, which the step multiplies by the frame time again.
        if (!MoveTowardsOrLand(mover->position, target, m_fSwapSpeed, dt, "\"coeff_swap\"", true)) moving = true;
    }
    KeepDataSoundPlaying(m_pSwapObject1->user_sound1, "m_pSwapObject1->m_srUserSound1.c_str()");
    // The picks and links are held until the last mover has landed, since the next frame builds
    // its list of movers from them.
    if (moving) return;
    PlayDataSound(m_pSwapObject1->user_sound2, "m_pSwapObject1->m_srUserSound2.c_str()");
    PlayDataSound(m_pSwapObject2->user_sound2, "m_pSwapObject2->m_srUserSound2.c_str()");
    SetSpriteImage(m_pSwapObject1, kImageNormal);
    SetSpriteImage(m_pSwapObject2, kImageNormal);
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_nGameState = kStateIdle;
    m_vLinkedSprites.clear();
}

// The pots fill towards their full height; a full pot on its place lights its column, one elsewhere
// plays its movie. All full: the pots are judged.
void CFillingPot::StepFilling(float dt) {
    if (m_pDragSprite) KeepDataSoundPlaying(m_pDragSprite->user_sound1, "m_pDragSprite->m_srUserSound1.c_str()");
    bool finished = true;
    for (TSpriteStates& pot : words.Sprites_Desc_States) {
        Sprite* liquid = pot.mutex == kPotMutex ? Liquid(pot) : nullptr;
        if (!liquid) continue;
        const float full = FullHeight(liquid);
        // Equality is enough because the step below lands on the full height instead of passing
        // it.
        if (pot.m_fCountdown == full) {
            if (pot.position.x == pot.need_position.x) {
                if (TSpriteStates* column = ColumnAt(pot.position.x)) SetSpriteImage(column, kImageFull);
            } else if (pot.m_pMovie) {
                pot.m_pMovie->Update(dt);
            }
            continue;
        }
        float height = pot.m_fCountdown;
        // The filling speed times dt, which the step multiplies by the frame time again. Mend: no
        // speed, or one below 0, fills the pot at once (rule D); as written the fill would never end
        // and the game would take no input again.
        ApproachValueOrLand(height, full, pot.min_length, dt, "a pot's \"min_length\"", true);
        SetLiquidHeight(pot, height);
        if (height < full) {
            finished = false;
            KeepDataSoundPlaying(pot.user_sound3, "pSpt->m_srUserSound3.c_str()");
        }
    }
    if (!finished) return;
    completeFlag = JudgePots();
    if (!completeFlag) {
        // The first step of the wrong result comes on a later frame, as Update runs one state step
        // per frame. With a "pause_time" of 2 and frames of 0.5 the timer goes 1.5, 1, 0.5, 0,
        // -0.5, and the fifth step ends the pause.
        m_fResultTimer = Finite(words.pause_time);
        m_nGameState = kStateWrong;
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kColumnMutex) SetSpriteImage(&sprite, kImageNormal);
    } else {
        // m_bFilling stays set after a right filling, so the full pots go on being drawn.
        m_nGameState = kStateIdle;
    }
    m_pDragSprite = nullptr;
}

// A wrong filling shows for "pause_time" (the movies of full pots off their places go on), then
// the tap, the effects and the movies are reset.
void CFillingPot::StepWrongResult(float dt) {
    m_fResultTimer -= dt;
    for (TSpriteStates& pot : words.Sprites_Desc_States)
        if (pot.mutex == kPotMutex && pot.m_pMovie && Liquid(pot) && pot.m_fCountdown == FullHeight(Liquid(pot)) &&
            (pot.position.x != pot.need_position.x || pot.position.y != pot.need_position.y))
            pot.m_pMovie->Update(dt);
    if (m_fResultTimer >= 0.0f) return;
    // From here Render leaves the liquids out. Their heights are not cleared now; the next press
    // on the tap sets them to 0.
    m_bFilling = false;
    m_nGameState = kStateIdle;
    SetSpriteImage(FindSpriteByMutex(kTapMutex), kImageNormal);
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The columns' effects run throughout the game and are spared. The others are stopped but
        // not destroyed, so ShowEffect can start the same emitters at the next judgement.
        if (sprite.mutex != kColumnMutex && particles)
            for (int emitter : {sprite.particleFxEmitter, sprite.particleFxHighlightEmitter})
                if (emitter >= 0) particles->StopEmitter(emitter, true);
        if (sprite.m_pMovie) sprite.m_pMovie->Reset(false);
    }
}

// Draws in layers: all sprites with the columns' effects, then liquids, result effects and movies,
// and last the picked pots once more, so that they pass in front of the rest during an exchange.
void CFillingPot::Render() {
    const uint32_t colour = DrawColour();
    IParticleService* particles = GetMediaServices().particles;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector at = m_vFieldOrigin + sprite.position;
        if (Sprite* image = ShownSpriteImage(&sprite)) RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        if (sprite.mutex == kColumnMutex && particles && sprite.particleFxEmitter >= 0 &&
            particles->IsWorking(sprite.particleFxEmitter))
            particles->RenderEmitter(sprite.particleFxEmitter);
    }
    // Every sprite with liquid pictures shows its liquid; one that is no pot at the height its
    // picture has (only the pots fill).
    if (m_bFilling)
        for (const TSpriteStates& pot : words.Sprites_Desc_States) {
            if (pot.m_vImages[TSpriteStates::kPressList].empty()) continue;
            Sprite* liquid = Liquid(pot);
            const float full = FullHeight(liquid);
            const float height = pot.mutex == kPotMutex || !liquid ? pot.m_fCountdown : liquid->height;
            if (liquid) {
                const engVector at = m_vFieldOrigin + pot.position + pot.icon_position;
                // Moving the cropped picture down by the missing height keeps its lower edge still
                // while the surface rises. With a full height of 80 and a height of 20 it is drawn
                // 60 lower, and its lower edge stays at 80.
                RenderSprite(liquid, at.x, at.y + full - height, 0.0f, 1.0f, 1.0f, &colour);
            }
            if (particles)
                for (int emitter : {pot.particleFxEmitter, pot.particleFxHighlightEmitter})
                    if (emitter >= 0 && particles->IsWorking(emitter))
                        particles->RenderEmitterCapped(emitter, static_cast<uint8_t>(colour >> 24));
            if (liquid && height == full && pot.position.x != pot.need_position.x && pot.m_pMovie)
                pot.m_pMovie->RenderAt(m_vFieldOrigin + pot.position, nullptr);
        }
    for (const TSpriteStates* pick : {m_pSwapObject1, m_pSwapObject2})
        if (pick)
            if (Sprite* image = ShownSpriteImage(pick)) {
                const engVector at = m_vFieldOrigin + pick->position;
                RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
            }
}

// The state text is made from the sprites' positions. Picks, a filling under way and the result
// pause are not handed to it, and loading does not judge the pots; that takes a new filling.
std::optional<std::string> CFillingPot::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CFillingPot::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }
