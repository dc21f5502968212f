/*
 * Runs a puzzle in which pieces are dragged, or turned by a click, onto listed places that each
 * carry a position, an angle and the name of a solution. Update waits for an input gate and then
 * acts on m_nGameState; a release goes to Drop, which settles the piece or sends it on the flight
 * that StepFlyBack ends in Landed. m_srSolution ties the drops together: the first suitable place
 * names the solution, and later drops must keep to it until every piece is home again. The win
 * test in PiecesFitOneSolution does not use that name but judges the pieces' positions and angles
 * afresh.
 */
#include "minigames/set_i/FitToSolution.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kFitHintOff = 0;
constexpr int kFitLeftButton = 1;
constexpr int kFitHiddenCursor = -1;
constexpr float kFitDegree = 3.1415927f / 180.0f;
// The starting distance of the search in Drop, so a place must also be nearer than this to be
// chosen.
constexpr float kFitFarAway = 9999.0f;

// Sprites with a "mutex" of 0 are drawn but cannot be grabbed, and the win test passes over them.
bool FitIsPiece(const TSpriteStates& sprite) { return sprite.mutex != 0; }
float FitRadians(int degrees) { return static_cast<float>(degrees) * kFitDegree; }
Sprite* FitShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}
}  // namespace

CStrangePuzzleGame_3::~CStrangePuzzleGame_3() { SetHintButtonState(kFitHintOff); }

bool CStrangePuzzleGame_3::Init() { return ReinitFieldGame(*this); }

bool CStrangePuzzleGame_3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CStrangePuzzleGame_3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pOverSprite = m_pPressObject = nullptr;
    m_nGameState = kIdle;
    m_srSolution.clear();
    // The description gives angles in whole degrees, while m_fAngle is in radians everywhere: 90
    // becomes about 1.571.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (FitIsPiece(sprite)) sprite.m_fAngle = FitRadians(sprite.first_angle);
    return read;
}

void CStrangePuzzleGame_3::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        if (FitIsPiece(sprite)) sprite.m_fAngle = FitRadians(sprite.first_angle);
    }
    m_nGameState = kIdle;
    m_pPressObject = nullptr;
    m_srSolution.clear();
}

// ---- rules ----

bool CStrangePuzzleGame_3::AreTouching(const TSpriteStates* a, const TSpriteStates* b) const {
    if (!a || !b) return false;
    const auto contact = [](const TSpriteStates& piece, const engVector& point) {
        const Sprite* image = FitShownImage(piece);
        const engVector hot = image ? engVector{image->hotX, image->hotY} : engVector{};
        // Contact points are given in image coordinates, so the hot spot is taken off before the
        // point is turned about the piece's position. Without an image the hot spot counts as 0,0.
        return CTemplateMiniGame::RotatePoint(piece.position, piece.position + point - hot, -piece.m_fAngle);
    };
    // The cap bounds the nested loops however long the lists are.
    const size_t ours = std::min(a->Points.size(), kMostListItems), theirs = std::min(b->Points.size(), kMostListItems);
    for (size_t i = 0; i < ours; ++i) {
        const engVector p = contact(*a, a->Points[i]);
        for (size_t j = 0; j < theirs; ++j)
            if ((p - contact(*b, b->Points[j])).Length() <= a->min_height) return true;
    }
    return false;
}

// The first piece's matching place sets the solution name and every later piece must match a place
// of that name. With no pieces the answer is true. Not const, because it wraps the pieces' angles
// in place.
bool CStrangePuzzleGame_3::PiecesFitOneSolution() {
    std::string name;
    bool named = false;
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!FitIsPiece(piece)) continue;
        WrapAngle(piece.m_fAngle);
        bool found = false;
        for (const TCellCounterGui& place : words.find_counters_interface_pos) {
            // Positions can be compared exactly because Drop copies the place's position into the
            // piece. Angles come from sums of floats and need a tolerance.
            if (place.position != piece.position || (named && place.counter_type != name) ||
                !(std::fabs(FitRadians(place.index) - piece.m_fAngle) < kAngleTolerance))
                continue;
            name = place.counter_type;
            named = found = true;
            break;
        }
        if (!found) return false;
    }
    return true;
}

// ---- the frame ----

void CStrangePuzzleGame_3::Update(float dt) {
    // The gate is stamped on the first frame and not at set-up, so the wait counts from when the
    // game starts to run.
    if (!m_bClockStarted) {
        StampGate();
        m_bClockStarted = true;
    }
    // Once open, the gate is not asked again.
    if (!m_bInputReady) m_bInputReady = InputGateOpen(kGateMs);
    if (m_bInputReady && !ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        if (m_nGameState == kIdle) {
            TSpriteStates* hit = FindRotatedSpriteAtAny(pointer);
            SetCursorFromSprite(hit);
            StepHoverImages(*this, hit, m_pOverSprite);
            if (hit && FitIsPiece(*hit) && host.KeyWentDown(kFitLeftButton)) {
                m_pPressObject = hit;
                m_nGameState = kDragging;
                // The origin is taken out here and again when the position is rebuilt below, so
                // the offset is purely the grab point within the piece.
                m_vGrabOffset = pointer - hit->position - m_vFieldOrigin;
                SetSpriteImage(hit, kImageHeld);
                PlayDataSound(hit->press_sound, "m_pPressObject->m_srPressSound.c_str()");
                // Drop compares against this point to tell a click, which turns the piece, from a
                // drag.
                hit->m_vStoredPoint = hit->position;
            }
        } else if (m_nGameState == kDragging) {
            SetGameCursor(kFitHiddenCursor);
            m_nCursorKind = kFitHiddenCursor;
            if (!m_pPressObject) {
                m_nGameState = kIdle;
            } else {
                m_pPressObject->position = pointer - m_vFieldOrigin - m_vGrabOffset;
                // The position is updated first, so Drop judges the piece where the pointer let it
                // go.
                if (host.KeyWentUp(kFitLeftButton)) Drop();
            }
        } else if (m_nGameState == kFlyingBack) {
            StepFlyBack(dt);
        } else if (m_nGameState == kSolved) {
            CompleteOnceWithWinSound(*this);
        }
    }
    StepHintButton();
}

// Requires m_pPressObject to be set. It turns the piece if it was only clicked, looks for a place,
// tests that place against the other sprites, and then settles the piece or starts its flight
// home.
void CStrangePuzzleGame_3::Drop() {
    TSpriteStates& piece = *m_pPressObject;
    // The turn comes before the search so that places are matched against the new angle. A piece
    // clicked at home with no place in reach keeps its turn: it then flies from home to home and
    // lands.
    if (piece.position == piece.m_vStoredPoint && piece.angles != 0) {
        piece.m_fAngle += FitRadians(piece.angles);
        PlayDataSound(piece.user_sound_rotate, "m_pPressObject->m_srRotateSound.c_str()");
        WrapAngle(piece.m_fAngle);
    }
    const TCellCounterGui* chosen = nullptr;
    float best = kFitFarAway;
    for (const TCellCounterGui& place : words.find_counters_interface_pos) {
        const float d = (piece.position - place.position).Length();
        // The distance must be strictly below the piece's min_length and below the best so far, so
        // on a tie the earlier place stays.
        if (!(d < piece.min_length) || !(d < best) ||
            !(std::fabs(piece.m_fAngle - FitRadians(place.index)) < kAngleTolerance))
            continue;
        if (!m_srSolution.empty() && place.counter_type != m_srSolution) continue;
        // The name is fixed as soon as one place passes, and the test above then holds for the
        // rest of this same loop too.
        if (m_srSolution.empty()) m_srSolution = place.counter_type;
        chosen = &place;
        best = d;
    }
    bool failed = !chosen;
    if (chosen) {
        const engVector dropped = piece.position;
        // AreTouching reads the piece's own position, so the piece is put on the place before the
        // test. If it touches another sprite it goes back, and the flight starts from where it was
        // dropped.
        piece.position = chosen->position;
        failed = std::any_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                             [&](const TSpriteStates& other) { return &other != &piece && AreTouching(&piece, &other); });
        if (failed) {
            piece.position = dropped;
        } else {
            PlayDataSound(piece.user_sound_place, "m_pPressObject->m_srPlaceSound.c_str()");
            // A second piece within kCoverDistance means the place is already taken.
            failed = std::any_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                                 [&](const TSpriteStates& other) {
                                     return &other != &piece && FitIsPiece(other) &&
                                            IsPointWithinDistance(other.position, piece.position, kCoverDistance);
                                 });
        }
    }
    PlayDataSound(piece.user_sound_place, "m_pPressObject->m_srPlaceSound.c_str()");
    SetSpriteImage(&piece, kImageNormal);
    // Having found no place counts as failed too. m_pPressObject stays set, because StepFlyBack
    // needs it.
    if (failed) {
        m_nGameState = kFlyingBack;
        return;
    }
    m_pPressObject = nullptr;
    m_nGameState = PiecesFitOneSolution() ? kSolved : kIdle;
    m_vGrabOffset = {};
}

void CStrangePuzzleGame_3::StepFlyBack(float dt) {
    if (!m_pPressObject) {
        m_nGameState = kIdle;
        return;
    }
    TSpriteStates& piece = *m_pPressObject;
    // (D): a piece of no "speed" would fly for good, the game held in its flight; it lands at once.
    if (!MoveTowardsOrLand(piece.position, piece.m_vStartPosition, piece.speed, dt,
                           "a piece's way back"))
        return;
    PlayDataSound(piece.user_sound_place, "m_pPressObject->m_srPlaceSound.c_str()");
    Landed();
}

void CStrangePuzzleGame_3::Landed() {
    m_pPressObject = nullptr;
    // Asked here as well as in Drop, since a start position may itself be a listed place.
    m_nGameState = PiecesFitOneSolution() ? kSolved : kIdle;
    m_vGrabOffset = {};
    const bool allHome = std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                                     [](const TSpriteStates& s) {
                                         return !FitIsPiece(s) || IsPointWithinDistance(s.position, s.m_vStartPosition,
                                                                                        kCoverDistance);
                                     });
    // With no piece left on a place, the choice of solution is open again.
    if (allHome) m_srSolution.clear();
}

// ---- drawing and state ----

void CStrangePuzzleGame_3::Render() {
    const uint32_t colour = DrawColour();
    const auto draw = [this, colour](const TSpriteStates& sprite) {
        Sprite* image = FitShownImage(sprite);
        if (!image || !sprite.visible) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) draw(sprite);
    // Drawn a second time so that the held or flying piece appears above the rest.
    if (m_pPressObject) draw(*m_pPressObject);
}

std::optional<std::string> CStrangePuzzleGame_3::SaveState() {
    return SaveSpritePositionsAndAngles(words.Sprites_Desc_States);
}

// Sprite k reads its position from item 2k and its angle from the x of item 2k + 1, so sprite 3
// uses items 6 and 7. Sprites beyond the end of a short list keep what they have, and values that
// are not finite are skipped.
bool CStrangePuzzleGame_3::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<engVector>& items = state.eng_vec_array;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const auto usable = [](float v) { return Finite(v, NAN) == v; };
    for (size_t k = 0; k < sprites.size() && 2 * k + 1 < items.size(); ++k) {
        TSpriteStates& sprite = sprites[k];
        if (usable(items[2 * k].x) && usable(items[2 * k].y)) sprite.position = items[2 * k];
        if (usable(items[2 * k + 1].x)) sprite.m_fAngle = items[2 * k + 1].x;
        // Runs after both values are in, since the home look needs the exact position together
        // with an angle of exactly 0.
        if (sprite.position == sprite.need_position && sprite.m_fAngle == 0.0f) SetSpriteImage(&sprite, kImageHome);
    }
    // The solution name is not read from the text but found again from pieces lying on a place
    // away from their start. The break leaves only the inner loop, so the last such piece decides.
    for (const TSpriteStates& piece : sprites) {
        if (!FitIsPiece(piece) || piece.position == piece.m_vStartPosition) continue;
        for (const TCellCounterGui& place : words.find_counters_interface_pos)
            if (place.position == piece.position &&
                std::fabs(FitRadians(place.index) - piece.m_fAngle) < kAngleTolerance) {
                m_srSolution = place.counter_type;
                break;
            }
    }
    return true;
}
