// Spores that swap and merge (type 358). Spores of several kinds stand at fixed places, each with a
// level (0 at the start). Two spores of one level and different kinds in a shared row or column
// within the level's reach exchange places; each moved spore then merges with a spore of its kind
// and level in line with it and within reach: both slide to their midpoint, one vanishes and the
// other grows a level. The game is won once every spore has reached the target level. No state
// text of its own; the skip is the framework's.
// Data keys of CSpore:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); in the behaviour file, element "Behavior":
//     "spawn_objects": the spore objects; required: every object whose description has an entry's "name"
//     (of an existing object) may become a spore.
//   the behaviour file, "params", group "MainParam":
//     "actions": list of object names, one a spore; required: the first gathered object of that name
//     becomes the spore (a name with no free object makes none, with one log line). It takes state 1;
//     a selection adds 1 to its state, a level grown adds 2.
//     "points": x,y points, one a spore (same index as "actions"); default 0,0. The spore's place.
//     "actions2": list of numbers, pixels, one a level (0 upward); required: the reach of spores of that
//     level (a level with no entry neither swaps nor merges).
//     "value": number; default 0 (won at once). The target level every spore must reach.
//     "value2": sprite name; default none. The overlay drawn over every spore (with the parity mode of
//     the group "AddParams", over even levels).
//     "value3": sprite name; default none. The overlay of odd levels (with "AddParams" "value5").
//   the behaviour file, "params", group "AddParams":
//     "value": number, ms; default 1000. The time of every slide.
//     "value5": text; default empty. Not empty: even levels merge only in a column, odd levels only in a
//     row, and the overlay follows the level's parity.
//     "points": x,y offsets of the overlay, one a level; default 0,0.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

class CSpore : public SetMiniGame {
public:
    // Phases: 0 selecting, 5 the exchange sliding, 11 merges sliding, 7 solved at the start of a
    // frame, 10 solved after merging.
    static constexpr int kSelecting = 0, kExchanging = 5, kSolvedAtStart = 7, kSolved = 10, kMerging = 11;
    static constexpr int kDefaultSlideMs = 1000;
    static constexpr int kSlideEasing = 18;  // ease_inSin

    struct Spore {
        CWorldObject* object = nullptr;  // not owned
        int level = 0;
        Sprite* overlay = nullptr;  // a resource of the location; none when no sprite has the name
        engVector place;
    };
    // A merge under way: the spore that vanishes and the one that grows.
    struct Merge {
        Spore* vanishing = nullptr;
        Spore* growing = nullptr;
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;

    // The reach of a level; none for a level without an entry (its spores neither exchange nor merge).
    std::optional<float> ReachOf(int level) const;
    // Whether the two may exchange places: one level, other kinds, a shared row or column, within
    // the level's reach.
    bool MayExchange(const Spore& a, const Spore& r) const;
    // Whether `s` may grow by taking in the moved spore `m`.
    bool MayMerge(const Spore& m, const Spore& s) const;
    bool ParityMode() const { return !addParams.value5.empty(); }
    bool AllAtTarget() const;
    Spore* SporeOf(const CWorldObject* object);

    TParam mainParams, addParams, soundParams;
    std::vector<std::unique_ptr<Spore>> spores;
    Spore* first = nullptr;
    Spore* second = nullptr;
    std::vector<float> reaches;  // by level
    std::vector<Merge> merges;

private:
    void ReadGroups();
    void GatherSpores();
    void Press(CWorldObject* clicked);
    void ClearSelection();
    void Deselect(Spore& spore);
    void Slide(Spore& spore);
    int SlideMs() const;
    void StepExchange();
    void StepMerges();
    void SearchMerges();
    void Complete(const Merge& merge);
    void WinIfDone(int phaseWhenWon);
    Sprite* LocationSprite(const std::string& name) const;
};
