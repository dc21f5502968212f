// The dial lock (type 501): one or two dials over a ring of indicators, turned by button objects a
// fixed angle each within a limited count of moves drawn on screen. A dial at rest switches the
// indicator at its angle (or, in the swap mode, selects it; two selections exchange places). The
// lock opens when the wanted indicators are on, were switched in the wanted order, or every
// indicator stands in its own slot; the last move turns the dial back to 0 and loses the attempt.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/media/SoundManager.h"
#include "minigames/shared/SetMiniGame.h"

class Font;
class CBaseGui;

class CUnlockRotate_2 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kSkipArranging = 1, kTurning = 2, kTurningBack = 3, kSkipNextTurn = 4,
                         kSolved = 7, kSkipTurning = 8, kIncomplete = 9, kExchanging = 11;
    static constexpr float kPi = 3.1415927f;
    static constexpr float kSlotTolerance = 0.08f;
    static constexpr int kDefaultTurnMs = 1000;
    static constexpr int kTurnBackMs = 800;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    bool CheckSolved() const;
    void LoseRound();
    bool OrderMode() const { return !mainCircle.value6.empty(); }
    bool SwapMode() const { return swapParam.value == "true"; }

    CWorldObject* clickedObject = nullptr;
    std::vector<CWorldObject*> indicators;  // slot order
    std::vector<float> slotAngles;          // radians, same order
    TParam indicatorsParam, mainCircle;
    CWorldObject* activeDial = nullptr;
    CWorldObject* passiveDial = nullptr;
    float target = 0.0f;
    TParam swapParam;
    int firstSlot = -1, secondSlot = -1;
    TParam soundsParam;
    SoundChannelPtr turningSound;
    TParam displayParam;
    Font* font = nullptr;
    int moves = 0;
    TParam skipParam;
    int skipIndex = 0;
    std::vector<std::string> sequence;  // the names switched, in order
    CBaseGui* loseDialogHeld = nullptr;
    int setUps = 0;  // InitGame runs: a loss that restarted the game is seen by it

private:
    void ReadData();
    void PlaceDials();
    bool DataComplete();
    void PressButton(const TParam& button);
    void StartTurn(float to, int ms);
    void ComeToRest();
    void Exchange(float dt);
    void BeginExchange();
    void StopTurningSound();
    void PlaySound(const std::string& name, bool loop, const char* label);
    int SlotAt(const engVector& at) const;
};
