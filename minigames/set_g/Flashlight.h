// The search in the dark by flashlight (type 217), in steps: the flashlight ("mutex" 10) follows the
// pointer with darkness round it; objects ("mutex" 30, of the step their "sequence" names) fade in
// near the pointer and a click finds them. A found object starts the movies of its "mutex" 60
// sprites; as one ends the object's indicator changes and, all of the step found with no movie
// left, the scene cross-fades to the next step; after the last the game completes a while later.
// "mutex" 40 objects run the reveal chain instead: a free holder ("mutex" 50) is claimed, the reveal
// movie ("mutex" 90) plays and the first waiting sprite ("mutex" 80) becomes an object. The state
// text is the step and each sprite's found flag, alpha and image.
// Data keys of CFlashlight:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, alpha 0 to 255; default 0 (no darkness). The darkness at full game alpha.
//     "time_spawn_period": number, seconds; default 0. The wait before the cross-fade to the next step.
//     "wait_demo_step": number, alpha a second; default 0 (the step changes at once). The cross-fade.
//     "time_gun_spawn": number, seconds; default 0. From the last find to completion.
//     "back_fx": particle name; default none. The background effect at "back_fx_pos" (x,y, default 0,0).
//     "gun_default_strings": whole number, a sprite id; default 0. The sprite a reset turns back into a
//     waiting one ("mutex" 80); the saved state keeps its image.
//   every sprite record:
//     "sequence": whole number; default 0 (every step). The step it belongs to: shown only at that step.
//   the sprite record "mutex" 10 (the flashlight; the first one):
//     "States": sprite names; required: image 0 is the light window; it follows the pointer with darkness
//     round it.
//   each sprite record "mutex" 1:
//     "States": sprite names; required. It is turned so that its top points at the pointer.
//   each object ("mutex" 30, counted for its step; "mutex" 40 not counted, it runs the reveal chain):
//     "id": whole number; required: its movies and indicators name it by their "brush".
//     "min_length": number, pixels; default 0. It fades in as the pointer comes within this.
//     "brush": whole number, a sprite id; default 0. Its indicator, which shows image 2 once its movie
//     has ended.
//     "particle_fx": particle name; default none. Started at "particle_fx_delta" (x,y, default 0,0) when
//     the step ends with its movie.
//   each movie sprite ("mutex" 60) and the reveal movie ("mutex" 90, the first one):
//     "brush": whole number; required for "mutex" 60: the id of its object.
//     "movie": movie name; required: played when its object is found (the reveal: by the chain), at its
//     place plus "icon_position" (x,y, default 0,0).
//   each indicator ("mutex" 70):
//     "brush": whole number; required: the id of its object; it shows image 5 when the object is found.
//   each holder ("mutex" 50, the reveal chain):
//     "States": sprite names; required: image 2 free, 3 claimed (the free one of the lowest id first).
//   each waiting sprite ("mutex" 80; the first one is turned next):
//     "States": sprite names; required: it becomes an object showing image (its holder's id - 49).
//   each one-shot movie ("mutex" 100):
//     "movie": movie name; required: started with the game, drawn at its place until it ends.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CFlashlight : public SetTemplateGame {
public:
    static constexpr int kSearching = 0, kChangingStep = 3, kWon = 10;
    static constexpr int kTurnerMutex = 1, kFlashlightMutex = 10, kObjectMutex = 30, kChainObjectMutex = 40,
                         kHolderMutex = 50, kObjectMovieMutex = 60, kIndicatorMutex = 70, kWaitingMutex = 80,
                         kRevealMovieMutex = 90, kOneShotMutex = 100;
    static constexpr int kHolderFree = 2, kHolderUsed = 3, kIndicatorFound = 5, kIndicatorDone = 2;
    static constexpr int kRevealHolderOffset = 50;
    static constexpr float kDarkWide = 1600, kDarkTall = 800, kDarkSide = 1280, kDarkLeftTall = 2200;

    CFlashlight();
    ~CFlashlight() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void StartBackEffect();
    bool TryAdvanceStep();
    void StartRevealMovie();

    engVector m_vLastPointer;
    TSpriteStates* m_pFlashlight = nullptr;
    int m_nStep = 1;
    float m_fTimer = 0;
    std::vector<int> m_vEmitters;

protected:
    // A movie's end on the sprite at `index`: its consequences. The answer: 0 go on with the pass,
    // 1 the pass stops, 2 the update ends.
    int MovieEnded(size_t index);
    // The sprite pass of phase 0; false when the update ends.
    bool StepSearch(const engVector& pointer, TSpriteStates* hit, bool click, float dt);
    void StepCrossFade(float dt);
    void StepEmitters(float dt);
    void StartEmitterAt(const std::string& name, const engVector& at);
    void DestroyEmitters();
    void DestroyMovie(TSpriteStates& sprite);
    void StartMovie(TSpriteStates& sprite);
    void ShowStepAlphas();
    bool HasPendingMovies() const;
    void RenderDarkness(const TSpriteStates& light, float alpha) const;
};
