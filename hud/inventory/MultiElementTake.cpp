// The element panel's frame: the input pass with the flight home of a put-back element, and the
// update that scrolls the row, serves the take states (taking, the scene's judgement of an applied
// element, the put back) and advances every element's glow, particles, movies and effects.
#include <algorithm>
#include <cstdlib>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/TutorialEvents.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/engRect.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStateQueries.h"
#include "flow/LocationLookups.h"
#include "flow/LocationLookupsMovies.h"
#include "flow/PlayHost.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LinkedObjects.h"
#include "game/LocationHost.h"
#include "game/TutorialManager.h"
#include "gui/Button.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "hud/inventory/InventoryDescriptions.h"
#include "hud/inventory/MultiElement.h"
#include "hud/toolbar/ToolbarQueries.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kTakeGameEvents = 1;
constexpr int kGameScreenLayer = 2;
constexpr int kKeyPageUp = 0x21;
constexpr int kKeyR = 'R';
constexpr float kScrollSpeed = 2.0f;       // MoveTowards units: 666 per second
// On the scale where 2.0 is 666 per second this is about 1365 per second, so a put-back element
// flies roughly twice as fast as the row scrolls.
constexpr float kReturnSpeed = 4.1f;
// A full glow from 0 to 255 takes about 0.64 seconds.
constexpr float kGlowSpeed = 400.0f;       // alpha per second
constexpr int kToolbarInventoryKind = 0;

IParticleService* TakeParticles() { return GetMediaServices().particles; }

// A handle of -1 means no emitter and a missing particle service is tolerated, so callers pass
// their handles unchecked.
void AdvanceEmitter(int emitter, float dt) {
    if (IParticleService* particles = TakeParticles(); particles && emitter != -1) particles->UpdateEmitter(emitter, dt);
}

// The handle stays with the caller: ServePutBack starts m_hReturnFx again after an earlier flight
// has stopped it here.
void InterruptEmitter(int emitter) {
    if (IParticleService* particles = TakeParticles(); particles && emitter != -1) particles->StopEmitter(emitter, false);
}

// A movie advances while it has not finished.
void AdvanceMovie(IMoviePlayer* movie, float dt) {
    if (movie && !movie->IsFinished()) movie->Update(dt);
}

// Takes the pointer by reference and clears it, so the owner's later AdvanceMovie and
// DestroyTakeMovie calls find null and do nothing.
void DestroyTakeMovie(IMoviePlayer*& movie) {
    if (movie)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(movie);
    movie = nullptr;
}

// The first live movie that has started and not finished holds the interface when it blocks the
// scene or the exit.
bool MovieHoldsInventory() {
    for (CMoviePlayer* player : GetMovieManager().LivePlayers()) {
        if (!player || !player->started || player->finished) continue;
        return player->blockScene || player->blockExit;
    }
    return false;
}

// The game that judges an applied element: the additional game when one runs, else the main game.
CBaseGame* JudgingGame() {
    GameWorldQueries& world = GetGameWorldQueries();
    if (CBaseGame* additional = world.AdditionalGame()) return additional;
    return world.MainGame();
}

// Null when no game runs, the target is empty or the object is not found; ServeApplied then has no
// movie to wait for.
CWorldObject* AppliedObject(const std::string& target) {
    CBaseGame* game = JudgingGame();
    return game && !target.empty() ? GetWorldObjectRegistry().FindObjectByDescriptionName(target, game) : nullptr;
}

// Whether a parallel game (or the game a parallel game belongs to) has that number.
bool ParallelGameHasNumber(int number) {
    if (!g_pMainGameDesc) return false;
    for (const TGame* entry : g_pMainGameDesc->m_AddlyGames) {
        if (!entry || !entry->m_pGame) continue;
        if (entry->n == number) return true;
        // An entry numbered 7 whose "parent_minigame" is "3" answers to both 7 and 3.
        const std::string parent = entry->GetGameParam("parent_minigame");
        if (!parent.empty() && std::atoi(parent.c_str()) == number) return true;
    }
    return false;
}

}  // namespace

// ---- the input pass ----

void CMultiElement::UpdateInput(float dt) {
    PassScope pass(*this);
    CBaseGui::UpdateInput(dt);
    // The flag is cleared after the rebuild, so a request raised while the rebuild runs is
    // absorbed by it instead of causing another one next frame.
    if (m_nFlags & kRefreshRequested) {
        OnContentChanged();
        GetPlayHost().RefreshInventory();
        m_nFlags &= ~kRefreshRequested;
    }
    AdvanceEmitter(m_hReturnFx, dt);
    UpdateAttachedFx(dt);
    // The flight is served only here; ServeTakeState has no case for Returning, so Update leaves
    // m_vReturnPos alone.
    if (m_nTakeState == Returning) ServeReturnFlight(dt);
}

// The drag picture wins over the first icon's; the result can be null, which the flight treats as
// a sprite of zero size.
Sprite* CMultiElement::ReturnSprite(const TOleContainers& element) const {
    if (element.m_pDragSprite) return element.m_pDragSprite;
    return element.m_vIcons.empty() ? nullptr : element.m_vIcons.front().sprite;
}

// The put-back element flies from where it was drawn to its slot; the return effect follows it.
void CMultiElement::ServeReturnFlight(float dt) {
    IParticleService* particles = TakeParticles();
    // The index can stop being valid while the flight is under way, for instance when the element
    // is removed, so the take is closed before anything reads m_vElements.
    if (!ValidIndex(m_nTaken)) {
        m_nTakeState = Idle;
        SendElementDone();
        InterruptEmitter(m_hReturnFx);
        m_bReturnAtOnce = false;
        return;
    }
    TOleContainers& element = *m_vElements[static_cast<size_t>(m_nTaken)];
    Sprite* sprite = ReturnSprite(element);
    // Asked for anew each frame, so the flight still ends at the slot when the slot has moved
    // meanwhile.
    const engVector target = GetSlotPosition(m_nTaken, true);
    // MoveTowards changes m_vReturnPos in place, and its result tells whether the target is still
    // ahead.
    const bool moving = MoveTowards(m_vReturnPos, target, kReturnSpeed, &dt);
    // m_bReturnAtOnce ends the flight in this frame, however far the element still is from its
    // slot.
    if (!moving || m_bReturnAtOnce) {
        if (!element.m_vIcons.empty()) element.m_vIcons.front().particlesShown = true;
        // The state is settled before the message goes out, so a receiver that asks the panel
        // finds it idle with nothing taken.
        m_nTaken = -1;
        m_nTakeState = Idle;
        SendElementDone();
        InterruptEmitter(m_hReturnFx);
        m_bReturnAtOnce = false;
    } else if (!element.m_vIcons.empty() && particles) {
        const InventoryIcon& icon = element.m_vIcons.front();
        const engVector size = sprite ? engVector{sprite->GetWidth(), sprite->GetHeight()} : engVector{};
        // The idle particle sits at four fifths of the sprite's width and half its height: a 100
        // by 80 sprite gives an offset of (80, 40), plus the icon's dropDelta.
        const engVector at = m_vReturnPos + icon.dropDelta + engVector{size.x / 1.25f, size.y * 0.5f};
        if (icon.idleParticle != -1) particles->SetEmitterPosition(icon.idleParticle, at.x, at.y, true);
    }
    if (particles && m_hReturnFx != -1) {
        // The return effect is centred on the sprite instead, at (50, 40) for a 100 by 80 one. The
        // element was fetched before the landing cleared m_nTaken, so this also works in the last
        // frame.
        const engVector half = sprite ? engVector{sprite->GetWidth() / 2, sprite->GetHeight() / 2} : engVector{};
        particles->SetEmitterPosition(m_hReturnFx, m_vReturnPos.x + half.x, m_vReturnPos.y + half.y, false);
    }
}

// A one-shot sound of a running effect starts once; a looping one was started with its emitter.
void CMultiElement::ServeEffectSound(CSoundRef& sound) {
    // A set channel marks the sound as already started, which is what keeps this per-frame call
    // from starting it again.
    if (!sound.soundName.empty() && !sound.channel) sound.PlayOnce(sound.loop);
}

void CMultiElement::SendElementDone() {
    GetEventManager().SendMessage(kTakeGameEvents, kTakenElementDone, reinterpret_cast<EventSender>(this));
}

// ---- the update ----

void CMultiElement::Update(float dt) {
    // A modal dialog freezes the hint timer, the fades, the take states and the element effects
    // together; UpdateInput has no such check.
    if (GetGuiManager().IsModalDialogOpen()) return;
    PassScope pass(*this);
    m_fHintTime -= dt;
    // The timer keeps falling below zero, so from then on the hints are cleared every frame until
    // a new positive time is set.
    if (m_fHintTime <= 0) {
        m_nHint1 = m_nHint2 = -1;
        InterruptEmitter(m_hHintFx1);
        InterruptEmitter(m_hHintFx2);
    }
    for (int emitter : {m_hHintFx1, m_hHintFx2, m_hSlotBackFx}) AdvanceEmitter(emitter, dt);
    m_HintWink.Update(dt);
    CBaseGui::Update(dt);

    IGuiHost& gui = GetGuiHost();
    const bool leftDown = gui.LeftButtonHeld();
    FrameCursorKind() = 0;
    engVector cursor;
    gui.GetMousePos(&cursor.x, &cursor.y);
    // The scroll offset runs back to zero, so whoever scrolls the row sets an offset and lets it
    // decay here.
    MoveTowards(m_vScroll, engVector{}, kScrollSpeed, &dt);
    // Both scroll buttons are a precondition for the rest: without them no take state is served
    // and no element is advanced.
    if (!m_pLeftButton || !m_pRightButton) return;
    m_pLeftButton->SetEnable(m_nFirst > 0);
    // With 10 elements and 6 visible, the right button works while m_nFirst is 0 to 3 and the left
    // one from 1 upwards.
    m_pRightButton->SetEnable(m_nFirst + m_nMaxVisible < GetElementCount());
    // Walks a copy that holds references, so a change to m_vElements during UpdateTweens neither
    // breaks the loop nor frees the element being updated.
    for (const intrusive_ptr<TOleContainers>& element : std::vector<intrusive_ptr<TOleContainers>>(m_vElements))
        element->UpdateTweens(dt);
    UpdateFades(dt);
    // The developer key has just changed the row, so the rest of the frame is skipped, including
    // the store of the button state.
    if (ServeTakeState(dt, leftDown, cursor)) return;
    AdvanceElements(dt);
    // Kept apart from AdvanceElements, which holds references into the row that a removal in the
    // middle would break.
    RemoveFinishedElements();
    CBaseGame* game = GetGameWorldQueries().MainGame();
    const int count = GetElementCount();
    // Pulls the window back when the row has become shorter: with 7 elements, 6 visible and
    // m_nFirst 3, it becomes 1; with 4 elements it becomes 0. This waits while the game still has
    // flights to the inventory.
    if ((!game || !game->HasFlightsToInventory()) && count < m_nFirst + m_nMaxVisible && count > 1)
        m_nFirst = std::max(count - m_nMaxVisible, 0);
    // Stored last, because the take states compare the current button with the previous frame's.
    // While ForwardInventoryInput holds, false is stored, so letting go of the button afterwards
    // does not count as a release.
    m_bLeftWasDown = leftDown && !ForwardInventoryInput();
}

// One step of the take state; true when a developer key ended the update.
bool CMultiElement::ServeTakeState(float dt, bool leftDown, const engVector& cursor) {
    // Only the idle state can end the update early. Returning falls to the default, since its
    // flight belongs to the input pass.
    switch (m_nTakeState) {
    case Idle: return ServeIdle(leftDown, cursor);
    case Taken: ServeTaken(leftDown); break;
    case Applied: ServeApplied(dt); break;
    case PutBack: ServePutBack(); break;
    default: break;
    }
    return false;
}

bool CMultiElement::ServeIdle(bool leftDown, const engVector& cursor) {
    m_bReturnWanted = false;
    bool free = !MovieHoldsInventory();
    if (free && IsToolbarPanelClosed(kToolbarInventoryKind)) free = false;
    // Leaves before the highlight is cleared, so a blocked panel neither takes nor selects and
    // keeps the glow it had.
    if (IsCursorOverInventoryButtons() || !free) return false;
    m_strHighlight.clear();
    // Elements are taken when the button goes up, whereas selection in ServeHover happens when it
    // goes down.
    const bool release = !leftDown && m_bLeftWasDown;
    if (m_bDraggable && IsVisible() && !m_vElements.empty()) {
        const engVector corner = ScreenPosition() + m_vHotSpot;
        const engRect clip(corner.x, corner.y, corner.x + m_vClipSize.x, corner.y + m_vClipSize.y);
        // In the dialog mode the clip rectangle is ignored; otherwise an element scrolled partly
        // out can be taken only by its visible part.
        const bool inside = InventoryDialogMode() || clip.TestPoint(cursor.x, cursor.y);
        const int i = GetElementUnderCursor();
        if (i != -1 && IsElementAllowed(i)) {
            TOleContainers& element = *m_vElements[static_cast<size_t>(i)];
            // An element with a group still collects the parts of a whole object, so it cannot be
            // taken even if its other flags allow it.
            if (element.m_bTakeable && CanTake(i) && inside && element.m_strGroup.empty() && release &&
                !m_bTakeBlocked && element.m_bDraggable) {
                if (element.m_nStartGame == -1)
                    TakeElement(i, cursor);
                else
                    StartElementGame(element);
            }
        }
    }
    return ServeHover(leftDown && !m_bLeftWasDown);
}

void CMultiElement::TakeElement(int index, const engVector& cursor) {
    TOleContainers& element = *m_vElements[static_cast<size_t>(index)];
    // Slots count from the first visible element: index 5 with m_nFirst 3 lies two segments along
    // the row.
    const engVector slot = ScreenPosition() + m_vHotSpot + Along(static_cast<float>(index - m_nFirst) * Segment());
    const THidingObjectDesc* desc = InventoryGlobalObject(element.m_strName);
    // AdvanceElements raises the glow of the element that bears this name, which points out the
    // combination partner; without a description nothing is highlighted.
    m_strHighlight = desc ? desc->inventory_combi : std::string();
    m_nTakeState = Taken;
    // The offset is measured from the slot's centre: a slot at (100, 20) with 60 by 60 segments
    // has its centre at (130, 50), so a cursor at (140, 40) gives (10, -10).
    m_vGrabOffset = cursor - (slot + engVector{m_fWidthSegment / 2, m_fHeightSegment / 2});
    m_nTaken = index;
    GetTutorialEvents().givenInventoryItem = element.m_strName;
    if (!m_strTakeSound.empty())
        if (ISoundService* sound = GetMediaServices().sound) sound->Play(m_strTakeSound, false, "take_sound");
    Sprite* icon = element.m_vIcons.empty() ? nullptr : element.m_vIcons.front().sprite;
    // The size checks also keep the divisions below from dividing by zero.
    if (GameParams().smooth_increase_invobject && element.m_pDragSprite && icon && element.m_pDragSprite->GetWidth() > 0 &&
        element.m_pDragSprite->GetHeight() > 0) {
        // Gives the drag picture the icon's size at first: a 60 pixel icon and a 120 pixel drag
        // sprite give 0.5. If either ratio is above 1, both are reset to 1, so the picture is
        // never enlarged.
        m_vDragScale = {icon->GetWidth() / element.m_pDragSprite->GetWidth(),
                        icon->GetHeight() / element.m_pDragSprite->GetHeight()};
        if (m_vDragScale.x > 1 || m_vDragScale.y > 1) m_vDragScale = {1, 1};
    }
}

// A morph element starts its game unless a mini window, a video, a morph game or a parallel game
// of that number stands in the way.
void CMultiElement::StartElementGame(TOleContainers& element) {
    const int number = element.m_nStartGame;
    if (CGameControlCenter* centre = g_pGameControlCenter) {
        if (centre->HasMiniWindow() || IsAnyMoviePlaying() || HasMorphObjectGame() || ParallelGameHasNumber(number))
            return;
    }
    // Only a CFindObject scene can start the game; under any other main game the click has no
    // effect.
    if (auto* location = dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame()))
        location->PlayGameByNumber(number);
}

// Under the cursor: the developer keys (cheat mode), the tooltip and the selection; true when a
// developer key ended the update.
bool CMultiElement::ServeHover(bool press) {
    const int i = GetElementUnderCursor();
    if (!ValidIndex(i)) return false;
    TOleContainers& element = *m_vElements[static_cast<size_t>(i)];
    if (GetGuiHost().CheatMode()) {
        LocationHost& keys = GetLocationHost();
        if (keys.KeyWentDown(kKeyPageUp)) {
            // Copied because RemoveElement can destroy the element that owns the string, and the
            // name is needed for both the profile's item list and the row.
            const std::string name = element.m_strName;
            if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile())
                RemoveItemUnit(profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items, name, true);
            RemoveElement(name);
            OnContentChanged();
            return true;
        }
        if (keys.KeyWentDown(kKeyR)) {
            OnContentChanged();
            return true;
        }
    }
    if (!element.m_strTooltip.empty()) {
        CBaseGui* bubble = GetGuiHost().FindGuiObject("BBTDialog");
        CBaseGui* text = bubble ? bubble->GetControl("Text") : nullptr;
        // Compares the localized texts, so a bubble that already shows this tooltip is not opened
        // again every frame. A bubble without a text control counts as showing something else.
        const bool showsOther = !text || text->GetText() != GetLocalization().GetText(element.m_strTooltip.c_str());
        if (bubble && (!bubble->IsVisible() || showsOther)) GetGuiHost().OpenHintDialogByName(element.m_strTooltip);
    }
    if (m_bSelectable && press) m_nSelected = i;
    return false;
}

void CMultiElement::ServeTaken(bool leftDown) {
    if (GameParams().drug_no_cursor) FrameCursorShown() = false;
    if (m_nTaken == -1) ReturnTaken(false);
    // Past this point it is the frame of the release, the moment the carried element is dropped.
    if (leftDown || !m_bLeftWasDown) return;
    // The panel only announces the drop; on a match-3 board it also returns the element itself.
    SendGuiMessage(kTakeNotification);
    if (CBaseGame* game = GetGameWorldQueries().MainGame(); game && game->IsMatch3Board()) ReturnTaken(false);
}

// The scene's reaction to an applied element: the wait of the object's translate movie, then the
// judgement. An element that is gone (used up) is put back; one that stays pops back into its
// slot, or, on an object with "inv_onmouse_aftercast", is carried on.
void CMultiElement::ServeApplied(float dt) {
    // Repeated each frame until the object's current state names a known movie or the object is
    // gone.
    if (!m_strApplyTarget.empty() && m_bApplyPending) {
        CWorldObject* object = AppliedObject(m_strApplyTarget);
        const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
        if (!object) {
            // No object means no wait, so the judgement follows in this same frame.
            m_fApplyWait = -1;
            m_bApplyPending = false;
            m_strApplyTarget.clear();
        } else if (desc && object->GetStateIndex() > 0 &&
                   object->GetStateIndex() <= static_cast<int>(desc->states.size())) {
            // State indices start at 1: state 2 reads states[1], and the range check above keeps 0
            // and too large values out.
            const std::string& movie = desc->states[static_cast<size_t>(object->GetStateIndex() - 1)].translate_movie;
            if (const TTarvexMovie* record = movie.empty() ? nullptr : GetMovieManager().FindMovieRecord(movie)) {
                m_fApplyWait = record->life_time;
                // Without this the wait would be set back to the full life_time every frame and
                // never run out.
                m_bApplyPending = false;
            }
        }
    }
    if (m_fApplyWait > 0) {
        m_fApplyWait -= dt;
        return;
    }
    // Looked up again, since the object may have disappeared during the wait; without it there is
    // no aftercast.
    CWorldObject* object = AppliedObject(m_strApplyTarget);
    const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
    const bool aftercast = desc && desc->inv_onmouse_aftercast;
    if (!FindContainer(GetElementName(m_nTaken))) {
        m_bReturnWanted = false;
        m_nTaken = -1;
        // No flight follows: with m_bReturnWanted false, ServePutBack goes straight to Idle and
        // resets the drag scale.
        m_nTakeState = PutBack;
        SendElementDone();
    } else if (aftercast) {
        // m_nTaken is kept and no done message is sent, because the take simply goes on.
        m_nTakeState = Taken;
    } else {
        // Must come before m_nTaken is cleared, as the tween needs the index.
        PlayPopTween(m_nTaken);
        m_bReturnWanted = false;
        m_nTaken = -1;
        m_nTakeState = Idle;
        SendElementDone();
    }
    // Reached only after a judgement; the early return during the wait keeps the target for the
    // next frame.
    m_strApplyTarget.clear();
}

void CMultiElement::ServePutBack() {
    // Three ways out: no return wanted, nothing left to return, or a flight that UpdateInput
    // carries out.
    if (!m_bReturnWanted) {
        m_nTaken = -1;
        m_nTakeState = Idle;
        SendElementDone();
        m_vDragScale = {1, 1};
    } else if (m_nTaken == -1) {
        m_nTakeState = Idle;
        SendElementDone();
    } else {
        if (IParticleService* particles = TakeParticles(); particles && m_hReturnFx != -1)
            particles->StartEmitter(m_hReturnFx);
        // The flight starts from whatever m_vReturnPos holds, so that position has to be set
        // before this state is reached.
        m_nTakeState = Returning;
        m_bReturnWanted = false;
        m_vDragScale = {1, 1};
    }
}

// Every element's glow toward its target, its morph sign, its icons' particles and movies, its
// combination emitter and its kill effect.
void CMultiElement::AdvanceElements(float dt) {
    for (int k = 0; k < GetElementCount(); ++k) {
        TOleContainers& element = *m_vElements[static_cast<size_t>(k)];
        const float glowTarget = element.m_strName == m_strHighlight ? 255.0f : 0.0f;
        if (element.m_pMorphIcon) element.m_pMorphIcon->Update(dt);
        for (InventoryIcon& icon : element.m_vIcons) AdvanceIcon(icon, k == m_nTaken, glowTarget, dt);
        if (IParticleService* particles = TakeParticles(); particles && element.m_hCombineFx != -1) {
            particles->UpdateEmitter(element.m_hCombineFx, dt);
            if (!particles->IsWorking(element.m_hCombineFx)) particles->DestroyEmitter(element.m_hCombineFx);
        }
        if (element.m_bRemoving) {
            AdvanceEmitter(element.m_KillFx.emitter, dt);
            ServeEffectSound(element.m_KillFx.sound);
        }
    }
}

void CMultiElement::AdvanceIcon(InventoryIcon& icon, bool isTaken, float glowTarget, float dt) {
    ApproachValueLinear(icon.glowAlpha, glowTarget, kGlowSpeed, dt);
    for (int emitter : {icon.idleParticle, icon.hoverParticle, icon.dragParticle}) AdvanceEmitter(emitter, dt);
    const bool takeRuns = m_nTakeState != Idle;
    // An icon with an intersectMovie does not run its idle movie. Otherwise the idle movie loops
    // by being reset whenever it finishes, but during a take the carried element's movie is cut
    // short and the others play out once.
    if (!icon.intersectMovie && icon.idleMovie) {
        AdvanceMovie(icon.idleMovie, dt);
        if (takeRuns && isTaken) icon.idleMovie->SetFinished(true);
        if (!takeRuns && icon.idleMovie->IsFinished()) icon.idleMovie->Reset(false);
    }
    // The single movie takes precedence; the list is used only when it is absent.
    std::vector<IMoviePlayer*> hovered = icon.intersectMovie ? std::vector<IMoviePlayer*>{icon.intersectMovie}
                                                             : icon.intersectMovies;
    for (IMoviePlayer* movie : hovered) {
        if (!movie) continue;
        AdvanceMovie(movie, dt);
        // A running take ends the hover movies of every element, not just the carried one.
        if (takeRuns) movie->SetFinished(true);
    }
    AdvanceMovie(icon.canCastMovie, dt);
    // Clears the icon's own pointer, so the movie is destroyed once and not on each frame of the
    // take.
    if (takeRuns) DestroyTakeMovie(icon.canCastMovie);
    AdvanceMovie(icon.morphMovie, dt);
}

// Elements whose kill effect has played out leave.
void CMultiElement::RemoveFinishedElements() {
    // RemoveElement changes the row and invalidates the loop's iterator, so the search starts over
    // after each removal until a pass finds nothing.
    for (bool again = true; again;) {
        again = false;
        for (const intrusive_ptr<TOleContainers>& element : m_vElements)
            if (element->m_bRemoving && !element->m_KillFx.IsPlaying()) {
                // The copy keeps the name alive while its element is being removed.
                RemoveElement(std::string(element->m_strName));
                again = true;
                break;
            }
    }
}

// ---- taking, applying and returning ----

int CMultiElement::CancelTake() {
    // Returns the state it found, so the caller can tell whether there was a take to cancel; Idle
    // and Returning stay as they are. The next update's ServePutBack then decides between a flight
    // and a plain end.
    const int found = m_nTakeState;
    m_fApplyWait = 0;
    if (found == Taken || found == Applied || found == PutBack) m_nTakeState = PutBack;
    return found;
}

engVector CMultiElement::GetTakenElementPosition() {
    if (!ValidIndex(m_nTaken) || !m_vElements[static_cast<size_t>(m_nTaken)]->m_pDragSprite) return {};
    // Outside the Taken state the element is no longer at the cursor, so the stored return
    // position is given.
    if (m_nTakeState != Taken) return m_vReturnPos;
    Sprite* drag = m_vElements[static_cast<size_t>(m_nTaken)]->m_pDragSprite;
    float x = 0, y = 0;
    GetGuiHost().GetMousePos(&x, &y);
    // The drag sprite is centred on the cursor: at (300, 200) a 100 by 80 sprite has its corner at
    // (250, 160).
    return {x - drag->GetWidth() / 2, y - drag->GetHeight() / 2};
}

Sprite* CMultiElement::GetTakenSprite() const {
    if (!ValidIndex(m_nTaken)) return nullptr;
    const TOleContainers& element = *m_vElements[static_cast<size_t>(m_nTaken)];
    // An element without icons yields null even if it has a drag sprite.
    if (element.m_vIcons.empty()) return nullptr;
    return ReturnSprite(element);
}

bool CMultiElement::IsCursorOverInventoryButtons() {
    if (GameParams().inventory_type == 0) return false;
    float x = 0, y = 0;
    GetGuiHost().GetMousePos(&x, &y);
    for (const char* buttonName : {"InventoryBtn2", "InventoryBtn", "SearchListBtn"}) {
        auto* button = dynamic_cast<CButton*>(GetGuiManager().FindControl(kGameScreenLayer, buttonName));
        // A hidden button does not count, so the panel under it stays usable.
        if (button && button->IsVisible() && button->HitTestPoint(x, y, false)) return true;
    }
    return false;
}

bool CMultiElement::IsElementAllowed(int index) {
    // An open and enabled task dialog locks every element, whatever the tutorial says.
    if (CBaseGui* task = GetGuiHost().FindGuiObject("task_dialog"); task && task->IsVisible() && task->IsEnabled())
        return false;
    const TStepHint* step = GetTutorialManager().GetCurrentStep();
    // Elements are restricted only by a step that is current, not done and blocking.
    if (!step || step->done || step->no_block) return true;
    const std::string name = GetElementName(index);
    switch (step->closeKind) {
    case 23: return name == step->param2 || name == step->param13;
    case 19: return name == step->param2;
    case 12: {
        CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(step->param2, JudgingGame());
        const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
        // An object whose state accepts no inventory item locks the whole row for this step.
        if (!state || state->inventory_cast_obj.empty()) return false;
        const THidingObjectDesc* desc = object->GetDescription();
        // Both must hold: the item is usable on the object's type, and the current state has an
        // event for it.
        return CGameControlCenter::IsGlobalObjectUsable(desc ? desc->type : std::string(), name) &&
               HasEvent(state, name);
    }
    // A blocking step of any other kind allows no element at all.
    default: return false;
    }
}
