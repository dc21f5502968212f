// Linked state sprites (type 540). Sprites with a "mutex" other than 0 have states, each shown by
// "sequence" images of "States" (state k: image k x "sequence" + 1 at rest, + 2 under the pointer;
// other sprites images 1 and 2). A press on the topmost state sprite steps it one state on ("max_height"
// 0) or back, past its last state to 0 and below 0 to the last, and steps each sprite its "Points"
// link (x: the linked "mutex", y: 0 on, else back) once without their own links. A step into state 1
// is refused while a sprite of "vector_int" (related "mutex" values) with a higher "paint" stands in
// state 0; any other step lifts the sprite's "paint" above its related sprites'. Sprites with a
// "paint" other than 0 are drawn last and pressed, in ascending "paint". Solved "pause_time" seconds
// after every state sprite stands in its "need_state"; the skip corrects one sprite per "pause_time".
// A "sequence" of 0 or below counts as 1. No state text: a restore starts from the description.
// Data keys of CStateRelation6:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "pause_time": number; default 0. Seconds from the solving press to the game's end, and between the
//     skip's steps.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: neither drawn nor pressed).
//     "paint": whole number; default 0. The drawing layer: sprites with one not 0 are drawn and pressed by
//     rising "paint". A state change may raise it.
//     "cursor": cursor name shown over the sprite; default none.
//     A sprite with "mutex" 0 shows image 1, and 2 under the pointer.
//   each state sprite (a "mutex" not 0, the name the links use), a press on which moves it one state on:
//     "sequence": whole number, the images per state; default 1. State k shows image k x "sequence" + 1, and
//     + 2 under the pointer.
//     "first_state": whole number, its state at the start and after a reset, from 0; default 0.
//     "need_state": whole number, its required state; default 0. The game is won when every state sprite is
//     in its own.
//     "vector_int": list of whole numbers; default empty. The "mutex" of related sprites: it may not enter
//     state 1 while one of them lies above it in state 0, and rises above them when it changes.
//     "Points": list of x,y pairs; default empty. Links: a press moves the sprite of "mutex" x one state back
//     (y not 0) or on (y 0) too.
//     "max_height": number; default 0 (not 0: a press moves it one state back).
//     "press_sound": sound name of the press; default none.
//   Worked example: demo/generator/cellar_lamps.cpp; tests/minigames/harness/fixtures/StateRelation6Fixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CStateRelation6 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10, kSkipping = 11;
    // The remembered looks: at rest, under the pointer, kept.
    static constexpr int kLookRest = 1, kLookHover = 2, kLookKept = 3;

    ~CStateRelation6() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The images a state takes ("sequence", at least 1) and the number of states the sprite's
    // "States" list holds (at least 1).
    static int SequenceOf(const TSpriteStates& sprite);
    static int StateCountOf(const TSpriteStates& sprite);
    // Sprite S one state on (d = 1) or back (d = -1), with its links or without.
    void StepSprite(TSpriteStates& sprite, int d, bool withLinks);
    // Shows the sprite's current state at rest (look 1) or under the pointer (look 2).
    void ShowState(TSpriteStates& sprite, int look);
    bool AllAtNeedState() const;
    void SortDrawList();

    TSpriteStates* m_pHovered = nullptr;
    // The sprites with a "paint" other than 0, ascending by "paint".
    std::vector<TSpriteStates*> m_vDrawList;
    float m_fTimer = 0.0f;

private:
    TSpriteStates* TopStateSpriteAt(const engVector& point);
    void StepHover(TSpriteStates* under);
    void StepSkip(float dt);
    // "pause_time", finite, 0 for none.
    float PauseTime() const;
};
