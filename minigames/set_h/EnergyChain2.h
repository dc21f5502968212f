// The energy chain of turning connector pieces (type 174): a press turns a piece ("mutex" 100) and
// the pieces of its "vector_int" by their "rotate" steps; after the turn energy floods from the
// source (id 1000, and 1001 when present) through neighbour links ("Animations" "A|B") whose facing
// connectors ("Points": x direction to the piece's angle, y value) differ by exactly 1, lighting
// what it reaches (image 4). Solved when every source reaches the target (id 2000). The state text
// holds every sprite's angle; a save during a turn writes the turning pieces at the angles the turn
// ends on.
// Data keys of EnergyChain2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "CheckButtonNeed": flag 0/1; default 0. Set: a debug overlay of ids, angles and links.
//   every sprite record ("mutex" 100 a piece that turns; "id" 1000 and 1001 the sources, 2000 the target):
//     "Points": list of x,y points; default none. Its connectors: x the direction in degrees from its
//     angle, y the value (0 none); facing connectors pass energy when their values differ by 1.
//     "Animations": list of texts "A|B"; default none. Its neighbours: the piece of "id" B lies in the
//     direction A (degrees).
//     "rotate": number, degrees; default 0. Its turn step.
//     "vector_int": list of piece ids; default none. The pieces turned with it.
//     "speed": number, "ApproachAngle" speed; default 1.
//     "first_angle": whole number, degrees; default 0. Its angle at the start.
//     "States", "States_Over": sprite names; required: image 1 not lit, 2 under the pointer, 3 turning,
//     4 lit; the "States_Over" image is drawn at "need_position2" (x,y, default 0,0).
//     "press_sound": sound name; default none. Pressed. "user_sound_rotate": played while it turns.
//   Worked example: demo/generator/observatory_energy_chain.cpp; tests/minigames/harness/fixtures/SetHTurningFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class EnergyChain2 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 5, kSolved = 10;
    static constexpr int kPieceMutex = 100, kSource = 1000, kSecondSource = 1001, kTarget = 2000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageTurning = 3, kImageLit = 4;
    static constexpr uint32_t kGateMs = 501;  // more than 500 ms
    // Connectors match when their directions lie less than this many whole degrees apart.
    static constexpr int kMatchDegrees = 5;

    ~EnergyChain2() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The direction in degrees of the piece's connector `x`: ceil(angle + x), less 360 while it is
    // at least 360.
    static float ConnectorDirection(const TSpriteStates& piece, float x);
    // The value of the first connector of `piece` within 5 degrees of `direction`; 0 for none.
    static int GetConnectorValue(const TSpriteStates* piece, int direction);
    // Whether the lit piece and its neighbour in `direction` are joined by facing connectors.
    static bool Connected(const TSpriteStates& from, int direction, const TSpriteStates& neighbour);
    // Every piece unlit, then the flood from each source; true when each present source reaches
    // the target (never without a source 1000).
    bool CheckChain();
    bool PropagateFromSource(TSpriteStates* source);

    int m_iState = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pPressSpt = nullptr;
    std::string m_wsChainLog;

private:
    using VisitedLinks = std::set<std::pair<int, int>>;
    // The depth-first flood from a lit piece; each link is followed once in either direction.
    void PropagateFrom(TSpriteStates* piece, VisitedLinks& visited, bool& reached);
    void ReadNeighbours();
    void PlaceAtFirstAngles();
    void StepHover(TSpriteStates* hovered);
    void StartTurn(TSpriteStates& pressed);
    // The pressed piece and the existing pieces of its "vector_int"; none without a pressed piece.
    std::vector<TSpriteStates*> TurningGroup();
    // One step of the turning pieces; true while one still turns.
    bool StepTurn();
    void FinishTurn();
    void DrawOverlay();
};
