// The catcher of flying objects (type 245): three streams (templates of "mutex" 100, 200 and 300,
// hidden) send objects from their template's place toward x -100 at "speed" / 10, animated a frame
// each "timer" seconds. A press on the catcher (id 501) shoots it toward its "need_position" at its
// "speed" / 10; every object its "mask_spt" touches on the way out steps down the counter ("mutex"
// 400) its "paint" names, and the catcher flies home at twice the speed. Back home it is solved when
// no counter shows an image above 1. The description's "user_sound1" loops as the ambience; no
// state text (K), and a save stops the ambience.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CCollectLayers7 : public SetFGame {
public:
    static constexpr int kCatcherId = 501, kCounterMutex = 400;
    static constexpr int kStreamMutexes[3] = {100, 200, 300};
    static constexpr int kPhaseFlying = 5;
    // At most this many objects fly at once (objects that never arrive pile up otherwise).
    static constexpr size_t kMostFlying = 200;

    struct Flying {
        TSpriteStates* sprite = nullptr;
        float frameTime = 0.0f;
        size_t frame = 0;
        engVector position;
    };

    CCollectLayers7();
    ~CCollectLayers7() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;

    // The topmost visible sprite with a "mutex" whose hit image ("mask2_spt", else its shown image)
    // has a set pixel under the pointer.
    TSpriteStates* FindSpriteUnderPointer(const engVector& pointer);
    // The stream waits a new interval; a random template of it with images sends an object.
    void Spawn(size_t stream);
    // The stream's next interval in seconds: "ints" (six numbers) min + a random remainder below
    // max - min (min when max is not above it), else 1 to 3 s.
    float NextInterval(size_t stream) const;
    // No counter shows an image above 1.
    bool AllCountersDone() const;

    TSpriteStates* m_pCutcherSprite = nullptr;
    std::vector<Flying> m_vFlying;
    std::array<float, 3> m_fSpawnTime{};
    std::array<std::vector<TSpriteStates*>, 3> m_vTemplates;
    bool m_bReturning = false;
    engVector m_vCatcherHome;
    std::vector<engVector> m_vStartPositions;

private:
    void StepFlying(float dt);
    void Shoot();
    void CatchOnTheWay();
    void FlyCatcher(float dt);
    void DrawFlying(const Flying& object) const;
};
