/*
 * Runs a puzzle of numbered discs that must be turned until given pairs of sectors add up to given
 * sums. Setup parses sector numbers and combinations, then shuffles the discs until no combination
 * holds. A press on a disc leads Update from kWaiting to kTurning, the release to kSettling, and
 * EndSettle recounts the sums when the disc has come to rest. The count drives the indicator
 * sprites, and once it equals the number of combinations the state becomes kSolved and a delay
 * runs before completeFlag is set. m_Discs points into words.Sprites_Desc_States, so it has to be
 * rebuilt whenever those records are read again.
 */
#include "minigames/set_j/CircleCombinationGame.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/DiscTurns.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kCircleCombinationTwoPi = 6.2831855f;
constexpr float kCircleCombinationDegree = 3.1415927f / 180.0f;

// The pieces of a text cut at "|", each without white space.
std::vector<std::string> CircleCombinationPieces(const std::string& text) {
    std::vector<std::string> pieces;
    SplitString(pieces, text, "|");
    // White space is removed inside a piece too, so "1 2" becomes "12". The lambda takes unsigned
    // char because isspace is undefined for negative values.
    for (std::string& piece : pieces)
        piece.erase(std::remove_if(piece.begin(), piece.end(), [](unsigned char c) { return std::isspace(c); }),
                    piece.end());
    return pieces;
}

float CircleCombinationRandomTurn() {
    Engine* engine = GetCoreEngine();
    // Without an engine each turn is 0, so every shuffle would give the same arrangement; the
    // limit on tries in Setup also ends that case.
    return engine ? engine->Random_Float(0.0f, kCircleCombinationTwoPi) : 0.0f;
}

Sprite* CircleCombinationShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}
}  // namespace

CCircleCombinationGame::CCircleCombinationGame() = default;

CCircleCombinationGame::~CCircleCombinationGame() {
    m_Discs.clear();
    m_Combinations.clear();
}

bool CCircleCombinationGame::Init() { return TemplateGameInit(*this); }

// Finds the number lying at a fixed direction by measuring that direction from the disc's own
// angle. With 8 numbers, direction 90 degrees and the disc at 0, x is 1.5708 and the index 2; with
// the disc at 45 degrees it is 1. No value comes back for a disc without numbers or an angle that
// is not finite.
std::optional<int> CCircleCombinationGame::GetSectorValue(const TSpriteStates& disc, float direction) {
    const std::vector<int>& numbers = disc.m_vInts;
    if (numbers.empty()) return std::nullopt;
    float x = direction - disc.m_fAngle;
    if (!std::isfinite(x)) return std::nullopt;
    WrapAngle(x);
    // A difference that rounding leaves just below a whole turn is the same direction as 0.
    if (std::fabs(x - kCircleCombinationTwoPi) < 0.001f) x = 0.0f;
    const float n = static_cast<float>(numbers.size());
    // Adding 0.5 centres each sector on its direction, so sector 0 reaches to both sides of 0.
    // With 8 numbers, x = 6.1 gives 7.77 + 0.5, floor 8, which the next line turns back into 0.
    long index = static_cast<long>(std::floor(x * n / kCircleCombinationTwoPi + 0.5f));
    if (index == static_cast<long>(numbers.size())) index = 0;
    if (index < 0 || index >= static_cast<long>(numbers.size())) return std::nullopt;
    return numbers[static_cast<size_t>(index)];
}

void CCircleCombinationGame::CountSolved() {
    int count = 0;
    for (const TDiscCombination& combination : m_Combinations) {
        const TSpriteStates* first = FindSpriteByMutex(combination.firstDisc);
        const TSpriteStates* second = FindSpriteByMutex(combination.secondDisc);
        // A combination naming a disc that is not found is left uncounted, as is one where either
        // disc yields no value.
        if (!first || !second) continue;
        const std::optional<int> a = GetSectorValue(*first, combination.firstDirection);
        const std::optional<int> b = GetSectorValue(*second, combination.secondDirection);
        // Widened before the addition, so the sum is worked out in long and not in int.
        if (a && b && static_cast<long>(*a) + *b == combination.sum) ++count;
    }
    m_nSolvedCount = count;
}

// The indicators show how many combinations hold, not which ones. With two solved and three
// indicators, the first two in record order are on and the third is off.
void CCircleCombinationGame::ShowSolvedCount() {
    int shown = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsIndicator(sprite)) continue;
        SetSpriteImage(&sprite, shown < m_nSolvedCount ? kIndicatorOn : kIndicatorOff);
        ++shown;
    }
}

void CCircleCombinationGame::Setup() {
    // Cleared first, because Setup runs again on each Reset and would otherwise list the discs
    // twice.
    m_Discs.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsDisc(sprite)) continue;
        sprite.m_vInts.clear();
        // Every piece is a number, an empty one 0 (a trailing "|" adds a sector of 0); a text of
        // nothing but white space holds none, and the disc shows none.
        const bool noNumbers = std::all_of(sprite.neighbors.begin(), sprite.neighbors.end(),
                                           [](unsigned char c) { return std::isspace(c) != 0; });
        if (!noNumbers)
            for (const std::string& piece : CircleCombinationPieces(sprite.neighbors))
                if (sprite.m_vInts.size() < kMostListItems) sprite.m_vInts.push_back(std::atoi(piece.c_str()));
        // The field is overwritten with the number of sectors; the shuffle below passes it to
        // SnapAngleToStep so that discs start on a sector step.
        sprite.angles = static_cast<int>(sprite.m_vInts.size());
        m_Discs.push_back(&sprite);
    }
    m_Combinations.clear();
    for (const std::string& text : words.random_objects) {
        const std::vector<std::string> pieces = CircleCombinationPieces(text);
        // Five fields are needed and further ones are ignored. "1|90|2|270|7" asks that the number
        // of disc 1 at 90 degrees and that of disc 2 at 270 degrees add up to 7.
        if (pieces.size() < 5 || m_Combinations.size() >= kMostListItems) continue;
        TDiscCombination combination;
        combination.firstDisc = std::atoi(pieces[0].c_str());
        combination.firstDirection = static_cast<float>(std::atoi(pieces[1].c_str())) * kCircleCombinationDegree;
        combination.secondDisc = std::atoi(pieces[2].c_str());
        combination.secondDirection = static_cast<float>(std::atoi(pieces[3].c_str())) * kCircleCombinationDegree;
        combination.sum = std::atoi(pieces[4].c_str());
        m_Combinations.push_back(combination);
    }
    // mend: the shuffle stops after kMostShuffles arrangements, with one log line - as written a
    // description whose every arrangement holds a combination would hang the set-up for good. Data
    // that leaves even one arrangement in a hundred free finds it long before.
    int tries = 0;
    // The body runs at least once and at most kMostShuffles times. Without combinations the count
    // is 0 and the first arrangement stays.
    do {
        for (TSpriteStates* disc : m_Discs) {
            disc->m_fAngle = SnapAngleToStep(CircleCombinationRandomTurn(), disc->angles);
            // Angle and target must agree, since SaveState writes the target and an unturned disc
            // would otherwise be saved at an older angle.
            disc->m_fTargetAngle = disc->m_fAngle;
        }
        CountSolved();
    } while (m_nSolvedCount > 0 && ++tries < kMostShuffles);
    if (m_nSolvedCount > 0) NoteBadData("every arrangement tried holds a combination");
    ShowSolvedCount();
    // mend: a "coeff_swap" below 0 settles as 0 does: a settle going away from its step would never
    // end.
    const float speed = SpeedOf(words.coeff_swap);
    // A speed of 0 becomes 1, so that a released disc can reach its step.
    m_fSettleSpeed = speed > 0.0f ? speed : 1.0f;
    m_nState = kWaiting;
    m_pOverSpt = m_pSpriteRotate = nullptr;
    m_fFinishDelay = Finite(words.wait_demo_step);
    m_fFinishTimer = 0.0f;
}

bool CCircleCombinationGame::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Must follow the read, as it parses the records just loaded and takes pointers to them.
    Setup();
    return read;
}

// Draws a new random arrangement and does not return to the one the game began with.
void CCircleCombinationGame::Reset() { Setup(); }

void CCircleCombinationGame::EndSettle(TSpriteStates& disc) {
    KeepDataSoundPlaying(disc.user_sound2, "m_pSpriteRotate->m_srUserSound2.c_str()");
    // A disc that came to rest on a whole turn is stored as 0.
    if (std::fabs(disc.m_fAngle - kCircleCombinationTwoPi) < 0.001f) disc.m_fAngle = 0.0f;
    // Set before the count is compared, so that the last line can replace it with kSolved.
    m_nState = kWaiting;
    m_pSpriteRotate = nullptr;
    const int before = m_nSolvedCount;
    CountSolved();
    ShowSolvedCount();
    // Compared with the count from before the settle, so a turn that breaks one combination while
    // making another gives no sound.
    if (m_nSolvedCount > before) PlayDataSoundOnce(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    // With no combinations at all, 0 equals 0 and the first settled disc solves the game.
    if (m_nSolvedCount == static_cast<int>(m_Combinations.size())) m_nState = kSolved;
}

void CCircleCombinationGame::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = HitTestSprite(pointer, nullptr, nullptr);
    SetCursorFromSprite(hit);
    // Frozen during a drag, so the turned disc keeps its held image even when the pointer slides
    // off it or over another disc.
    if (m_nState != kTurning) {
        if (m_pOverSpt && m_pOverSpt != hit) SetSpriteImage(m_pOverSpt, kImageNormal);
        // Only discs get the hover image. Over any other sprite m_pOverSpt stays as it was, while
        // the line above has already put the old disc's image back.
        if (!hit || IsDisc(*hit)) {
            m_pOverSpt = hit;
            if (hit) SetSpriteImage(hit, kImageHover);
        }
    }
    switch (m_nState) {
        case kWaiting:
            if (hit && IsDisc(*hit) && host.KeyWentDown(kLeftButton)) {
                m_pSpriteRotate = hit;
                SetSpriteImage(hit, kImageHeld);
                m_nState = kTurning;
            }
            break;
        case kTurning: {
            TSpriteStates* disc = m_pSpriteRotate;
            if (!disc) {
                m_nState = kWaiting;
                break;
            }
            // The turn is the change between the last frame's pointer and this one's. Only
            // m_fAngle changes here; the target stays at the last rest until the release.
            if (pointer != m_vLastMouse) {
                disc->m_fAngle += GetDragAngleDelta(m_vFieldOrigin, disc, pointer, m_vLastMouse);
                KeepDataSoundPlaying(disc->user_sound1, "m_pSpriteRotate->m_srUserSound1.c_str()");
            }
            // Tested after the movement, so the pointer's last step still counts in the frame of
            // the release.
            if (host.KeyWentUp(kLeftButton)) {
                ReleaseDraggedDisc(*disc);
                SetSpriteImage(disc, kImageHover);
                m_nState = kSettling;
            }
            break;
        }
        case kSettling: {
            TSpriteStates* disc = m_pSpriteRotate;
            if (!disc) {
                m_nState = kWaiting;
                break;
            }
            // Settled in tenths of a radian, so that the approach's landing distance fits a turn.
            float current = disc->m_fAngle * 10.0f, target = disc->m_fTargetAngle * 10.0f;
            const bool moving = ApproachValue(current, target, m_fSettleSpeed, &dt);
            disc->m_fAngle = current / 10.0f;
            disc->m_fTargetAngle = target / 10.0f;
            // EndSettle waits for the approach to finish, so no sum is counted while a disc is
            // between two sectors.
            if (!moving) EndSettle(*disc);
            break;
        }
        case kSolved:
            m_fFinishTimer += dt;
            if (m_fFinishTimer >= m_fFinishDelay) {
                // This branch runs again in each update while the state lasts, which is why the
                // sound goes through PlayDataSoundOnce.
                completeFlag = true;
                PlayDataSoundOnce(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
            }
            break;
        default: break;
    }
    // Recorded in every state, not only while turning, so that the first frame of a drag measures
    // from the previous frame and the disc does not jump.
    m_vLastMouse = pointer;
}

void CCircleCombinationGame::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates* disc : m_Discs)
        if (Sprite* image = CircleCombinationShown(*disc)) {
            const engVector at = m_vFieldOrigin + disc->position;
            RenderSprite(image, at.x, at.y, disc->m_fAngle, 1.0f, 1.0f, &colour);
        }
    // Drawn after the discs and therefore above them, with angle 0 because an indicator does not
    // turn.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsIndicator(sprite))
            if (Sprite* image = CircleCombinationShown(sprite)) {
                const engVector at = m_vFieldOrigin + sprite.position;
                RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
            }
}

// Stores one (mutex, target angle) pair per disc. Taking the target means that a disc still being
// dragged is saved at its last rest, not at a place between sectors.
std::optional<std::string> CCircleCombinationGame::SaveState() {
    TSerializeEngVectorArray state;
    for (const TSpriteStates* disc : m_Discs)
        state.eng_vec_array.push_back({static_cast<float>(disc->mutex), disc->m_fTargetAngle});
    return SaveObjectToXmlString(state, "Serialize");
}

bool CCircleCombinationGame::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    for (const engVector& entry : state.eng_vec_array) {
        // Checked before the cast, since converting a float outside the range of int is undefined.
        // Whole numbers up to ten million are exact in a float, so the mutex survives the round
        // trip.
        if (!std::isfinite(entry.x) || std::fabs(entry.x) > 1.0e7f) return false;
        TSpriteStates* disc = FindSpriteByMutex(static_cast<int>(entry.x));
        if (!disc) return false;
        // An unusable angle leaves the disc where the shuffle put it, while an unknown mutex
        // refuses the text. The angle needs no wrapping here because GetSectorValue wraps the
        // difference itself.
        if (std::isfinite(entry.y) && std::fabs(entry.y) <= 1.0e7f) disc->m_fAngle = disc->m_fTargetAngle = entry.y;
    }
    // The count is not part of the saved text, so it is worked out again from the restored angles,
    // and a solved arrangement goes straight to kSolved.
    CountSolved();
    ShowSolvedCount();
    if (m_nSolvedCount == static_cast<int>(m_Combinations.size())) m_nState = kSolved;
    return true;
}
