// The pieces put on target points (type 109). A click picks a piece ("mutex" 1 to 99) up, it follows
// the pointer, and the next click drops it on the first free target ("mutex" 100) within reach or
// sends it gliding back. Solved when every counted piece lies on its right place. Optional modes: the
// fill mode (placed pieces vanish into their targets, every counted target must be filled), the
// mechanism mode (placed, linked pieces and turning objects, "mutex" 200, turn every frame; the game
// reports completion "steam_time" after the win) and inside it the chain mode (a chain held by the
// sprite of "mutex" 999 turns up to its first missing link, with a chain sound by its length).
// Per sprite the record keeps: the rest point ("need_position2"), the highlight ("accept_good_state"),
// the placed flag (m_bPlaced), the on-point tag ("icon_spt" of a piece) and the last placed point
// ("particle_fx_highlight_delta").
// Data keys of CLinkedObjects:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "divide_min_lim": number, pixels; default 0. A target is offered to a piece nearer than this.
//     "step": number, "MoveTowards" speed (1 = 333 units a second); default 0 (read as 1). A piece's way back.
//     "type_no_demo": flag 0/1; default 0. Set: the mechanism mode.
//     "hide_hint": flag 0/1; default 0. Set (mechanism mode): the chain mode.
//     "CheckButtonNeed": flag 0/1; default 0. Set: a piece dropped on another target than its own goes back.
//     "words": text; default empty. Not empty: image 4 for placed pieces and turning objects.
//     "back_translate_1": text; default empty. Not empty: the movie is drawn under the sprites.
//     "back_translate_2": text; default empty. Not empty: the fill mode (every counted target filled).
//     "back_translate_4": text; default empty. Not empty: a piece is offered only the target at
//     its "need_position".
//     "back_counter_check_spt3": text; default empty. Not empty: every dropped piece stays highlighted.
//     "steam_right_anim": movie name; default none. The game's movie, at "steam_position" (x,y).
//     "steam_time": number, seconds; default 0. The wait after the win (mechanism mode).
//     "bonus_matrix": font name; default none. The point counters' font.
//     "points", "final_cells": lists of x,y points, as many; default none. Counted points and where their
//     counts are written.
//     "back_fx_pos", "back_fx_up_pos": x,y points; default 0,0. The clip rectangle's place and size.
//     "user_sound1": list "a|b|c" of sound names; default none. Chain mode: the chain sound by its length.
//     "user_sound2": sound name; default none. Looped while the game runs.
//     "sound_win": sound name; default none. The mechanism mode's win, and after a skip.
//     "show_skip": flag 0/1; default 0. Set: the skip animates the solution.
//   every sprite record:
//     "mutex": whole number; default 0. 1 to 99 pieces, 100 targets, 200 turning objects, 999 the chain holder, 0
//     scenery.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 carried, 4 placed or turning.
//   each piece:
//     "need_position": x,y point; default 0,0 (9999,9999: not counted). Its right place.
//     "Points": list of x,y points; default none. Its right places, in place of "need_position".
//     "vector_int": list of "mutex" values; default none. What it is linked to (mechanism mode).
//     "need_delta_first_angle": whole number, degrees a frame; default 0. Its turn while it turns.
//     "States_Press": sprite names; default none. Its first image is drawn under it while highlighted.
//     "press_sound": sound name; default none. Picked. "user_sound1": dropped on another target; "user_sound2":
//     sent back; "user_sound3": dropped on its "need_position".
//   each target ("mutex" 100):
//     "drop_spt": sprite name; default none. Drawn on it while free and a piece is carried.
//     "icon_spt": sprite name; default none (not counted in the fill test). Drawn on it once filled.
//   each turning object ("mutex" 200):
//     "vector_int", "need_delta_first_angle": as a piece's; default none and 0.
//   the chain holder ("mutex" 999):
//     "Points", "floats", "vector_int": lists, one entry a chain step; default none. The point, the
//     expected "mutex" and the turn in degrees (999 or missing: the object's own).
//   Worked example: demo/generator/study_linked_objects.cpp; tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class IMoviePlayer;

class CLinkedObjects : public SetTemplateGame {
public:
    static constexpr int kLookNormalImage = 1, kLookHover = 2, kLookCarried = 3, kLookPlaced = 4;
    static constexpr int kWaiting = 0, kCarrying = 1, kReturning = 6, kSolving = 9, kFinished = 10;
    static constexpr int kTarget = 100, kTurning = 200, kChainHolder = 999, kOwnTurn = 999;
    static constexpr float kNotCounted = 9999.0f;

    struct TChainStep {
        int turn = kOwnTurn;
        int mutex = 0;
        float x = 0.0f;
        float y = 0.0f;
    };

    CLinkedObjects();
    ~CLinkedObjects() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    TSpriteStates* PickAt(const engVector& point);
    TSpriteStates* PieceOnPoint(const engVector& point);
    TSpriteStates* FindDropTarget(TSpriteStates* piece);
    bool CheckWin();
    void RefreshActiveSet();
    void TurnObjects();

    static bool IsPiece(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
    static bool OnPoint(const TSpriteStates& sprite) { return sprite.icon_spt == "on_point"; }

    TSpriteStates* m_pDragObject = nullptr;
    std::vector<TSpriteStates*> m_vecTargets;
    int m_nGameState = kWaiting;
    float m_fMoveSpeed = 1.0f;
    TSpriteStates* m_pHoverSprite = nullptr;
    engVector m_vGrabOffset;
    std::vector<TSpriteStates*> m_vecActive;
    float m_fFinishTimer = 0.0f;
    bool m_bFinished = false;
    SoundChannelHandle m_BackSoundChannel;
    SoundChannelHandle m_ChainSoundChannel;
    int m_nChainSoundIndex = 0;
    IMoviePlayer* m_pMovie = nullptr;
    engVector m_vMoviePos;
    BitmapFont* m_pCounterFont = nullptr;
    std::vector<TChainStep> m_vecChain;
    bool m_bChainMode = false;

private:
    bool Mechanism() const { return words.type_no_demo; }
    bool IsActive(const TSpriteStates* sprite) const;
    void RemoveActive(const TSpriteStates* sprite);
    // The drop of the carried piece; false when it ends the frame (a piece sent back from a target
    // that is not its own, with "CheckButtonNeed").
    bool Drop(TSpriteStates& piece, TSpriteStates* target);
    void LookPlacedWithWords(TSpriteStates& sprite);
    bool SomeNeedPositionIs(const engVector& point) const;
    void Turn(TSpriteStates& sprite, int degrees);
    void StopChannel(SoundChannelHandle& channel);
    void StartChainSound(const std::string& name);
    void RenderMovie();
};
