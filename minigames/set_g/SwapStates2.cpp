/*
 * Runs a puzzle in which pieces stay where they are and trade the state held in "brush", which
 * picks the row of pictures they show. Update finds the piece under the pointer and passes a click
 * to OnPieceClicked, which selects, lets go or calls Exchange; Exchange moves the game to kSolved
 * once RefreshLampsAndCheck finds every piece right. After Skip the clicks come from
 * NextAutomaticClick but take the same path as the player's. m_pActiveSprite carries the selection
 * between clicks, and m_fTimer serves both the pause between automatic exchanges and the pause
 * before completion, so it is set back to 0 at each change.
 */
#include "minigames/set_g/SwapStates2.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"

namespace {
constexpr int kSwapStates2LeftButton = 1;
constexpr float kSwapStates2Pi = 3.1415927f;

bool SwapStates2Lists(const std::vector<float>& values, int wanted) {
    // The whole number is compared as a float, so the match is exact: 3 finds 3.0 but not 3.5.
    for (float value : values)
        if (value == static_cast<float>(wanted)) return true;
    return false;
}
}  // namespace

CSwapStates_2::CSwapStates_2() = default;

CSwapStates_2::~CSwapStates_2() { DestroyOpeningMovie(); }

bool CSwapStates_2::Init() { return TemplateGameInit(*this); }

bool CSwapStates_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CSwapStates_2::DestroyOpeningMovie() {
    if (m_pOpeningMovie) GetMovieManager().DestroyMovie(m_pOpeningMovie);
    m_pOpeningMovie = nullptr;
}

std::optional<std::string> CSwapStates_2::SaveState() { return SaveEmptyIntState(); }

// ---- pictures and checks ----

void CSwapStates_2::SetPieceImage(TSpriteStates* sprite, int n) {
    if (!sprite) return;
    long long place = n;
    // With "sequence" 4, "brush" 3 and n 2 the place is 2 + (3 - 1) x 4 = 10. The sum is made in
    // long long because the product of two large ints from the data would not fit an int.
    if (IsPiece(sprite)) place += (static_cast<long long>(sprite->brush) - 1) * sprite->sequence;
    std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    if (place < 0 || place >= static_cast<long long>(states.size())) return;
    // Slot 0 is the picture Render draws, so showing a picture means copying it there. The other
    // slots are never overwritten and can be shown again later.
    states[0] = states[static_cast<size_t>(place)];
    sprite->m_nImage = n;
    // A piece whose "States_Over" is shorter than its picture list keeps the mask it had before.
    if (!IsPiece(sprite) || place >= static_cast<long long>(sprite->States_Over.size())) return;
    sprite->mask_spt = sprite->States_Over[static_cast<size_t>(place)];
    sprite->m_pMaskSprite = GetResourceSprite(sprite->mask_spt);
}

bool CSwapStates_2::IsPieceRight(const TSpriteStates& sprite) {
    // A list that is not empty replaces "need_state" altogether: with "2|5" a piece in state 5 is
    // right even if its "need_state" is 1.
    if (sprite.need_states.empty()) return sprite.brush == sprite.need_state;
    std::vector<int> accepted;
    SplitIds(sprite.need_states, accepted);
    return std::find(accepted.begin(), accepted.end(), sprite.brush) != accepted.end();
}

void CSwapStates_2::ShowRightPieces() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite) && IsPieceRight(sprite)) SetPieceImage(&sprite, kImageRight);
}

void CSwapStates_2::RefreshGroupIndicators() {
    for (TSpriteStates& indicator : words.Sprites_Desc_States) {
        if (indicator.mutex != kGroupMutex) continue;
        bool complete = true;
        // An id that finds no sprite is passed over, and an indicator with an empty list counts as
        // complete.
        for (int id : indicator.vector_int)
            if (const TSpriteStates* member = GetSpriteById(id); member && member->brush != member->need_state)
                complete = false;
        SetSpriteImage(&indicator, complete ? kGroupComplete : kGroupIncomplete);
    }
}

bool CSwapStates_2::RefreshLampsAndCheck() {
    bool all = true;
    // The loop runs on after a wrong piece, because every lamp has to be set. A piece without a
    // lamp passes null, which SetPieceImage ignores, and when two pieces share a lamp the later
    // one decides it.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite)) continue;
        const bool right = IsPieceRight(sprite);
        if (!right) all = false;
        SetPieceImage(GetSpriteById(sprite.paint), right ? kLampLit : kLampDark);
    }
    return all;
}

void CSwapStates_2::ExchangeLinked(TSpriteStates& first, TSpriteStates& second) {
    // Both pieces need a link. If one has "parent" 0, or names a "paint" that no sprite carries,
    // neither linked sprite changes.
    if (first.parent == 0 || second.parent == 0) return;
    TSpriteStates *firstShown = nullptr, *secondShown = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.paint == first.parent) firstShown = &sprite;
        if (sprite.paint == second.parent) secondShown = &sprite;
    }
    if (!firstShown || !secondShown) return;
    std::swap(firstShown->brush, secondShown->brush);
    SetPieceImage(firstShown, kImageNormal);
    SetPieceImage(secondShown, kImageNormal);
}

int CSwapStates_2::PieceCount() const {
    return static_cast<int>(std::count_if(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                                          [](const TSpriteStates& sprite) { return IsPiece(&sprite); }));
}

// ---- set-up ----

bool CSwapStates_2::InitFromDescription(const std::string& fileName) {
    StampGate();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    Reset();
    if (words.words.empty()) ShowRightPieces();
    // The movie is created once and kept when the description is read again; it is then only
    // placed and reset.
    if (!m_pOpeningMovie && !words.steam_right_anim.empty()) {
        m_pOpeningMovie = GetMovieManager().CreateMovie(words.steam_right_anim);
        if (!m_pOpeningMovie) NoteBadData("the movie \"" + words.steam_right_anim + "\" is not declared");
    }
    if (m_pOpeningMovie) {
        m_pOpeningMovie->SetPosition(words.steam_position);
        m_pOpeningMovie->Reset(false);
        m_pOpeningMovie->Update(0.0f);
    }
    return read;
}

void CSwapStates_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite)) continue;
        sprite.brush = sprite.first_state;
        SetPieceImage(&sprite, kImageNormal);
        // "need_angle" is in degrees and m_fAngle in radians, so 90 becomes about 1.57.
        sprite.m_fAngle = static_cast<float>(sprite.need_angle) * kSwapStates2Pi / 180.0f;
    }
    // This pass takes every sprite with a "paint", piece or not, while RefreshLampsAndCheck goes
    // over the pieces only.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.paint != 0) SetPieceImage(GetSpriteById(sprite.paint), IsPieceRight(sprite) ? kLampLit : kLampDark);
    if (words.words.empty()) ShowRightPieces();
    m_nState = kPlaying;
    m_fTimer = 0.0f;
    m_bAutoPlay = false;
    m_pActiveSprite = nullptr;
    m_nAutoExchanges = 0;
}

bool CSwapStates_2::Skip() {
    // True leaves the skip to solve the game at once; false means the solution is about to be
    // played in Update.
    if (!words.show_skip) return true;
    Reset();
    // Set after Reset, which clears the flag. The play therefore begins from the start states and
    // not from the player's position.
    m_bAutoPlay = true;
    return false;
}

// ---- exchanges ----

bool CSwapStates_2::ExchangeAllowed(const TSpriteStates& active, const TSpriteStates& piece) const {
    // Only the piece selected first is asked for its partners, so with "type_no_demo" the order of
    // the two clicks can decide whether a trade is allowed.
    return !words.type_no_demo || active.floats.empty() || SwapStates2Lists(active.floats, piece.paint);
}

void CSwapStates_2::Exchange(TSpriteStates& active, TSpriteStates& piece) {
    std::swap(active.brush, piece.brush);
    // At most one place sound is played: the second piece has precedence, and the selected one is
    // heard only if the second missed its "need_state".
    if (piece.brush == piece.need_state)
        KeepDataSoundPlaying(piece.user_sound_place, "pSpriteTest->m_srPlaceSound.c_str()");
    else if (active.brush == active.need_state)
        KeepDataSoundPlaying(active.user_sound_place, "m_pActiveSprite->m_srPlaceSound.c_str()");
    // The linked sprites trade before the check below, so linked pieces are judged by their new
    // states.
    ExchangeLinked(piece, active);
    PlayDataSound(active.move_sound, "m_pActiveSprite->m_srMoveSound.c_str()");
    SetPieceImage(&active, kImageNormal);
    SetPieceImage(&piece, kImageNormal);
    m_pActiveSprite = nullptr;
    if (RefreshLampsAndCheck()) {
        m_nState = kSolved;
        // The pause before completion is counted from the solving exchange.
        m_fTimer = 0.0f;
    }
}

void CSwapStates_2::OnPieceClicked(TSpriteStates& piece) {
    if (!m_pActiveSprite) {
        m_pActiveSprite = &piece;
        SetPieceImage(&piece, kImageSelected);
        PlayDataSound(piece.press_sound, "m_pActiveSprite->m_srPressSound.c_str()");
        return;
    }
    if (m_pActiveSprite == &piece) {
        if (piece.m_nImage < kImageRight) SetPieceImage(&piece, kImageNormal);
        PlayDataSound(piece.press_sound, "m_pActiveSprite->m_srPressSound.c_str()");
        m_pActiveSprite = nullptr;
        return;
    }
    TSpriteStates& active = *m_pActiveSprite;
    if (ExchangeAllowed(active, piece)) {
        Exchange(active, piece);
    } else {
        SetPieceImage(&active, kImageNormal);
        SetPieceImage(&piece, kImageNormal);
        m_pActiveSprite = nullptr;
    }
    // Reached only after a second piece was clicked. Both pieces have just been given image 1, so
    // the right ones need image 4 again.
    if (words.words.empty()) ShowRightPieces();
}

// Takes the first piece that is off its "need_state" and looks for the one holding that state. The
// holder becomes m_pActiveSprite and the misplaced piece is returned as the click, so
// OnPieceClicked trades them. If A is in state 2 and needs 1 while B holds 1, B is selected, A is
// clicked and A ends in state 1. With fewer than two misplaced pieces, or no partner, the play
// ends as solved.
TSpriteStates* CSwapStates_2::NextAutomaticClick() {
    m_fTimer = 0.0f;
    m_pActiveSprite = nullptr;
    TSpriteStates* misplaced = nullptr;
    bool second = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite) || sprite.brush == sprite.need_state) continue;
        if (!misplaced) {
            misplaced = &sprite;
            continue;
        }
        second = true;
        break;
    }
    if (misplaced && second) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (!IsPiece(&sprite) || &sprite == misplaced || sprite.brush != misplaced->need_state) continue;
            // The partner's "paint" has to be in the misplaced piece's "floats", whether or not
            // "type_no_demo" is set; an empty list finds none.
            if (!SwapStates2Lists(misplaced->floats, sprite.paint)) continue;
            const long long pieces = PieceCount();
            // Bounds a play that makes no progress: three pieces allow 9 rounds. The count goes up
            // before the click is carried out, so a trade that ExchangeAllowed refuses is counted
            // too.
            if (m_nAutoExchanges >= pieces * pieces) {
                NoteBadData("the automatic solution trades pieces back and forth; it ends after " +
                            std::to_string(m_nAutoExchanges) + " exchanges");
                break;
            }
            m_pActiveSprite = &sprite;
            ++m_nAutoExchanges;
            return misplaced;
        }
    }
    m_nState = kSolved;
    return nullptr;
}

// ---- the frame ----

void CSwapStates_2::StepHover(TSpriteStates* hovered) {
    // A selected piece keeps image 3 under the pointer, and since 3 is above kImageHover it also
    // keeps it when the pointer leaves.
    if (hovered && hovered->mutex != 0 && hovered->m_nImage != kImageSelected) SetPieceImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage <= kImageHover)
        SetPieceImage(m_pHoverSprite, IsPieceRight(*m_pHoverSprite) ? kImageRight : kImageNormal);
    m_pHoverSprite = hovered;
}

void CSwapStates_2::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // Under a dialog nothing happens, the hint button included.
    if (ModalDialogStops()) return;
    // Stepped before the gate is tested, so the opening movie runs while input is still closed.
    if (m_pOpeningMovie) m_pOpeningMovie->Update(dt);
    if (!InputGateOpen()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    bool pressed = host.KeyWentDown(kSwapStates2LeftButton);
    TSpriteStates* clicked = FindVisibleSpriteAt(pointer);
    SetCursorFromSprite(clicked);
    StepHover(clicked);
    // Comes after StepHover, which can put image 2 on an indicator under the pointer; this sets it
    // back to 1 or 3.
    RefreshGroupIndicators();
    const float pause = Finite(words.pause_time);
    if (m_bAutoPlay && m_nState == kPlaying) {
        // The player's button is ignored during the play; only a piece from NextAutomaticClick
        // counts as a click.
        pressed = false;
        m_fTimer += dt;
        if (m_fTimer > pause) {
            clicked = NextAutomaticClick();
            pressed = clicked != nullptr;
        }
    }
    if (m_nState == kPlaying && pressed && IsPiece(clicked)) OnPieceClicked(*clicked);
    if (m_nState == kSolved) {
        m_fTimer += dt;
        // Past the pause every update plays the win sound and sets the completion flag.
        if (m_fTimer >= pause) {
            PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            completeFlag = true;
        }
    }
    StepHintButton();
}

void CSwapStates_2::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!sprite.visible || sprite.States.empty() || images.empty() || !images[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
    if (m_pOpeningMovie && !m_pOpeningMovie->IsFinished()) {
        // The clamp comes before the narrowing: 300 becomes 255, where the bare cast would wrap it
        // to 44.
        m_pOpeningMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        m_pOpeningMovie->Render();
    }
}
