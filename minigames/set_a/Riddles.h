// Riddles answered with a card (type 521). A riddle object shows riddle n; the player picks up a
// card, puts it back by clicking it again or answers with it by clicking the answer object. The
// right card stays answered while the riddle object fades out and back in with the next riddle; a
// wrong card goes back and a hint opens. Every riddle answered solves the game. The cards' states
// are the game's state text.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class CRiddles : public SetMiniGame {
public:
    static constexpr int kFree = 0, kHeld = 1, kSolved = 2, kFading = 4, kSkipPause = 5, kSkipNext = 6,
                         kFadedOut = 8, kSolveAtOnce = 10, kFadedIn = 11;
    static constexpr int kInPlace = 1, kHeldCard = 2, kAnswered = 3;
    static constexpr int kFadeEasing = 21;  // ease_outInSin
    static constexpr int kAnswerCursor = 8;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    void InitGameAgain() override;

    TParam addParams;
    TParam mainParams;
    TParam cardParams;
    TParam soundParams;
    std::vector<CWorldObject*> cards;
    CWorldObject* riddle = nullptr;
    CWorldObject* answer = nullptr;
    CWorldObject* companionA = nullptr;
    CWorldObject* companionB = nullptr;
    CWorldObject* hovered = nullptr;
    CWorldObject* held = nullptr;
    int n = 1;  // the riddle asked
    float skipTimer = 0.0f;
    std::vector<int> restored;  // card states of a state text, for the next set-up
    // Read from a state text and not yet applied by a set-up: a save before it keeps them.
    bool restoredPending = false;
    CBaseGui* dialog = nullptr;

private:
    void Clear();
    void ShowCompanions(bool shown);
    void PutCardBack();
    bool RightCard() const;
    size_t Answers() const { return mainParams.actions.size(); }
    void WrongAnswer();
    void Click(CWorldObject* clicked);
    void FadedOut();
    void FadedIn();
    void SkipSteps(float dt);
    void Fade(float alpha, int then);
};
