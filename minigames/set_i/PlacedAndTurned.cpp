/*
 * Lets the player carry pieces to their places and turn them there, one step per Update. Each
 * update finds the record under the pointer, then m_nGameState picks the one step to run, and
 * m_SptState holds the piece in hand between updates. A piece's own progress sits in its
 * "sequence", which Drop, the start of a turn and Snap change and IsWon reads. InitFromDescription
 * must run first, since it stores the start places and fills m_AngleNames, on which Snap and IsWon
 * depend. The win is tested only when a turn is released.
 */
#include "minigames/set_i/PlacedAndTurned.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/util/Format.h"
#include "flow/GameControlCenter.h"
#include "flow/GameCursor.h"
#include "flow/SceneManager.h"
#include "game/LocationHost.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kPlaceTurnPi = static_cast<float>(M_PI);
constexpr float kPlaceTurnDegreesPerRadian = 57.29578f;
constexpr int kPlaceTurnHiddenCursor = -1;
// Bound for loaded numbers: up to this size the later cast of a stage to int is well defined.
constexpr float kPlaceTurnLargest = 1.0e7f;

// atan2 of the vector in [0, 2 pi).
float PlaceTurnDirection(const engVector& v) {
    float angle = std::atan2(v.y, v.x);
    if (angle < 0.0f) angle += 2.0f * kPlaceTurnPi;
    return angle;
}

// A whole number of the text as the usual decimal conversion reads it, held to int.
int PlaceTurnWholeNumber(const std::string& text) {
    // Text without leading digits gives 0, "90deg" gives 90, and a number too large for int ends
    // at INT_MAX or INT_MIN.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Used on the "neighbors" text and on the wanted names alike, so that "red leaf" in both lists
// compares as "redleaf". The cast matters because isspace is undefined for negative char values.
std::string PlaceTurnWithoutSpace(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

bool PlaceTurnUsable(float value) { return std::isfinite(value) && std::fabs(value) <= kPlaceTurnLargest; }

// The picture a record shows (place 0 of "States"), or null.
Sprite* PlaceTurnShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

// The top-left corner of the picture drawn with its hot spot on the point.
engVector PlaceTurnCorner(Sprite* picture, const engVector& at) { return {at.x - picture->hotX, at.y - picture->hotY}; }
}  // namespace

CRotateObjects::CRotateObjects() = default;

CRotateObjects::~CRotateObjects() { m_AngleNames.clear(); }

bool CRotateObjects::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

std::map<int, std::string> CRotateObjects::ParseAngleNames(const std::string& text) {
    // "0:A|90:B:x|junk|90:C" yields {0: A, 90: C}: text after a second colon is dropped, an entry
    // without a colon is skipped, and the later 90 wins.
    std::map<int, std::string> names;
    const std::string plain = PlaceTurnWithoutSpace(text);
    size_t start = 0;
    // The start may equal the size, after a closing "|" or for an empty text; substr then gives an
    // empty entry and the loop ends. The cap counts distinct angles, not entries.
    while (start <= plain.size() && names.size() < kMostListItems) {
        const size_t bar = plain.find('|', start);
        const std::string entry = plain.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        const size_t colon = entry.find(':');
        if (colon != std::string::npos) {
            const size_t next = entry.find(':', colon + 1);
            names[PlaceTurnWholeNumber(entry.substr(0, colon))] =
                entry.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return names;
}

bool CRotateObjects::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_SptState = m_pOverSprite = nullptr;
    m_nGameState = kIdle;
    // The keys are places in the sprite list, so they mean nothing once the list has been read
    // anew.
    m_AngleNames.clear();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Reset, the flight home and SaveState all return a piece to this place, so it is taken
        // before play can move anything.
        sprites[i].m_vStartPosition = sprites[i].position;
        // A piece with no listed angles still gets an entry, an empty one; records that are not
        // pieces get none.
        if (IsPiece(&sprites[i])) m_AngleNames[i] = ParseAngleNames(sprites[i].neighbors);
    }
    return read;
}

// Every record, piece or not, returns to its start place with no turn and loose, whatever turn or
// stage the description gave it.
void CRotateObjects::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.m_fAngle = 0.0f;
        sprite.position = sprite.m_vStartPosition;
        sprite.sequence = kLoose;
    }
    m_SptState = nullptr;
    m_nGameState = kIdle;
}

// ---- rules ----

const std::map<int, std::string>* CRotateObjects::AnglesOf(const TSpriteStates& piece) const {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The piece must be an element of the list itself, not a copy: its address gives the index
    // that keys m_AngleNames.
    if (sprites.empty() || &piece < &sprites.front() || &piece > &sprites.back()) return nullptr;
    const auto found = m_AngleNames.find(static_cast<size_t>(&piece - &sprites.front()));
    return found == m_AngleNames.end() ? nullptr : &found->second;
}

TSpriteStates* CRotateObjects::FindPieceAt(const engVector& point) { return FindRotatedSpriteAtAny(point); }

bool CRotateObjects::IsWon() {
    const float tolerance = Finite(words.step);
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Without wanted names each piece must be snapped; records that are not pieces do not count.
    if (words.random_objects.empty())
        return std::all_of(sprites.begin(), sprites.end(),
                           [](const TSpriteStates& s) { return !IsPiece(&s) || s.sequence == kSnapped; });
    std::map<std::string, const TSpriteStates*> needed;
    // A name listed twice becomes one entry, so one piece is enough for it.
    for (const std::string& name : words.random_objects) needed.emplace(PlaceTurnWithoutSpace(name), nullptr);
    for (const TSpriteStates& sprite : sprites) {
        if (!IsPiece(&sprite)) continue;
        if (sprite.sequence != kSnapped) break;
        const std::map<int, std::string>* angles = AnglesOf(sprite);
        if (!angles) continue;
        // Angles come in rising order and the first within the tolerance names the piece, even if
        // that name is not wanted; no further angle is tried.
        for (const auto& [degrees, name] : *angles) {
            if (std::fabs(sprite.m_fAngle * kPlaceTurnDegreesPerRadian - static_cast<float>(degrees)) > tolerance)
                continue;
            const auto want = needed.find(name);
            if (want != needed.end() && !want->second) want->second = &sprite;
            break;
        }
    }
    return std::all_of(needed.begin(), needed.end(), [](const auto& entry) { return entry.second != nullptr; });
}

// ---- the frame ----

void CRotateObjects::Update(float dt) {
    // The hint of this game opens its information dialog: its update leaves the hint button alone.
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    // Compared with the pointer of the previous completed update; StepTurn uses both this
    // difference and m_vLastPointer itself.
    const engVector moved = pointer - m_vLastPointer;
    TSpriteStates* hit = FindPieceAt(pointer);
    // Runs before the state's step, so that StepCarry and StepTurn, which hide the cursor, have
    // the last word in the update.
    SetCursorFromSprite(hit);
    StepHoverImagesAnyLeft(*this, hit, m_pOverSprite);
    switch (m_nGameState) {
    case kIdle:
        if (!IsPiece(hit)) break;
        // One case runs per update, so the release that picks the piece up is not also taken by
        // StepCarry as the drop.
        if (hit->sequence == kLoose && host.KeyWentUp(kLeftButton)) {
            m_SptState = hit;
            // Pointer (300,200), origin (100,50) and piece (180,140) give the offset (20,10). With
            // the pointer at (310,200) StepCarry then puts the piece at (190,140), so it does not
            // jump to the pointer.
            m_vGrabOffset = pointer - m_vFieldOrigin - hit->position;
            m_nGameState = kCarrying;
        } else if ((hit->sequence == kPlaced || hit->sequence == kSnapped) && host.KeyWentDown(kLeftButton)) {
            // A snapped piece loses its snap as soon as it is gripped and has to earn it again on
            // release.
            hit->sequence = kPlaced;
            m_SptState = hit;
            m_nGameState = kTurning;
            PlayDataSound(hit->press_sound, "m_SptState->m_srPressSound.c_str()");
        }
        break;
    case kCarrying:
        StepCarry(pointer);
        break;
    case kTurning:
        StepTurn(pointer, moved);
        break;
    case kSendingHome:
        // The piece is still loose here, so it can be picked up again once it is home and the
        // state is idle.
        if (!m_SptState || !MoveTowards(m_SptState->position, m_SptState->m_vStartPosition, kHomeSpeed, &dt)) {
            m_SptState = nullptr;
            m_nGameState = kIdle;
        }
        break;
    case kSolved:
        completeFlag = true;
        break;
    default:
        break;
    }
    // Must come after the steps: StepTurn needs the old pointer to measure the sweep.
    m_vLastPointer = pointer;
}

void CRotateObjects::StepCarry(const engVector& pointer) {
    if (!m_SptState) {
        m_nGameState = kIdle;
        return;
    }
    m_nCursorKind = kPlaceTurnHiddenCursor;
    SetGameCursor(kPlaceTurnHiddenCursor);
    // The piece is moved before the release is looked at, so Drop tests the place of this update.
    m_SptState->position = pointer - m_vFieldOrigin - m_vGrabOffset;
    if (GetLocationHost().KeyWentUp(kLeftButton)) Drop(*m_SptState);
}

void CRotateObjects::Drop(TSpriteStates& piece) {
    TSpriteStates* target = FindSpriteByMutex(piece.brush);
    Sprite* mine = PlaceTurnShown(piece);
    Sprite* theirs = target ? HitPicture(*target, PlaceTurnShown(*target)) : nullptr;
    // No record with the wanted "mutex", or a missing picture on either side, counts as a miss.
    const bool over = mine && theirs &&
                      TestSpritesOverlap(mine, PlaceTurnCorner(mine, m_vFieldOrigin + piece.position), theirs,
                                         PlaceTurnCorner(theirs, m_vFieldOrigin + target->position), 0.0f, 0, 0, false);
    if (!over) {
        // m_SptState is kept, because the flight home moves that piece.
        m_nGameState = kSendingHome;
        return;
    }
    // The piece takes its exact place, not the spot of the release: dropped at (392,305) with a
    // "need_position" of (400,300), it sits at (400,300). It is not yet snapped; that takes a
    // turn.
    piece.position = {Finite(piece.need_position.x), Finite(piece.need_position.y)};
    piece.sequence = kPlaced;
    m_SptState = nullptr;
    m_nGameState = kIdle;
}

void CRotateObjects::StepTurn(const engVector& pointer, const engVector& moved) {
    m_nCursorKind = kPlaceTurnHiddenCursor;
    SetGameCursor(kPlaceTurnHiddenCursor);
    // A still pointer neither turns the piece nor keeps its sound going.
    if (m_SptState && (moved.x != 0.0f || moved.y != 0.0f)) {
        KeepDataSoundPlaying(m_SptState->user_sound_rotate, "m_SptState->m_srRotateSound.c_str()");
        const engVector place = m_vFieldOrigin + m_SptState->position;
        float now = PlaceTurnDirection(pointer - place), before = PlaceTurnDirection(m_vLastPointer - place);
        // Keeps the sweep short when it crosses direction 0. From 350 to 10 degrees, now becomes
        // 370 and the sweep is +20; from 10 to 350, before becomes 370 and it is -20. Without this
        // the piece would spin almost a full turn.
        if (before < kPlaceTurnPi / 2 && now > 3 * kPlaceTurnPi / 2) before += 2 * kPlaceTurnPi;
        if (now < kPlaceTurnPi / 2 && before > 3 * kPlaceTurnPi / 2) now += 2 * kPlaceTurnPi;
        m_SptState->m_fAngle = Finite(m_SptState->m_fAngle) + now - before;
        WrapAngle(m_SptState->m_fAngle);
    }
    if (!GetLocationHost().KeyWentUp(kLeftButton)) return;
    // Snap comes before IsWon, which reads the stage and the angle it sets; a win then replaces
    // the idle state.
    if (m_SptState) Snap(*m_SptState);
    m_nGameState = kIdle;
    m_SptState = nullptr;
    if (IsWon()) m_nGameState = kSolved;
}

void CRotateObjects::Snap(TSpriteStates& piece) {
    const std::map<int, std::string>* angles = AnglesOf(piece);
    if (!angles) return;
    // Placed unless an angle below matches, so a failed release leaves the piece free to be turned
    // again.
    piece.sequence = kPlaced;
    const float tolerance = Finite(words.step);
    // The first match in rising order wins, not the nearest: with a "step" of 10 and angles 80 and
    // 90, a piece at 88 degrees snaps to 80.
    for (const auto& entry : *angles)
        if (std::fabs(piece.m_fAngle * kPlaceTurnDegreesPerRadian - static_cast<float>(entry.first)) <= tolerance) {
            piece.m_fAngle = static_cast<float>(entry.first) * kPlaceTurnPi / 180.0f;
            piece.sequence = kSnapped;
            return;
        }
}

// ---- drawing, hint and state ----

void CRotateObjects::Render() {
    // The base draws first so that the developer line lies on top; the line appears only while a
    // piece is in hand.
    CTemplateMiniGame::Render();
    if (words.steam_def_anim.empty() || !m_SptState) return;
    if (Font* font = SetMiniGame::LocationFont(words.steam_def_anim))
        font->Render(10.0f, 10.0f, FONT_ALIGN_LEFT,
                     FormatWide(L"Spt mutex: %d; pos x: %d y: %d angle: %4.0f", m_SptState->mutex,
                                static_cast<int>(Finite(m_SptState->position.x)),
                                static_cast<int>(Finite(m_SptState->position.y)),
                                static_cast<double>(Finite(m_SptState->m_fAngle) * kPlaceTurnDegreesPerRadian)));
}

void CRotateObjects::UpdateHint(HintSearchResult*) {
    if (CGameControlCenter* centre = GetSceneManager().GetGameControlCenter()) centre->ShowGameInfo();
}

std::optional<std::string> CRotateObjects::SaveState() {
    // LoadState resumes idle with nothing in hand, so a piece in the air is stored at its start
    // place. The live piece moves too, but a carried one follows the pointer again at the next
    // StepCarry.
    if ((m_nGameState == kCarrying || m_nGameState == kSendingHome) && m_SptState)
        m_SptState->position = m_SptState->m_vStartPosition;
    TSerializeEngVectorArray state;
    state.eng_vec_array.reserve(2 * words.Sprites_Desc_States.size());
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Two vectors per record, in list order: record 3 fills entries 6 and 7. LoadState relies
        // on this layout.
        state.eng_vec_array.push_back({sprite.m_fAngle, static_cast<float>(sprite.sequence)});
        state.eng_vec_array.push_back(sprite.position);
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CRotateObjects::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    // Missing or unreadable text fails before any record is touched.
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const std::vector<engVector>& values = state.eng_vec_array;
    // Only complete pairs are read: five vectors restore records 0 and 1, and later records keep
    // their values.
    for (size_t i = 0; i < sprites.size() && 2 * i + 1 < values.size(); ++i) {
        const engVector turn = values[2 * i], place = values[2 * i + 1];
        // One bad number skips the whole record, so an angle is never taken without its place.
        if (!PlaceTurnUsable(turn.x) || !PlaceTurnUsable(turn.y) || !PlaceTurnUsable(place.x) || !PlaceTurnUsable(place.y))
            continue;
        sprites[i].m_fAngle = turn.x;
        sprites[i].sequence = static_cast<int>(turn.y);
        sprites[i].position = place;
    }
    m_SptState = nullptr;
    m_nGameState = kIdle;
    return true;
}
