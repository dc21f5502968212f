// Nodes swapped until their links close (type 100). Nodes ("mutex" 100) stand on grid cells and
// each needs "sequence" links: to its neighbours left, right, up and down in that order, the rest
// into free directions. Two picked neighbours (diagonals too) trade places at "step" (1 when 0; a
// speed of 1 moves 333 units a second); solved while every link meets a node that links back.
// Connector sprites ("mutex" 1 to 4, one per direction) are drawn under each node for its links,
// never alone. The state text keeps every position.
// Data keys of CCommunicationLink:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "border_local_position": x,y point; default 0,0. The place of cell (0, 0).
//     "width_segment", "height_segment": whole numbers, pixels; required: a cell's size.
//     "step": number, "MoveTowards" speed (1 = 333 units a second); default 0 (read as 1). The exchange.
//   every sprite record:
//     "mutex": whole number; default 0. 1 to 4 the connectors left, right, up, down; 100 nodes; 200 grid sprites
//     placed like nodes.
//     "position": x,y cell (column, row) for nodes and grid sprites; default 0,0.
//   each node ("mutex" 100):
//     "sequence": whole number; required: the links it needs.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 picked.
//     "user_sound1": sound name; default none. Picked. "user_sound2": the first node, an exchange starts.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CCommunicationLink : public SetTemplateGame {
public:
    static constexpr int kNodeMutex = 100, kGridMutex = 200;
    static constexpr int kLeft = 1, kRight = 2, kUp = 3, kDown = 4;
    static constexpr int kMostLinks = 16;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePicked = 3;
    static constexpr int kStateIdle = 0, kStateSwapping = 7;
    static constexpr uint32_t kGateMs = 501;  // more than 500 ms

    CCommunicationLink();
    ~CCommunicationLink() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every node with links needed gets its directions (kept in its m_vInts).
    void BuildLinks();
    // Every link of every node meets a node that links back.
    bool LinksClosed();
    // A node's "sequence" read for linking: 0 to 16.
    static int LinksNeeded(const TSpriteStates& node);

    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pSwapSprite1 = nullptr;
    TSpriteStates* m_pSwapSprite2 = nullptr;
    int m_nGameState = kStateIdle;
    float m_fSwapSpeed = 0.0f;
    std::array<TSpriteStates*, 5> m_vConnectorSprites{};

private:
    engVector Neighbour(const engVector& from, int direction) const;
    TSpriteStates* NodeAt(const engVector& point);
    void ClearPicks();
};
