// The ropes untangled by dragging their nodes (type 223): nodes ("mutex" 1 to 99) tied by ropes to
// the nodes their "vector_int" numbers; a node dragged with the button and dropped onto a free place
// of sprite "mutex" 1000 ("Points", snap radius "min_length"; anywhere with "type_no_demo") inside
// the play area ("gun_delta_pos", "arroy_pos"); nodes on crossing ropes show a crossed look and
// crossing ropes are drawn with "dynamic_border_spt", the others with "border_spt". A drop leaving
// no two ropes crossed plays "fire_anim" and "sound_win" and solves a second later once the effect
// has ended. "mutex" 30 nodes open their "dialog" when grabbed; "steam_def_anim" plays as an intro.
// The state is every sprite's position.
// Data keys of CConnectRope_4:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "border_spt", "dynamic_border_spt": object names; default none (no ropes are drawn unless both
//     name an object of the game: of its field's scene, "path_top", and maybe hidden). The pictures
//     those objects show are stretched along a rope and along a crossing rope.
//     "gun_delta_pos", "arroy_pos": x,y points; default 0,0. The play area: its top left (from the origin)
//     and its size; a drop outside it sends the node back.
//     "type_no_demo": flag 0/1; default 0 (a node drops only on a free place). Set: a node stays where
//     it is dropped.
//     "steam_def_anim": movie name; default none. The intro movie, at "steam_position" (x,y, default 0,0).
//     "fire_anim": particle name; default none. The win effect at "fire_position" (x,y, screen, default
//     0,0); the game completes a second after the win once it has died out.
//     "sound_win": sound name; default none. A drop that leaves no ropes crossed.
//   each node ("mutex" 1 to 99, its number; visible and with a picture):
//     "vector_int": list of node numbers; default none. The nodes it is tied to (a number of no node is
//     left out; a tie given from both ends is one rope).
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 grabbed, 4 on a crossing
//     rope, 5 on a crossing rope and under the pointer.
//     "press_sound": sound name; default none. The node grabbed.
//     "user_sound1": sound name; default none. The node dropped.
//   each node "mutex" 30:
//     "dialog": hint dialog name; default none. Opened when it is grabbed.
//   the sprite record "mutex" 1000 (the places; the first one):
//     "Points": x,y points; required unless "type_no_demo": the places a node may be dropped on.
//     "min_length": number, pixels; default 0. A node dropped nearer a free place than this snaps to it.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;
class Sprite;

class CConnectRope_4 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kSolved = 10;
    static constexpr int kLowestNode = 1, kHighestNode = 99, kDialogNodeMutex = 30, kPlacesMutex = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageGrabbed = 3, kImageCrossed = 4,
                         kImageCrossedHover = 5;
    static constexpr uint32_t kRopeGateMs = 500;
    static constexpr float kEndNear = 10.0f, kWinSeconds = 1.0f;

    struct TRope {
        engVector from, to;
        bool crossed = false;
        bool operator==(const TRope& other) const { return from == other.from && to == other.to; }
    };

    CConnectRope_4();
    ~CConnectRope_4() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void BuildTies();
    void UpdateCrossings();
    bool NoRopesCross();
    static bool IsNode(const TSpriteStates& sprite) {
        return sprite.mutex >= kLowestNode && sprite.mutex <= kHighestNode;
    }

    int m_nPhase = kIdle;
    bool m_bInputReady = false;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pDragSprite = nullptr;
    engVector m_vGrabOffset;
    float m_fWinTimer = 0.0f;
    int m_nParticle = -1;
    IMoviePlayer* m_pIntroMovie = nullptr;
    std::vector<std::pair<TSpriteStates*, std::vector<TSpriteStates*>>> m_vTies;
    std::vector<TRope> m_vRopes;

private:
    void StepHover(TSpriteStates* picked);
    void Grab(TSpriteStates* node, const engVector& pointer);
    void StepDrag(TSpriteStates* picked, const engVector& pointer, bool held);
    // The first place in reach of the node on which no other node stands exactly (null for none).
    const engVector* FreePlaceFor(const TSpriteStates& node);
    void SetLookKeepingCross(TSpriteStates* node);
    Sprite* RopeSprite(const std::string& name);
    void DrawRope(Sprite* image, const TRope& rope) const;
};
