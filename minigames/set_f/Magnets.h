// The magnets (type 277): a press picks up a piece ("mutex" 100), the next press puts it down where
// the pointer is. While a piece is carried every magnet ("mutex" 200) slides toward its start plus
// the push of the pieces within reach of its force table ("strings", "piece|range|edge|centre|
// attract"), held to "max_height" and snapped onto "need_position" within "step". A put-down with
// every magnet within "step" of its goal solves; "type_no_demo" never solves and writes the pointed
// sprite's name and place. No state text (rule K).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CMagnets : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kMagnetMutex = 200;
    static constexpr int kPhaseCarry = 1;
    static constexpr float kMagnetSpeed = 0.75f;

    // One entry of a magnet's force table: the pull at the edge of the range and at its centre;
    // attract pulls the magnet toward the piece, else it is pushed away.
    struct TMagnetForce {
        float range = 0.0f;
        float edge = 0.0f;
        float centre = 0.0f;
        bool attract = true;
    };

    CMagnets();
    ~CMagnets() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every magnet shows its placed look (image 2, with three images) within "step" of its goal,
    // else image 1 (with two); true when none shows image 1 and "type_no_demo" is off.
    bool CheckMagnets();
    // The carried piece follows the pointer; every magnet slides toward the pieces' push.
    void MoveMagnets(float dt);
    // The sum of the pushes of the pieces on the magnet, before "max_height".
    engVector PushOn(const TSpriteStates& magnet) const;
    // A force text read into the table: blanks removed, fewer than five fields ignored.
    static void ReadForceText(const std::string& text, std::map<int, TMagnetForce>& table);

    TSpriteStates* m_pPointedSprite = nullptr;
    TSpriteStates* m_pDragObj = nullptr;
    engVector m_vDragOffset;
    SoundChannelHandle m_CarrySound;
    // The force tables by the magnet's place in the sprite list, keyed by the piece number.
    std::map<size_t, std::map<int, TMagnetForce>> m_MagnetForces;
    std::vector<TSpriteStates*> m_vPieces;

private:
    void StopCarrySound();
    void RenderTuningText() const;
};
