// The stepping-stone walk (type 226): a click on a stone ("mutex" 100) turns the walker (id 1)
// toward it and walks it there. A good stone ("accept_good_state") is finished on arrival; on any
// other the steam starts and a click on a clue sprite ("mutex" 300, hidden then) finishes it.
// A finished stone shows its sign (id kind + 200) for "pause_time"; one of the right kind
// ("max_count") moves the counter (id 777) on, and "gun_default_strings" of them solve with the win
// effect. A wrong stone finished with no clue left fails: the game resets after a pause. The
// toolbar panel stays hidden while the game runs. No state.
#pragma once
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CFindStep : public SetTemplateGame {
public:
    static constexpr int kChoosing = 0, kWalking = 5, kSolved = 10, kFailed = 11;
    static constexpr int kWalkerId = 1, kCounterId = 777, kStoneMutex = 100, kSignMutex = 200, kClueMutex = 300;
    static constexpr int kSignOffset = 200, kDoneImage = 3;
    static constexpr float kSignLeastSeconds = 0.2f;

    CFindStep();
    ~CFindStep() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void TurnWalker(const engVector& target);
    void FinishStone();
    void HideSigns();
    bool NoClueLeft() const;

    int m_nPhase = kChoosing;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pWalker = nullptr;
    TSpriteStates* m_pStone = nullptr;
    TSpriteStates* m_pSign = nullptr;
    bool m_bWrongStone = false;
    bool m_bSignShown = false;
    bool m_bSteamOn = false;
    int m_nWinParticle = -1;
    int m_nSteamParticle = -1;
    SoundChannelHandle m_WalkSound;
    float m_fTimer = 0;
    // The win effect was asked for (its first frame of phase 10 is over).
    bool m_bWinStarted = false;

protected:
    void StopWalkSound();
    void ClickStone(TSpriteStates& stone);
    void ClickClue(TSpriteStates& clue);
    void StepWalk(float dt);
    void StepWin(float dt);
};
