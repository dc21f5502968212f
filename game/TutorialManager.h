// The tutorial manager: for the game being played it loads a hint behaviour (blocks of steps
// played in order and common steps that may fire at any moment), tests every step each frame
// against the tutorial event board, shows a step in the splash "hint_splash" when its activation
// condition holds, hides it when its close condition holds, and blocks the interface controls the
// shown step does not name. Progress is kept in the saved game per game number.
#pragma once
#include <memory>
#include <set>
#include <string>

#include "data/HintRecords.h"

class ResourceManager;
class ITutorialSplash;
struct TGame;

// What the control filter needs of a control.
struct TutorialControl {
    std::string name;
    std::string uniqueName;
    bool tutorialIgnore = false;
};

class CTutorialManager {
public:
    static constexpr int kSecondBehaviourGame = 999;

    CTutorialManager();
    ~CTutorialManager();
    CTutorialManager(const CTutorialManager&) = delete;
    CTutorialManager& operator=(const CTutorialManager&) = delete;

    bool LoadForGame(const TGame* game, int position, bool second);
    void Release();
    void Update(float dt);
    TStepHint* GetCurrentStep();
    bool IsActive();
    int GetFirstBlockPosition() const;
    void AdvanceFirstBlock();
    void SetActiveStepsDone(bool value);

    // Conditions.
    bool TestCondition(TStepHint& step);
    bool IsCloseAlreadyMet(const TStepHint& step);
    bool IsStepSuspended(const TStepHint& step);

    // The splash side.
    void ShowStep(TStepHint& step, bool show);
    void WireSplashButtons();
    void OnSplashButton(int answer);  // 0 ok, 1 yes, 2 no
    void OnSkipButton();
    void OnShowSpecialButton();
    void OnSkipStepButton();
    bool IsControlAllowed(const TutorialControl* control);

    // The game stays loaded but is no longer followed (its progress was handed to the caller).
    void ForgetGame() { m_game = nullptr; }

    // Inspection for the developer display and the tests.
    THintBehavior& Behaviour(bool second) { return second ? m_second.data : m_first.data; }
    const TGame* CurrentGame() const { return m_game; }
    bool IsWaiting(const TStepHint* step) const { return m_waiting.count(step) != 0; }
    std::size_t WaitingCount() const { return m_waiting.size(); }

private:
    struct HintSet {
        THintBehavior data;
        std::unique_ptr<ResourceManager> resources;
        bool loaded = false;
    };

    bool LoadBehaviour(HintSet& behaviour, const TGame& game);
    void EmptyBehaviour(HintSet& behaviour);
    void ResolveSteps();
    void ResolveStep(TStepHint& step, ResourceManager* resources);
    int ProcessStep(TStepHint& step, float dt);
    bool SkipInactive(const TStepHint& step);
    void ApplySetNextStep(const TStepHint& step);
    void WalkCommonSteps(HintSet& behaviour, int saveGame, float dt);
    void SaveFinishedStep(int game, int index);
    bool StopsUpdate();
    void AfterSplashAnswer(bool answeredCommon);
    bool IsCommonStep(const TStepHint* step) const;

    // Condition helpers.
    bool TestKind(TStepHint& step, int kind, const std::string& a, const std::string& b, const std::string& c);
    bool TimedTest(TStepHint& step, const std::string& a);
    bool IsObjectGone(const std::string& type);
    bool IsObjectPastState(const std::string& key, const std::string& n);
    bool IsObjectStateChange(const std::string& key, const std::string& p, const std::string& s);
    bool IsObjectInState(const std::string& key, const std::string& s);
    bool IsGameObjectPastState(const std::string& g, const std::string& s);
    bool IsGameInState(const std::string& g, const std::string& s);

    std::set<const TStepHint*> m_waiting;
    bool m_advance = false;
    const TGame* m_game = nullptr;
    HintSet m_first;
    HintSet m_second;
};

CTutorialManager& GetTutorialManager();

// Condition kinds with their own rules in the manager (positions in EventTypeNames).
enum TutorialKind {
    kTutorialChoiceButtons = 3,
    kTutorialButtonClick = 6,
    kTutorialAcceptLevel = 7,
    kTutorialOk = 9,
    kTutorialTimeMod = 10,
    kTutorialOnScreenClick = 20,
    kTutorialInventoryOpen = 21,
    kTutorialCombineDragObj = 25,
};
