// The garden door (type 35): pieces ("mutex" 0 to 99, the value their group; group 0 shows at the
// start) are dragged onto drop zones ("mutex" 100 + k, hidden, their picture the drop test). A
// drop on another group's zone takes the piece away and brings out the next hidden piece of that
// group; any other drop glides the piece home at "coeff_swap". While a piece is carried the picture
// at the pointer shows the group of the last zone crossed. Won when each group k below "max_count"
// shows "points"[k].y pieces. The state is every sprite's visibility. The grab offset is the
// pointer less the piece's stored place (the field origin not taken off).
// Data keys of CDoorGarden:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "coeff_swap": number, the glide home (1 = 333 units a second); default 0 (taken as 1).
//     "max_count": whole number, the groups the win test counts; default 0.
//     "points": list of x,y points; entry k's y the visible pieces group k must show; default empty (always solved).
//   each piece ("mutex" 0 to 99, its group; the groups follow each other in the list; group 0 shows at the start):
//     "position": x,y point, its home; default 0,0.
//     "user_sound1": sound name; default none. Let go, and while it glides home.
//   each drop zone ("mutex" 100 + k, the zone of group k; hidden):
//     "States": sprite names; required: image 0 is the drop test.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CDoorGarden : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kCarrying = 1, kGlidingBack = 6;
    static constexpr int kZoneMutex = 100;

    CDoorGarden();
    ~CDoorGarden() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    // The template set-up, then the group list, the start visibility and the glide speed.
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The group of the first zone whose picture is opaque under the screen point; -1 when none.
    int ZoneAt(const engVector& point);
    // The next hidden piece of group g shows and the carried piece goes home hidden; nothing for
    // no group, no carried piece or a group without hidden pieces.
    void RevealGroup(int group);
    bool CheckSolved();

    TSpriteStates* m_SptState = nullptr;
    engVector m_vGrabOffset;
    std::vector<TSpriteStates*> m_vGroupPieces;
    int m_nPreviewGroup = -1;
    float m_fGlideSpeed = 1.0f;
    bool m_bShowCarried = false;

private:
    void SetUpGroups();
    void StepIdle(const engVector& pointer, TSpriteStates* hit, bool held);
    void StepCarrying(const engVector& pointer, bool wentUp);
    void StepGlidingBack(float dt);
    void LetGo();
};
