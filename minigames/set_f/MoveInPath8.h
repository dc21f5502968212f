// Movers on a graph of nodes (type 323): a press on a movable object (the main object "mutex" 1,
// others 30) and a pull of at least 50 slide it to the neighbour node within 30 degrees of the pull;
// a mover touching another object slides back, one touching a turntable (60) turns it a quarter
// unless the turn hits something; switches (90) turn listed sprites. The main object on a section's
// end scrolls the strip to the next section; after the last the game is solved, by the nodes'
// states when the data asks. Skip may play a demonstration. No state text is restored.
// Data keys of CMoveInPath_8:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "divide_min_lim": number, the objects' sliding speed (1 = 333 units a second); default 0 (they land at
//     once).
//     "divide_max_lim": number, hundredths of a radian a second turntables and switched objects turn; default
//     0 (a switch's turn ends at once; a turntable holds till the mover arrives). Below 0 a turntable
//     turns backwards and a switch's turn ends at once.
//     "divide_life_Time": number; default 0. The demonstration's speeds: turning as above,
//     sliding "divide_life_Time" / 500.
//     "back_fx_pos", "back_fx_up_pos": x,y pairs; default 0,0 (none). Top left and size of the window of
//     play: drawing is clipped to it (when the size's x is not 0) and a move must end on a node inside it.
//     "ints": list of whole numbers, each section's x offset; default empty (one section). A sprite
//     of "sequence" k moves right by item k at the start.
//     "random_objects": list of texts, per section the "id" of the node the main object starts from; default
//     empty.
//     "time_spawn_period": number, units a second of the scroll to the next section; default 0 (at once).
//     "steam_time": number, seconds from the solve to the game's end; default 0.
//     "back_translate_1": dialog name of the game screen, the retry dialog; default none (the game starts
//     over at once).
//     "back_counter_check_spt1": text; default empty. Any text: a turntable turn is always taken back while
//     any third object exists.
//     "back_counter_check_spt2": text; default empty (finishing the last section wins). Any text: the nodes'
//     states decide.
//     "back_counter_check_spt3": text; default empty (a node shows image 3 at an arrival). Any text: it
//     toggles between 3 and 1.
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip runs the demonstration.
//     "strings": list of texts, the demonstration: per step the "id" of the sprite moved; default empty.
//     "points": list of x,y pairs, per step the point the pointer pulls toward; default empty.
//     "user_sound1": sound name played when an object is taken; default none.
//     "user_sound2": sound name played when an object starts to slide; default none.
//     "words": sound name played when the pointer is let go without a move; default none.
//     "sound_win": sound name played when a section is finished; default none.
//     "sound_lose": sound name played when a turn hits something or the last section ends unsolved; default
//     none.
//     "wall_spt": sound name played while a turntable or switched object turns; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name nodes and lists use; default 0.
//     "sequence": whole number; default 0. Not 0: the sprite belongs to the scrolling field (see "ints").
//     "visible": flag 0/1; default 1 (0: not drawn).
//     "cursor": cursor name shown over the sprite; default none.
//   each path node ("mutex" 10):
//     "neighbors": text "a|b|c", the "id"s of the nodes joined to it; default empty.
//     "paint": whole number; default 0. Not 0: a section's end node.
//     "accept_good_state": flag 0/1; default 0. With "back_counter_check_spt2": 0, the node must end visited
//     (image 3), 1 it must not.
//     "States": images 1 normal, 3 visited; default none (an invisible node).
//   the main object ("mutex" 1) and each further one ("mutex" 30), pulled toward a neighbouring node:
//     "strings": list of texts "x,y,radius", its collision circles in its image's pixels; default empty (it
//     touches nothing).
//   each turntable ("mutex" 60), turned a quarter by an object that touches it:
//     "rotate": number, degrees, its start angle; default 0.
//     "strings": its collision circles as above; default empty.
//   each switch ("mutex" 90), a click on which turns sprites:
//     "vector_int": list of whole numbers, the "id"s of the sprites turned; default empty.
//     "floats": list of numbers, degrees each of them turns; default empty (0).
//     "user_sound1": sound name of the click; default none.
//     "strings": its collision circles as above; default empty.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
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
    std::optional<std::string> SaveState() override;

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
    // Moves the angle toward its target at the turning speed; true once there. `waitedFor`: the game
    // waits on the turn (a switch's), so a turn without speed lands at once.
    bool StepAngle(TSpriteStates& sprite, float dt, bool waitedFor);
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
