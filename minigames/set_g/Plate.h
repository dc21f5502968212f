// The plate (type 198): pieces ("mutex" 10, pictures in rows of "sequence" chosen by "brush") joined
// in a chain or picked by groups. Chain mode: the carrying piece ("brush" 2, first the one of id
// "gun_default_strings") joined with the piece its "paint" names vanishes and that piece carries on;
// the join that leaves one piece hides it too and solves. Group mode ("type_no_demo"; one pick with
// "blink_mg_objects_particle"): pieces of the group the counter (id 100, "mutex" 100) names, from
// its "first_state" to its "need_state", are picked in pairs; a wrong pair may light every piece and
// shuffle their places ("CheckButtonNeed", after "max_time_limit", at "steam_time"); the counter
// past its last group solves. A pair or join is judged after "pause_time". The state: per sprite
// its ("brush", visible), in group mode the counter's (group, 0) after it.
// Data keys of CPlate:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "type_no_demo": flag 0/1; default 0. Set: the group mode, else the chain mode.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the group mode picks one piece at a time.
//     "CheckButtonNeed": flag 0/1; default 0. Set: a wrong pair lights every piece and shuffles them.
//     "back_translate_1": text; default empty (a finished pair disappears). Not empty: it stays.
//     "gun_default_strings": whole number; default 0. The "id" of the piece that carries first.
//     "pause_time": number, seconds; default 0. The wait before a link or a pair is judged.
//     "max_time_limit": number, seconds; default 0. The lit time before a shuffle.
//     "steam_time": number, "MoveTowards" speed (1 = 333 units a second); default 0 (the shuffle ends at
//     once, with one log line).
//     "sound_win": sound name; default none. A group finished.
//     "sound_lose": sound name; default none. A wrong pair.
//   each piece ("mutex" 10):
//     "sequence": whole number; default 0. Images a row; "brush" (1 plain, 2 carrying; set by the game)
//     picks row image k + ("brush" - 1) x n.
//     "paint": whole number; required: in the chain mode the "id" of the piece it joins when it carries,
//     in the group mode its group.
//     "States": sprite names; required: row image 1 normal, 2 under the pointer, 3 selected.
//     "press_sound": sound name; default none. Every click on it.
//     "user_sound1", "user_sound2": sound names; default none. Chain mode: a link made, a click that
//     makes none.
//   the counter ("id" 100 and "mutex" 100):
//     "first_state": whole number; default 0. The first group.
//     "need_state": whole number; required: the last group; the counter past it solves.
//     "sequence", "States": whole number and sprite names; required: its images in rows of n, row 2 at the
//     start and one more a finished group.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CPlate : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kLinking = 3, kShuffling = 4, kJudgingPair = 5, kBeforeShuffle = 9,
                         kSolved = 10, kWrongFirst = 11;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageSelected = 3;
    static constexpr int kPieceMutex = 10, kCounterMutex = 100, kCounterId = 100;
    static constexpr int kPlainPiece = 1, kCarrier = 2;

    CPlate();
    ~CPlate() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsPiece(const TSpriteStates* sprite) { return sprite && sprite->mutex == kPieceMutex; }
    bool GroupMode() const { return words.type_no_demo; }
    // Row picture k: k + ("brush" - 1) x "sequence" for pieces and the counter, k for others.
    void ShowRowImage(TSpriteStates* sprite, int k);
    // With a counter: every piece of its group or a later one shows row picture 1.
    void UnselectFrom();
    // Every visible piece shows row picture 3.
    void HighlightVisible();
    // Exactly one piece is visible.
    bool OneLeft() const;
    // Each shuffled piece a step toward its slot; how many still move.
    int MoveShuffled(float dt);

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pFirst = nullptr;
    TSpriteStates* m_pSecond = nullptr;
    TSpriteStates* m_pCounter = nullptr;
    std::vector<TSpriteStates*> m_ShufflePieces;
    std::vector<engVector> m_ShuffleSlots;
    float m_ShuffleTimer = 0.0f;
    float m_Timer = 0.0f;

private:
    void StepHover(TSpriteStates* hovered);
    void ClickInChain(TSpriteStates& piece);
    // False when the click changes nothing (a highlighted piece as the second pick).
    bool ClickInGroups(TSpriteStates& piece);
    void JudgeLink();
    void JudgePair();
    void StartShuffle();
    bool TimerReached(float& timer, float dt, float limit) const;
};
