// Switches that change related sprites (type 122): a key-down on an active sprite ("mutex" not 0,
// "id" 0) moves the states of the sprites its "Points" name. In the value mode each sprite's state
// weighs "sequence" per step into a total drawn in the "fire_anim" font, won when it reaches
// "max_count"; in the pattern mode ("CheckButtonNeed") the related sprites pass their images round
// and the game is won when every sprite shows its "need_state". The looks form ("type_no_demo")
// keeps the state in "brush" with "paint" images a state.
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

class Font;
struct TSpriteStates;

class CStateRelation : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kUncountedMutex = 500;
    static constexpr int kLookNormal = 1, kLookHover = 2;

    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    virtual void ApplyRelations(TSpriteStates* sprite);
    virtual int GetValue();
    // Shows image look + ("brush" - 1) x "paint" of a stateful sprite (look alone for scenery) when
    // the list holds it; the image index value then reads `look`.
    void SetLook(TSpriteStates* sprite, int look);
    // The pattern mode's test: every sprite but "mutex" 0 and 500 shows its "need_state".
    bool PatternRight() const;

    int m_nGameState = kPlaying;
    Font* m_pValueFont = nullptr;
    int m_nValue = 0;
    TSpriteStates* m_pHoverSprite = nullptr;

private:
    void StartLooks();
    void StepLooksHover(TSpriteStates* hit);
    void PassImagesRound(const TSpriteStates& clicked);
    void StepLooksState(TSpriteStates& target, int steps);
    void StepPlainState(TSpriteStates& target, int steps);
};
