// The search in the dark by flashlight (type 217), in steps: the flashlight ("mutex" 10) follows the
// pointer with darkness round it; objects ("mutex" 30, of the step their "sequence" names) fade in
// near the pointer and a click finds them. A found object starts the movies of its "mutex" 60
// sprites; as one ends the object's indicator changes and, all of the step found with no movie
// left, the scene cross-fades to the next step; after the last the game completes a while later.
// "mutex" 40 objects run the reveal chain instead: a free holder ("mutex" 50) is claimed, the reveal
// movie ("mutex" 90) plays and the first waiting sprite ("mutex" 80) becomes an object. The state
// text is the step and each sprite's found flag, alpha and image.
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
