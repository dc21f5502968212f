// The energy chain of turned pieces (293): pieces ("mutex" 100) whose ports ("direction:id" per
// orientation in "Animations") are turned a step a click; energy flows from the sources (ids 1000 to
// 1003) through ports that face each other; a source newly reaching the target (id 2000) plays its
// movie. Won when every source present reaches the target, complete one second later.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class EnergyChain_5 : public SetTemplateGame {
public:
    // The base's m_nState: idle, turning, source movies, the skip's turn, solved.
    static constexpr int kIdle = 0, kTurning = 5, kMovies = 8, kSkipTurn = 9, kSolved = 10;
    static constexpr int kFirstSource = 1000, kLastSource = 1003, kTarget = 2000, kPiece = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageTurning = 3, kImagePowered = 4;
    static constexpr uint32_t kInputGateMs = 500;
    static constexpr float kSolvedWait = 1.0f;

    ~EnergyChain_5() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The (direction, id) ports of the sprite's current orientation ("brush").
    std::vector<std::pair<int, int>> GetPorts(const TSpriteStates& sprite) const;
    // Powers from every source present; true when each reaches the target (also with no source).
    bool RefreshConnections();
    // Whether the sprite is powered (its "accept_good_state").
    static bool Powered(const TSpriteStates& sprite) { return sprite.accept_good_state; }
    static bool IsSource(const TSpriteStates& sprite) { return sprite.id >= kFirstSource && sprite.id <= kLastSource; }

    uint32_t m_nConnected = 0;  // bit k: source 1000 + k reached the target at the last refresh
    float m_fSolvedTimer = 0.0f;
    TSpriteStates* m_pHovered = nullptr;
    TSpriteStates* m_pPressSpt = nullptr;
    std::vector<int> m_vPath;

private:
    void ClearPower();
    void ShowImage(TSpriteStates& sprite, int image);
    void RefreshImages();
    void Propagate(TSpriteStates& sprite, bool& reached);
    bool StartNewSourceMovies();
    void PlaceFromDescription();
    void StepHover(TSpriteStates* found);
    // Image 3, the target angle a "rotate" on, the next orientation.
    void StartTurn(TSpriteStates& piece);
    std::vector<TSpriteStates*> TurningGroup();
    void StepTurning();
    void StepMovies(float dt);
    void StepSkipTurn();
    // Turns the angle toward the target at the speed; true while it still moves (no speed: at once).
    bool TurnToward(TSpriteStates& sprite, float target);
    engVector AbsolutePosition(const TSpriteStates& sprite) const;
    void DrawIds(const TSpriteStates& sprite, const engVector& at) const;

    int m_nCurrentSource = 0;
    std::vector<std::pair<int, int>> m_vVisited;
    SoundChannelHandle m_RotateSound;
};
