// The ropes untangled by dragging their nodes (type 223): nodes ("mutex" 1 to 99) tied by ropes to
// the nodes their "vector_int" numbers; a node dragged with the button and dropped onto a free place
// of sprite "mutex" 1000 ("Points", snap radius "min_length"; anywhere with "type_no_demo") inside
// the play area ("gun_delta_pos", "arroy_pos"); nodes on crossing ropes show a crossed look and
// crossing ropes are drawn with "dynamic_border_spt", the others with "border_spt". A drop leaving
// no two ropes crossed plays "fire_anim" and "sound_win" and solves a second later once the effect
// has ended. "mutex" 30 nodes open their "dialog" when grabbed; "steam_def_anim" plays as an intro.
// The state is every sprite's position.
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
