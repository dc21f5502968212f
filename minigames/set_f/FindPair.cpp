/*
 * Plays a card-pair game as a state machine in m_iState, stepped from Update through StepPhase.
 * StepPick records two picks, StepPause judges them once their time is up, and then either the win
 * step or the carousel follows, which leads back to picking. The two pick pointers and m_vMoving
 * carry the turn from one step to the next and point into words.Sprites_Desc_States, so that list
 * must not be resized during a turn. Render draws the pieces and also advances the turning fade on
 * its own clock. SaveState first runs an unfinished turn to its end, because the record holds just
 * resting positions, rows and found marks.
 */
#include "minigames/set_f/FindPair.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kFindPairHintOff = 0;
constexpr float kFindPairPi = 3.14159265358979f;
constexpr float kFindPairMoveSpeed = 1.0f;
constexpr float kFindPairOpaque = 255.0f;
constexpr const char* kFindPairRoot = "Serialize";

// The clamp keeps alpha inside its byte before the shift; 128 gives 0x80FFFFFF.
uint32_t FindPairWhite(int alpha) { return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu; }

// A name that is already sounding is not started again, so callers may call this every frame to
// repeat a sound without overlapping it.
void FindPairSound(const std::string& name, const char* label) {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !name.empty() && !sounds->IsPlayingName(name)) sounds->Play(name, false, label);
}
}  // namespace

CFindPair::CFindPair() = default;

CFindPair::~CFindPair() {
    SetHintButtonState(kFindPairHintOff);
    if (IParticleService* particles = GetMediaServices().particles)
        for (int* emitter : {&m_nBackParticle, &m_nWinParticle})
            if (*emitter >= 0) particles->DestroyEmitter(*emitter);
}

// Only pieces with a nonzero "mutex" have rows. With "need_state" 5, "brush" 2 and k 3 the place
// is (2 - 1) x 5 + 3 = 8. The sum is done in 64 bits so that large data values cannot overflow,
// and a place before or past the list gives null.
Sprite* CFindPair::RowImage(const TSpriteStates& sprite, int k) const {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    int64_t place = k;
    if (sprite.mutex != 0)
        place += (static_cast<int64_t>(sprite.brush) - 1) * static_cast<int64_t>(std::max(sprite.need_state, 0));
    return place >= 0 && static_cast<uint64_t>(place) < images.size() ? images[static_cast<size_t>(place)] : nullptr;
}

// Place 0 of the list serves as the picture on show: the chosen image is copied over it and Render
// draws it. m_nImage keeps k and not the list place, so comparisons with the kImage constants hold
// in either row. If the image is missing, both stay as they were.
void CFindPair::ShowRowImage(TSpriteStates* sprite, int k) {
    if (!sprite) return;
    Sprite* image = RowImage(*sprite, k);
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    if (!image || images.empty()) return;
    images[0] = image;
    sprite->m_nImage = k;
}

void CFindPair::Reset() {
    CShowDoubleImage::Reset();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.brush = 1;
        sprite.first_state = 0;
    }
    // The entries hold goals for the positions before the reset, so none may survive it.
    m_vMoving.clear();
}

// Rebuilds m_vPairs from nothing on each call. The search for a partner stops at the first later
// sprite of the same "sequence", so three unfound cards A, B, C of one motif give A-B and B-C.
bool CFindPair::NoClosedPairLeft() {
    m_vPairs.clear();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (!IsCard(&sprites[i]) || sprites[i].m_nImage == kImageFound) continue;
        for (size_t j = i + 1; j < sprites.size(); ++j)
            if (sprites[j].sequence == sprites[i].sequence) {
                m_vPairs.emplace_back(&sprites[i], &sprites[j]);
                break;
            }
    }
    return m_vPairs.empty();
}

// Runs in every phase, also while two picks are open. The image limits keep the pointer from
// changing open or found cards: only a lower image becomes the hover one, and only a card still
// below the open image is turned face down when the pointer leaves.
void CFindPair::StepHoverRow(TSpriteStates* hovered) {
    if (IsCard(hovered) && hovered->m_nImage < kImageHover) ShowRowImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageOpen)
        ShowRowImage(m_pHoverSprite, kImageDown);
    m_pHoverSprite = hovered;
}

void CFindPair::StepPick(TSpriteStates* hovered, bool released) {
    // Arms the result sound for the next pair; StepPause clears it once the sound has been asked
    // for.
    m_bResultSoundDue = true;
    if (!released || !IsCard(hovered) || hovered->m_nImage >= kImageFound) return;
    PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    ShowRowImage(hovered, kImageOpen);
    // "paint" holds the stage of the turning fade, which Render carries on from here.
    hovered->paint = kTurnFadeOut;
    if (!m_pFirstCard) m_pFirstCard = hovered;
    else m_pSecondCard = hovered;
    if (!m_pFirstCard || !m_pSecondCard) return;
    // A second release on the card already open takes the pick back. The fade is cancelled and
    // alpha restored to full, so that the next turn starts from an opaque picture.
    if (m_pFirstCard == m_pSecondCard) {
        ShowRowImage(m_pFirstCard, kImageDown);
        m_pFirstCard->paint = kTurnNone;
        m_pFirstCard->drawAlpha = kFindPairOpaque;
        m_pFirstCard = m_pSecondCard = nullptr;
        return;
    }
    m_fPairTimer = Finite(words.pause_time);
    m_iState = kPairOpen;
}

// Fills m_vMoving with the sprites standing on a track point; a sprite on none of them stays where
// it is. The list stays empty when there are no points or fewer outer points than track points,
// and StepPause then goes straight back to picking.
void CFindPair::SetUpCarousel() {
    m_vMoving.clear();
    const std::vector<engVector>& points = words.points;
    if (points.empty() || points.size() > words.final_cells.size()) return;
    const float turn = NumberOf(words.fire_anim) * kFindPairPi / 180.0f;
    const size_t count = std::min(points.size(), kMostListItems);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        for (size_t i = 0; i < count; ++i) {
            if (sprite.position != points[i]) continue;
            // The inner goal is the next point, wrapping at the end: with four points, a piece on
            // point 3 goes to point 0. The goal angle is the present angle plus the turn in
            // radians, so 90 degrees adds about 1.571.
            m_vMoving.push_back({&sprite, words.final_cells[i], points[(i + 1) % count], sprite.m_fAngle + turn});
            break;
        }
    }
}

void CFindPair::StepPause(float dt) {
    if (!m_pFirstCard || !m_pSecondCard) {
        m_iState = kPlaying;
        return;
    }
    const bool match = m_pFirstCard->sequence == m_pSecondCard->sequence;
    // The sound comes before the countdown and needs time left, so a "pause_time" of 0 gives no
    // match or mismatch sound.
    if (m_fPairTimer > 0.0f && m_bResultSoundDue) {
        FindPairSound(match ? words.user_sound2 : words.sound_lose,
                      match ? "m_Description.m_srUserSound2.c_str()" : "m_Description.m_srSoundLose.c_str()");
        m_bResultSoundDue = false;
    }
    m_fPairTimer -= dt;
    if (m_fPairTimer >= 0.0f) return;
    m_bResultSoundDue = true;
    for (TSpriteStates* piece : {m_pFirstCard, m_pSecondCard}) {
        ShowRowImage(piece, match ? kImageFound : kImageDown);
        // The found mark is kept apart from the image because the row switch and LoadState pick
        // the image again from it.
        if (match) piece->first_state = 1;
    }
    m_pFirstCard = m_pSecondCard = nullptr;
    // The win is tested before the carousel is set up, so the last pair ends the game without
    // another trip. Otherwise a mismatch sends the pieces round just as a match does.
    if (words.CheckButtonNeed ? NoClosedPairLeft() : CheckSolved()) {
        m_iState = kSolved;
        return;
    }
    SetUpCarousel();
    m_iState = m_vMoving.empty() ? kPlaying : kPhaseOut;
}

// Runs the three stages out, around and in; each lasts until no traveller has any way left. A
// negative dt counts as 0.
bool CFindPair::StepCarousel(float dt) {
    const float step = dt > 0.0f ? dt : 0.0f;
    if (m_iState == kPhaseOut || m_iState == kPhaseIn) {
        FindPairSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        bool moved = false;
        // The |= calls MoveTowards for every traveller even after one has moved; a
        // short-circuiting || would hold the rest back.
        for (Travel& travel : m_vMoving)
            moved |= MoveTowards(travel.piece->position, m_iState == kPhaseOut ? travel.out : travel.in, kFindPairMoveSpeed, &step);
        if (moved) return true;
        if (m_iState == kPhaseOut) {
            m_iState = kPhaseAround;
            return true;
        }
        for (Travel& travel : m_vMoving) {
            // The row must change before the image is chosen, since RowImage reads "brush".
            travel.piece->brush = travel.piece->brush == 1 ? 2 : 1;
            ShowRowImage(travel.piece, travel.piece->first_state == 1 ? kImageFound : kImageDown);
        }
        m_vMoving.clear();
        m_iState = kPlaying;
        return false;
    }
    FindPairSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    bool all = true;
    const engVector centre{Finite(words.fire_position.x), Finite(words.fire_position.y)};
    for (Travel& travel : m_vMoving) {
        TSpriteStates& piece = *travel.piece;
        // The change is capped at what is left, so the turn does not overshoot, and a goal behind
        // the present angle gives 0 and ends at once. At 3 radians a second, 90 degrees take about
        // 0.52 seconds. Picture and position turn by the same amount, which keeps the piece's
        // facing fixed relative to the centre.
        const float change = std::min(kTurnSpeed * step, std::max(travel.angle - piece.m_fAngle, 0.0f));
        piece.m_fAngle += change;
        piece.position = RotatePoint(centre, piece.position, -change);
        if (piece.m_fAngle < travel.angle) all = false;
    }
    if (all) m_iState = kPhaseIn;
    return true;
}

void CFindPair::StepWin(float dt) {
    if (completeFlag) return;
    IParticleService* particles = GetMediaServices().particles;
    // The emitter number doubles as the "already started" mark. Without an effect, or if it cannot
    // be created, the number stays negative, the win sound is asked for and the game completes in
    // this same step.
    if (m_nWinParticle < 0) {
        if (particles && !words.user_particle1.empty()) m_nWinParticle = particles->CreateEmitter(words.user_particle1);
        if (m_nWinParticle >= 0) {
            particles->StartEmitter(m_nWinParticle);
            particles->SetEmitterPosition(m_nWinParticle, Finite(words.user_particle_fx_delta.x),
                                          Finite(words.user_particle_fx_delta.y), true);
        }
        FindPairSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    }
    if (particles && m_nWinParticle >= 0 && particles->IsWorking(m_nWinParticle)) particles->UpdateEmitter(m_nWinParticle, dt);
    else completeFlag = true;
}

bool CFindPair::StepPhase(float dt, TSpriteStates* hovered, bool released) {
    switch (m_iState) {
        case kPlaying: StepPick(hovered, released); break;
        case kPairOpen: StepPause(dt); break;
        case kPhaseOut:
        case kPhaseAround:
        case kPhaseIn: StepCarousel(dt); break;
        case kSolved: StepWin(dt); break;
        default: m_iState = kPlaying; break;
    }
    // True means a turn is still under way; picking and the win both count as settled, which is
    // what SaveState waits for.
    return m_iState != kPlaying && m_iState != kSolved;
}

void CFindPair::Update(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nBackParticle < 0 && !words.back_fx.empty()) {
        m_nBackParticle = particles->CreateEmitter(words.back_fx);
        if (m_nBackParticle >= 0) {
            particles->StartEmitter(m_nBackParticle);
            particles->SetEmitterPosition(m_nBackParticle, Finite(words.back_fx_pos.x), Finite(words.back_fx_pos.y), true);
        }
    }
    if (particles && m_nBackParticle >= 0) particles->UpdateEmitter(m_nBackParticle, dt);
    // The background effect above runs regardless, but hover, picks, the pause, the carousel and
    // the win all stand still while input is not allowed.
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector mouse;
        host.PointerPosition(&mouse.x, &mouse.y);
        TSpriteStates* hovered = FindRotatedVisibleSpriteAt(mouse);
        SetCursorFromSprite(hovered);
        StepHoverRow(hovered);
        StepPhase(dt, hovered, host.KeyWentUp(CFieldMiniGame::kLeftButton));
        m_vLastMousePos = mouse;
    }
    StepHintButton();
}

std::optional<std::string> CFindPair::SaveState() {
    // Stepping with no hovered sprite and no release lets the pause and the carousel finish
    // without a new pick.
    if (m_iState != kPlaying && m_iState != kSolved)
        SettleForSave([this](float step) { return StepPhase(step, nullptr, false); });
    TSerializeEngVectorArray state;
    // Each sprite takes three entries in list order, so sprite 2 owns entries 6, 7 and 8. A single
    // open pick is not recorded and loads face down.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({static_cast<float>(sprite.brush), static_cast<float>(sprite.first_state)});
        state.eng_vec_array.push_back({sprite.m_fAngle, 0.0f});
    }
    return SaveObjectToXmlString(state, kFindPairRoot);
}

// Null changes nothing. Empty or unreadable text leaves the sprites alone but still refreshes
// completeFlag, and returns false. A record that is too short fills the sprites it reaches and
// leaves the others as they are.
bool CFindPair::LoadState(const char* text) {
    if (!text) return false;
    TSerializeEngVectorArray state;
    const bool parsed = *text && LoadObjectFromXmlString(state, text);
    if (parsed) {
        std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
        const std::vector<engVector>& items = state.eng_vec_array;
        for (size_t i = 0; i < sprites.size() && 3 * i < items.size(); ++i) {
            TSpriteStates& sprite = sprites[i];
            sprite.position = {Finite(items[3 * i].x, sprite.position.x), Finite(items[3 * i].y, sprite.position.y)};
            if (3 * i + 1 >= items.size()) break;
            sprite.brush = static_cast<int>(Finite(items[3 * i + 1].x, static_cast<float>(sprite.brush)));
            sprite.first_state = static_cast<int>(Finite(items[3 * i + 1].y));
            ShowRowImage(&sprite, sprite.first_state == 1 ? kImageFound : kImageDown);
            if (3 * i + 2 >= items.size()) break;
            sprite.m_fAngle = Finite(items[3 * i + 2].x, sprite.m_fAngle);
        }
    }
    completeFlag = CheckSolved();
    return parsed;
}

void CFindPair::Render() {
    const int gameAlpha = GetGameAlpha();
    const uint32_t plain = FindPairWhite(gameAlpha);
    const float dt = CoreFrameTime();
    auto draw = [&](const TSpriteStates& sprite, Sprite* picture, uint32_t colour) {
        const engVector at = m_vFieldOrigin + sprite.position;
        if (picture) RenderSprite(picture, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    };
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        const bool turning = IsCard(&sprite) && (sprite.paint == kTurnFadeOut || sprite.paint == kTurnFadeIn);
        if (turning && !words.type_no_demo) {
            const bool out = sprite.paint == kTurnFadeOut;
            // Nothing waits on the turning look: at a "step" of 0 it holds and below 0 it fades the
            // other way, the piece keeping the picture of its state.
            if (!ApproachValueLinear(sprite.drawAlpha, out ? 0.0f : kFindPairOpaque, Finite(words.step), dt))
                sprite.paint = out ? kTurnFadeIn : kTurnNone;
            if (sprite.visible)
                draw(sprite, RowImage(sprite, out ? kImageHover : kImageOpen),
                     FindPairWhite(std::min(gameAlpha, static_cast<int>(std::clamp(sprite.drawAlpha, 0.0f, kFindPairOpaque)))));
        } else if (sprite.visible && !images.empty()) {
            draw(sprite, images[0], plain);
        }
    }
    // Travellers are drawn a second time after the whole list, so they pass over the resting
    // pieces whatever their place in it.
    for (const Travel& travel : m_vMoving) {
        const std::vector<Sprite*>& images = travel.piece->m_vImages[TSpriteStates::kStatesList];
        if (travel.piece->visible && !images.empty()) draw(*travel.piece, images[0], plain);
    }
    IParticleService* particles = GetMediaServices().particles;
    for (int emitter : {m_nBackParticle, m_nWinParticle})
        if (particles && emitter >= 0 && particles->IsWorking(emitter)) particles->RenderEmitter(emitter);
}
