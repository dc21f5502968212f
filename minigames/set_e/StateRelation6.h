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
