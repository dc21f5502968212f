// Sorting objects off a moving path into catchers (type 169): objects ("mutex" 100, "paint" their
// kind) travel without end along the closed curve of "points" (3n + 1 control points); a click on
// a catcher ("mutex" 1000) takes the first object within its "min_length" of its catch point
// ("need_position") onto its pile, where it glides to its place. An object of another kind that
// reaches a pile starts the game over; solved once no object is left on the curve. No state is
// kept.
// Data keys of CCollectObject:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points; required: the closed path, 3n + 1 control points of n cubic segments
//     (any other count: no path).
//     "sound_win": sound name; default none. No object left on the path.
//   every sprite record:
//     "first_angle": whole number, degrees; default 0. Its angle.
//   each object ("mutex" 100):
//     "min_height": number; default 0. Its start on the path: the whole part the segment, the fraction the
//     place in it.
//     "speed": number, path parameter a frame; default 1. Its travel (evened out by the segments' lengths).
//     "paint": whole number; required: its kind.
//     "move_sound": sound name; default none. Played while it travels.
//   each catcher ("mutex" 1000; the only sprites the pointer hits):
//     "need_position": x,y point from its place; default 0,0. Its catch point.
//     "min_length": number, pixels; default 0. The catch radius.
//     "paint": whole number; required: the kind it takes.
//     "icon_position": x,y point from its place; default 0,0. The foot of its pile.
//     "max_height": number, pixels; default 0. The spacing of the pile.
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "press_sound": sound name; default none. Clicked.
//   Worked example: tests/minigames/harness/fixtures/SetHMotionFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/BezierPath.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CCollectObject : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kObjectMutex = 100, kCatcherMutex = 1000;
    static constexpr float kPileGlideSpeed = 1.0f;

    ~CCollectObject() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    // The empty state text; a restored game starts from its description.
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    TSpriteStates* HitTestCatchers(const engVector& point);
    void MoveFreeObjects();
    // The length of the segment at t (reduced once by the segment count when at least that count)
    // over the path's shortest segment length; 1 where no length can be told.
    float SegmentFactor(float t) const;
    void Catch(TSpriteStates& catcher);

    int m_iState = kPlaying;
    engVector m_vLastMousePos;
    TSpriteStates* m_pHoverSprite = nullptr;
    BezierPath m_Path;
    std::vector<TSpriteStates*> m_FreeObjects;
    std::map<int, std::vector<TSpriteStates*>> m_Piles;

private:
    void PlaceAtFirstAngles();
    // The pile step; false when a wrong object arrived and the game started over.
    bool StepPiles(float dt);
};
