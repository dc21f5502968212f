#include "minigames/set_c/UnlockRotate2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/Angles.h"
#include "core/CoreLog.h"
#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/util/Format.h"
#include "flow/GameControlCenter.h"
#include "game/FindObject.h"
#include "gui/GuiHost.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"

namespace {
constexpr int kUnlockRotateEasing = 20;  // ease_inOutSin

float UnlockRotateRadians(const std::string& degrees) {
    return SetMiniGame::NumberOf(degrees) * CUnlockRotate_2::kPi / 180.0f;
}

int UnlockRotateMs(const std::string& text, int fallback) {
    return text.empty() ? fallback : static_cast<int>(SetMiniGame::NumberOf(text));
}

// State 1 becomes 2, any other state 1.
void UnlockRotateSwitch(CWorldObject* object) { object->SetState(object->GetStateIndex() == 1 ? 2 : 1, false); }

void UnlockRotatePlace(CWorldObject* object, const engVector& at) {
    object->SetPosition(SetMiniGame::CoordinateOf(at.x), SetMiniGame::CoordinateOf(at.y));
}
}  // namespace

std::optional<std::string> CUnlockRotate_2::SaveState() {
    if (!AreConditionsMet()) return std::nullopt;
    return SaveEmptyIntState();
}
bool CUnlockRotate_2::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

void CUnlockRotate_2::PlaySound(const std::string& name, bool loop, const char* label) {
    if (name.empty()) return;
    SoundChannelPtr channel = GetSoundManager().Play(name, loop, label);
    if (loop) turningSound = std::move(channel);
}

void CUnlockRotate_2::StopTurningSound() {
    if (!turningSound) return;
    GetSoundManager().Stop(turningSound);
    turningSound = nullptr;
}

void CUnlockRotate_2::ReadData() {
    skipParam = displayParam = swapParam = soundsParam = mainCircle = indicatorsParam = TParam{};
    FindParamGroup(behavior.params, "Skip", skipParam);
    FindParamGroup(behavior.params, "Display", displayParam);
    FindParamGroup(behavior.params, "SwapMode", swapParam);
    font = LocationFont(displayParam.value2);
    moves = static_cast<int>(NumberOf(displayParam.value));
    TParam lose;
    FindParamGroup(behavior.params, "LoseDialog", lose);
    KeepLoseDialog(loseDialogHeld, lose.value, AfterResetOnLoseDialog);
    FindParamGroup(behavior.params, "Sounds", soundsParam);
    FindParamGroup(behavior.params, "MainCircle", mainCircle);
    FindParamGroup(behavior.params, "Indicators", indicatorsParam);
}

void CUnlockRotate_2::PlaceDials() {
    activeDial = FindObject(mainCircle.value);
    if (activeDial) {
        activeDial->StopAllTweens(false);
        UnlockRotatePlace(activeDial, mainCircle.vec_val1);
        if (!mainCircle.value2.empty()) activeDial->SetRotation(NumberOf(mainCircle.value2));
        activeDial->SetState(1, false);
    }
    passiveDial = FindObject(mainCircle.value3);
    if (passiveDial) {
        passiveDial->StopAllTweens(false);
        UnlockRotatePlace(passiveDial, mainCircle.vec_val2);
        if (!mainCircle.value4.empty()) passiveDial->SetRotation(NumberOf(mainCircle.value4));
        if (activeDial) activeDial->SetState(2, false);
        passiveDial->SetState(1, false);
    }
}

bool CUnlockRotate_2::DataComplete() {
    const size_t n = indicatorsParam.actions.size();
    const bool noDial = !activeDial, noNames = n == 0;
    const bool uneven = indicatorsParam.points.size() != n || indicatorsParam.actions2.size() != n;
    if (!noDial && !noNames && !uneven) return true;
    if (GetGuiHost().CheatMode() && g_pGameControlCenter) {
        std::wstring text = L"NotWork: ";
        if (noDial) text += L"Net strelki";
        if (noNames) text += L"Net Elementov";
        if (uneven) text += L"Net kratnosti";
        g_pGameControlCenter->m_vecDebugMessages.push_back(std::move(text));
    }
    phase = kIncomplete;
    return false;
}

void CUnlockRotate_2::InitGame() {
    BeginSetUp();
    skipIndex = 0;
    firstSlot = secondSlot = -1;
    indicators.clear();
    slotAngles.clear();
    sequence.clear();
    activeDial = passiveDial = nullptr;
    clickedObject = nullptr;
    phase = kWaiting;
    StopTurningSound();
    ReadData();
    PlaceDials();
    if (!DataComplete()) return;
    for (size_t i = 0; i < indicatorsParam.actions.size(); ++i) {
        CWorldObject* indicator = FindObject(indicatorsParam.actions[i]);
        if (!indicator) continue;
        UnlockRotatePlace(indicator, indicatorsParam.points[i]);
        indicator->SetState(1, false);
        SetPlacedFlag(indicator, false);
        indicators.push_back(indicator);
        slotAngles.push_back(UnlockRotateRadians(indicatorsParam.actions2[i]));
    }
}

int CUnlockRotate_2::SlotAt(const engVector& at) const {
    int found = -1;
    for (size_t i = 0; i < indicators.size(); ++i) {
        const engVector* p = indicators[i]->GetPosition();
        if (p->x == at.x && p->y == at.y) found = static_cast<int>(i);
    }
    return found;
}

void CUnlockRotate_2::BeginExchange() {
    CWorldObject* a = indicators[static_cast<size_t>(firstSlot)];
    CWorldObject* b = indicators[static_cast<size_t>(secondSlot)];
    const engVector atA = *a->GetPosition(), atB = *b->GetPosition();
    *a->GetBasePosition() = atB;
    *b->GetBasePosition() = atA;
    phase = kExchanging;
    PlaySound(soundsParam.value3, false, "m_SoundsParam.m_Value3.c_str()");
}

void CUnlockRotate_2::StartTurn(float to, int ms) {
    target = to;
    StartRotationTween(activeDial, to, ms, 1, false, 0, kUnlockRotateEasing);
}

void CUnlockRotate_2::PressButton(const TParam& button) {
    if (!button.value7.empty()) {
        const int a = SlotAt(button.vec_val1), b = SlotAt(button.vec_val2);
        // A slot point no indicator stands on would leave the exchange waiting for ever: the press is
        // refused.
        if (a < 0 || b < 0) return;
        firstSlot = a;
        secondSlot = b;
        BeginExchange();
        return;
    }
    float turn = UnlockRotateRadians(button.value);
    const float at = activeDial->GetRotation();
    if (!(turn > 0.0f || at + turn > 0.0f)) {
        // The dial never shows a negative angle: it is raised by a whole turn first.
        WrapAngle(turn);
        activeDial->SetRotation(at + kTwoPi);
    }
    StartTurn(at + turn, UnlockRotateMs(button.value2, kDefaultTurnMs));
    --moves;
    phase = kTurning;
    if (!turningSound) PlaySound(soundsParam.value, true, "");
}

void CUnlockRotate_2::ComeToRest() {
    StopTurningSound();
    PlaySound(soundsParam.value2, false, "m_SoundsParam.m_Value2.c_str()");
    float rest = activeDial->GetRotation();
    WrapAngle(rest);
    activeDial->SetRotation(rest);
    phase = kWaiting;
    if (passiveDial) {
        std::swap(activeDial, passiveDial);
        activeDial->SetState(2, false);
        passiveDial->SetState(1, false);
    }
    if (SwapMode()) {
        for (size_t i = 0; i < indicators.size(); ++i) {
            if (!AnglesWithinTolerance(slotAngles[i], rest, kSlotTolerance)) continue;
            indicators[i]->SetState(2, false);
            if (firstSlot < 0)
                firstSlot = static_cast<int>(i);
            else
                secondSlot = static_cast<int>(i);
        }
        if (firstSlot >= 0 && secondSlot >= 0) BeginExchange();
        return;
    }
    for (size_t i = 0; i < indicators.size(); ++i) {
        if (!AnglesWithinTolerance(slotAngles[i], rest, kSlotTolerance)) continue;
        UnlockRotateSwitch(indicators[i]);
        sequence.push_back(indicators[i]->GetName());
        break;
    }
    if (CheckSolved()) {
        phase = kSolved;
        Solve();
    } else if (OrderMode() && sequence.size() == mainCircle.actions.size()) {
        LoseRound();
    }
    if (moves <= 0 && activeDial) {
        StartTurn(0.0f, kTurnBackMs);
        phase = kTurningBack;
    } else {
        StopTurningSound();
    }
}

void CUnlockRotate_2::Exchange(float dt) {
    if (firstSlot < 0 || secondSlot < 0 || static_cast<size_t>(firstSlot) >= indicators.size() ||
        static_cast<size_t>(secondSlot) >= indicators.size())
        return;
    CWorldObject* a = indicators[static_cast<size_t>(firstSlot)];
    CWorldObject* b = indicators[static_cast<size_t>(secondSlot)];
    const float speed = NumberOf(swapParam.value2);
    bool arrived = true;
    for (CWorldObject* object : {a, b}) {
        engVector at = *object->GetPosition();
        // mend: the exchange waits on both indicators, which with no speed would never arrive, and
        // with one below 0 would move away for ever: they land at once.
        if (speed > 0.0f && MoveTowards(at, *object->GetBasePosition(), speed, &dt)) arrived = false;  // true: on its way
        if (!(speed > 0.0f)) at = *object->GetBasePosition();
        object->SetPosition(at.x, at.y);
    }
    if (!arrived) return;
    a->SetState(1, false);
    b->SetState(1, false);
    std::swap(indicators[static_cast<size_t>(firstSlot)], indicators[static_cast<size_t>(secondSlot)]);
    firstSlot = secondSlot = -1;
    phase = kWaiting;
    bool all = true;
    for (size_t i = 0; i < indicators.size(); ++i) {
        indicators[i]->SetState(1, false);
        const bool placed = indicators[i]->GetName() == TextAt(mainCircle.actions2, static_cast<long>(i));
        SetPlacedFlag(indicators[i], placed);
        all = all && placed;
    }
    if (all) {
        phase = kSolved;
        Solve();
    }
}

bool CUnlockRotate_2::CheckSolved() const {
    const std::vector<std::string>& wanted = mainCircle.actions;
    if (OrderMode()) return sequence == wanted;
    for (CWorldObject* indicator : indicators) {
        bool named = false;
        for (const std::string& name : wanted) named = named || name == indicator->GetName();
        if (named != (indicator->GetStateIndex() == 2)) return false;
    }
    return true;
}

void CUnlockRotate_2::LoseRound() { ShowLoseDialogOrRestart(); }

void CUnlockRotate_2::UpdateGame(float dt) {
    switch (phase) {
        case kWaiting: {
            const PointerFrame pointer = ReadPointer();
            if (!pointer.pressed || !pointer.under || !activeDial) break;
            clickedObject = pointer.under;
            if (const TParam* button = FindParamGroupPtr(behavior.params, clickedObject->GetName()))
                PressButton(*button);
            break;
        }
        case kTurning:
            if (activeDial && activeDial->GetRotation() == target) ComeToRest();
            break;
        case kTurningBack:
            if (activeDial && activeDial->GetRotation() == 0.0f) {
                StopTurningSound();
                LoseRound();
            }
            break;
        case kExchanging:
            Exchange(dt);
            break;
        case kSkipArranging: {
            bool moving = false;
            for (CWorldObject* indicator : indicators) moving = moving || indicator->GetCurrentTween();
            if (!moving) {
                phase = kSolved;
                Solve();
            }
            break;
        }
        case kSkipNextTurn:
            if (activeDial && skipIndex < static_cast<int>(skipParam.actions.size())) {
                StartTurn(UnlockRotateRadians(skipParam.actions[static_cast<size_t>(skipIndex)]), kDefaultTurnMs);
                phase = kSkipTurning;
            } else {
                phase = kSolved;
                Solve();
            }
            break;
        case kSkipTurning:
            if (!activeDial || AnglesWithinTolerance(activeDial->GetRotation(), target, kSlotTolerance)) {
                if (CWorldObject* object = FindObject(TextAt(skipParam.actions2, skipIndex))) UnlockRotateSwitch(object);
                if (activeDial) {
                    float rest = activeDial->GetRotation();
                    WrapAngle(rest);
                    activeDial->SetRotation(rest);
                }
                ++skipIndex;
                phase = kSkipNextTurn;
            }
            break;
        default:
            break;
    }
}

bool CUnlockRotate_2::Skip() {
    if (skipParam.value.empty()) return true;
    InitGame();
    phase = kSkipNextTurn;
    if (SwapMode() && mainCircle.actions2.size() == indicatorsParam.actions.size()) {
        for (size_t i = 0; i < indicators.size(); ++i) {
            CWorldObject* object = FindObjectByName(mainCircle.actions2[i]);
            if (!object) continue;
            SetPlacedFlag(object, true);
            object->StopAllTweens(false);
            const engVector to = *indicators[i]->GetPosition();
            const engVector from = *object->GetPosition();
            StartMoveTween(object, from.x - to.x, from.y - to.y, kDefaultTurnMs, 1, false, 0, kUnlockRotateEasing);
        }
        phase = kSkipArranging;
    }
    if (swapParam.value7 == "true" && swapParam.points.size() == indicators.size()) {
        phase = kSkipArranging;
        const int ms = UnlockRotateMs(swapParam.value6, kDefaultTurnMs);
        for (size_t i = 0; i < indicators.size(); ++i) {
            indicators[i]->StopAllTweens(false);
            const engVector to = swapParam.points[i];
            StartMoveToTween(indicators[i], CoordinateOf(to.x), CoordinateOf(to.y), ms, 1, false, 0,
                             kUnlockRotateEasing);
        }
    }
    return false;
}

void CUnlockRotate_2::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet() || !font) return;
    const std::wstring_view text(FormatWide(L"%d", moves));
    const Sprite* zero = font->GetSprite('0');
    const float x = CoordinateOf(displayParam.vec_val1.x) -
                    (zero ? zero->GetWidth() : 0.0f) * static_cast<float>(text.size()) / 2.0f;
    const uint32_t colour = font->GetColor();
    const float scale = font->GetScale();
    font->SetColor((static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu);
    if (!displayParam.value3.empty()) font->SetScale(NumberOf(displayParam.value3));
    font->Render(x, CoordinateOf(displayParam.vec_val1.y), 0, text);
    font->SetColor(colour);
    font->SetScale(scale);
}
