// The pairs turned over on a carousel (type 236), on the memory game of card pairs: pieces ("mutex"
// 100) show rows of "need_state" images, the row chosen by "brush" (1 face down, 2 hover and turning
// down, 3 open, 4 found). Two picks at a release stay open "pause_time"; a match of "sequence" is
// found (image 4, "first_state" 1). After a turn that does not end the game, the pieces on "points"
// go out to their "final_cells", round "fire_position" by "fire_anim" degrees and in to the next
// point, switching rows. Solved when no closed pair is left ("CheckButtonNeed") or by the base's
// test, after the "user_particle1" effect. State: per sprite position, ("brush", "first_state"),
// (angle, 0).
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/bases/ShowDoubleImage.h"

class CFindPair : public CShowDoubleImage {
public:
    static constexpr int kPhaseOut = 5, kPhaseAround = 6, kPhaseIn = 7;
    static constexpr float kTurnSpeed = 3.0f;  // radians a second round the centre

    // A piece on its way round the carousel.
    struct Travel {
        TSpriteStates* piece = nullptr;
        engVector out, in;
        float angle = 0.0f;
    };

    CFindPair();
    ~CFindPair() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Image k of the piece's row ("brush" - 1) x "need_state" + k (k itself for "mutex" 0); an
    // image past the list changes nothing.
    void ShowRowImage(TSpriteStates* sprite, int k);
    Sprite* RowImage(const TSpriteStates& sprite, int k) const;
    // The pairs of closed pieces of one "sequence"; true when there is none.
    bool NoClosedPairLeft();

    std::vector<Travel> m_vMoving;
    std::vector<std::pair<TSpriteStates*, TSpriteStates*>> m_vPairs;
    int m_nBackParticle = -1;
    int m_nWinParticle = -1;
    bool m_bResultSoundDue = true;

private:
    // One step of the running turn (the pause, the carousel, the win); true while it runs on.
    bool StepPhase(float dt, TSpriteStates* hovered, bool released);
    void StepPick(TSpriteStates* hovered, bool released);
    void StepPause(float dt);
    void SetUpCarousel();
    bool StepCarousel(float dt);
    void StepWin(float dt);
    void StepHoverRow(TSpriteStates* hovered);
};
