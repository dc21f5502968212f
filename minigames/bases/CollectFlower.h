// The flower discs (type 93) and the base of the disc-and-petal games: a click turns a disc ("mutex"
// 1 to 99) by one step (2 pi over the "angles" of disc 1) and every disc its "Points" link with it,
// forwards or backwards; petals ("mutex" 100 selectable, above 100 fixed) ride their disc
// ("sequence"). Two selected petals on two discs that point at each other change places, straight
// through their midpoint or, with "blink_mg_objects_particle", along curves the description gives.
// Solved when every petal sits on its target disc ("paint"). The state is per sprite its two
// angles, ("paint", "sequence") and its place, a running turn or exchange finished first.
// Data keys of CCollectFlower:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, radians a second; default 1 (also for 0, below 0 or below 0.0001). A disc's
//     turning speed.
//     "coeff_swap": number, 1 = 333 pixels a second; default 1 (also for 0, below 0 or below 0.0001).
//     The speed of an exchange.
//     "divide_max_lim": number, pixels; default 0. The two petals of an exchange must point within this.
//     "CheckButtonNeed": flag 0/1; default 0. Set: the exchange test compares the petals' anchor points, and
//     a disc's "rotate" (degrees) is added to its petals.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: exchanges follow curves (below).
//     "states_interpolation_speed": number; default 0. In the curve mode, the progress of an exchange a frame.
//   each sprite record ("mutex" 1 to 99 a disc, 100 a selectable petal, above 100 a fixed one, else scenery):
//     "angles": whole number; required on the disc of "mutex" 1: the steps in a full turn of every disc.
//     "Points": x,y points on a disc; default none. Its links: x a disc's "mutex", y above 0 turns it the
//     other way, else the same way. In the curve mode, two points of a curve record (below).
//     "sequence": whole number on a petal; required: the "mutex" of the disc it sits on.
//     "paint": whole number on a petal; required: the "mutex" of the disc it must end on; all there wins.
//     "first_angle": whole number, steps; default 0. A disc's start angle, a petal's angle on its disc.
//     "press_sound": sound name; default none. A disc or a selectable petal clicked.
//     "user_sound3": sound name; default none. The pointer comes onto a sprite.
//     "user_sound1": sound name on a petal; default none. Looped during its exchange.
//     "render_up": flag 0/1; default 0. Set: drawn over the interface.
//     "icon_position": x,y point; default 0,0. In the curve mode, a record whose "icon_position" is (disc of
//     petal A, disc of petal B) gives in its "Points" the two middle points of the curve from A to B.
//   Worked example: demo/generator/study_collect_flower.cpp; tests/minigames/harness/fixtures/BaseFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CCollectFlower : public SetTemplateGame {
public:
    // m_nGameState: waiting, a disc turning, two petals changing places, solved.
    static constexpr int kIdle = 0, kTurning = 2, kExchanging = 7, kSolved = 10;
    static constexpr int kFirstDisc = 1, kLastDisc = 99, kSelectablePetal = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageSelected = 3;
    // The petals point at each other when the cosine of their angles' difference lies below this.
    static constexpr float kFacingCosine = -0.9f;
    // The first petal's angle past an axis, as a fraction of a quarter turn, at most.
    static constexpr float kAxisFraction = 0.1f;
    static constexpr float kAxisFractionNearOne = 0.01f;
    static constexpr int kCurvePoints = 5;

    CCollectFlower();
    ~CCollectFlower() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every petal whose disc exists sits on its target disc, exactly at that disc's place.
    virtual bool CheckSolved();
    // Whether the two selected petals may change places (the facing, tip, distance and axis tests,
    // or the anchors' distance under "CheckButtonNeed").
    bool PassesExchangeTest(const TSpriteStates& first, const TSpriteStates& second) const;
    // The same test on any disc game's description, for the games that share it.
    static bool PetalsMayExchange(const TWordsDesc& words, const TSpriteStates& first, const TSpriteStates& second);
    // The curves two exchanging petals follow, from the first records whose "icon_position" names
    // their "sequence" pair forth (the first petal's) and back (the second's): kCurvePoints points
    // each, from the petal's place to the other's, empty where no record names the pair.
    struct ExchangeCurves {
        std::vector<engVector> first, second;
    };
    static ExchangeCurves FindExchangeCurves(const TWordsDesc& words, const TSpriteStates& first,
                                             const TSpriteStates& second);
    // Whether the angle lies within a tenth of a quarter turn past an axis (or a hundredth before).
    static bool PointsAlongAxis(float angle);
    static bool IsDisc(const TSpriteStates* sprite) {
        return sprite && sprite->mutex >= kFirstDisc && sprite->mutex <= kLastDisc;
    }
    static bool IsPetal(const TSpriteStates* sprite) { return sprite && sprite->mutex >= kSelectablePetal; }
    // One step of the running turn or exchange, by dt seconds.
    void StepAnimation(float dt);

    int m_nGameState = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fStepAngle = 0.0f;
    TSpriteStates* m_pDragObject = nullptr;
    TSpriteStates* m_pSwapObject1 = nullptr;
    TSpriteStates* m_pSwapObject2 = nullptr;
    std::vector<engVector> m_vPath1;
    std::vector<engVector> m_vPath2;
    float m_fSwapProgress = 0.0f;
    // The running exchange follows the curves (both paths whole and a progress rate above 0).
    bool m_bCurveSwap = false;
    SoundChannelHandle m_SwapSound;

protected:
    // The record under the pointer (a turned record by its own frame), the cursor set from it.
    TSpriteStates* PointedRecord();
    void StepHover(TSpriteStates* found);
    void StepClick(TSpriteStates* found);
    void StartTurn(TSpriteStates& disc);
    void SelectPetal(TSpriteStates& petal);
    void StartExchange();
    void BuildCurvePaths();
    void StepTurn(float dt);
    void StepStraightExchange(float dt);
    // One MoveTowards step of a petal's place, one ApproachValueLinear step of its angle on its disc;
    // true while it still moves. A step that no longer changes the number lands on the target.
    bool StepPetal(engVector& place, const engVector& target, float speed, float dt);
    bool StepPetalTurn(float& angle, float target, float speed, float dt);
    // The turning disc's angle on by `a`; true while it stays short of its target (a step that no
    // longer changes the angle counts as there).
    bool TurnDiscBy(TSpriteStates& disc, float a);
    void StepCurveExchange();
    // The exchange's end shared by both modes: angles, discs, looks, selections, state, sound.
    void EndExchange();
    void ClearSelection();
    void StopSwapSound();
    // The discs a disc's "Points" link with, each with true when it turns the other way.
    std::vector<std::pair<TSpriteStates*, bool>> LinkedDiscs(const TSpriteStates& disc);
    // A sprite's start: "first_angle" steps; a petal on its disc's place with its angle on top.
    void PlaceAtStart(TSpriteStates& sprite);
    void DrawSprites(bool up);
    float TurnSpeed() const;
    float SwapSpeed() const;
};
