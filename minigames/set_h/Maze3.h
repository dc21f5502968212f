// The two-path maze that balances a pair of scales (type 193): two paths grow from the start nodes
// 11 (side 2) and 12 (side 3), a click on a free node ("mutex" 100) next to a path's head adding it
// to that side and colouring the segment ("mutex" 200) between them. The sides' weights ("angles")
// are shown as two numbers; the beam (id 301) tilts by their difference while its pans (302, 303)
// rise and fall. Solved with exactly 11 nodes taken and equal weights. No progress is saved.
// Data keys of CMaze_3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "divide_max_lim", "divide_min_lim": numbers, pixels; default 0. The greatest horizontal and vertical
//     distance (exclusive) between neighbouring nodes.
//     "steam_def_anim", "steam_right_anim": font names; default none. The numbers of sides 2 and 3.
//     "steam_position", "fire_position": x,y points; default 0,0. Where those numbers are written.
//     "step": number, pixels; default 0. The leftward shift of a number of two digits or more.
//   every sprite record:
//     "mutex": whole number; default 0. 10 start nodes, "id" 11 side 2 and 12 side 3; 100 nodes; 200 segments; "id"
//     301 the beam, 302 and 303 the pans.
//     "sequence": whole number; required: images a colour; state k shows (colour - 1) x n + k.
//     "first_state": whole number; default 0. 1: hidden at the start.
//     "press_sound": sound name; default none. A node clicked; the beam: played while it turns.
//   each node ("mutex" 100):
//     "angles": whole number; default 1. Its weight.
//     "States": sprite names; required: state 1 normal, 2 offered, 3 a path's head, 4 the head clicked last.
//   the beam ("id" 301):
//     "rotate": number, radians a frame; default 0. Its turning.
//     "need_delta_first_angle": whole number, degrees; default 0. Its tilt a 10 of weight difference.
//   the pans ("id" 302 and 303):
//     "speed": number, pixels a frame; default 1. Their rise and fall.
//   Worked example: tests/minigames/harness/fixtures/SetHPathFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class CBitmapFontText;

class CMaze_3 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kTilting = 5, kSolved = 10;
    static constexpr int kStartMutex = 10, kNodeMutex = 100, kSegmentMutex = 200;
    static constexpr int kSide2Start = 11, kSide3Start = 12, kFirstOf3 = 105, kFirstOf2 = 107;
    static constexpr int kBeam = 301, kPan302 = 302, kPan303 = 303;
    static constexpr int kDiagonalSplit = 230;
    static constexpr int kNodesToSolve = 11;
    static constexpr uint32_t kInputGateMs = 300;
    static constexpr int kImageNormal = 1, kImageOffered = 2, kImageHead = 3, kImageCurrentHead = 4;

    CMaze_3();
    ~CMaze_3() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool InitFromDescription(const std::string& fileName) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;

    void SetColourState(TSpriteStates* sprite, int k);
    bool IsNeighbour(const engVector& a, const engVector& b) const;
    TSpriteStates* FindSegment(const engVector& p1, const engVector& p2);
    void RefreshImages();
    bool CountSides();
    void OfferNeighbours(TSpriteStates* node);
    void JoinNode(TSpriteStates* node);
    // Where a side's number is drawn: its place, moved left by "step" for a value of 10 or more.
    engVector NumberPlace(int value, const engVector& place) const;

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pCurrentSpt = nullptr;
    TSpriteStates* m_pScale = nullptr;
    bool m_bTurnDown = false;
    int m_iWeight2 = 0, m_iWeight3 = 0;
    std::unique_ptr<CBitmapFontText> m_pWeight2Text, m_pWeight3Text;
    BitmapFont* m_pWeight2Font = nullptr;
    BitmapFont* m_pWeight3Font = nullptr;

private:
    engVector Absolute(const TSpriteStates& sprite) const;
    void Click(TSpriteStates& hovered);
    void StartTilt();
    // One frame of the beam's turn; false once it has reached its target.
    bool StepTilt();
    void EndTilt();
    void DrawNumber(CBitmapFontText* text, int value, const engVector& place);
};
