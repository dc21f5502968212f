// Three figures assembled by swapping pieces (type 194): a click chooses a piece, a second click
// exchanges the two places. A piece ("mutex" 100, "brush" its figure 1-3) is in place on the start
// place of the sprite its "sequence" names, raised by 0, 800 or 1600 for its figure; with the
// figure whole the field (all but "mutex" 500) scrolls 800 units up to the next. After the third the
// sprite 203 shows image 3 and the game is solved. The button "mutex" 900 plays the figure's help
// movie (the "neighbors" of sprite 501-503, drawn at its place). "user_sound1" loops in place of
// the background music. The state text is the figure reached.
// Data keys of CAssembleFigure:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "user_sound1": sound name; default none. The game's music, looped whenever it stops.
//     "user_sound2": sound name; default none. A figure completed.
//   every sprite record:
//     "mutex": whole number; default 0. 100 a piece, 500 fixed (never scrolls), 900 the movie button, any other
//     scrolls with the field.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 chosen or pressed.
//   each piece ("mutex" 100):
//     "brush": whole number, 1 to 3; required: its figure.
//     "sequence": whole number; required: the "id" of the sprite whose start place (raised 800 pixels a
//     figure) is its place.
//     "press_sound": sound name; default none. Clicked. "user_sound2": the second click of a swap.
//   the sprite records "id" 501, 502, 503 (the help movies of figures 1, 2, 3):
//     "neighbors": movie name; default none. Drawn at its place when the button is pressed.
//   the sprite record "id" 203:
//     "States": sprite names; required: image 3 once every figure is done.
//   Worked example: tests/minigames/harness/fixtures/SetHFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CAssembleFigure : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kFigureDone = 3, kScrolling = 5, kSolved = 10, kHelpMovie = 11;
    static constexpr int kPieceMutex = 100, kFixedMutex = 500, kMovieButtonMutex = 900;
    static constexpr int kFirstMovieId = 501, kAllDoneId = 203;
    static constexpr int kFigures = 3;
    static constexpr float kFigureHeight = 800.0f;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageChosen = 3;

    ~CAssembleFigure() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // The level is held to 1-4; the field is laid out at it.
    bool LoadState(const char* text) override;

    // The help movie of the current figure (none at level 4).
    void ChooseLevelMovie();
    void SelectOrSwap(TSpriteStates* piece);
    bool IsFigureAssembled();
    void ApplyLevelLayout();

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pMovieButton = nullptr;
    int m_iSelectedId = 0;
    int m_iLevel = 1;
    IMoviePlayer* m_pMovie = nullptr;
    engVector m_vMoviePos;
    SoundChannelHandle m_Music;

private:
    void StopMusic();
    void StepScroll(float dt);
    void ShowAllDone();
};
