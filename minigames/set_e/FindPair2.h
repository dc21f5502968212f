// The objects found again in a listed order (type 309). Objects ("mutex" not 0) grow at
// "coeff_swap" a second, stay shown for "pause_time" seconds and shrink away; the list ("ints")
// names the "id" sought, each entry drawn at its object's "need_position2" from "States_Over"
// (image 0 sought, 1 found). A click on the sought object finds it (scale 1, image 3, "paint" 1);
// every click shows the objects not found again. With "CheckButtonNeed" a found object and its
// partner ("brush") turn on their holders (the sprites whose "paint" is their "id"), which swap
// angles. Solved when every entry is found. The skip ends at once; the state text is the empty
// float list, and a restore only parses it.
// Data keys of CFindPair2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "ints": list of whole numbers, the "id"s of the objects to find, in order; required. The game is won
//     when all are found.
//     "coeff_swap": number, scale units a second the objects grow and shrink; default 0 (at once).
//     "pause_time": number, seconds the objects stay grown after a click; default 0.
//     "CheckButtonNeed": flag 0/1; default 0 (1: each found object turns with its partner on two holders that
//     swap their angles).
//     "user_sound1": sound name played while the holders turn; default none.
//     "user_sound2": sound name played when the turn ends; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, what a click names; default 0.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each object (a "mutex" not 0), shown for a moment, then shrunk away; a click grows the unfound ones back:
//     "States": images 1 normal, 2 under the pointer, 3 found; required.
//     "States_Over": list of picture names; default empty. Its entry in the list: name 0 while sought, name 1
//     once found.
//     "need_position2": x,y pair, where its list entry is drawn from the field origin; default 0,0.
//     "brush": whole number, the "id" of its partner (turning variant); default 0.
//   each holder (turning variant):
//     "paint": whole number, the "id" of the object it holds; required.
//   Worked example: tests/minigames/harness/fixtures/FindPairFixture.h
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CFindPair2 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kGrowing = 3, kShown = 5, kTurning = 8, kSolved = 10, kShrinking = 11;
    static constexpr int kImageNormal = 1, kImageFound = 3;

    ~CFindPair2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    int m_nTargetId = 0;
    int m_nTargetIndex = 0;
    float m_fShowTimer = 0.0f;
    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pFound = nullptr;
    TSpriteStates* m_pPartner = nullptr;
    TSpriteStates* m_pHolderA = nullptr;
    TSpriteStates* m_pHolderB = nullptr;
    float m_fTargetA = 0.0f, m_fTargetB = 0.0f;
    engVector m_vOffsetFound, m_vOffsetPartner;
    bool m_bTurning = false;

private:
    // The sought id from the entry of "ints" at `index`, when a sprite carries it.
    void SeekEntryCarried(int index);
    void Click(TSpriteStates* under);
    // Every object not found grows (+1) or shrinks (-1) by the step; true once all are there.
    bool ScaleObjects(float step, float toward);
    void StepTurn();
    bool AllFound() const;
};
