/*
 * Runs the riddles as a machine of phases: UpdateGame hands a click, a finished fade or a skip
 * step to the method that belongs to the current phase. `n` counts from 1 and goes on only once a
 * riddle is answered, so an `n` above the number of answers means that none is left. A click on
 * the answer object starts the fade and judges the held card, then FadedOut and FadedIn carry on
 * from there. InitGame builds it all from the parameter groups and applies the card states that
 * LoadState has put by.
 */
#include "minigames/set_a/Riddles.h"

#include <algorithm>
#include <cstdint>

#include "core/Tween.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "data/WorldObjectRecords.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

const char* const kRiddlesStateRoot = "Serialize";
constexpr int kHoverRaise = 50;

// The z value of the card's current state; 0 leaves the card's z order alone.
int StateZ(const CWorldObject* card) {
    const TStateHidingObjDesc* state = card ? card->GetCurrentState() : nullptr;
    return state ? state->layer : 0;
}

// The card takes its state's z (raised by `raise`); false when that z is 0.
bool TakeStateZ(CWorldObject* card, int raise) {
    const int z = StateZ(card);
    if (z == 0) return false;
    // The sum is limited before the cast to 16 bits: a layer of 32750 raised by 50 gives 32767
    // instead of wrapping to a negative z.
    card->SetZOrder(static_cast<int16_t>(std::clamp(z + raise, -32768, 32767)));
    return true;
}

}  // namespace

void CRiddles::Clear() {
    cards.clear();
    riddle = answer = companionA = companionB = hovered = held = nullptr;
    n = 1;
}

void CRiddles::ShowCompanions(bool shown) {
    for (CWorldObject* companion : {companionA, companionB})
        if (companion) companion->SetVisible(shown);
}

void CRiddles::InitGame() {
    BeginSetUp();
    phase = kFree;
    Clear();
    // The groups start empty, so one that the data leaves out does not keep the values of an
    // earlier set-up.
    addParams = mainParams = cardParams = soundParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "MainObject", mainParams);
    FindParamGroup(behavior.params, "Cards", cardParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    KeepLoseDialog(dialog, addParams.value, RestartAfterLoseDialog);
    restoredPending = false;
    for (size_t i = 0; i < cardParams.actions.size(); ++i) {
        CWorldObject* card = FindObject(cardParams.actions[i]);
        if (!card) continue;
        // The place goes by the index in the data, not by the number of cards found: with A, B, C
        // named and B missing, C still takes the third point.
        const engVector at = PointAt(cardParams.points, static_cast<long>(i));
        card->SetPosition(at.x, at.y);
        card->SetStartPosition(at);
        card->SetState(kInPlace, false);
        cards.push_back(card);
    }
    companionA = FindObject(cardParams.value);
    companionB = FindObject(cardParams.value2);
    for (CWorldObject* companion : {companionA, companionB})
        if (companion) companion->SetState(1, false);
    ShowCompanions(false);
    riddle = FindObject(mainParams.value);
    answer = FindObject(mainParams.value2);
    if (riddle) {
        riddle->SetState(1, false);
        // A restart can come in the middle of a fade, so the fade is stopped and the full alpha
        // set again.
        riddle->StopAllTweens(false);
        riddle->SetAlpha(255);
    }
    if (answer) answer->SetState(1, false);
    // A state text of another number of cards is not this game's.
    if (restored.size() != cards.size()) return;
    // Only the number of answered cards matters for the riddle. With two of them the riddle and
    // answer objects go from state 1 to 3 and n becomes 3. A card saved while held is not counted
    // and stays in place.
    int answered = 0;
    for (size_t i = 0; i < cards.size(); ++i)
        if (restored[i] == kAnswered) {
            cards[i]->SetState(kAnswered, false);
            ++answered;
        }
    for (CWorldObject* object : {answer, riddle})
        if (object) object->SetState(object->GetStateIndex() + answered, false);
    n = 1 + answered;
}

void CRiddles::InitGameAgain() {
    // InitGame leaves `restored` filled after applying it, so a fresh start has to empty it first.
    restored.clear();
    restoredPending = false;
    InitGame();
}

std::optional<std::string> CRiddles::SaveState() {
    TSerializeIntArray states;
    if (restoredPending) {
        states.int_array = restored;
        return SaveObjectToXmlString(states, kRiddlesStateRoot);
    }
    for (CWorldObject* card : cards) states.int_array.push_back(card->GetStateIndex());
    return SaveObjectToXmlString(states, kRiddlesStateRoot);
}

bool CRiddles::LoadState(const std::string& text) {
    TSerializeIntArray states;
    // A text that cannot be read leaves the states of an earlier load as they were.
    if (text.empty() || !LoadObjectFromXmlString(states, text.c_str())) return false;
    restored = std::move(states.int_array);
    restoredPending = true;
    return true;
}

void CRiddles::PutCardBack() {
    if (!held) return;
    // The state comes first because TakeStateZ reads the layer of the state the card is in now.
    // With a layer of 0 the card is not moved either.
    held->SetState(kInPlace, false);
    if (TakeStateZ(held, 0)) held->SetPosition(held->startPosition.x, held->startPosition.y);
    phase = kFree;
    ShowCompanions(false);
}

bool CRiddles::RightCard() const {
    // Without a right card for the riddle (the data names none) the riddle takes no card at all.
    const std::string& right = TextAt(mainParams.actions, n - 1);
    if (!held) return right.empty() || !FindObject(right);
    return held->GetName() == right;
}

void CRiddles::WrongAnswer() {
    PutCardBack();
    // Cleared only after PutCardBack, which does nothing without a held card.
    held = nullptr;
    // Stops the fade-out that Click has just begun for this answer.
    if (riddle) riddle->StopAllTweens(false);
    if (!addParams.value5.empty()) OpenHintDialogByName(addParams.value5);
    phase = kFree;
}

// Needs the riddle object, which UpdateGame checks before it runs a step. `then` is the phase for
// the end of the fade; kFading has no case in UpdateGame, so clicks do nothing meanwhile.
void CRiddles::Fade(float alpha, int then) {
    const int duration = static_cast<int>(NumberOf(addParams.value2));
    intrusive_ptr<TweenQueue> queue(new TweenQueue);
    queue->FadeTo(static_cast<uint8_t>(alpha), duration, 1, false, 0, kFadeEasing);
    queue->AddCompleteListener(MakePhaseListener(*this, then));
    riddle->AddTweenRef(queue);
    phase = kFading;
}

void CRiddles::Click(CWorldObject* clicked) {
    if (clicked == held) {
        PutCardBack();
        held = nullptr;
        return;
    }
    if (clicked != answer) return;
    Fade(0.0f, kFadedOut);
    PutCardBack();  // phase 0 with the card still held: nothing is picked until the fade ends
    // With no riddle left the card is not judged: the fade runs on and FadedOut solves the game.
    if (static_cast<size_t>(n) > Answers()) return;
    if (RightCard()) {
        // `held` stays set until FadedIn, since FadedOut asks RightCard about it once more.
        held->SetState(kAnswered, false);
        answer->IterateState(-1, false);
    } else {
        WrongAnswer();
    }
}

void CRiddles::FadedOut() {
    if (static_cast<size_t>(n) > Answers()) {
        Solve();
        phase = kSolved;
        return;
    }
    if (!RightCard()) {
        WrongAnswer();
        return;
    }
    // The riddle changes state while it is faded out, so the change itself is not seen.
    riddle->IterateState(-1, false);
    Fade(255.0f, kFadedIn);
}

void CRiddles::FadedIn() {
    // With three riddles, the third answer takes n from 3 to 4, and 4 > 3 solves the game.
    ++n;
    PutCardBack();
    // PutCardBack has just set the card to kInPlace, so the answered state is given again.
    if (held) held->SetState(kAnswered, false);
    held = nullptr;
    if (static_cast<size_t>(n) > Answers()) {
        Solve();
        phase = kSolved;
    }
}

// Takes turns between two phases: kSkipNext picks the card for riddle n, kSkipPause waits and then
// marks it answered.
void CRiddles::SkipSteps(float dt) {
    if (phase == kSkipNext) {
        if (static_cast<size_t>(n) > Answers()) {
            Solve();
            phase = kSolved;
            return;
        }
        // A riddle whose right card is missing is answered without one.
        held = FindObject(TextAt(mainParams.actions, n - 1));
        skipTimer = 0.0f;
        phase = kSkipPause;
        return;
    }
    skipTimer += dt;
    // The pause must be exceeded, not just reached: with a pause of 1 and frames of 0.5, the third
    // frame answers.
    if (!(skipTimer > NumberOf(addParams.value6))) return;
    if (held) held->SetState(kAnswered, false);
    held = nullptr;
    for (CWorldObject* object : {riddle, answer}) object->IterateState(-1, false);
    ++n;
    phase = kSkipNext;
}

void CRiddles::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    // A closed gate holds up the skip and the steps after a fade as well, not just clicks. The
    // steps below use both objects without checking them again.
    if (!InputGateOpen() || !riddle || !answer) return;
    if (phase == kHeld && pointer.under == answer) SetGameCursor(kAnswerCursor);
    // Last frame's card drops to its own z before the new one is raised, so a layer of 10 goes to
    // 60 under the pointer and back to 10 after it.
    if (hovered) TakeStateZ(hovered, 0);
    hovered = pointer.under && !held && pointer.under->GetTypeName() == "Card" ? pointer.under : nullptr;
    if (hovered) TakeStateZ(hovered, kHoverRaise);
    const bool click = pointer.pressed && !pointer.overInterface;
    switch (phase) {
        case kFree:
            if (click && hovered && !held) {
                held = hovered;
                held->SetState(kHeldCard, false);
                if (TakeStateZ(held, 0)) held->SetPosition(cardParams.vec_val1.x, cardParams.vec_val1.y);
                ShowCompanions(true);
                phase = kHeld;
            }
            break;
        case kHeld:
            if (click && pointer.under && held) Click(pointer.under);
            break;
        case kFadedOut: FadedOut(); break;
        case kFadedIn: FadedIn(); break;
        case kSkipNext:
        case kSkipPause: SkipSteps(dt); break;
        case kSolveAtOnce:
            Solve();
            phase = kSolved;
            break;
        default: break;
    }
}

bool CRiddles::Skip() {
    if (!addParams.value7.empty()) {
        phase = kSolveAtOnce;
        return true;
    }
    // The skip plays from riddle 1, so loaded states must not mark cards as answered in the set-up
    // below.
    restored.clear();
    restoredPending = false;
    InitGame();
    phase = kSkipNext;
    return false;
}
