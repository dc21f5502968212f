// Piece exchanges through covers and levers (type 163). Two clicked pieces ("mutex" 1-99) glide into
// each other's places at their "speed", turning at "max_height". A cover ("mutex" 777) opens on a
// click (its "States" and "States_Press" change places, what stands on its "need_position2"
// shows); with two open the pieces under them exchange and each cover closes on the arrival. A
// lever ("mutex" above 500, covers too) sends the piece at its "need_position" to the first sprite
// whose "mutex" is its "paint": the right piece (the target's "sequence") hides piece, target and
// lever and plays the target's "movie"; a wrong one glides back and moves every visible slider
// ("mutex" 101-199, path "Points") one point on. "type_no_demo": solved when every sprite below
// "mutex" 100 stands on its "need_position"; else when no slider is visible, and a slider at its
// last point loses (the dialog "words", then a reset). "render_up" sprites are drawn over the
// interface. The state text (slider mode) is per sprite its place and ("visible", 0).
// Data keys of CSwapObject_6:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "type_no_demo": flag 0/1; default 0. Set: every sprite below "mutex" 100 on its "need_position"
//     wins; unset: no slider visible wins, a slider at its last point loses.
//     "words": dialog name; default none (the game resets at once). Opened by a loss.
//     "sound_win": sound name; default none. The game solved.
//   every sprite record:
//     "mutex": whole number; default 0. 1 to 99 pieces, 101 to 199 sliders, above 500 levers, 777 covers, 0 not
//     pointed at.
//     "parent": whole number, the "mutex" of the sprite it hangs on (not an "id"); default none.
//     "first_angle": whole number, degrees; default 0. Its angle at the start and at a reset.
//     "render_up": flag 0/1; default 0. Set: drawn over the interface.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 clicked.
//     "press_sound": sound name; default none. Clicked.
//   each piece:
//     "need_position": x,y point; default 0,0. Its home (with "type_no_demo").
//     "speed": number, "MoveTowards" speed (1 = 333 units a second); default 1 (0: it lands at once).
//     "max_height": number, "ApproachAngle" speed; default 0 (it turns at once, with one log line).
//     "move_sound": sound name; default none. While it glides. "user_sound2": it arrives.
//   each slider ("mutex" 101 to 199):
//     "Points": list of x,y points; required: its path; a wrong lever moves it one point on.
//   each lever ("mutex" above 500):
//     "need_position": x,y point; required: where it picks up a piece.
//     "paint": whole number; required: the "mutex" of its target (the first sprite of it).
//   each target:
//     "sequence": whole number; required: the "mutex" of the piece that belongs there.
//     "movie": movie name; default none. Played by a right delivery.
//   each cover ("mutex" 777; also a lever):
//     "need_position2": x,y point; required: the spot it covers (what stands there shows while it is open).
//     "States_Press": sprite names; required: its open looks (they change places with "States").
//   Worked example: tests/minigames/harness/fixtures/SetHFixtures.cpp
#pragma once
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CSwapObject_6 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kMoving = 7, kSolved = 10;
    static constexpr int kLastPiece = 99, kFirstSlider = 101, kLastSlider = 199, kLeverAbove = 500, kCoverMutex = 777;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageClicked = 3;
    static constexpr uint32_t kGateMs = 500;
    // A piece or slider this near a point stands on it.
    static constexpr float kNear = 2.0f;

    ~CSwapObject_6() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsPiece(const TSpriteStates* s) { return s && s->mutex >= 1 && s->mutex <= kLastPiece; }
    static bool IsSlider(const TSpriteStates* s) { return s && s->mutex >= kFirstSlider && s->mutex <= kLastSlider; }
    // The first cover whose "need_position2" is exactly the point.
    TSpriteStates* FindCoverAt(const engVector& point);
    // The win test of the mode; in slider mode a slider at its path's end loses and resets.
    bool CheckSolved();

    TSpriteStates* m_pFirst = nullptr;
    TSpriteStates* m_pSecond = nullptr;
    int m_iState = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::list<TSpriteStates*> m_MovingSprites;
    TSpriteStates* m_pLever = nullptr;
    std::vector<TSpriteStates*> m_OpenCovers;
    CBaseGui* m_pLoseDialog = nullptr;

private:
    // False when the update ends at once (a third cover, a missing piece under two open covers).
    bool StepWaiting(TSpriteStates* clicked, bool click);
    void StepMoving(float dt);
    // The cover's two image lists change places; what stands on its spot shows or hides.
    void FlipCover(TSpriteStates* cover);
    TSpriteStates* PieceNear(const engVector& point);
    void AdvanceSliders();
    void DrawSprite(TSpriteStates& sprite);
};
