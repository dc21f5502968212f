/*
 * Runs a puzzle of turning pieces as a small state machine. Update finds the sprite under the
 * pointer, and a click in kIdle sets target angles for the clicked piece and its linked pieces.
 * StepTurn then moves them frame by frame until all rest. The resting position is judged either by
 * CheckAngles or, in trigger mode, by CheckTriggers, whose movie must end before StepTriggerMovie
 * can declare the solution. Both ways, and the skip, end in SolveNow, which starts the wait before
 * completeFlag is set. Angles are radians at run time and degrees in the description, and pieces
 * are held as pointers into words.Sprites_Desc_States, so that vector must not be resized during
 * play.
 */
#include "minigames/set_j/BasRelief2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/StringSplit.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "world/MovieManager.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kBasReliefDegree = 3.1415927f / 180.0f;
constexpr float kBasReliefTwoPi = 6.2831855f;

// Finite is applied before the multiplication, so a bad number in the data is dealt with before it
// can reach an angle. 90 gives about 1.5708.
float BasReliefRadians(float degrees) { return SetTemplateGame::Finite(degrees) * kBasReliefDegree; }

// Takes the angle by value because WrapAngle changes its argument in place; this lets a caller
// wrap a temporary or keep its own angle unwrapped.
float BasReliefWrapped(float angle) {
    WrapAngle(angle);
    return angle;
}

// A restored number the game takes: finite within ten million.
bool BasReliefUsable(float value) { return std::isfinite(value) && std::fabs(value) <= SetTemplateGame::kLargestNumber; }

// Null when the states list is empty, so both callers test the result before they draw or measure
// it.
Sprite* BasReliefShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}
}  // namespace

CBasRelief2::CBasRelief2() = default;

// The movies are raw pointers obtained from the movie manager and the turn sound is a loop, so
// each is ended here explicitly.
CBasRelief2::~CBasRelief2() {
    SetHintButtonState(0);
    DestroyMovies();
    StopTurnSound();
    DestroyTriggerMovie();
}

bool CBasRelief2::Init() { return TemplateGameInit(*this); }

bool CBasRelief2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Each pointer is cleared once its movie is destroyed, which makes a second call harmless:
// InitFromDescription and the destructor both run this.
void CBasRelief2::DestroyMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        for (IMoviePlayer** movie : {&sprite.m_pMovie, &sprite.m_pMovie2})
            if (*movie) {
                GetMovieManager().DestroyMovie(*movie);
                *movie = nullptr;
            }
}

// The handle is dropped even when there is no sound service. StepTurn starts a loop only while the
// handle is empty, so one left behind would keep the next turn silent.
void CBasRelief2::StopTurnSound() {
    if (m_TurnSound)
        if (ISoundService* sound = GetMediaServices().sound) sound->Stop(m_TurnSound.get());
    m_TurnSound.reset();
}

void CBasRelief2::DestroyTriggerMovie() {
    if (m_pTriggerMovie) GetMovieManager().DestroyMovie(m_pTriggerMovie);
    m_pTriggerMovie = nullptr;
}

bool CBasRelief2::InitFromDescription(const std::string& fileName) {
    // Released before the description is read, because the sprite records hold the only pointers
    // to these movies and the read may replace the records.
    DestroyMovies();
    DestroyTriggerMovie();
    StopTurnSound();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Only sprites with a mutex get a start angle and links. Angle and target are set equal,
        // so the piece begins at rest.
        if (sprite.mutex != 0) {
            sprite.m_fAngle = sprite.m_fTargetAngle = BasReliefRadians(static_cast<float>(sprite.first_angle));
            sprite.m_vNeighbourIds.clear();
            std::vector<std::string> parts;
            // Empty parts are skipped, so "3||7" links 3 and 7. Text that is no number becomes 0
            // through atoi, and the list stops growing at kMostListItems.
            SplitString(parts, sprite.neighbors, "|");
            for (const std::string& part : parts)
                if (!part.empty() && sprite.m_vNeighbourIds.size() < kMostListItems)
                    sprite.m_vNeighbourIds.push_back(std::atoi(part.c_str()));
        }
        if (!sprite.movie.empty()) sprite.m_pMovie = GetMovieManager().CreateMovie(sprite.movie);
        if (!sprite.movie2.empty()) sprite.m_pMovie2 = GetMovieManager().CreateMovie(sprite.movie2);
    }
    // Runs parallel to Sprites_Desc_States, one flag per record at the same index, so it has to be
    // sized after the read.
    m_vMovie2Playing.assign(words.Sprites_Desc_States.size(), false);
    StampGate();
    const float step = Finite(words.step);
    // mend: a step of more than a whole turn turns as far as its rest - as written a piece turned
    // backwards by it (-450 degrees) would run round and round, and the game waits on the turn.
    m_fStepAngle = step == 0.0f ? 3.1415927f / 2.0f : std::fmod(step * kBasReliefDegree, kBasReliefTwoPi);
    // mend: an "arroy_rotation" below 0 reads as no speed, and a turn of no speed lands at once
    // (TurnTowards) - as written the turn would run away from its target round and round, and the
    // game, taking no click until it ends, could not be played on.
    if (words.arroy_rotation != 0.0f) m_fTurnSpeed = SpeedOf(words.arroy_rotation);
    // Both point into the sprite vector that has just been read again, so the old values must not
    // be followed.
    m_pHoverSprite = m_pTurnPiece = nullptr;
    return read;
}

// Puts looks, trigger marks and angles back to their start values without reading the description
// again; target and angle are set together so that nothing is left to turn.
void CBasRelief2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.active_factor = false;
        SetSpriteImage(&sprite, kLookNormal);
        if (sprite.mutex != 0)
            sprite.m_fAngle = sprite.m_fTargetAngle = BasReliefRadians(static_cast<float>(sprite.first_angle));
    }
    // A turn's looping sound plays on through the reset, until the next turn ends.
    DestroyTriggerMovie();
    m_nTriggerLook = 0;
    m_nState = kIdle;
}

bool CBasRelief2::Skip() { return SkipWithSolution(*this); }

// ---- the tests ----

bool CBasRelief2::CheckAngles() {
    // The common-angle mode only compares angles. It leaves the pieces' looks and m_nPiecesInPlace
    // alone, and it holds when there is no piece at all.
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (words.CheckButtonNeed) {
        const TSpriteStates* first = nullptr;
        for (const TSpriteStates& sprite : sprites) {
            if (!IsPiece(&sprite)) continue;
            if (!first) first = &sprite;
            // Each piece is measured against the first one, not against its neighbour. With the
            // first at 1.0, pieces at 0.91 and 1.09 both pass although they lie 0.18 apart.
            if (std::fabs(sprite.m_fAngle - first->m_fAngle) > kInPlaceTolerance) return false;
        }
        return true;
    }
    bool all = true;
    int count = 0;
    // The loop does not stop at the first miss, because it also sets the look of each sprite it
    // tests and counts those in place.
    for (TSpriteStates& sprite : sprites) {
        if (sprite.mutex == 0) continue;
        float a = sprite.m_fAngle;
        // Folds an angle just short of a whole turn to just above 0. At 6.25 the rest is about
        // 0.033, so a piece required at 0 counts as in place; unfolded, the difference would be
        // 6.25.
        if (kBasReliefTwoPi - a < kInPlaceTolerance) a = kBasReliefTwoPi - a;
        bool inPlace = false;
        if (sprite.floats.empty()) {
            inPlace = std::fabs(a - BasReliefRadians(static_cast<float>(sprite.angles))) <= kInPlaceTolerance;
        } else {
            // With a list, one match among the accepted angles is enough, and "angles" is not
            // looked at.
            for (float degrees : sprite.floats)
                inPlace = inPlace || std::fabs(sprite.m_fAngle - BasReliefRadians(degrees)) <= kInPlaceTolerance;
        }
        SetSpriteImage(&sprite, inPlace ? kLookInPlace : kLookNormal);
        if (inPlace)
            ++count;
        else
            all = false;
    }
    // Sounds only when the count rises: going from 1 to 2 plays it, staying at 2 or falling back
    // to 1 does not. The count is stored afterwards in either case, so a piece turned away and
    // back sounds again.
    if (count > m_nPiecesInPlace) PlayDataSound(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    m_nPiecesInPlace = count;
    return all;
}

bool CBasRelief2::CheckTriggers() {
    auto near = [](float a, float b) {
        a = BasReliefWrapped(a), b = BasReliefWrapped(b);
        // Lifts angles just above 0 by a whole turn so that they meet those just below it. 0.02
        // becomes about 6.303, which is 0.053 from 6.25 and therefore near; without the lift the
        // two would differ by 6.23.
        if (a < kTriggerTolerance) a += kBasReliefTwoPi;
        if (b < kTriggerTolerance) b += kBasReliefTwoPi;
        return std::fabs(a - b) < kTriggerTolerance;
    };
    for (TSpriteStates& trigger : words.Sprites_Desc_States) {
        // active_factor marks a trigger that has fired. It stays set until Reset, so later turns
        // cannot fire the same trigger twice.
        if (trigger.mutex != kTriggerMutex || trigger.active_factor) continue;
        bool holds = true;
        for (const engVector& entry : trigger.Points) {
            // An entry naming a piece that is not found is ignored, and a trigger without entries
            // holds at once.
            const TSpriteStates* piece = FindSpriteByMutex(static_cast<int>(Finite(entry.x)));
            if (piece && !near(piece->m_fAngle, BasReliefRadians(entry.y))) holds = false;
        }
        if (!holds) continue;
        trigger.active_factor = true;
        // A "paint" of 0 keeps the look offset left by the trigger that fired before.
        if (trigger.paint != 0) m_nTriggerLook = trigger.paint;
        DestroyTriggerMovie();
        m_pTriggerMovie = trigger.particle_fx.empty() ? nullptr : GetMovieManager().CreateMovie(trigger.particle_fx);
        if (m_pTriggerMovie) {
            m_pTriggerMovie->SetPosition({Finite(trigger.particle_fx_delta.x), Finite(trigger.particle_fx_delta.y)});
            m_pTriggerMovie->Reset(false);
            m_pTriggerMovie->Update(0.0f);
        }
        // The state is entered even without a movie; StepTriggerMovie then passes straight through
        // on its next call. Returning here means one trigger per call, so a second one that also
        // holds waits for the end of another turn.
        m_nState = kTriggerMovie;
        return true;
    }
    return false;
}

// ---- the frame ----

void CBasRelief2::Update(float dt) {
    // Input once more than 700 ms have passed.
    if (InputAllowed(kInputGateMs + 1)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        // The hit test runs in each state, so cursor and hover looks keep following the pointer
        // while pieces turn; only the click below depends on kIdle.
        TSpriteStates* found = FindAnySpriteAt(pointer);
        SetCursorFromSprite(found);
        StepHover(found);
        // Advanced before the switch, so that StepTriggerMovie sees the movie's end in the same
        // frame. It stands inside the gate, unlike the sprites' own movies.
        if (m_pTriggerMovie) m_pTriggerMovie->Update(dt);
        switch (m_nState) {
            case kIdle:
                // Clicks are taken on release and only in kIdle, so the targets of a running turn
                // cannot be changed halfway.
                if (found && host.KeyWentUp(kLeftButton)) StepClick(*found);
                break;
            case kTurning: StepTurn(); break;
            case kTriggerMovie: StepTriggerMovie(); break;
            case kSolved:
                m_fWinTimer += dt;
                // SolveNow set the timer to 0. With a limit of 0 the first update with a dt above
                // 0 already completes the game.
                if (m_fWinTimer > Finite(words.max_time_limit)) completeFlag = true;
                break;
            case kSkipping: StepSkip(); break;
            default: break;
        }
    }
    // Outside the input gate, so the sprites' movies run on while input is still held back.
    AdvanceMovies(dt);
    StepHintButton();
}

void CBasRelief2::StepHover(TSpriteStates* found) {
    if (found && found->mutex != 0) {
        // Worked out before m_pHoverSprite is changed below, so the sound belongs to the pointer's
        // arrival, not to each frame it stays.
        const bool fresh = found != m_pHoverSprite && m_nState == kIdle;
        const int look = found->m_nImage;
        // Look 1 becomes 2 and look 4 becomes 5. Look 3, a fired trigger, matches neither side and
        // keeps its image.
        if (look < kLookHover || (look > kLookFired && look != kLookInPlaceHover)) {
            SetSpriteImage(found, look < kLookHover ? kLookHover : kLookInPlaceHover);
            if (fresh) PlayDataSound(found->user_sound3, "pSpriteTest->m_srUserSound3.c_str()");
        }
    }
    if (m_pHoverSprite && m_pHoverSprite != found) {
        // Undoes the hover by the same split: looks below 3 return to 1, those above 3 to 4, and 3
        // is left alone.
        if (m_pHoverSprite->m_nImage < kLookFired)
            SetSpriteImage(m_pHoverSprite, kLookNormal);
        else if (m_pHoverSprite->m_nImage > kLookFired)
            SetSpriteImage(m_pHoverSprite, kLookInPlace);
    }
    m_pHoverSprite = found;
}

void CBasRelief2::StepClick(TSpriteStates& found) {
    // The index comes from the address, so the argument must be an element of
    // words.Sprites_Desc_States and never a copy.
    const size_t index = static_cast<size_t>(&found - words.Sprites_Desc_States.data());
    if (found.m_pMovie2 && index < m_vMovie2Playing.size()) {
        found.m_pMovie2->Reset(false);
        m_vMovie2Playing[index] = true;
    }
    if (!found.dialog.empty()) OpenHintDialogByName(found.dialog);
    // Tested only after the movie and the dialog, so a sprite without a mutex can still offer both
    // but starts no turn.
    if (found.mutex == 0) return;
    m_pTurnPiece = &found;
    PlayDataSound(found.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    m_nState = kTurning;
    // The target is not wrapped: a backward quarter turn from 0 aims at -1.5708, which keeps the
    // direction of the turn in the number.
    for (TSpriteStates* piece : TurningGroup(found))
        piece->m_fTargetAngle = piece->m_fAngle + (piece->accept_good_state ? -m_fStepAngle : m_fStepAngle);
}

// Duplicates are kept. A piece linked twice gets the same target both times, because the target is
// worked out from its resting angle, but it is moved twice in each frame.
std::vector<TSpriteStates*> CBasRelief2::TurningGroup(TSpriteStates& piece) {
    std::vector<TSpriteStates*> group = {&piece};
    for (int mutex : piece.m_vNeighbourIds)
        if (TSpriteStates* linked = FindSpriteByMutex(mutex)) group.push_back(linked);
    return group;
}

// Returns true while the angle is still on its way. The negated test also catches a speed that is
// not a number.
bool CBasRelief2::TurnTowards(float& angle, float target, float speed) {
    if (!(speed > 0.0f)) {
        if (angle != target) NoteBadData("a turn with no speed ends on its target at once");
        angle = target;
        return false;
    }
    return ApproachAngle(angle, target, speed);
}

void CBasRelief2::StepTurn() {
    if (!m_pTurnPiece) {
        m_nState = kIdle;
        return;
    }
    // The empty handle limits this to one start per turn; without the test a new loop would begin
    // in each frame.
    if (!m_TurnSound && !m_pTurnPiece->user_sound2.empty())
        if (ISoundService* sound = GetMediaServices().sound)
            m_TurnSound = sound->Play(m_pTurnPiece->user_sound2, true, "pSpriteTest->m_srUserSound2.c_str()");
    const std::vector<TSpriteStates*> group = TurningGroup(*m_pTurnPiece);
    bool moving = false;
    // The call stands to the left of the ||, so each piece is moved. With moving first, the pieces
    // after the first moving one would be skipped in that frame.
    for (TSpriteStates* piece : group) moving = TurnTowards(piece->m_fAngle, piece->m_fTargetAngle, m_fTurnSpeed) || moving;
    if (moving) return;
    // Wrapped only once the whole group rests. A piece landed on -1.5708 becomes about 4.712, and
    // if that were done earlier it would no longer match its target and would set off again.
    for (TSpriteStates* piece : group) WrapAngle(piece->m_fAngle);
    StopTurnSound();
    // Set before the tests, because CheckTriggers and SolveNow replace it with their own state.
    m_nState = kIdle;
    if (words.type_no_demo) {
        CheckTriggers();
    } else if (CheckAngles()) {
        SolveNow();
    }
}

void CBasRelief2::SolveNow() {
    m_nState = kSolved;
    m_fWinTimer = 0.0f;
}

void CBasRelief2::StepTriggerMovie() {
    // A missing movie counts as finished, so a trigger without one does not hold up the game.
    if (m_pTriggerMovie && !m_pTriggerMovie->IsFinished()) return;
    m_nState = kIdle;
    DestroyTriggerMovie();
    TSpriteStates* top = FindSpriteByIdLinear(kTopSpriteId);
    // The look follows the latest nonzero "paint": 2 shows image 5, and with none so far it is
    // image 3.
    if (top) SetSpriteImage(top, m_nTriggerLook + 3);
    // The loop runs to its end even after a miss, since it also gives each fired trigger its look.
    bool all = true;
    for (TSpriteStates& trigger : words.Sprites_Desc_States) {
        if (trigger.mutex != kTriggerMutex) continue;
        if (trigger.active_factor)
            SetSpriteImage(&trigger, kLookFired);
        else
            all = false;
    }
    if (!all) return;
    // Replaces the look set above, so the final image wins over the last trigger's.
    if (top) SetSpriteImage(top, top->need_state);
    SolveNow();
}

void CBasRelief2::StepSkip() {
    // mend: a "pause_time" of 0 or below turns the pieces at the turn speed, and each turns toward
    // its "angles" brought within one turn - as written a skip of no speed would stand still, and
    // one below 0 or toward an angle far outside a turn (-450) would run round and round: the game,
    // waiting for the skip to end, could never be finished.
    const float skipSpeed = SpeedOf(words.pause_time);
    const float speed = skipSpeed > 0.0f ? skipSpeed : m_fTurnSpeed;
    bool moving = false;
    // As in StepTurn, the call comes before the || so that no sprite is left out of a frame. The
    // goal is "angles" even for a piece that lists "floats".
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        moving = TurnTowards(sprite.m_fAngle, BasReliefWrapped(BasReliefRadians(static_cast<float>(sprite.angles))),
                             speed) ||
                 moving;
    // Solved by arrival alone; CheckAngles and the triggers are not asked.
    if (!moving) SolveNow();
}

void CBasRelief2::AdvanceMovies(float dt) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i].m_pMovie) sprites[i].m_pMovie->Update(dt);
        // The second movie is made stopped: it runs only from a click to its end.
        if (!sprites[i].m_pMovie2 || i >= m_vMovie2Playing.size() || !m_vMovie2Playing[i]) continue;
        sprites[i].m_pMovie2->Update(dt);
        // Clearing the flag brings the sprite's still image back and keeps the movie from being
        // updated until another click resets it.
        if (sprites[i].m_pMovie2->IsFinished()) m_vMovie2Playing[i] = false;
    }
}

// ---- drawing ----

void CBasRelief2::DrawSprite(TSpriteStates& sprite, size_t index, bool fieldOrigin) {
    const engVector at = (fieldOrigin ? m_vFieldOrigin : engVector{}) + sprite.position;
    const bool movie2 = sprite.m_pMovie2 && index < m_vMovie2Playing.size() && m_vMovie2Playing[index] &&
                        !sprite.m_pMovie2->IsFinished();
    // The second movie replaces both the image and the first movie, hence the early return.
    if (movie2) {
        sprite.m_pMovie2->RenderAt(at, nullptr);
        return;
    }
    const uint32_t colour = DrawColour();
    if (Sprite* image = BasReliefShownImage(sprite))
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    if (sprite.m_pMovie) sprite.m_pMovie->RenderAt(at, nullptr);
}

// Called with false by Render and with true by RenderInterface, which splits the records into two
// layers. The kTopSpriteId record is left out of both because Render draws it itself.
void CBasRelief2::DrawSprites(bool up) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].render_up == up && sprites[i].id != kTopSpriteId) DrawSprite(sprites[i], i, true);
}

void CBasRelief2::Render() {
    DrawSprites(false);
    if (m_pTriggerMovie && !m_pTriggerMovie->IsFinished()) {
        // Clamped before the cast, since a uint8_t would wrap: 300 would turn into 44.
        m_pTriggerMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        m_pTriggerMovie->Render();
    }
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].id == kTopSpriteId) {
            DrawSprite(sprites[i], i, false);
            // Only the first record with this id is drawn.
            break;
        }
    if (words.mask_boiler.empty()) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    char label[32];
    for (const TSpriteStates& sprite : sprites) {
        const Sprite* image = BasReliefShownImage(sprite);
        if (!image) continue;
        // The cast cuts toward zero, so 89.9 degrees is written as 89. The longest int needs 7 +
        // 11 + 1 = 19 bytes, which fits the buffer.
        std::snprintf(label, sizeof label, "angle: %d", static_cast<int>(sprite.m_fAngle / kBasReliefDegree));
        const engVector at = m_vFieldOrigin + sprite.position;
        font->Render(at.x + image->GetWidth() / 2.0f, at.y + image->GetHeight() / 2.0f, 0, std::string_view(label));
    }
}

void CBasRelief2::RenderInterface() {
    CFindObject::RenderInterface();
    if (IsGameFieldShown(this)) DrawSprites(true);
}

// ---- state ----

std::optional<std::string> CBasRelief2::SaveState() {
    TSerializeEngVectorArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        // The target is saved, not the current angle, so a game saved during a turn comes back
        // with that turn finished. LoadState depends on this order of two entries per sprite.
        state.eng_vec_array.push_back({sprite.m_fTargetAngle, sprite.m_fTargetAngle});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CBasRelief2::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    const bool read = ReadSavedState(state, text);
    if (read) {
        const std::vector<engVector>& values = state.eng_vec_array;
        size_t next = 0;
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (next < values.size()) {
                // next moves on even when the value is refused, which keeps positions and angles
                // paired for the sprites that follow. If the list is short, the remaining sprites
                // keep what they have.
                const engVector at = values[next++];
                if (BasReliefUsable(at.x) && BasReliefUsable(at.y)) sprite.position = at;
            }
            if (next < values.size()) {
                // mend: the restored angle is also the target, brought into one turn. The save writes
                // the targets: left at the start's, the next save would put back every piece not
                // turned since, and a target past a whole turn (a turn back from 0) restores as an
                // angle that the in-place test, which takes one turn, never finds in place.
                const float angle = values[next++].x;
                if (BasReliefUsable(angle)) sprite.m_fAngle = sprite.m_fTargetAngle = BasReliefWrapped(angle);
            }
        }
    }
    // Runs whether or not the text could be read. CheckAngles also refreshes the looks, and a
    // position that is already solved starts its waiting time from 0 again.
    if (!words.type_no_demo && CheckAngles()) SolveNow();
    return read;
}
