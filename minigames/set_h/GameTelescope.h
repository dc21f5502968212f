// The telescope (type 158): holding a direction button pans the view, which carries the sky
// objects, within its limits; the sequence sprite asks for one group of objects after another.
// Every object of the asked group clicked ends the step (the next group is asked for); an object
// outside the group clears the clicks of the step. Lines join clicked objects that are neighbours.
// Solved with "sound_win" once the last group is found. The state text is the step, once per
// sprite.
// Description: "sound_win". Sprites: "mutex" (1000 the view, the first counts; 2000 the sequence
// sprite, the first counts; 100 a sky object; 3000 a direction button), "parent" (the "mutex" of
// the sprite it is drawn on), "first_angle" (degrees); the view's "rect" (x1, y1, x2, y2: the limits
// of its "position"); the sequence's "vector_int" (the groups in order; it shows image step + 1);
// an object's "sequence" (its group), "paint" (its number) and "neighbors" (numbers at "|"); a
// button's "icon_position" (the view's velocity a second while held); "press_sound" (an object's
// or a button's press, a button's release); images 1 normal, 2 under the pointer, 3 clicked or held.
// Data keys of CGameTelescope:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. The last group found.
//   every sprite record:
//     "mutex": whole number; default 0. 1000 the view, 2000 the sequence sprite, the first of each counts; 100 a
//     sky object; 3000 a direction button.
//     "parent": whole number, the "mutex" of the sprite it is drawn on (not an "id"); default none.
//     "first_angle": whole number, degrees; default 0. Its angle.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 clicked or held.
//     "press_sound": sound name; default none. An object or a button pressed, a button let go.
//   the view ("mutex" 1000; the sky objects are its children):
//     "rect": rectangle "x1", "y1", "x2", "y2"; default 0. The limits of its place.
//   the sequence sprite ("mutex" 2000):
//     "vector_int": list of group numbers; required: the groups to find, in order; it shows image step + 1.
//   each sky object ("mutex" 100):
//     "sequence": whole number; required: its group.
//     "paint": whole number; default 0. Its number for the lines.
//     "neighbors": list "a|b|c" of object numbers; default none. A line joins it to each once both are
//     clicked.
//   each direction button ("mutex" 3000):
//     "icon_position": x,y point, pixels a second; default 0,0. The view's velocity while it is held.
//   Worked example: demo/generator/observatory_telescope.cpp; tests/minigames/harness/fixtures/SetHFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CGameTelescope : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kPanning = 5, kClearing = 9, kSolved = 10;
    static constexpr int kObjectMutex = 100, kViewMutex = 1000, kSequenceMutex = 2000, kButtonMutex = 3000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageClicked = 3;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // The first value is the step; a step outside 0 to the sequence's length is passed over.
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The sprite's absolute place plus the field origin plus, with a shown image, half its size
    // less its hot spot; (0, 0) for no sprite.
    engVector ImageCentre(const TSpriteStates* sprite) const;
    // Whether every object of the asked group is clicked: then the step moves on. The next state:
    // 0 the step goes on, 9 the next group is asked for, 10 solved.
    int AdvanceStep();
    // The sequence's length (0 without a sequence sprite).
    int SequenceLength() const;

    int m_iState = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    // The held direction button, or the object of a wrong click.
    TSpriteStates* m_pHeldButton = nullptr;
    int m_iStep = 0;
    TSpriteStates* m_pSequenceSprite = nullptr;

private:
    void StepHover(TSpriteStates* hovered);
    void StepPress(TSpriteStates* pressed);
    void StepPan(float dt);
    void StepClear();
    void RenderNeighbourLines();
};
