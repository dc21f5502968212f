// The clock hands (type 36): each hand is a group of pictures ("mutex" 0 the hours, 1 the
// minutes), the k-th showing position k, only one visible. A drag shows the position of the
// 30-degree sector under the pointer about the dial's centre (3 at the right, 12 at the top); a
// release wins when the hands show "points"[1]; "points"[0] is the start. The state is every
// sprite's position; the time shown is not kept. The centre is the hour pictures' stored
// "position", the pointer measured from it as it stands (the field origin not taken off).
// Data keys of CClock:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of two x,y pairs; required (with fewer the game cannot be won): 0 the start, 1 the target, x the
//     hour and y the minute position (1 to 12).
//   each hand picture:
//     "mutex": whole number; required: 0 the hour hand, 1 the minute hand. The k-th picture of a hand in list order
//     (from 1) shows position k; the last hour picture's "position" is the dial's centre.
//     "visible": flag 0/1; default 1 (set by the game: the shown picture of each hand).
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CClock : public SetTemplateGame {
public:
    static constexpr int kHourHand = 0, kMinuteHand = 1;
    static constexpr int kIdle = 0, kDragging = 1;

    CClock();
    ~CClock() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Shows the start time of "points"[0]; the hour pictures' place is the dial's centre.
    void ShowStartTime();
    // The hour position of the 30-degree sector the point lies in about the centre.
    int PositionAt(const engVector& point) const;
    // The first visible picture under the point.
    TSpriteStates* FindHandAt(const engVector& point);
    // Makes the k-th picture (from 1) of the group visible; null when the group has none such.
    TSpriteStates* ShowHandPicture(int group, int position);
    bool CheckSolved() const;

    engVector m_vCentre;
    TSpriteStates* m_pDragHand = nullptr;
    int m_nDragValue = 0;
    int m_nDragGroup = -1;
    int m_nHour = 0, m_nMinute = 0;
};
