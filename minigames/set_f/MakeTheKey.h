// The key making (type 251): after a click on the starter (100) the key blank (200) fades in and
// the player draws its cut on a hidden grid ("strings" rows of "AxB" points), each press on a point
// within 10 of a candidate, the next candidates its eight neighbours; a step off the solution
// ("need_states") shows the wrong state for a second and starts again from "drop_spt". Then parts
// (500) are dragged onto slots (600), selectors (300) set the slots' values, and the button (400)
// turns the slots to their "Points": the right values and parts ("icon_position") solve, else the
// slots turn back and the failure indicator (800 over 700) shows. A start delay of 1 s; `Reset`
// begins with the arranging. The state text keeps the phase and every sprite's "paint".
// Data keys of CMakeTheKey:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "sound_lose": sound name played when a turned key is wrong; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name a selector's "brush" uses; default 0.
//     "visible": flag 0/1; default 1 (0: not drawn).
//     "cursor": cursor name shown over the sprite; default none.
//     A point in the texts below is "AxB" (two numbers with an "x"); a list of points is "p|p|p" (blanks
//     removed).
//   the starter ("mutex" 100), a click on which shows the key blank:
//     "States": images 1 normal, 2 under the pointer; required.
//   the key blank ("mutex" 200), hidden until the starter is clicked:
//     "strings": list of texts, the hidden grid; required. One text per row (at most 10), each a list of
//     points, the column its place (at most 40). Points are in the blank's frame; a point 0x0 is no cell.
//     "need_states": text, the list of points of the solution path; required (the path is never done without
//     it).
//     "drop_spt": text, the list of points the path may start from; required.
//     "icon_spt": cursor name shown while the pointer is near a point it may click; default none.
//     Each click must go to one of the eight grid neighbours of the last point and follow the solution at
//     once; a wrong step shows for a second and the path starts again.
//   the dot ("mutex" 210), drawn at every point the path may go to next:
//     "States": its image; required.
//   each selector ("mutex" 300), a click gives its slot its value:
//     "brush": whole number, the "id" of its slot; required.
//     "paint": whole number, the value it gives; default 0 (the one chosen at the start).
//     "press_sound": sound name of the click; default none.
//     "user_sound1": sound name played while the pointer is over it; default none.
//     "States": images 1 normal, 2 under the pointer, 3 chosen; required.
//   the turn button ("mutex" 400), pressed once every slot holds a part:
//     "press_sound": sound name of the press; default none.
//   each key part ("mutex" 500), dragged into a slot:
//     "paint": whole number, the part's identity; default 0.
//     "press_sound": sound name of the grab; default none.
//     "user_sound1": sound name played when it goes into a slot; default none.
//   each slot ("mutex" 600); the turn moves it with its part to the place of its value:
//     "Points": list of x,y pairs, the slot's place for each value (from 0); default empty (it stays).
//     "icon_position": x,y pair, the solution: x the value, y the part's "paint"; default 0,0. The game is
//     won when every slot holds its part at its value.
//     "mask_spt": picture name tested for a dropped part in place of the slot's image; default none.
//   the normal and the failure sign ("mutex" 700 and 800), the second fading in over the first after a wrong turn:
//     "States": its image; default none (no sign shown).
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CMakeTheKey : public SetFGame {
public:
    static constexpr int kStarterMutex = 100, kKeyMutex = 200, kDotMutex = 210, kSelectorMutex = 300,
                         kButtonMutex = 400, kPartMutex = 500, kSlotMutex = 600, kNormalSignMutex = 700,
                         kFailSignMutex = 800;
    static constexpr int kGridColumns = 40, kGridRows = 10;
    static constexpr int kPhaseStart = 0, kPhaseFadeIn = 1, kPhasePath = 2, kPhaseWrongStep = 4, kPhasePathDone = 5,
                         kPhaseArrange = 6, kPhaseDrag = 7, kPhaseReturn = 8, kPhaseTurn = 9, kPhaseTurnBack = 10,
                         kPhaseFailIn = 11, kPhaseFailShown = 12, kPhaseWon = 13;
    static constexpr float kCandidateReach = 10.0f, kStartDelay = 1.0f;
    static constexpr uint32_t kRightLine = 0xFF00FF00u, kWrongLine = 0xFFFF0000u;

    CMakeTheKey();
    ~CMakeTheKey() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The (column, row) of the first grid entry equal to the point; (9999, 9999) when none.
    std::pair<int, int> FindGridCell(const engVector& point) const;
    void AddCandidate(int column, int row);
    TSpriteStates* FindSpriteUnderPointer(const engVector& point);
    bool AllSlotsFilled() const;
    void CheckSolution();
    // Whether path point i equals the solution's point i.
    bool OnTarget(size_t i) const;

    TSpriteStates* m_pKeySprite = nullptr;
    TSpriteStates* m_pDotSprite = nullptr;
    engVector m_vGrid[kGridColumns][kGridRows];
    std::vector<engVector> m_vCandidates;
    std::vector<engVector> m_vPath;
    std::vector<engVector> m_vTargetPath;
    float m_fPathDoneTime = 0.0f;
    TSpriteStates* m_pDragObj = nullptr;
    engVector m_vDragOffset;
    std::vector<TSpriteStates*> m_vReturning;
    std::map<TSpriteStates*, TSpriteStates*> m_mapPlaced;
    bool m_bStarted = false;
    float m_fStartTime = 0.0f;
    float m_fErrorTime = 0.0f;
    float m_fLoseTime = 0.0f;

private:
    void StepPath(const engVector& pointer, bool pressed);
    void StepDrag(const engVector& pointer, bool pressed);
    void ClickOn(TSpriteStates* sprite, bool pressed);
    // Every placed slot toward its place, its part with it; true once all are there.
    bool MoveSlots(bool toPoints, float dt);
    void DrawKeySprite(const TSpriteStates& sprite) const;
};
