/*
 * Carries cards round travelling centres and lets the player pick them two at a time. InitGame
 * builds orbits from the copied descriptions; Whirl works on the orbits, while Click and IsPair
 * look card names up in the descriptions. UpdateGame runs the phases: kWaiting lasts until the
 * cards become playable, kPlaying hands clicks to Click, and Click leads to kWaiting after a pair,
 * to kMismatch after a wrong pick, or to kSolved once AllMatched holds. The two timed phases share
 * timer, so it is set to 0 before either starts.
 */
#include "minigames/set_d/RotatedCard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "data/ParamLookup.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kRotatedCardLeftButton = 1;

// The pair number of the card: its last listing among the orbits' cards; none when not listed.
bool RotatedCardPairOf(const std::vector<TParam>& descriptions, const std::string& name, int& pair) {
    bool found = false;
    for (const TParam& description : descriptions)
        for (size_t j = 0; j < description.actions.size(); ++j)
            if (description.actions[j] == name) {
                pair = std::atoi(SetMiniGame::TextAt(description.actions3, static_cast<long>(j)).c_str());
                found = true;
            }
    return found;
}

// The object's rotation turned on by the angle and brought into [0, 2*pi).
void RotatedCardTurn(CWorldObject* object, float by) {
    float angle = object->GetRotation() + by;
    // NaN or infinity cannot be wrapped into the range and would stay in the object's rotation for
    // good, so the angle starts again from 0.
    if (!std::isfinite(angle)) angle = 0;
    WrapAngle(angle);
    object->SetRotation(angle);
}

}  // namespace

std::optional<std::string> CRotatedCard::SaveState() { return SaveEmptyIntState(); }
bool CRotatedCard::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

void CRotatedCard::InitGame() {
    BeginSetUp();
    timer = 0;
    firstCard = nullptr;
    orbits.clear();
    speeds = times = soundsParam = TParam{};
    FindParamGroup(behavior.params2, "Speeds", speeds);
    FindParamGroup(behavior.params2, "Times", times);
    FindParamGroup(behavior.params2, "Sounds", soundsParam);
    descriptions = behavior.params;
    for (const TParam& description : descriptions) {
        CWorldObject* centre = GetWorldObjectRegistry().FindObjectByDescriptionName(description.name, this);
        if (!centre) continue;
        Orbit orbit;
        orbit.centre = centre;
        orbit.direction = std::atoi(description.value.c_str());
        const engVector at{CoordinateOf(description.vec_val1.x), CoordinateOf(description.vec_val1.y)};
        *centre->GetBasePosition() = at;
        centre->SetPosition(at.x, at.y);
        for (size_t j = 0; j < description.actions.size(); ++j) {
            CWorldObject* card = FindObject(description.actions[j]);
            if (!card) continue;
            std::vector<int> numbers;
            SplitToInts(numbers, TextAt(description.actions2, static_cast<long>(j)), "|");
            const engVector place{numbers.size() > 0 ? CoordinateOf(static_cast<float>(numbers[0])) : 0.0f,
                                  numbers.size() > 1 ? CoordinateOf(static_cast<float>(numbers[1])) : 0.0f};
            card->SetPosition(place.x, place.y);
            *card->GetBasePosition() = place;
            orbit.cards.push_back(card);
        }
        orbits.push_back(std::move(orbit));
    }
    SetCardsState(kBetweenTurns);
}

void CRotatedCard::InitGameAgain() {
    // SetCardsState passes over matched cards, so this loop first takes them out of kMatched;
    // without it a reset would leave found pairs matched.
    for (Orbit& orbit : orbits)
        for (CWorldObject* card : orbit.cards)
            if (card) card->SetState(kPlayable, false);
    timer = 0;
    SetCardsState(kBetweenTurns);
    firstCard = nullptr;
    phase = kWaiting;
}

void CRotatedCard::Reset() {
    if (!g_pGameControlCenter) return;
    // The control centre's own reset keeps the orbits where they stand.
    if (g_pGameControlCenter->m_bResetInProgress) InitGameAgain();
    else PuzzleBase::Reset();
}

void CRotatedCard::SetCardsState(int state) {
    for (Orbit& orbit : orbits)
        for (CWorldObject* card : orbit.cards)
            if (card && card->GetStateIndex() != kMatched) card->IterateState(state, false);
}

bool CRotatedCard::AllMatched() const {
    for (const Orbit& orbit : orbits)
        for (CWorldObject* card : orbit.cards)
            if (card && card->GetStateIndex() != kMatched) return false;
    return true;
}

bool CRotatedCard::IsPair(CWorldObject* a, CWorldObject* b) const {
    if (!a || !b) return false;
    int pairA = 0, pairB = 0;
    if (!RotatedCardPairOf(descriptions, a->GetName(), pairA) || !RotatedCardPairOf(descriptions, b->GetName(), pairB))
        return false;
    // A missing or unreadable number becomes 0 through atoi, so two cards without a number are not
    // taken for a pair.
    return pairA != 0 && pairA == pairB;
}

void CRotatedCard::Whirl(float k, float dt) {
    const engVector common{CoordinateOf(speeds.vec_val1.x), CoordinateOf(speeds.vec_val1.y)};
    // k speeds up only the two circling motions; the spins of centres and cards keep their pace.
    // With value 0.5, dt 0.02 and k 3, the step is 0.03 instead of 0.01 radians.
    const float step = k * NumberOf(speeds.value) * dt;
    const float centreSpin = dt * NumberOf(speeds.value2);
    const float cardCircle = k * NumberOf(speeds.value3);
    const float cardSpin = NumberOf(speeds.value4);
    for (Orbit& orbit : orbits) {
        if (!orbit.centre) continue;
        orbit.angle += step;
        if (!std::isfinite(orbit.angle)) orbit.angle = 0;
        WrapAngle(orbit.angle);
        // Both are copied before SetPosition, because the centre's old place is needed afterwards
        // to carry the cards along.
        const engVector base = *orbit.centre->GetBasePosition(), old = *orbit.centre->GetPosition();
        const float c = std::cos(orbit.angle), s = std::sin(orbit.angle);
        // The place is worked out from the fixed base and the whole angle, so rounding does not
        // build up. A common point of (400, 300), a base of (500, 300) and a quarter turn give
        // (400, 200).
        const engVector now{common.x + c * (base.x - common.x) + s * (base.y - common.y),
                            common.y + c * (base.y - common.y) - s * (base.x - common.x)};
        orbit.centre->SetPosition(now.x, now.y);
        const engVector moved{now.x - old.x, now.y - old.y};
        const float direction = static_cast<float>(orbit.direction);
        RotatedCardTurn(orbit.centre, centreSpin * direction);
        const float a = direction * dt * cardCircle, ca = std::cos(a), sa = std::sin(a);
        for (CWorldObject* card : orbit.cards) {
            if (!card) continue;
            // p is the card's offset from the centre once it has been carried along. If the centre
            // goes from (500, 300) to (500, 290), a card at (550, 300) has p = (50, 0) and, with
            // no turn, lands on (550, 290).
            const engVector p{card->GetPosition()->x + moved.x - now.x, card->GetPosition()->y + moved.y - now.y};
            card->SetPosition(now.x + ca * p.x + sa * p.y, now.y + ca * p.y - sa * p.x);
            RotatedCardTurn(card, direction * dt * cardSpin);
        }
    }
}

void CRotatedCard::Click(CWorldObject* clicked) {
    const std::string name = clicked->GetName();
    for (const TParam& description : descriptions) {
        if (std::find(description.actions.begin(), description.actions.end(), name) == description.actions.end())
            continue;
        if (!firstCard) {
            if (clicked->GetStateIndex() == kMatched) continue;
            firstCard = clicked;
            clicked->IterateState(kFirst, false);
            continue;
        }
        // A second click on the first card changes nothing: it stays picked and does not count as
        // a mismatch.
        if (clicked == firstCard) continue;
        if (IsPair(firstCard, clicked)) {
            KeepDataSoundPlaying(soundsParam.value, "m_Sounds.m_Value.c_str()");
            // Both cards take kMatched before SetCardsState runs, since it spares only cards
            // already in that state.
            firstCard->IterateState(kMatched, false);
            clicked->IterateState(kMatched, false);
            SetCardsState(kBetweenTurns);
            phase = kWaiting;
            timer = 0;
            firstCard = nullptr;
            if (AllMatched()) {
                Solve();
                phase = kSolved;
            }
        } else {
            KeepDataSoundPlaying(soundsParam.value2, "m_Sounds.m_Value2.c_str()");
            phase = kMismatch;
            SetCardsState(kBetweenTurns);
            timer = 0;
            firstCard = nullptr;
        }
    }
}

void CRotatedCard::UpdateGame(float dt) {
    LocationHost& host = GetLocationHost();
    const bool pressed = host.KeyWentDown(kRotatedCardLeftButton);
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    if (phase != kMismatch) Whirl(1.0f, dt);
    switch (phase) {
        case kWaiting:
            timer += dt;
            // The comparison is strict, so with a time of 0 the phase still ends on the first
            // frame whose dt is above 0.
            if (NumberOf(times.value) < timer) {
                timer = 0;
                SetCardsState(kPlayable);
                phase = kPlaying;
            }
            break;
        case kPlaying:
            if (!pressed) break;
            if (CWorldObject* clicked = GetGameWorldQueries().ObjectAtPoint(mouse.x, mouse.y, this, 0)) Click(clicked);
            break;
        case kMismatch:
            // This replaces the normal Whirl call, which is left out in this phase, so the cards
            // move once a frame. A factor of 0 stops the circling while the spins go on. Play then
            // resumes directly, without passing through kWaiting.
            Whirl(static_cast<float>(std::atoi(times.value3.c_str())), dt);
            timer += dt;
            if (NumberOf(times.value2) < timer) {
                timer = 0;
                SetCardsState(kPlayable);
                phase = kPlaying;
            }
            break;
        default: break;
    }
}
