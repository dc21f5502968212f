// Switches that change related sprites (type 122): a key-down on an active sprite ("mutex" not 0,
// "id" 0) moves the states of the sprites its "Points" name. In the value mode each sprite's state
// weighs "sequence" per step into a total drawn in the "fire_anim" font, won when it reaches
// "max_count"; in the pattern mode ("CheckButtonNeed") the related sprites pass their images round
// and the game is won when every sprite shows its "need_state". The looks form ("type_no_demo")
// keeps the state in "brush" with "paint" images a state.
// Data keys of CStateRelation:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "CheckButtonNeed": flag 0/1; default 0 (the value mode). Set: the pattern mode.
//     "type_no_demo": flag 0/1; default 0. Set: the looks form (the state kept apart from the image).
//     "max_count": whole number, value mode: the total that wins; default 0.
//     "fire_anim": font name of the total; default none (no total drawn).
//     "fire_position": x,y point from the field origin, the centre of the total; default 0,0.
//   each sprite ("mutex" 0 scenery; any other a stateful sprite, the key its relations name):
//     "id": whole number; default 0 (active: reacts to clicks). Not 0: passive, changed by relations only.
//     "first_state": whole number, its start image, used when above 0 and below the number of images; default 0.
//     "Points": list of x,y pairs; default empty. Its relations: x a related sprite's "mutex", y the states to move
//     it (below 0 backward).
//     "accept_good_state": flag 0/1, pattern mode: set passes the states forward round the ring; default 0.
//     "sequence": whole number, value mode: the weight of one state step; default 0.
//     "need_state": whole number, pattern mode: the image it must show; default 0.
//     "paint": whole number, looks form: images a state; default 0 (taken as 1).
//     "press_sound": sound name; default none. The sprite clicked.
//   Worked example: tests/minigames/harness/fixtures/SetIPictureFixtures.cpp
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
