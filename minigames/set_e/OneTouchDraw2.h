// The points joined in order (type 283). Each level L has a point set ("mutex" 100, "id" L: its
// "Points" are the points' top-left corners, its "need_states" the order to press them, "|" between
// point numbers; images 1 normal, 2 hover, 3 pressed, the first image's size the press area), a pen
// ("mutex" 200, "id" L: image 3 the line) and decorations ("mutex" 0, shown while their "id" is L).
// A right press draws a line from the previous point; a wrong one plays "sound_lose" and shows the
// "bonus_matrix" dialog (whose close resets the level; the next press only clears it) or resets at
// once. After the order the next level begins; past "max_count" levels (0: endless) it is solved.
// A level without its point set, points or order is solved there; order entries naming no point
// are left out. The skip ends at once; no state text.
// Data keys of COneTouchDraw_2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "max_count": whole number, the levels, from 1; default 0 (no count: the game is won on reaching a level
//     without a point set).
//     "bonus_matrix": dialog name of the game screen shown after a wrong press; default none (the level
//     restarts at once).
//     "sound_win": sound name played when a level's order is complete; default none.
//     "sound_lose": sound name played after a wrong press; default none.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     "mutex": whole number, the sprite's role (below); default 0 (decoration).
//     "id": whole number, the level the sprite serves; default 0.
//     "position": x,y pair (elements "x", "y"), the sprite's centre on the screen; default 0,0.
//   each level's point set ("mutex" 100, "id" the level):
//     "Points": list of x,y pairs, the points' top left corners on the screen (point n the n-th); required.
//     "need_states": text "a|b|c", the point numbers in the order they are pressed; required. A right press
//     draws a line from the last point.
//     "States": its images; required. Image 1 a point's normal look, 2 under the pointer, 3 pressed; the
//     first image's size is a point's press area.
//     "press_sound": sound name of every right press; default none.
//   each level's pen ("mutex" 200, "id" the level):
//     "States": image 3 the line picture (its height the line's thickness); required.
//   each decoration ("mutex" 0):
//     "id": whole number; default 0. Shown only while it is the level.
//   Worked example: demo/generator/cellar_points.cpp; tests/minigames/harness/fixtures/OneTouchDrawFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

struct TOneTouchDraw_Point {
    TSpriteStates* m_pSet = nullptr;
    float m_fX = 0.0f, m_fY = 0.0f;
    int m_nNumber = 0;
    int m_nLook = 1;
};

struct TOneTouchDraw_Line {
    TSpriteStates* m_pPen = nullptr;
    float m_fX = 0.0f, m_fY = 0.0f;
    float m_fFrom = 0.0f, m_fTo = 0.0f;
    int m_nImage = 3;
    float m_fAngle = 0.0f;
    float m_fLength = 0.0f;
};

class COneTouchDraw_2 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSetUp = 3, kSolved = 10, kWrong = 11;
    static constexpr int kPointSet = 100, kPen = 200, kDecoration = 0;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookPressed = 3;
    static constexpr int kLineImage = 3;

    ~COneTouchDraw_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The level's records, the order and the pen made from the level's sprites.
    void SetUpLevel();
    // The line from point `from` to point `to`.
    TOneTouchDraw_Line MakeLine(const TOneTouchDraw_Point& from, const TOneTouchDraw_Point& to) const;

    int m_nLevel = 1;
    std::vector<TOneTouchDraw_Point> m_Points;
    std::vector<TOneTouchDraw_Line> m_Lines;
    std::vector<int> m_Order;
    size_t m_nStep = 0;
    std::optional<size_t> m_nPrevious;  // index into m_Points
    TOneTouchDraw_Point* m_pUnder = nullptr;
    TOneTouchDraw_Point* m_pLastUnder = nullptr;
    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pPointSet = nullptr;
    TSpriteStates* m_pPen = nullptr;
    CBaseGui* m_pLoseDialog = nullptr;
    bool m_bDialogShown = false;

private:
    void StepPointHover(const engVector& at);
    void Press();
};
