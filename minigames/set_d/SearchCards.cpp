/*
 * Runs a memory card game as a state machine that UpdateGame advances on each call. InitGame reads
 * the parameter groups and normally enters kShowing, where showStep takes the cards through face
 * up, the wait and face down; kHandingOver then leads to kPicking. One pick passes through
 * kTurning to kJudging, and StepJudging goes back to kPicking, starts the next deal in kShowing,
 * loses or wins. The showing and judging phases share one timer, so the code that enters either
 * must leave it at the right value. Progress inside a game is not saved, since the state text
 * carries no values.
 */
#include "minigames/set_d/SearchCards.h"

#include <cstdlib>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "engine/util/StringSplit.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObject.h"

namespace {

constexpr int kSearchCardsLeftButton = 1;
constexpr int kSearchCardsGameScreen = 2;

}  // namespace

std::optional<std::string> CSearchCards::SaveState() { return SaveEmptyIntState(); }
bool CSearchCards::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

// A null card, or one without a movie, counts as not busy, so a loop that waits on it goes
// straight on.
bool CSearchCards::IsBusy(CWorldObject* card) { return card && card->movie && !card->movie->IsFinished(); }

bool CSearchCards::HasMovie(CWorldObject* object) { return object && object->movie; }

int CSearchCards::StateOf(size_t index) const {
    return std::atoi(TextAt(cardsParam.actions3, static_cast<long>(index)).c_str());
}

// Reads the limit of the current deal, so the answer changes as soon as StepJudging raises the
// deal number.
int CSearchCards::DealLimit() const { return std::atoi(TextAt(mainParam.actions2, deal).c_str()); }

// Names that find no object are left out, so a position in this result need not match a position
// in "actions". Code that needs the card's number or place walks cardsParam.actions instead.
std::vector<CWorldObject*> CSearchCards::Cards() const {
    std::vector<CWorldObject*> cards;
    for (const std::string& name : cardsParam.actions)
        if (CWorldObject* card = FindObject(name)) cards.push_back(card);
    return cards;
}

void CSearchCards::InitGame() {
    BeginSetUp();
    timer = 0;
    mainObject = lastCard = nullptr;
    deal = wrongPicks = rightPicks = showStep = 0;
    dealNumbers.clear();
    endDialogShown.clear();
    phase = kShowing;
    const std::vector<TParam>& groups = behavior.params;
    TParam lose;
    FindParamGroup(groups, "LoseDialog", lose);
    KeepLoseDialog(loseDialogControl, lose.value, AfterResetOnLoseDialog);
    soundsParam = timersParam = cardsParam = mainParam = TParam{};
    FindParamGroup(groups, "Sounds", soundsParam);
    FindParamGroup(groups, "Timers", timersParam);
    FindParamGroup(groups, "Cards", cardsParam);
    FindParamGroup(groups, "MainObject", mainParam);
    mainObject = FindObject(mainParam.value);
    if (!mainObject) {
        // kOver has no step in UpdateGame, so without a main object the game stays idle, though
        // the cards are still laid out below.
        phase = kOver;
    } else {
        mainObject->SetState(StateOf(0), false);
        SplitToInts(dealNumbers, TextAt(mainParam.actions, 0), "|");
    }
    const int faceDown = StateOf(0);
    const std::vector<CWorldObject*> cards = Cards();
    for (CWorldObject* card : cards) {
        card->SetState(0, false);
        card->IterateState(faceDown, false);
    }
    // The state after face down is the turning state: StepShowing uses the same faceDown + 1 when
    // it turns the cards back. With a face-down state of 1, a card is sent to 0, 1 and then 2
    // here, and step 0 of StepShowing waits for any movie this starts.
    for (CWorldObject* card : cards) card->IterateState(faceDown + 1, false);
    if (mainObject) mainObject->SetVisible(true);
    ShuffleCards();
}

void CSearchCards::ShuffleCards() {
    sortParam = TParam{};
    FindParamGroup(behavior.params, "Sort", sortParam);
    std::vector<engVector> places;
    for (const std::string& entry : sortParam.actions) {
        std::vector<int> numbers;
        SplitToInts(numbers, entry, "|");
        places.push_back({numbers.size() > 0 ? CoordinateOf(static_cast<float>(numbers[0])) : 0.0f,
                          numbers.size() > 1 ? CoordinateOf(static_cast<float>(numbers[1])) : 0.0f});
    }
    // The places are shuffled, not the cards, so card i takes whatever place lands at index i and
    // its number in "actions2" still belongs to it.
    RandomShuffle(places.begin(), places.end());
    // Without exactly one place per listed card, the cards keep their present positions. The count
    // uses the listed names, so a name that finds no object still uses up a place.
    if (places.empty() || places.size() != cardsParam.actions.size()) return;
    for (size_t i = 0; i < places.size(); ++i)
        if (CWorldObject* card = FindObject(cardsParam.actions[i])) card->SetPosition(places[i].x, places[i].y);
}

void CSearchCards::LoseOrRestart() {
    if (loseDialog) loseDialog->Show();
    else InitGameAgain();
}

void CSearchCards::StepShowing(float dt) {
    // Repeated on each showing update; the object becomes visible again in kHandingOver.
    if (mainObject) mainObject->SetVisible(false);
    const std::vector<CWorldObject*> cards = Cards();
    bool busy = false;
    switch (showStep) {
        case 0:
            KeepDataSoundPlaying(soundsParam.value, "m_Sounds.m_Value.c_str()");
            // Cards whose movie has ended are sent face up while others still play. The step
            // advances only after a pass that finds no busy card, because that pass has reached
            // all of them.
            for (CWorldObject* card : cards) {
                if (IsBusy(card)) busy = true;
                else card->IterateState(StateOf(1), false);
            }
            if (!busy) showStep = 1;
            break;
        case 1:
            timer += dt;
            // The setting is cut to whole seconds and must be exceeded: 2.8 gives 2, so the cards
            // turn back on the first update that takes the timer past 2. StepJudging uses the same
            // setting uncut.
            if (static_cast<float>(static_cast<int>(NumberOf(cardsParam.value))) < timer) {
                for (CWorldObject* card : cards) card->IterateState(StateOf(0) + 1, false);
                showStep = 2;
                timer = 0;
            }
            break;
        case 2:
            // Same waiting pattern as step 0, now for the turning-back movies, before the cards
            // settle in the face-down state.
            for (CWorldObject* card : cards) {
                if (IsBusy(card)) busy = true;
                else card->IterateState(StateOf(0), false);
            }
            if (!busy) showStep = 3;
            break;
        default:
            // Looked up afresh rather than relying on the pointer from InitGame; if the object is
            // gone, the game goes idle instead of using it.
            mainObject = FindObject(mainParam.value);
            if (!mainObject) {
                phase = kOver;
                break;
            }
            KeepDataSoundPlaying(soundsParam.value2, "m_Sounds.m_Value2.c_str()");
            mainObject->IterateState(-1, false);
            phase = kHandingOver;
            break;
    }
}

// Waits, then decides what the last pick led to. UpdateGame preloads the timer with the "Cards"
// value unless the wrong picks have reached the limit, so an ordinary pick is judged at once and
// only a losing one sits out the full wait. With a value of 3 and a "Timers" entry of 2, the last
// right pick starts at 3 and is judged past 5, about two seconds later; a losing pick starts at 0
// and is judged past 3.
void CSearchCards::StepJudging(float dt) {
    timer += dt;
    float wait = NumberOf(cardsParam.value);
    if (rightPicks >= static_cast<int>(dealNumbers.size()) && static_cast<size_t>(deal) < timersParam.actions.size())
        wait += NumberOf(timersParam.actions[static_cast<size_t>(deal)]);
    if (!(timer > wait)) return;
    timer = 0;
    // The limit is tested before completion, so a deal whose limit is reached is lost whatever the
    // right picks are.
    if (wrongPicks >= DealLimit()) {
        KeepDataSoundPlaying(soundsParam.value4, "m_Sounds.m_Value4.c_str()");
        LoseOrRestart();
        return;
    }
    if (rightPicks < static_cast<int>(dealNumbers.size())) {
        phase = kPicking;
        return;
    }
    KeepDataSoundPlaying(soundsParam.value5, "m_Sounds.m_Value5.c_str()");
    // Raised only after the extra wait and the limit of the finished deal have been read, since
    // both are looked up by this index.
    ++deal;
    wrongPicks = rightPicks = 0;
    // The number of "MainObject" texts sets the number of deals: with three texts, raising deal
    // from 2 to 3 wins.
    if (static_cast<size_t>(deal) >= mainParam.actions.size()) {
        Win();
        return;
    }
    const int faceDown = StateOf(0);
    // Puts the cards in the same turning state InitGame leaves them in, so StepShowing can start
    // from step 0 for each deal.
    for (CWorldObject* card : Cards()) {
        card->SetState(faceDown, false);
        card->IterateState(faceDown + 1, false);
    }
    dealNumbers.clear();
    SplitToInts(dealNumbers, mainParam.actions[static_cast<size_t>(deal)], "|");
    phase = kShowing;
    ShuffleCards();
    showStep = 0;
}

void CSearchCards::Win() {
    TParam ends;
    if (FindParamGroup(behavior.params, "EndDialogExtra", ends) && !ends.actions.empty()) {
        // Both ends of the range can be drawn, hence size - 1; the test above for an empty list
        // keeps the range valid.
        endDialogShown = TextAt(ends.actions, RandomIntRange(0, static_cast<int>(ends.actions.size()) - 1));
        CGuiManager* gui = GuiManagerIfAlive();
        CBaseGui* control = gui ? gui->GetDialog(kSearchCardsGameScreen, endDialogShown) : nullptr;
        // The cast gives null both for a missing control and for one that is not a CXDialog, so
        // the win goes on without a dialog in either case.
        if (auto* dialog = dynamic_cast<CXDialog*>(control)) dialog->Show();
    }
    phase = kOver;
    Solve();
    // Applied after Solve, so this state is the last one the win sets on the cards.
    const int solvedState = StateOf(2);
    for (CWorldObject* card : Cards()) card->SetState(solvedState, false);
}

void CSearchCards::UpdateGame(float dt) {
    LocationHost& host = GetLocationHost();
    // Held only for this call: a press read in any phase but kPicking is dropped, not kept for
    // later.
    const bool clicked = host.KeyWentDown(kSearchCardsLeftButton);
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    switch (phase) {
        case kShowing: StepShowing(dt); break;
        case kHandingOver:
            if (!mainObject) {
                phase = kOver;
                break;
            }
            mainObject->SetVisible(true);
            // Tests for the movie itself, not its end, so picking cannot start while the object
            // still holds a finished movie.
            if (!HasMovie(mainObject)) {
                phase = kPicking;
                mainObject->IterateState(-1, false);
            }
            break;
        case kPicking: {
            if (!clicked) break;
            CWorldObject* clickedObject = GetGameWorldQueries().ObjectAtPoint(mouse.x, mouse.y, this, 0);
            if (!clickedObject) break;
            const std::string name = clickedObject->GetName();
            // The clicked object is matched by name, and its index picks the number from the
            // parallel list "actions2". With a deal of "3|7", a card numbered 7 raises rightPicks
            // and one numbered 5 raises wrongPicks. A click on an object that is not a listed card
            // leaves the phase unchanged.
            for (size_t i = 0; i < cardsParam.actions.size(); ++i) {
                if (cardsParam.actions[i] != name) continue;
                const int number = std::atoi(TextAt(cardsParam.actions2, static_cast<long>(i)).c_str());
                bool found = false;
                for (int wanted : dealNumbers) found = found || wanted == number;
                if (found) ++rightPicks;
                else ++wrongPicks;
                lastCard = clickedObject;
                lastCard->IterateState(-1, false);
                phase = kTurning;
                KeepDataSoundPlaying(soundsParam.value3, "m_Sounds.m_Value3.c_str()");
            }
            break;
        }
        case kTurning:
            // The card must finish its turning movie before it is moved on again and judged.
            if (!lastCard || IsBusy(lastCard)) break;
            lastCard->IterateState(-1, false);
            timer = 0;
            phase = kJudging;
            // Filling the timer in advance uses up the base wait, so the next pick is not held
            // back. It must follow the reset to 0 above.
            if (wrongPicks < DealLimit()) timer = NumberOf(cardsParam.value);
            break;
        case kJudging: StepJudging(dt); break;
        default: break;
    }
}
