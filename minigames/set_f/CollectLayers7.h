// The catcher of flying objects (type 245): three streams (templates of "mutex" 100, 200 and 300,
// hidden) send objects from their template's place toward x -100 at "speed" / 10, animated a frame
// each "timer" seconds. A press on the catcher (id 501) shoots it toward its "need_position" at its
// "speed" / 10; every object its "mask_spt" touches on the way out steps down the counter ("mutex"
// 400) its "paint" names, and the catcher flies home at twice the speed. Back home it is solved when
// no counter shows an image above 1. The description's "user_sound1" loops as the ambience; no
// state text (K), and a save stops the ambience.
// Data keys of CCollectLayers7:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "ints": list of whole numbers; default empty (each stream waits 1, 2 or 3 s at random). Exactly
//     six numbers give each stream (kinds 100, 200, 300) a min and max wait in ms, in that order (a max
//     below its min: min plus a remainder below their difference).
//     "user_sound1": sound name of the ambience, looped until the win; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (501 is the catcher).
//     "mask2_spt": picture name tested for the pointer in place of the shown one; default none.
//     "cursor": cursor name shown over the sprite; default none.
//   each spawn template ("mutex" 100, 200 or 300: one stream each; hidden, its copies fly left):
//     "States": the animation frames of a flying copy; required.
//     "speed": number; default 1. A copy flies at "speed" / 10 (1 = 333 units a second); 0 stands,
//     below 0 it flies away from the left edge.
//     "timer": number, seconds per animation frame; default 0 (a frame each update).
//     "sequence": whole number, the catcher's image after it catches a copy; default 0.
//     "paint": whole number, the "id" of the counter a catch steps down; default 0.
//   the catcher ("id" 501), shot by a press toward its target and back:
//     "mutex": whole number other than 0, 100, 200, 300 and 400; required (a sprite of "mutex" 0 is
//     never found under the pointer).
//     "need_position": x,y pair, the shot's end point; default 0,0.
//     "speed": number; default 1. Out at "speed" / 10, back at twice that (1 = 333 units a second).
//     "mask_spt": picture name, the catching area; required (without it nothing is caught).
//     "States_Over": list of picture names; default empty. Its second name shows while it flies.
//     "press_sound": sound name of the shot; default none.
//     "user_sound1": sound name of a catch; default none.
//     "States": images 1 normal, 2 under the pointer; required.
//   each counter ("mutex" 400), starting at its last image; the game is won when all show image 1:
//     "States": one image per catch still due, image 1 done; required.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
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
    // At most this many objects fly at once: a bound against absurd data only (objects of no speed
    // never arrive and would pile up without end), far above what streams crossing the field fill.
    static constexpr size_t kMostFlying = kMostListItems;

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
    // |max - min| (min when the two are equal), else 1 to 3 s.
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
