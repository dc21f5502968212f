// Discs whose petals orbit them (317): a click turns a disc and the discs its "Points" link by one
// step; two petals facing each other across discs trade places; a trigger sends the petal it points
// at over to the disc "angles_dep" names. Solved when every petal and trigger sits on its own disc.
// Data keys of CCollectFlower_5:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "coeff_swap": number, the petals' speed (1 = 333 units a second); default 1 (0 reads as 1).
//     "states_interpolation_speed": number, 0 to 1, the progress of a curved exchange a frame; default 0.
//     "step": number, the discs' turning speed: a turn moves dt x "step" a frame; default 1 (0 reads as 1).
//     "divide_max_lim": number, units, the largest distance between two petals that may be exchanged; default
//     0.
//     "arroy_rotation", "divide_min_lim": numbers; default 0. X and y of the offset that, taken from a
//     parent's place and turned with the child, gives the child's reference point.
//     "CheckButtonNeed": flag 0/1; default 0 (1: each parent's "rotate" in degrees is added to its children's
//     angles, and the reference-point exchange test is used).
//     "hide_hint": flag 0/1; default 0 (1: an exchange goes straight to the other place, not meeting in the
//     middle).
//     "blink_mg_objects_particle": flag 0/1; default 0 (1: exchanges follow curves).
//     "back_fx": movie name drawn behind the game, at "back_fx_pos" (x,y pair); default none.
//   the game description, "params" (groups "param" with "name" and "actions"):
//     "properties": "actions" five numbers; required (missing ones read as 0). 0 the petals' orbit radius, 1
//     the triggers', 2 the radius of a child's movie layers, 3 the wait in seconds before a transfer when the
//     departing petal shows image 1, 4 the wait otherwise.
//     "angles_dep": "actions" per step of a disc the "mutex" of the disc that receives a transfer; default
//     none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     "position": x,y pair (elements "x", "y"), the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role and the name others use; default 0 (decoration, never picked).
//     "sequence": whole number, the "mutex" of the sprite it is attached to (its parent); default 0.
//     "first_angle": whole number, a child's start: that many of its parent's "velocity_angle" steps; default
//     0.
//     "need_position": x,y pair, a child's offset from its parent; default 0,0.
//     "accept_good_state": flag 0/1; default 0 (1: at a reset its "velocity_angle" becomes 2 pi / "angles"
//     and it starts at that angle).
//     "paint": whole number; default 0 (999: drawn first, below everything).
//     "need_angle": whole number; default 0 (not 0: drawn last, above everything).
//     "press_sound": sound name of a click on it; default none.
//     "cursor": cursor name shown over the sprite; default none.
//     Images: 1 normal, 2 under the pointer, 3 a petal on a wrong disc, 4 on its own disc.
//   each disc ("mutex" 1 to 99), turned one step by a click:
//     "velocity_angle": number, radians, its step; default 0.
//     "angles": whole number, its steps per turn; default 1.
//     "Points": list of x,y pairs; default empty. Linked discs: x the "mutex" of one, y above 0 turns it the
//     other way.
//     "check_angle": number, the angle at which a transfer lands on it; default 0.
//   each petal ("mutex" 100), orbiting its parent; two facing petals of neighbouring discs clicked change places:
//     "paint": whole number, the "mutex" of the disc it belongs on; default 0 (4: its image is left alone).
//     The game is won when every attached sprite's "paint" is its parent's "mutex".
//     "user_sound1": sound name looped while it is exchanged; default none.
//   each trigger ("mutex" 1000), attached like a petal; a click sends a petal over to a linked disc:
//     "movie": movie name played with a valid transfer; default none.
//     "movie2": movie name played when no transfer is possible; default none.
//     "need_state": whole number, the "paint" a landing petal must have; default 0 (any).
//   each path sprite (with "icon_position" and two "Points"):
//     "icon_position": x,y pair; default 0,0. The "mutex" pair of the two discs whose curved exchange
//     its "Points" shape.
//   Worked example: tests/minigames/harness/fixtures/CollectFlower5Fixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CCollectFlower_5 : public SetTemplateGame {
public:
    // The base's m_nState: idle, a disc turning, a transfer, an exchange.
    static constexpr int kIdle = 0, kTurning = 2, kTransfer = 5, kExchange = 7;
    static constexpr int kDecoration = 0, kFirstDisc = 1, kLastDisc = 99, kPetal = 100, kTrigger = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageWrongDisc = 3, kImageOwnDisc = 4;
    // "paint" of a sprite drawn below everything; of a petal whose image the disc does not choose.
    static constexpr int kPaintBelow = 999, kPaintKeepsImage = 4;
    static constexpr float kFacingCosine = -0.9f;
    // A petal a transfer takes lies within this of the trigger's (or the landing disc's) angle.
    static constexpr float kTransferAngleReach = 0.02f;
    static constexpr int kCurvePoints = 5;

    CCollectFlower_5();
    ~CCollectFlower_5() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    // Every sprite of "mutex" above 99 whose parent exists has that parent's "mutex" as its "paint".
    bool IsSolved() override;

    // Whether petals `p` (first) and `q` may trade places.
    bool PassesExchangeTest(const TSpriteStates& p, const TSpriteStates& q) const;
    // The departing and landing petals of a trigger's transfer (the landing one null when none).
    struct Transfer {
        TSpriteStates* departing = nullptr;
        TSpriteStates* landing = nullptr;
    };
    Transfer FindTransfer(const TSpriteStates& trigger);
    // A disc's turn step, 2 pi over its "angles" (0 counts as 1).
    static float StepOf(const TSpriteStates& disc);

    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pDragObject = nullptr;
    TSpriteStates* m_pFirst = nullptr;
    TSpriteStates* m_pSecond = nullptr;
    std::vector<engVector> m_PathA;
    std::vector<engVector> m_PathB;
    float m_fProgress = 0.0f;
    // The exchange under way follows its curves (both paths whole).
    bool m_bCurved = false;
    engVector m_Down{0.0f, -1.0f};
    SoundChannelHandle m_pSwapSound;
    bool m_bInReset = false;
    IMoviePlayer* m_pPendingMovie = nullptr;
    float m_fWait = 0.0f;
    float m_fRadius = 0.0f, m_fTriggerRadius = 0.0f, m_fMovieRadius = 0.0f, m_fWaitImage1 = 0.0f, m_fWaitOther = 0.0f;
    IMoviePlayer* m_pBackMovie = nullptr;
    // The description's file, read again by Reset.
    std::string m_sDescriptionFile;

private:
    static bool IsDisc(const TSpriteStates* s) { return s && s->mutex >= kFirstDisc && s->mutex <= kLastDisc; }
    static bool IsChild(const TSpriteStates& s) { return s.mutex >= kPetal; }
    TSpriteStates* ParentOf(const TSpriteStates& child);
    void ReadProperties();
    void PlaceChildren();
    void PlaceChildMovies();
    void RefreshPetalImages();
    void StepHover(TSpriteStates* found);
    // Steps 4 of the frame: the children's second movies; true while one still plays.
    bool StepSecondMovies(float dt);
    void Click(TSpriteStates& sprite);
    void StartTurn(TSpriteStates& disc);
    void ClickTrigger(TSpriteStates& trigger);
    void ClickPetal(TSpriteStates& petal);
    void StartExchange();
    void BuildCurves();
    void StepTurn(float dt);
    void StepTransfer(float dt);
    void StepExchange(float dt);
    void EndExchange();
    void ClearSelection();
    void StopSwapSound();
    float TurnStep(float dt) const;
    float MoveSpeed() const;
    void DrawImage(const TSpriteStates& sprite, uint32_t colour);
    void DrawMovie(IMoviePlayer* movie, const engVector& at, float angle);
};
