// The stones on lines (type 32): "points" P0 to P13 make a net of nine lines; up to three stones
// ("mutex" 1, picked up by their "mask_spt") slide along the line whose direction best matches the
// pointer's motion (motions of 30 or more ignored), the pointer locked on the held stone; stones 1
// and 2 never come within stone 0's mask height of it. The k-th line picture ("mutex" 0) shows
// while line k holds a stone. Won on a release with all nine lit. Further stones are drawn only.
// The state is every sprite's position.
// Data keys of CStoneLines:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points, the net's points P0 to P13 (later ones unused, missing ones 0,0); required. The
//     nine lines are P8-P9, P6-P13, P0-P13, P1-P12, P7-P10, P5-P10, P4-P11, P2-P13 and P3-P10.
//   each stone ("mutex" 1, the first three in list order; further ones are drawn only):
//     "mask_spt": sprite name, the picture a stone is picked up by; required.
//     "position": x,y point, on a line; default 0,0.
//     "user_sound1": sound name; default none. While it slides.
//   each line picture ("mutex" 0):
//     "States": sprite names; required: the k-th picture in list order shows while line k holds a stone.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Sprite;

class CStoneLines : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1;
    static constexpr int kLineMutex = 0, kStoneMutex = 1;
    static constexpr int kLineCount = 9, kNetPoints = 14, kMostStones = 3;
    static constexpr float kLargestMotion = 30.0f;

    struct Line {
        engVector start, end;
        bool lit = false;
    };
    struct Stone {
        TSpriteStates* sprite = nullptr;
        engVector position;
        Sprite* mask = nullptr;
        bool held = false;
    };

    CStoneLines();
    ~CStoneLines() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsOnLine(const engVector& q, const Line& line);
    bool IsNearFirstStone(int n, const engVector& q) const;
    void UpdateLines();
    bool CheckSolved() const;

    Line m_Lines[kLineCount];
    std::vector<Stone> m_Stone;
    int m_nActiveStone = -1;
    engVector m_vGrabOffset;
    engVector m_vLastMouse;

private:
    void CollectStones();
    int PickStone(const engVector& p) const;
    void SlideStone(Stone& stone, const engVector& d);
};
