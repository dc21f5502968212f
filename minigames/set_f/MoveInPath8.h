// Movers on a graph of nodes (type 323): a press on a movable object (the main object "mutex" 1,
// others 30) and a pull of at least 50 slide it to the neighbour node within 30 degrees of the pull;
// a mover touching another object slides back, one touching a turntable (60) turns it a quarter
// unless the turn hits something; switches (90) turn listed sprites. The main object on a section's
// end scrolls the strip to the next section; after the last the game is solved, by the nodes'
// states when the data asks. Skip may play a demonstration. No state text is restored.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CBaseGui;

class CMoveInPath_8 : public SetFGame {
public:
    static constexpr int kNodeMutex = 10, kMainMutex = 1, kMoverMutex = 30, kTurntableMutex = 60, kSwitchMutex = 90;
    static constexpr int kPhaseChoose = 1, kPhaseSlide = 5, kPhaseScroll = 7, kPhaseSwitch = 8;
    static constexpr float kLeastPull = 50.0f, kWidestTurnDegrees = 30.0f, kFarthest = 9999.0f;
    static constexpr float kPi = 3.1415927f;

    struct PathNode {
        int id = 0;
        TSpriteStates* sprite = nullptr;
        engVector position;
        std::vector<int> neighbours;
        bool sectionEnd = false;
    };
    struct Circle {
        float radius = 0.0f;
        engVector centre;
    };
    struct GameObject {
        TSpriteStates* sprite = nullptr;
        bool moving = false;
        PathNode* current = nullptr;
        PathNode* target = nullptr;
        std::vector<Circle> circles;
    };

    CMoveInPath_8();
    ~CMoveInPath_8() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    bool LoadState(const char* text) override;

    // The nodes' test: true without "back_counter_check_spt2", else every node in its required state.
    bool IsFieldSolved();
    engVector GetCircleWorldPosition(const GameObject& object, const Circle& circle) const;
    // 1 when the turntable lies to the left of the move (positive directed angle), 2 right, 0 ahead.
    int GetTurnSide(const GameObject& object, const GameObject& turntable) const;
    bool ObjectsCollide(const GameObject& a, const GameObject& b) const;
    void ShiftField(const engVector& offset);
    bool TurnStep(GameObject& object, float dt);
    PathNode* FindNodeById(int id);
    GameObject* FindObjectBySprite(const TSpriteStates* sprite);
    PathNode* ChooseNeighbourNode(const PathNode& node, const engVector& direction);
    void ClearGraph();
    bool InsideWindow(const engVector& fieldPoint) const;

    std::string m_sDescriptionFile;
    GameObject* m_pSelected = nullptr;
    GameObject* m_pTurntable = nullptr;
    std::vector<PathNode> m_vNodes;
    std::vector<std::unique_ptr<GameObject>> m_vObjects;
    std::vector<GameObject*> m_vSwitchTargets;
    float m_fScrollLeft = 0.0f;
    int m_nSection = 0;
    float m_fSolvedTime = 0.0f;
    CBaseGui* m_pRetryDialog = nullptr;
    bool m_bDemo = false;
    int m_nDemoStep = 0;

private:
    bool IsMover(const TSpriteStates* s) const { return s && (s->mutex == kMainMutex || s->mutex == kMoverMutex); }
    void BuildGraph();
    float SlideSpeed() const;
    float TurnSpeed() const;
    // Moves the angle toward its target at the turning speed; true once there.
    bool StepAngle(TSpriteStates& sprite, float dt);
    void BackToPlay();
    void StepPress(TSpriteStates* pointed);
    void StepChoose(bool release, const engVector& pointer);
    void StepSlide(float dt);
    void ArriveSelected();
    void StepScroll(float dt);
    void StepSwitchTurn(float dt);
    void StepDemonstration();
    void DrawDeveloperMarks();
};
