// A memory game (type 146): cards ("mutex" not 0) lie face down; a released click turns one face
// up, a second one follows; two faces of one "sequence" fade away with their sounds and effects,
// others fade back. Once every card is gone the game waits "pause_time" and completes. A movie
// plays at the pointer on every turn. The state text lists the gone cards.
// Data keys of CMemory:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "coeff_swap": number, alpha a second of the cards' fades; default 0 (taken as 800, as any value not above 0).
//     "pause_time": number, seconds from the last card gone to the completion; default 0.
//     "fire_anim": movie name played at the pointer on every turn; default none.
//     "fire_position": x,y offset of the movie from the pointer; default 0,0.
//     "cursor": cursor name the game sets every frame; default none.
//   each card (a sprite whose "mutex" is not 0; "mutex" 0 is scenery):
//     "sequence": whole number, its pair key: two cards of one value match; default 0.
//     "States": sprite names, at least four; required: images 1 the back, 2 the back hovered, 3 the face.
//     "position": x,y point from the field origin; default 0,0.
//     "visible": flag 0/1; default 1.
//     "press_sound": sound name; default none. The card turned face up.
//     "user_sound1", "user_sound2": sound names; default none. Each card of a pair that matches, that does not.
//     "particle_fx", "particle_fx_delta": particle name and x,y offset; default none, 0,0. Started when its pair is
//     found (on scenery: running all the time).
//   Worked example: demo/generator/kitchen_memory.cpp; tests/minigames/harness/fixtures/SetIPictureFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;
struct HintSearchResult;
struct TSpriteStates;

class CMemory : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kAllGone = 10;
    // Card states (the record's m_nValue).
    static constexpr int kFaceDown = 0, kTurningUp = 1, kFaceUp = 2, kTurningDown = 3, kVanishing = 4, kGone = 5;
    static constexpr int kImageBack = 1, kImageBackOver = 2, kImageFace = 3;
    static constexpr float kDefaultFadeSpeed = 800.0f;

    ~CMemory() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override {}
    void UpdateHint(HintSearchResult* result) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The frame's advance of the fades, card states, effects and the movie.
    void StepCards(float dt);
    static bool IsCard(const TSpriteStates& sprite);

    int m_nGameState = kPlaying;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pSprite1 = nullptr;
    TSpriteStates* m_pSprite2 = nullptr;
    float m_fFinishTime = 0.0f;
    IMoviePlayer* m_pFireMovie = nullptr;
    engVector m_vFirePos;
    bool m_bFirePlaying = false;

private:
    void SetDescriptionCursor();
    void StepHover(TSpriteStates* hit);
    void TurnCard(TSpriteStates& card, const engVector& pointer);
    void TestPair();
    void StartCardEffect(TSpriteStates& card);
    void StepScenery(TSpriteStates& sprite, float dt);
    void StepMovie(float dt);
    void RenderCard(const TSpriteStates& sprite, int gameAlpha);
};
