// The switch grid that opens pictures, with dials to align (type 176): a click on a switch ("mutex"
// 10) steps it and its grid neighbours to their next value; when every switch shows one value the
// pictures ("mutex" 20) of that value open. Then the active dials ("mutex" 30, each active while a
// chosen switch shows a chosen value) are turned to their angles; when every dial is aligned the
// game is solved, else a new stage gives the switches new values. The state text holds the state
// and every sprite's value and angle.
// Data keys of CSwitchPicture:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "random_objects": list of texts "a|b|c" of switch ids; required: the grid's rows.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: a click steps only the upper and left
//     neighbours (not the lower and right).
//     "bonus_matrix": list "a|b|c" of values; default none (each switch gets its value from the start). The
//     switches' values at a new stage, in list order.
//     "CheckButtonNeed": flag 0/1; default 0. Set: opening the pictures solves (no dials).
//     "sound_win": sound name; default none. The pictures open.
//   each switch ("mutex" 10):
//     "brush": whole number, 1 to "sequence"; default 0. Its value at the start.
//     "sequence": whole number; required: its values; images in blocks of n a value (1 normal, 2 under
//     the pointer).
//     "press_sound": sound name; default none. Clicked.
//   each picture ("mutex" 20):
//     "paint": whole number; required: the value that opens it.
//     "sequence", "States": its images in blocks of n, block 2 open; required.
//     "press_sound": sound name; default none. Opened.
//   each dial ("mutex" 30):
//     "need_position": x,y point; required: active only while the switch of "id" x shows value y.
//     "need_angle": whole number, degrees; required: its target (within 0.26 rad).
//     "first_angle": whole number, degrees; default 0. Its angle at the start.
//     "press_sound": sound name; default none. Grabbed. "user_sound1": let go.
//   the stage sprite (the first "mutex" 40):
//     "particle_fx": particle name; default none. Started at a new stage, at "particle_fx_delta" (x,y).
//     "movie": movie name; default none. Played at a new stage, at "particle_fx_highlight_delta" from it.
//   Worked example: tests/minigames/harness/fixtures/SetHBeamFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CSwitchPicture : public SetTemplateGame {
public:
    static constexpr int kSwitchPhase = 0, kTurningDial = 2, kDialPhase = 5, kStageMovie = 8, kSolved = 10;
    static constexpr int kSwitchMutex = 10, kPictureMutex = 20, kDialMutex = 30, kStageMutex = 40;
    static constexpr int kOpenBrush = 2;
    // A dial this near its target (radians) counts as aligned.
    static constexpr float kAlignTolerance = 0.26f;

    ~CSwitchPicture() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;

    static void CycleBrush(TSpriteStates* sprite);
    TSpriteStates* FindSpriteAt(const engVector& point);
    void SetSwitchImage(TSpriteStates* sprite, int a);
    int GetGridId(int column, int row) const;
    void TurnDialToMouse(const engVector& mouse);
    // (column, row) of the id; (-1, -1) when no row holds it.
    std::pair<int, int> FindInGrid(int id) const;
    bool CheckDials() const;
    void ToggleNeighbours(const TSpriteStates& pressed);
    bool OpenPictures();
    // The dial's switch shows the dial's value.
    bool DialActive(const TSpriteStates& dial);
    static bool DialAligned(const TSpriteStates& dial);

    int m_iState = kSwitchPhase;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<std::vector<int>> m_vGrid;
    TSpriteStates* m_pDraggedDial = nullptr;
    bool m_bDialSoundPending = false;
    IMoviePlayer* m_pStageMovie = nullptr;
    engVector m_vStageMovieOffset;
    int m_iOpenedValue = 0;

private:
    void ReadGrid();
    void ShowSwitchesAndPictures();
    void StepHover(TSpriteStates* hovered);
    // The update ends at once when pictures of the value already opened open again.
    bool StepSwitchClick(TSpriteStates& pressed);
    void ReleaseDial();
    void StartNewStage();
    void DestroyStageMovie();
};
