/*
 * Drives a puzzle in which elements have to be clicked, carried and combined in a given sequence,
 * or dropped to use up recipes. InitFromDescription and Reset load a level and build elements that
 * wrap the sprites of the description; Update then finds the sprite under the pointer and hands it
 * to the handler of the current state. Clicks advance m_nStep through m_vSequence directly or
 * through a movie that counts the step when it ends. The elements hold pointers into the sprite
 * list, so that list must not be reallocated while they exist.
 */
#include "minigames/set_e/Alchemy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kAlchemyHintOff = 0;
constexpr int kAlchemyHintDialogsDone = 1;
// Handed to MoveTowards without a frame time, unlike the speed of the shift, so the flight home
// advances by calls and not by seconds.
constexpr float kAlchemyFlySpeed = 5.0f;
constexpr float kAlchemyOpaque = 255.0f;
constexpr int kAlchemyRecipeFields = 5;
// Compared with the min_height of the carried sprite in StepStepMovie: a sprite with exactly this
// value is hidden while the step movie runs.
constexpr float kAlchemyHiddenWhileMoving = 3.0f;
constexpr float kAlchemyDebugTextX = 50.0f;

// The pieces of the text at the separator, each without its surrounding blanks; none for a blank
// text (an empty movie list is no list of one empty name). At most 4096 pieces (and numbers below),
// a bound far above any element's lists.
std::vector<std::string> AlchemyPieces(const std::string& text, const char* separator) {
    std::vector<std::string> pieces;
    if (TrimWhiteSpace(text).empty()) return pieces;
    SplitString(pieces, text, separator);
    for (std::string& piece : pieces) piece = TrimWhiteSpace(piece);
    if (pieces.size() > SetTemplateGame::kMostListItems) pieces.resize(SetTemplateGame::kMostListItems);
    return pieces;
}

// Reads numbers separated by "|": "3|5" gives 3 and 5, a blank text gives an empty list and not a
// single 0.
std::vector<int> AlchemyInts(const std::string& text) {
    std::vector<int> values;
    if (TrimWhiteSpace(text).empty()) return values;
    SplitToInts(values, text, "|");
    if (values.size() > SetTemplateGame::kMostListItems) values.resize(SetTemplateGame::kMostListItems);
    return values;
}
}  // namespace

CAlchemy::~CAlchemy() {
    SetHintButtonState(kAlchemyHintOff);
    DestroyMovies();
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_hEmitter >= 0) particles->DestroyEmitter(m_hEmitter);
}

// Has to run before m_Elements is cleared, because the idle movies are reachable through the
// elements alone.
void CAlchemy::DestroyMovies() {
    DestroyGameMovie(m_pShiftMovie);
    DestroyGameMovie(m_pStepMovie);
    for (auto& [id, element] : m_Elements) DestroyGameMovie(element.idleMovie);
}

bool CAlchemy::Init() { return TemplateGameInit(*this); }

bool CAlchemy::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CAlchemy::InitFromDescription(const std::string& fileName) {
    // Movies, elements and the pointers to them go before the base class reads the description, as
    // they all refer to the sprites of the previous one.
    DestroyMovies();
    m_Elements.clear();
    m_pDragged = m_pLastHover = m_pFadingPage = nullptr;
    m_pShiftElement = m_pStepElement = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = {Finite(sprite.position.x), Finite(sprite.position.y)};
        // The position from the data becomes the home that SendHome, Reset and a level change
        // return to. It must be set before LoadLevel, since BuildElements places the sprites by
        // it.
        sprite.m_vStartPosition = sprite.position;
    }
    FindDialogOnce(m_pWrongDialog, words.spec_obj_matrix, CallListenerReset);
    m_pDebugFont = SetMiniGame::LocationFont(words.words);
    LoadLevel();
    for (auto& [id, element] : m_Elements)
        if (!element.idleMovie) StartIdleMovie(element);
    StampGate();
    return read;
}

// Starts again from the first level. Clearing m_Elements is what makes LoadLevel build them anew,
// with full recipe counts; without it the used-up counts would survive.
void CAlchemy::Reset() {
    DestroyMovies();
    m_Elements.clear();
    m_nPage = 1;
    m_nLevel = 0;
    m_nStep = 0;
    LoadLevel();
    for (auto& [id, element] : m_Elements) {
        if (!element.sprite) continue;
        element.sprite->visible = element.kind != kPageButton && element.kind != kCloseButton;
        element.movieCounter = 0;
        // StartIdleMovie picks its name by this index, so it is set first. The first GrowImage
        // after a reset then shows image 3.
        element.imageIndex = 2;
        element.sprite->position = element.sprite->m_vStartPosition;
        StartIdleMovie(element);
    }
    m_pStepElement = nullptr;
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_hEmitter >= 0) particles->DestroyEmitter(m_hEmitter);
    m_hEmitter = -1;
    m_pDragged = nullptr;
    m_pFadingPage = nullptr;
    m_nCycleIndex = 0;
    m_nGameState = kIdle;
}

// ---- levels and elements ----

void CAlchemy::LoadLevel() {
    // Levels are separated by "x" and their ids by "|": "3|5x2|4" gives 3, 5 for level 0 and 2, 4
    // for level 1. A level number past the end leaves the sequence empty, which StepLevelEnd
    // counts as done and turns into the win.
    m_vSequence.clear();
    m_Levels.clear();
    if (!words.matrix_fill.empty()) m_Levels = AlchemyPieces(words.matrix_fill, "x");
    if (m_nLevel < m_Levels.size()) m_vSequence = AlchemyInts(m_Levels[m_nLevel]);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.position != sprite.m_vStartPosition) {
            sprite.position = sprite.m_vStartPosition;
            if (sprite.m_vImages[TSpriteStates::kStatesList].size() > 1) SetSpriteImage(&sprite, 1);
        }
    m_Particles.clear();
    // A level change keeps the existing elements with their recipes, picture index and movie
    // counter; they are built when the map was cleared before.
    if (m_Elements.empty()) BuildElements();
}

void CAlchemy::BuildElements() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        AlchemyElement element;
        if (!sprite.particle_fx.empty()) {
            m_Particles = AlchemyPieces(sprite.particle_fx, "|");
            m_vParticleOffset = {Finite(sprite.particle_fx_delta.x), Finite(sprite.particle_fx_delta.y)};
        }
        sprite.position = sprite.m_vStartPosition;
        const size_t images = sprite.m_vImages[TSpriteStates::kStatesList].size();
        if (images > 1) SetSpriteImage(&sprite, 1);
        // A sprite without images yields an element with no sprite. ElementOf then finds no match
        // for it, so clicks on it are handled like clicks beside all elements.
        if (images > 0) element.sprite = &sprite;
        for (const std::string& group : AlchemyPieces(sprite.need_states, "x")) {
            const std::vector<int> values = AlchemyInts(group);
            AlchemyRecipe recipe;
            // A group with another number of fields is still added, with default values, so the
            // later recipes keep their index.
            if (values.size() == kAlchemyRecipeFields)
                recipe = {values[0], values[1], values[2], values[3], values[4]};
            element.recipes.push_back(recipe);
        }
        element.movies = AlchemyPieces(sprite.movie, "|");
        element.cycleTargets = AlchemyInts(sprite.icon_spt);
        const std::vector<int> kind = AlchemyInts(sprite.neighbors);
        // The kind counts when the text holds exactly two numbers: "4|1" gives kind 4, while "4"
        // alone gives 0.
        element.kind = kind.size() == 2 ? kind[0] : 0;
        // Kept apart from dropIds, as a text that is not empty may still yield no usable list.
        element.hasDrop = !sprite.drop_spt.empty();
        element.dropIds = AlchemyInts(sprite.drop_spt);
        if (element.kind == kPageButton || element.kind == kCloseButton) sprite.visible = false;
        if (element.kind == kPage) {
            element.subState = 1;
            sprite.visible = sprite.paint == m_nPage;
        }
        // Of two sprites with the same id, the later one takes the entry.
        m_Elements[sprite.id] = std::move(element);
    }
}

// Comparing the sprite as well as the id keeps a sprite whose entry was taken over by another of
// the same id from acting as that other element.
AlchemyElement* CAlchemy::ElementOf(const TSpriteStates* sprite) {
    if (!sprite) return nullptr;
    auto found = m_Elements.find(sprite->id);
    return found != m_Elements.end() && found->second.sprite == sprite ? &found->second : nullptr;
}

AlchemyElement* CAlchemy::ElementById(int id) {
    auto found = m_Elements.find(id);
    return found != m_Elements.end() ? &found->second : nullptr;
}

// Gives 0 once the sequence is finished; m_nStep may stand at its end until StepLevelEnd runs in
// the next frame.
int CAlchemy::ExpectedId() const { return m_nStep < m_vSequence.size() ? m_vSequence[m_nStep] : 0; }

void CAlchemy::StartIdleMovie(AlchemyElement& element) {
    DestroyGameMovie(element.idleMovie);
    if (!element.sprite) return;
    const std::string& name = TextAt(element.sprite->States_Over, element.imageIndex);
    // A "0" in the list is a placeholder for an image without a movie.
    if (name.empty() || name == "0") return;
    element.idleMovie = MakeGameMovie(name);
}

// Moves the element to its next picture. The idle movie belongs to a picture index, so it is
// restarted after the index has changed and not before.
void CAlchemy::GrowImage(AlchemyElement& element, bool withIdleMovie) {
    ++element.imageIndex;
    if (element.sprite) SetSpriteImage(element.sprite, element.imageIndex);
    if (withIdleMovie) StartIdleMovie(element);
}

bool CAlchemy::StartStepMovie(AlchemyElement& element) {
    if (element.movies.empty() || !element.sprite) return false;
    // The counter grows with each movie played and wraps here: with two movies the plays use 0, 1
    // and then 0 again.
    if (element.movieCounter < 0 || static_cast<size_t>(element.movieCounter) >= element.movies.size())
        element.movieCounter = 0;
    DestroyGameMovie(m_pStepMovie);
    // A name no declared movie has plays nothing: the step movie's state then ends at once.
    m_pStepMovie = MakeGameMovie(element.movies[static_cast<size_t>(element.movieCounter)]);
    if (m_pStepMovie) m_pStepMovie->SetPosition(element.sprite->position);
    // Remembered because StepStepMovie grows this element and advances its counter when the movie
    // ends. The state changes even if no movie could be made; the result tells the caller which
    // case it was.
    m_pStepElement = &element;
    m_nGameState = kStepMovie;
    return m_pStepMovie != nullptr;
}

void CAlchemy::WrongMove() {
    m_nStep = 0;
    if (m_pWrongDialog) {
        ShowFoundDialogOrReset(m_pWrongDialog);
        // The next press seen in the idle state is dropped, so one click goes by after the dialog
        // without touching an element.
        m_bSwallowClick = true;
    } else {
        Reset();
    }
}

// The button must have a sprite; both callers get it through ElementOf, which guarantees that.
// Targets are taken from the current positions, so repeated shifts add up.
void CAlchemy::StartShift(const AlchemyElement& button) {
    m_vShift = {Finite(button.sprite->need_position2.x), Finite(button.sprite->need_position2.y)};
    m_pShiftElement = nullptr;
    if (!button.sprite->movie.empty()) {
        m_pShiftElement = const_cast<AlchemyElement*>(&button);
        // Marks the movie as still to be played. StepShift starts it on arrival, and
        // StepShiftMovie clears the mark at its end.
        m_pShiftElement->moviePending = true;
    }
    const bool moves = m_vShift.x != 0.0f || m_vShift.y != 0.0f;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_vTargetPosition = sprite.position + m_vShift;
        if (moves) sprite.particle_fx_highlight_delta = sprite.particle_fx_delta + m_vShift;
    }
    m_nGameState = kShifting;
}

TSpriteStates* CAlchemy::FindSpriteAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Goes from the last sprite to the first, so a later one wins where two overlap. The carried
    // sprite is left out, as it lies under the pointer and would hide the element it is to be
    // dropped on.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0 || !sprite.visible || &sprite == m_pDragged) continue;
        if (HitTestSprite(point, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

void CAlchemy::SendHome(TSpriteStates& sprite) { sprite.position = sprite.m_vStartPosition; }

bool CAlchemy::RecipesUsedUp() const {
    bool any = false;
    for (const auto& [id, element] : m_Elements)
        for (const AlchemyRecipe& recipe : element.recipes) {
            any = true;
            if (recipe.count > 0) return false;
        }
    // A game without recipes answers false, so an empty list is not taken for a finished one.
    return any;
}

// ---- the clicks ----

bool CAlchemy::ClickInIdle(TSpriteStates* hit, const engVector& pointer) {
    AlchemyElement* element = ElementOf(hit);
    if (!element) {
        if (!words.wall_spt.empty()) OpenHintDialogByName(words.wall_spt);
        return true;
    }
    const bool expected = hit->id == ExpectedId();
    switch (element->kind) {
        case kPage:
            // Opens the book: the page takes its large place and picture, and the buttons for
            // turning and closing appear with it.
            element->subState = 3;
            SetSpriteImage(hit, 3);
            hit->visible = true;
            hit->position = hit->need_position2;
            for (auto& [id, other] : m_Elements)
                if (other.sprite && (other.kind == kPageButton || other.kind == kCloseButton)) other.sprite->visible = true;
            m_nGameState = kBookOpen;
            break;
        case kShiftButton: StartShift(*element); break;
        case kCycler: {
            // The state runs from 0 to brush and back to 0, and the image is one higher. With
            // brush 3 the states 1, 2, 3, 0 show the images 2, 3, 4, 1.
            element->subState = element->subState < hit->brush ? element->subState + 1 : 0;
            SetSpriteImage(hit, element->subState + 1);
            IParticleService* particles = GetMediaServices().particles;
            if (particles && element->subState >= 0 && static_cast<size_t>(element->subState) < m_Particles.size()) {
                // The old emitter goes first, since one handle is kept and it would be lost when
                // overwritten.
                if (m_hEmitter >= 0) particles->DestroyEmitter(m_hEmitter);
                m_hEmitter = particles->CreateEmitter(m_Particles[static_cast<size_t>(element->subState)]);
            }
            // Turning a cycler out of turn changes its look and effect but costs nothing; the
            // sequence moves on when it is expected and shows the wanted image.
            if (!expected) break;
            // The index into the targets moves on with every hit, so the same cycler can ask for
            // another image on its next turn; past the end it starts over.
            if (m_nCycleIndex >= element->cycleTargets.size()) m_nCycleIndex = 0;
            if (m_nCycleIndex < element->cycleTargets.size() &&
                element->subState + 1 == element->cycleTargets[m_nCycleIndex]) {
                // A cycler expected at the first step acts on itself.
                AlchemyElement* previous = m_nStep > 0 ? ElementById(m_vSequence[m_nStep - 1]) : element;
                ++m_nStep;
                ++m_nCycleIndex;
                if (previous) {
                    GrowImage(*previous, true);
                    if (!m_pStepMovie) {
                        StartStepMovie(*previous);
                        if (m_nGameState == kStepMovie) return false;
                    }
                }
            }
            break;
        }
        case kContainer:
            if (!expected) break;
            GrowImage(*element, false);
            // An element that was put into the container is still held in m_pDragged, merely
            // hidden, and is shown again here.
            if (m_pDragged) m_pDragged->visible = true;
            // Set when the element went in with sequence 2: it then flies straight back to its
            // home place. Otherwise the click takes it out again and the carrying goes on.
            if (!element->sendHome) {
                ++m_nStep;
                m_bStepTaken = true;
                if (m_pDragged) m_nGameState = kCarrying;
            } else {
                m_nGameState = kIdle;
                if (m_pDragged) SendHome(*m_pDragged);
                ++m_nStep;
            }
            break;
        case kIngredient:
            // An element that needs ingredients becomes ready when a recipe of it is completed in
            // ClickWhileCarrying.
            if (!element->ready) {
                if (!hit->error_dialog.empty()) OpenHintDialogByName(hit->error_dialog);
                break;
            }
            m_pDragged = hit;
            // Keeps the grip point: a sprite at (100, 50) pressed at (110, 60) gets (-10, -10), so
            // with the pointer at (200, 200) it lies at (190, 190) and does not jump to the
            // pointer.
            m_vDragOffset = hit->position - pointer;
            if (expected) {
                ++m_nStep;
                // Notes that picking up already counted as a step, so that a drop beside all
                // elements can take it back.
                m_bStepTaken = true;
            }
            m_nGameState = kCarrying;
            break;
        default: break;
    }
    return true;
}

bool CAlchemy::ClickWhileCarrying(TSpriteStates* hit) {
    AlchemyElement* dragged = ElementOf(m_pDragged);
    AlchemyElement* target = ElementOf(hit);
    if (!target) {
        AlchemyElement* previous = m_nStep > 0 ? ElementById(m_vSequence[std::min(m_nStep, m_vSequence.size()) - 1]) : nullptr;
        // Something taken out of a container stays in the hand when the click hits nothing.
        if (previous && previous->kind == kContainer) return false;
        m_nGameState = kFlyingHome;
        // Undoes the step of the pick-up: taken at step 2, which became 3, and let go over
        // nothing, the count returns to 2. Without it the sequence would skip the pick-up.
        if (m_nStep > 0 && m_bStepTaken && previous == dragged) --m_nStep;
        m_bStepTaken = false;
        return true;
    }
    // Without this flag there is no order to follow: any drop that fits an open recipe counts, and
    // the game is won by using up the recipes.
    if (!words.CheckButtonNeed) {
        bool accepted = false;
        if (target->hasDrop &&
            std::find(target->dropIds.begin(), target->dropIds.end(), m_pDragged->mutex) != target->dropIds.end()) {
            // One drop serves one recipe, the first that is still open and matches in all three
            // values. Recipes with counts 2 and 1 thus need three fitting drops.
            for (AlchemyRecipe& recipe : target->recipes)
                if (recipe.count > 0 && recipe.ingredient == m_pDragged->mutex && recipe.paint == m_pDragged->paint &&
                    recipe.image == m_pDragged->m_nImage) {
                    --recipe.count;
                    accepted = true;
                    break;
                }
        }
        // The sprite is let go either way: one that stayed where it was let go would otherwise be
        // left out of the pointer's search for good. A fulfilled recipe goes back to waiting for
        // the next; the game is won when none is left.
        m_pDragged = nullptr;
        m_nGameState = accepted && RecipesUsedUp() ? kWon : kIdle;
        return true;
    }
    if (hit->id != ExpectedId()) {
        WrongMove();
        m_nGameState = kIdle;
        return true;
    }
    switch (target->kind) {
        case kCycler:
            WrongMove();
            m_pDragged->visible = true;
            SendHome(*m_pDragged);
            return false;
        case kContainer:
            GrowImage(*target, false);
            target->subState = 5;
            m_pDragged->visible = false;
            // Decides what the next click on the container does with the element inside; see the
            // container case in ClickInIdle.
            target->sendHome = m_pDragged->sequence == 2;
            m_bStepTaken = false;
            break;
        case kIngredient: {
            if (!target->hasDrop || !m_bStepTaken) {
                WrongMove();
                return false;
            }
            // Recipes are worked off in list order, and only the current one is compared.
            if (target->recipeIndex < target->recipes.size() && dragged &&
                dragged->kind == target->recipes[target->recipeIndex].ingredient) {
                AlchemyRecipe& recipe = target->recipes[target->recipeIndex];
                // A count of 2 needs two drops, 2 to 1 to 0. The last one moves on to the next
                // recipe and makes the target ready to be picked up.
                if (--recipe.count == 0) {
                    ++target->recipeIndex;
                    target->ready = true;
                }
            }
            m_bStepTaken = false;
            break;
        }
        default: break;
    }
    m_pDragged->visible = false;
    // Without a movie the step is finished here at once. With one, StepStepMovie counts the step
    // and sends the element home, so neither may be done here as well.
    if (target->movies.empty()) {
        ++m_nStep;
        if (m_pDragged->sequence == 1) {
            SendHome(*m_pDragged);
            m_pDragged->visible = true;
        }
        GrowImage(*target, false);
        if (dragged) GrowImage(*dragged, false);
        m_nGameState = kIdle;
        return true;
    }
    if (!m_pStepMovie) StartStepMovie(*target);
    if (dragged) GrowImage(*dragged, false);
    m_nGameState = kStepMovie;
    return false;
}

void CAlchemy::ClickInBook(TSpriteStates* hit) {
    AlchemyElement* element = ElementOf(hit);
    if (!element) return;
    if (element->kind == kPageButton) {
        const int oldPage = m_nPage;
        const int pages = CountOf(words.max_count, static_cast<long>(kMostListItems));  // far above any book
        // Added in 64 bits and then limited, as a large page step from the data could overflow an
        // int.
        const long long turned = static_cast<long long>(m_nPage) + hit->need_angle;
        const long long most = static_cast<long long>(kLargestNumber);
        m_nPage = static_cast<int>(std::clamp(turned, -most, most));
        // Page 0 is the last page and a page past the last is the first; a page below 0 stays.
        if (m_nPage == 0) m_nPage = pages;
        // With 4 pages, one back from page 1 gives 0 and so 4, and one on from page 4 gives 5 and
        // so 1.
        if (m_nPage > pages) m_nPage = 1;
        for (auto& [id, other] : m_Elements) {
            if (!other.sprite) continue;
            if (other.sprite->paint == oldPage && other.kind == kPage) {
                // The old page stays visible and is drawn over the new one, which is already in
                // place below, until StepPageFade hides it.
                m_pFadingPage = other.sprite;
                other.sprite->need_position = other.sprite->position + hit->need_position;
            }
            if (other.sprite->paint == m_nPage && other.kind == kPage) {
                other.sprite->visible = true;
                other.sprite->position = other.sprite->need_position2;
                other.subState = 3;
                SetSpriteImage(other.sprite, 3);
            }
        }
        m_nGameState = kPageFade;
    } else if (element->kind == kCloseButton) {
        m_nPage = 1;
        for (auto& [id, other] : m_Elements) {
            if (!other.sprite) continue;
            // Closing returns all sprites to their home places, so the opened page shrinks back to
            // where it can be clicked to open the book.
            SendHome(*other.sprite);
            if (other.kind == kPageButton || other.kind == kCloseButton) other.sprite->visible = false;
            if (other.kind == kPage) {
                other.subState = 1;
                SetSpriteImage(other.sprite, 1);
                if (other.sprite->paint == 1) other.sprite->visible = true;
            }
        }
        m_pFadingPage = nullptr;
        m_nGameState = kIdle;
    }
}

// ---- the frame ----

void CAlchemy::Update(float dt) {
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = FindSpriteAt(pointer.at);
    const AlchemyElement* hoveredElement = ElementOf(hovered);
    const int hoveredKind = hoveredElement ? hoveredElement->kind : 0;
    StepHover(hovered, hoveredKind);
    if (completeFlag && g_pGameControlCenter) g_pGameControlCenter->SetHintDialogsState(kAlchemyHintDialogsDone);
    StepEffect(dt);
    // Runs before the state handlers: a sequence completed in the last frame ends its level before
    // a new click is judged by it, and a win found here is carried out by the switch below in the
    // same frame.
    StepLevelEnd();
    for (auto& [id, element] : m_Elements)
        if (element.idleMovie && element.sprite) {
            element.idleMovie->SetPosition(element.sprite->position);
            element.idleMovie->Update(dt);
        }
    switch (m_nGameState) {
        case kIdle:
            if (!pointer.pressed) break;
            if (m_bSwallowClick) {
                m_bSwallowClick = false;
                break;
            }
            // A click that ends the frame leaves the hint button alone (here and while carrying).
            if (!ClickInIdle(hovered, pointer.at)) return;
            break;
        case kCarrying:
            if (!m_pDragged) {
                // Carrying without a carried element cannot go on, so the game starts over.
                Reset();
                break;
            }
            m_pDragged->position = pointer.at + m_vDragOffset;
            if (pointer.pressed && !ClickWhileCarrying(hovered)) return;
            break;
        case kFlyingHome:
            // MoveTowards answers false on arrival. The element is released then, and FindSpriteAt
            // can find it again.
            if (!m_pDragged || !MoveTowards(m_pDragged->position, m_pDragged->m_vStartPosition, kAlchemyFlySpeed)) {
                m_nGameState = kIdle;
                m_pDragged = nullptr;
            }
            break;
        case kShifting: StepShift(dt); break;
        case kBookOpen:
            if (pointer.pressed) ClickInBook(hovered);
            break;
        case kStepMovie: StepStepMovie(dt); break;
        case kPageFade: StepPageFade(); break;
        case kWon:
            if (g_pGameControlCenter) g_pGameControlCenter->SetHintDialogsState(kAlchemyHintDialogsDone);
            completeFlag = true;
            break;
        case kShiftMovie:
            // A shift started over the running movie ends the frame here.
            if (StepShiftMovie(dt, pointer.pressed && hoveredKind == kShiftButton ? hovered : nullptr)) return;
            break;
        default: break;
    }
    StepHintButton();
}

void CAlchemy::StepHover(TSpriteStates* hovered, int hoveredKind) {
    // Images 1 and 2 are the normal and the hovered look. Higher ones show progress and are left
    // alone here and below, or passing over an element would undo what GrowImage did. A cycler is
    // left out because its image shows its state.
    if (hovered && hoveredKind != kCycler && hovered->m_nImage < 2) SetSpriteImage(hovered, 2);
    const bool bookOpen = m_nGameState == kBookOpen || m_nGameState == kPageFade;
    // While the book is open, the elements behind it do not change the cursor.
    if (!(bookOpen && hoveredKind != kPageButton && hoveredKind != kCloseButton)) SetCursorFromSprite(hovered);
    if (m_pLastHover && m_pLastHover != hovered && m_pLastHover->m_nImage < 3) {
        const AlchemyElement* last = ElementOf(m_pLastHover);
        if (!last || last->kind != kCycler) SetSpriteImage(m_pLastHover, 1);
    }
    m_pLastHover = hovered;
}

void CAlchemy::StepEffect(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    // A negative handle means there is no emitter. The first effect is created on demand, so after
    // Reset it comes back in the next frame.
    if (m_hEmitter < 0 && !m_Particles.empty()) m_hEmitter = particles->CreateEmitter(m_Particles.front());
    if (m_hEmitter < 0) return;
    particles->StartEmitter(m_hEmitter);
    particles->SetEmitterPosition(m_hEmitter, m_vParticleOffset.x, m_vParticleOffset.y, true);
    particles->UpdateEmitter(m_hEmitter, dt);
}

// With "CheckButtonNeed", a level whose sequence is done is followed by the next one, and the last
// by the win.
void CAlchemy::StepLevelEnd() {
    if (!words.CheckButtonNeed || m_nStep < m_vSequence.size() || m_nGameState == kWon) return;
    // With two levels, finishing level 1 raises m_nLevel to 2 and leaves an empty sequence. The
    // next frame arrives here with 2 >= 2 and wins.
    if (m_nLevel >= m_Levels.size()) {
        m_nGameState = kWon;
        return;
    }
    // The carried element may be hidden in a container or by a movie, and would otherwise stay
    // invisible in the next level.
    if (m_pDragged) m_pDragged->visible = true;
    ++m_nLevel;
    m_nStep = 0;
    LoadLevel();
}

// The scene glides onto its targets (the effect's offset with it); once there, a pending movie of
// the shift button plays.
void CAlchemy::StepShift(float dt) {
    const float speed = SpeedOf(Finite(words.step));
    bool moving = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // mend: no speed or a negative one lands the scene on its targets at once: as written it would
        // never arrive (or move away for ever) and the game, which waits on the shift, never go on.
        if (speed > 0.0f) {
            // The call stands before the "or": the other way round, the first sprite still moving
            // would stop all later ones from being moved in this frame.
            moving = MoveTowards(sprite.position, sprite.m_vTargetPosition, speed, &dt) || moving;
        } else {
            sprite.position = sprite.m_vTargetPosition;
        }
        if (sprite.particle_fx_delta.x != 0.0f || sprite.particle_fx_delta.y != 0.0f) {
            if (speed > 0.0f)
                moving = MoveTowards(m_vParticleOffset, sprite.particle_fx_highlight_delta, speed, &dt) || moving;
            else
                m_vParticleOffset = sprite.particle_fx_highlight_delta;
        }
    }
    if (speed <= 0.0f) NoteBadData("\"step\" gives the shift no speed: the scene moves at once");
    if (moving) return;
    m_nGameState = kIdle;
    if (m_pShiftElement && m_pShiftElement->moviePending && m_pShiftElement->sprite) {
        DestroyGameMovie(m_pShiftMovie);
        m_pShiftMovie = MakeGameMovie(m_pShiftElement->sprite->movie);
        m_nGameState = kShiftMovie;
    }
}

// A step's movie plays out; then the step counts, the carried element goes home (when it asks to)
// and the element's picture grows.
void CAlchemy::StepStepMovie(float dt) {
    if (m_pStepMovie) m_pStepMovie->Update(dt);
    if (m_pDragged && m_pDragged->min_height == kAlchemyHiddenWhileMoving) m_pDragged->visible = false;
    // A missing movie counts as finished, so the step goes through at once and the game does not
    // hang.
    if (m_pStepMovie && !m_pStepMovie->IsFinished()) return;
    // The step is counted at the end of the movie, so the level cannot end while it still runs.
    ++m_nStep;
    if (m_pStepElement) ++m_pStepElement->movieCounter;
    if (m_pDragged && m_pDragged->sequence == 1) {
        SendHome(*m_pDragged);
        m_pDragged->visible = true;
    }
    DestroyGameMovie(m_pStepMovie);
    // An element that had an idle movie gets the one of its new picture; one without stays
    // without.
    if (m_pStepElement) GrowImage(*m_pStepElement, m_pStepElement->idleMovie != nullptr);
    m_pStepElement = nullptr;
    m_nGameState = kIdle;
}

void CAlchemy::StepPageFade() {
    if (!m_pFadingPage) {
        m_nGameState = kBookOpen;
        return;
    }
    // mend: a fade of no speed or a negative one ends at once: as written the page would never fade
    // out (or brighten for ever) and the book never take a click again.
    if (!ApproachValueFrame(m_pFadingPage->drawAlpha, 0.0f, SpeedOf(Finite(words.pause_time))) ||
        m_pFadingPage->drawAlpha <= 0.0f || SpeedOf(Finite(words.pause_time)) == 0.0f) {
        m_pFadingPage->visible = false;
        // The value is restored after hiding, because the same page will be shown again later and
        // would then be fully transparent.
        m_pFadingPage->drawAlpha = kAlchemyOpaque;
        m_pFadingPage = nullptr;
        m_nGameState = kBookOpen;
    }
}

// The shift button's movie plays out; a press on a shift button (`shiftButton`) starts its shift at
// once and answers true.
bool CAlchemy::StepShiftMovie(float dt, TSpriteStates* shiftButton) {
    if (m_pShiftMovie) m_pShiftMovie->Update(dt);
    if (shiftButton) {
        // ElementOf cannot give null here: Update passes the sprite on only after reading the kind
        // of its element. StartShift sets the state to shifting, so the end of the old movie must
        // not be handled below.
        StartShift(*ElementOf(shiftButton));
        DestroyGameMovie(m_pShiftMovie);
        return true;
    }
    if (!m_pShiftMovie || m_pShiftMovie->IsFinished()) {
        DestroyGameMovie(m_pShiftMovie);
        // Cleared so that the movie is not played again for a shift that has already shown it.
        if (m_pShiftElement) m_pShiftElement->moviePending = false;
        m_nGameState = kIdle;
    }
    return false;
}

// ---- drawing ----

void CAlchemy::DrawDebugTexts() {
    char text[256];
    if (m_nStep < m_vSequence.size())
        std::snprintf(text, sizeof text, "Element: = %d, Level = %d", ExpectedId(), static_cast<int>(m_nLevel));
    else
        std::snprintf(text, sizeof text, "You win, Level = %d", static_cast<int>(m_nLevel));
    // The font is used without a test; Render calls this when a font exists.
    m_pDebugFont->Render(kAlchemyDebugTextX, 20.0f, 0, std::string_view(text));
    if (const TSpriteStates* under = FindSpriteAt(ReadTemplatePointer().at)) {
        const std::string& idle = TextAt(under->States_Over, under->m_nImage);
        std::snprintf(text, sizeof text, "SpriteID = %d spriteState = %d idle_movie=%s", under->id, under->m_nImage,
                      idle.c_str());
        m_pDebugFont->Render(kAlchemyDebugTextX, 50.0f, 0, std::string_view(text));
    }
    if (m_nGameState == kStepMovie && m_pStepMovie && !m_pStepMovie->IsFinished()) {
        std::snprintf(text, sizeof text, "MoviePlay = %s", m_pStepMovie->GetMovieName().c_str());
        m_pDebugFont->Render(kAlchemyDebugTextX, 80.0f, 0, std::string_view(text));
    }
}

void CAlchemy::Render() {
    const uint32_t colour = DrawColour();
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255));
    IParticleService* particles = GetMediaServices().particles;
    auto drawSprite = [&](const TSpriteStates& sprite, Sprite* image, uint32_t tint) {
        if (!image || !sprite.visible) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &tint);
    };
    // The carried sprite is left out of the normal pass in both states. While carrying it is drawn
    // later, above the others; during a step movie it is not drawn at all.
    const bool draggedApart = m_nGameState == kCarrying || m_nGameState == kStepMovie;
    for (auto& [id, element] : m_Elements) {
        if (!element.sprite) continue;
        const TSpriteStates& sprite = *element.sprite;
        // Shift buttons are not drawn here, though they can still be clicked.
        if ((draggedApart && &sprite == m_pDragged) || element.kind == kShiftButton || &sprite == m_pFadingPage) continue;
        drawSprite(sprite, ShownSpriteImage(&sprite), colour);
        if (element.idleMovie) {
            element.idleMovie->SetAlpha(alpha);
            element.idleMovie->Render();
        }
        if (m_nGameState == kStepMovie && m_pStepMovie && &element == m_pStepElement && !m_pStepMovie->IsFinished()) {
            m_pStepMovie->SetAlpha(alpha);
            m_pStepMovie->Render();
        }
        // The effect is drawn right after the element that names it, so elements drawn later cover
        // it.
        if (!sprite.particle_fx.empty() && particles && m_hEmitter >= 0 && particles->IsWorking(m_hEmitter))
            particles->RenderEmitter(m_hEmitter);
    }
    if (m_nGameState == kCarrying && m_pDragged) {
        // The carried look: the "States_Error" image at the image index, when the list reaches it.
        const int index = m_pDragged->m_nImage;
        const std::vector<Sprite*>& errorImages = m_pDragged->m_vImages[TSpriteStates::kErrorList];
        Sprite* carried = index >= 0 && static_cast<size_t>(index) < m_pDragged->States_Error.size() &&
                                  static_cast<size_t>(index) < errorImages.size()
                              ? errorImages[static_cast<size_t>(index)]
                              : nullptr;
        drawSprite(*m_pDragged, carried ? carried : ShownSpriteImage(m_pDragged), colour);
        if (const AlchemyElement* element = ElementOf(m_pDragged))
            if (element->idleMovie) element->idleMovie->Render();
    }
    if (words.type_no_demo && m_pDebugFont) DrawDebugTexts();
    if (m_pShiftMovie && !m_pShiftMovie->IsFinished()) {
        m_pShiftMovie->SetAlpha(alpha);
        m_pShiftMovie->Render();
    }
    // Pages and their buttons are drawn a second time, above the scene and the carried element.
    if (m_nGameState == kBookOpen || m_nGameState == kPageFade)
        for (auto& [id, element] : m_Elements)
            if (element.sprite && (element.kind == kPageButton || element.kind == kPage) && element.sprite != m_pFadingPage)
                drawSprite(*element.sprite, ShownSpriteImage(element.sprite), colour);
    if (m_pFadingPage) {
        // The smaller of the two values is used, so a page in mid-fade does not shine through when
        // the whole game is faded out. It goes into the top byte over white: 128 gives 0x80FFFFFF.
        const int fade = std::min(static_cast<int>(m_pFadingPage->drawAlpha), GetGameAlpha());
        const uint32_t faded = (static_cast<uint32_t>(std::clamp(fade, 0, 255)) << 24) | 0x00FFFFFFu;
        drawSprite(*m_pFadingPage, ShownSpriteImage(m_pFadingPage), faded);
    }
}
