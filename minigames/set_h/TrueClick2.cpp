/*
 * Plays a memory game: the sprites of a level run their movies in a set order, and the player then
 * has to click them in that order. SetUpLevel gathers the level's sprites and its sequence and may
 * shuffle their places. Update then goes from kShowing to kRepeating, and through kPause back to
 * the showing after a wrong click. m_iSequencePos serves both the showing and the clicks, so it
 * returns to 0 whenever one gives way to the other. FinishLevel moves on level by level until one
 * has no sprites, which solves the game.
 */
#include "minigames/set_h/TrueClick2.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/BaseGui.h"
#include "gui/Button.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

// A random index below `count` (above 0) on the engine's generator; a result outside reads as 0.
size_t TrueClick2Pick(size_t count) {
    // The upper bound is itself a possible index: a count of 5 gives 0 to 4.
    const int last = static_cast<int>(std::min<size_t>(count, SetTemplateGame::kMostListItems)) - 1;
    const int pick = RandomIntRange(0, last);
    return pick >= 0 && pick <= last ? static_cast<size_t>(pick) : 0;
}

// Uses engVector's own equality. The places compared are copies of sprite positions, not results
// of arithmetic, so a match can be expected.
bool TrueClick2Holds(const std::vector<engVector>& places, const engVector& place) {
    return std::find(places.begin(), places.end(), place) != places.end();
}

}  // namespace

CTrueClick2::~CTrueClick2() {
    SetHintButtonState(0);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

bool CTrueClick2::Init() { return TemplateGameInit(*this); }

bool CTrueClick2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CTrueClick2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // This game resolves no "parent": every sprite stands, and is hit, at its own place.
    ForgetSpriteParents(*this);
    FindDialogOnce(m_pResetControl, words.spec_obj_matrix, CallListenerReset);
    // Needs the sprites and the sequences, so the description has to be read before this.
    SetUpLevel(m_iLevel);
    StampGate();
    return read;
}

void CTrueClick2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteImage(&sprite, kImageNormal);
    // The current level starts again, not the first one, and a shuffled level is shuffled anew.
    SetUpLevel(m_iLevel);
    m_iState = kShowing;
    m_iSequencePos = 0;
}

std::optional<std::string> CTrueClick2::SaveState() {
    TSerializeIntArray state;
    // The level number is all that is stored; a restored game begins its level from the start of
    // the showing.
    state.int_array.push_back(m_iLevel);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CTrueClick2::LoadState(const char* text) {
    TSerializeIntArray state;
    // Null, empty or unreadable text changes nothing and reports failure. Text that reads but
    // holds no number succeeds and keeps the current level.
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    if (!state.int_array.empty()) {
        // A mend: the restored level becomes the current level number too. Left at its earlier
        // value, the next save (which holds m_iLevel alone) would store that level again and the
        // levels played before the restore would be lost.
        m_iLevel = std::clamp(state.int_array.front(), 1, static_cast<int>(kLargestNumber));
        SetUpLevel(m_iLevel);
    }
    return true;
}

// ---- levels and the shuffle ----

void CTrueClick2::SetUpLevel(int level) {
    // The level's lists are rebuilt from nothing. m_LevelSprites and m_pPathSprite point into
    // words.Sprites_Desc_States, so that list must not be resized without running this again.
    m_LevelSprites.clear();
    m_FreePositions.clear();
    m_PathPositions.clear();
    m_PathQueue.clear();
    m_Sequence.clear();
    m_pPathSprite = nullptr;
    m_iSequencePos = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.sequence != level) continue;
        m_LevelSprites.push_back(&sprite);
        // Only a sprite with neighbours offers its place to the shuffle; one without is not moved
        // by PlaceOtherSprites either.
        if (!sprite.vector_int.empty()) m_FreePositions.push_back(sprite.position);
    }
    for (const TMemoryDesc& entry : words.Memory_Desc)
        if (entry.cnt == level) {
            // A mend: an empty piece ("1|2|" or an empty name) gives no entry. Read as 0 it would ask
            // for a click on a sprite of "mutex" 0, which no click can pick: the level could never end.
            m_Sequence = BarSeparatedInts(entry.name, kMostListItems);
            break;
        }
    // PlaceSequencePath empties the queue from its end, while m_Sequence has to stay whole for the
    // showing and the clicks.
    m_PathQueue = m_Sequence;
    if (words.blink_mg_objects_particle) Shuffle(level);
}

void CTrueClick2::Shuffle(int level) {
    // The layout before the shuffle, put back when it finds no path.
    std::vector<std::pair<engVector, std::vector<int>>> before;
    before.reserve(words.Sprites_Desc_States.size());
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) before.emplace_back(sprite.position, sprite.vector_int);
    // The search swaps sprites as it goes, so a failure can leave the level half rearranged; that
    // is why both positions and neighbour lists were copied first.
    if (PlaceSequencePath()) {
        PlaceOtherSprites(level);
        return;
    }
    for (size_t i = 0; i < before.size(); ++i) {
        words.Sprites_Desc_States[i].position = before[i].first;
        words.Sprites_Desc_States[i].vector_int = std::move(before[i].second);
    }
    // Render draws these places in debug mode, so those of an abandoned path must not remain.
    m_PathPositions.clear();
    m_pPathSprite = nullptr;
    NoteBadData("the shuffle found no path along the neighbours in 1000 draws; the level stays as it lies");
}

TSpriteStates* CTrueClick2::FindLevelSpriteNear(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.sequence == m_iLevel && (sprite.position - point).Length() < kNearDistance) return &sprite;
    return nullptr;
}

// Lays the path backwards from the last entry: for the sequence 3, 5, 8 it starts at 8, puts 5
// beside 8 and then 3 beside 5. One count of draws covers the whole path, so a dead end gives
// false instead of an endless search. On false the caller has to restore the layout.
bool CTrueClick2::PlaceSequencePath() {
    int draws = 0;
    bool first = true;
    while (!m_PathQueue.empty()) {
        TSpriteStates* q = GetSpriteById(m_PathQueue.back());
        if (!q) break;
        m_PathQueue.pop_back();
        if (first) {
            // The last sprite keeps its place; the draws end once one follows a draw near a level
            // sprite standing elsewhere than it, and is not (0, 0).
            if (m_FreePositions.empty()) return false;
            bool havePrevious = false;
            engVector previous;
            for (;;) {
                if (++draws > kMostShuffleDraws) return false;
                const engVector draw = m_FreePositions[TrueClick2Pick(m_FreePositions.size())];
                if (havePrevious) {
                    const TSpriteStates* near = FindLevelSpriteNear(previous);
                    if (near && near->position != q->position && draw != engVector{}) break;
                }
                previous = draw;
                havePrevious = true;
            }
            first = false;
        } else {
            // q moves to a neighbouring place of the sprite placed before it, not yet on the path.
            if (!m_pPathSprite || m_pPathSprite->vector_int.empty()) return false;
            TSpriteStates* s = nullptr;
            for (;;) {
                if (++draws > kMostShuffleDraws) return false;
                const std::vector<int>& ids = m_pPathSprite->vector_int;
                s = GetSpriteById(ids[TrueClick2Pick(ids.size())]);
                // A place already on the path is refused, as the swap below would pull an earlier
                // sprite off it. This also rules out the place of m_pPathSprite itself.
                if (s && !TrueClick2Holds(m_PathPositions, s->position)) break;
            }
            std::swap(q->position, s->position);
            // The neighbour list goes with the place, so the next round reads the neighbours of
            // the spot where q now stands.
            std::swap(q->vector_int, s->vector_int);
        }
        m_pPathSprite = q;
        // Recorded after the swap, so it is the new place that later draws have to avoid.
        m_PathPositions.push_back(q->position);
    }
    return true;
}

void CTrueClick2::PlaceOtherSprites(int level) {
    // Places on the path are taken out of the free ones, or another sprite could be dealt the same
    // spot.
    for (const engVector& place : m_PathPositions)
        if (auto found = std::find(m_FreePositions.begin(), m_FreePositions.end(), place); found != m_FreePositions.end())
            m_FreePositions.erase(found);
    // m_PathPositions begins with the place of the last entry, so pairing by index turns the path
    // round: for 3, 5, 8 sprite 3 gets the place found for 8, 5 keeps its own and 8 gets the one
    // found for 3.
    for (size_t i = 0; i < m_PathPositions.size() && i < m_Sequence.size(); ++i)
        if (TSpriteStates* sprite = GetSpriteById(m_Sequence[i])) sprite->position = m_PathPositions[i];
    RandomShuffle(m_FreePositions.begin(), m_FreePositions.end());
    size_t next = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Left alone are sprites at (0, 0), those of other levels, those without neighbours and
        // those standing on the path.
        if (sprite.position == engVector{} || sprite.sequence != level || sprite.vector_int.empty() ||
            TrueClick2Holds(m_PathPositions, sprite.position))
            continue;
        // When the free places run out the sprite goes to (0, 0), which the test above treats as
        // having no place to deal out.
        sprite.position = next < m_FreePositions.size() ? m_FreePositions[next++] : engVector{};
    }
}

bool CTrueClick2::FinishLevel() {
    // No sprites in the level means there is nothing left to play, and the caller marks the game
    // solved.
    if (m_LevelSprites.empty()) return true;
    m_iLevel = std::min(m_LevelSprites.front()->sequence, static_cast<int>(kLargestNumber)) + 1;
    // m_iLevel has to be set first, because FindLevelSpriteNear compares with it during the
    // shuffle.
    SetUpLevel(m_iLevel);
    m_iState = kShowing;
    // The first level number without sprites ends the game: with sprites for 1, 2 and 4, it is
    // over after 2.
    return m_LevelSprites.empty();
}

// ---- the rule ----

TSpriteStates* CTrueClick2::PickLevelSprite(const engVector& point) {
    // Render draws this list from front to back, so searching from the back finds the sprite on
    // top where two overlap.
    for (auto it = m_LevelSprites.rbegin(); it != m_LevelSprites.rend(); ++it)
        if ((*it)->mutex != 0 && HitTestSprite(point, *it, nullptr)) return *it;
    return nullptr;
}

void CTrueClick2::StartMovie(TSpriteStates& sprite) {
    if (!sprite.m_pMovie) sprite.m_pMovie = MakeGameMovie(sprite.movie);
    // The sprite is hidden only when there is a movie to stand in for it, since StepMovies shows
    // it again when that movie ends.
    if (sprite.m_pMovie && sprite.accept_good_state) sprite.visible = false;
}

void CTrueClick2::PressResetControl() {
    // The control may be a button or a dialog, so its type is tried at run time; with no control
    // found both casts give null and nothing happens.
    if (auto* button = dynamic_cast<CButton*>(m_pResetControl))
        button->OnClick();
    else if (auto* dialog = dynamic_cast<CXDialog*>(m_pResetControl))
        dialog->Show();
}

void CTrueClick2::Click(TSpriteStates& sprite) {
    PlayDataSound(sprite.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    SetSpriteImage(&sprite, kImageClicked);
    // The first click has no earlier sprite to be near, so only its place in the sequence counts.
    bool inReach = true;
    if (m_pLastSprite) {
        if (words.blink_mg_objects_particle) {
            // On a shuffled level distance decides: with a step of 100, a sprite exactly 100 away
            // is still in reach.
            inReach = (m_pLastSprite->position - sprite.position).Length() <= Finite(words.step);
        } else {
            const std::vector<int>& next = m_pLastSprite->vector_int;
            // Otherwise the ids in the last sprite's neighbour list decide, and an empty list
            // allows any sprite.
            inReach = next.empty() || std::find(next.begin(), next.end(), sprite.id) != next.end();
        }
    }
    // After the last right click the level waits for its movie to end; further clicks in that time
    // are heard but not judged.
    if (m_iSequencePos >= static_cast<int>(m_Sequence.size())) return;
    if (m_Sequence[static_cast<size_t>(m_iSequencePos)] == sprite.mutex && inReach) {
        PlayDataSound(sprite.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
        ++m_iSequencePos;
        StartMovie(sprite);
        m_pLastSprite = &sprite;
        return;
    }
    PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    // After a mistake the movies of the whole sequence run together, not one by one as in the
    // showing.
    for (int entry : m_Sequence) {
        TSpriteStates* shown = FindSpriteByMutex(entry);
        if (!shown) continue;
        // StartMovie keeps a movie that is already there, so the old one is destroyed to have it
        // begin again.
        DestroyGameMovie(shown->m_pMovie);
        StartMovie(*shown);
    }
    for (TSpriteStates* level : m_LevelSprites) SetSpriteImage(level, kImageNormal);
    m_fPauseTimer = Finite(words.pause_time);
    // The showing that follows the pause counts from here, so it starts again at the first entry.
    m_iSequencePos = 0;
    m_iState = kPause;
    m_pLastSprite = nullptr;
    PressResetControl();
}

// Advances the level's running movies and returns true when none is left playing. One that ends in
// this very step does not hold the result back, so Update can go on in the same frame.
bool CTrueClick2::StepMovies(float dt) {
    bool done = true;
    for (TSpriteStates* sprite : m_LevelSprites) {
        if (!sprite->m_pMovie) continue;
        sprite->m_pMovie->Update(dt);
        if (!sprite->m_pMovie->IsFinished()) {
            done = false;
            continue;
        }
        SetSpriteImage(sprite, kImageNormal);
        DestroyGameMovie(sprite->m_pMovie);
        if (sprite->accept_good_state) sprite->visible = true;
    }
    return done;
}

void CTrueClick2::ShowNextEntry() {
    // Every entry has been shown, and the clicks now count from 0. An empty sequence comes
    // straight here, and the next update finishes its level.
    if (m_iSequencePos >= static_cast<int>(m_Sequence.size())) {
        m_iSequencePos = 0;
        m_iState = kRepeating;
        return;
    }
    const int entry = m_Sequence[static_cast<size_t>(m_iSequencePos)];
    TSpriteStates* shown = FindSpriteByMutex(entry);
    // An entry no sprite has as its "mutex" holds the showing there, without a word.
    if (!shown) return;
    // Update calls this only when no movie is playing, so moving on by one entry per call shows
    // them in turn.
    ++m_iSequencePos;
    StartMovie(*shown);
}

// ---- the frame ----

void CTrueClick2::Update(float dt) {
    if (InputGateOpen(kInputGateMs1000) && !ModalDialogStops()) {
        const TemplatePointer pointer = ReadTemplatePointer();
        TSpriteStates* hovered = PickLevelSprite(pointer.at);
        StepHoverImages(*this, hovered, m_pHoverSprite);
        if (m_iState == kRepeating) {
            SetCursorFromSprite(hovered);
            if (hovered && pointer.pressed) Click(*hovered);
        }
        // Runs before the switch that sets kSolved, so completion comes one update after the last
        // level ends.
        if (m_iState == kSolved) CompleteOnceWithWinSound(*this);
        const bool done = StepMovies(dt);
        switch (m_iState) {
            case kRepeating:
                // FinishLevel must stand last in the condition: it advances the level, and the
                // tests before it keep it from running until the sequence is complete and its
                // movies are over.
                if (done && m_iSequencePos == static_cast<int>(m_Sequence.size()) && FinishLevel()) m_iState = kSolved;
                break;
            case kPause:
                if (done) {
                    // The pause starts to run down once the movies have ended: a timer of 2 with a
                    // dt of 0.5 takes four updates.
                    m_fPauseTimer -= dt;
                    if (m_fPauseTimer <= 0.0f) m_iState = kShowing;
                }
                break;
            case kShowing:
                if (done) ShowNextEntry();
                break;
            default: break;
        }
    }
    StepHintButton();
}

void CTrueClick2::Render() {
    const uint32_t colour = DrawColour();
    for (TSpriteStates* sprite : m_LevelSprites) {
        const engVector at = m_vFieldOrigin + sprite->position;
        const std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
        if (sprite->visible && !images.empty() && images[0])
            RenderSprite(images[0], at.x, at.y, sprite->m_fAngle, sprite->m_fScale, sprite->m_fScale, &colour);
        if (sprite->m_pMovie) sprite->m_pMovie->RenderAt(at, nullptr);
    }
    // Once the last level is finished the level list is empty, and the sprites of all levels are
    // drawn instead, at plain size and whether visible or not.
    if (m_LevelSprites.empty())
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
            const engVector at = m_vFieldOrigin + sprite.position;
            if (!images.empty() && images[0]) RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
    if (words.debug_info)
        for (const engVector& place : m_PathPositions) {
            const engVector at = m_vFieldOrigin + place;
            RenderFilledCircle(at.x, at.y, 3.0f, 0xFFFFFFFFu, 4);
        }
}
