// The memory game of card pairs (type 172) and the base of the pair games: cards ("mutex" 100) lie
// face down (image 1, 2 under the pointer); two clicks turn two over (a fade of image 2 out and image
// 3 in); after "pause_time" a pair of equal "sequence" stays found (image 4, its "movie" played),
// another turns back, and by the description the wrong pair restarts the game, reshuffles the
// unfound cards, turns every card down or shows a dialog. With "blink_mg_objects_particle" one card
// is opened by the game whenever no pair is under way. Solved when every card that counts is found.
// The empty state text: a restored game starts from its first cards.
// Data keys of CShowDoubleImage:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "pause_time": number, seconds; default 0. How long an open pair shows before it is judged.
//     "step": number, alpha a second; default 0 (the turning card holds its back picture, and its face
//     does not show before the pair is judged; below 0 the fade runs the other way). The card turn's
//     fade (above 300000 the fade-out is skipped).
//     "back_translate_1": text; default empty. Not empty: a wrong pair restarts the whole game.
//     "CheckButtonNeed": flag 0/1; default 0. Set: a wrong pair reshuffles the unfound cards.
//     "steam_time": number, the reshuffle's glide speed (1 = 333 pixels a second); default 0 (the cards
//     land at once, as they do below a thousandth).
//     "type_no_demo": flag 0/1; default 0. Set: a wrong pair turns every card face down, found ones too.
//     "height": whole number; default 0. Not 0: only cards of that "need_delta_first_angle" are opened by the
//     game, and a wrong pair shows the dialog "spec_obj_matrix" (or restarts).
//     "spec_obj_matrix": dialog name of the game screen's layout; default none.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: a card opens by itself while no pair is under way.
//     "words": text; default empty. Not empty: found cards shrink away.
//     "divide_anim_arroy": font name; default none (no caption). The caption box, at "arroy_pos" (x,y), of
//     size "fire_position" (x,y), aligned by "back_counter_check_spt1" (style words), showing the
//     localisation key "iterations_matrix".
//     "user_sound1", "bonus_matrix": sound names; default none. Looped while the game runs.
//     "user_sound2", "sound_lose", "sound_win": sound names; default none. A pair, a wrong pair, the win.
//   each sprite record ("mutex" 100 a card; any other scenery):
//     "sequence": whole number; required on a card: its pair; two open cards of one pair stay found.
//     "States": sprite names; required: image 1 face down, 2 under the pointer, 3 face up, 4 found. Every
//     card that counts found wins.
//     "min_height": number; default 0. 1 or more: the card need not be found.
//     "active_factor": flag 0/1; default 0. Set: the card need not be found.
//     "accept_good_state": flag 0/1; default 0. Set: the card keeps its place in a reshuffle.
//     "need_delta_first_angle": whole number; default 0. The card's group for opening by the game.
//     "movie": movie name; default none. Played on the card when its pair is found.
//     "movie2": movie name; default none. Runs on the sprite for the whole game; both movies at the
//     sprite's place plus "icon_position" (x,y).
//     "velocity_angle": number; default 0. Above 0: the caption is drawn in this sprite's turn.
//     "max_height": number; default 0. Above 0: the caption's scale in that turn.
//     "press_sound": sound name; default none. A click on the card.
//     "position", "first_angle" (whole number, degrees), "visible": its place, angle and showing; default
//     0,0, 0 and 1.
//   Worked example: tests/minigames/harness/fixtures/BaseFixtures.cpp
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class CTextBox;

class CShowDoubleImage : public SetTemplateGame {
public:
    // m_iState: playing, the dialog closed, the cards reshuffling, a pair open, solved.
    static constexpr int kPlaying = 0, kAfterDialog = 4, kReshuffling = 5, kPairOpen = 9, kSolved = 10;
    static constexpr int kCardMutex = 100;
    static constexpr uint32_t kGateMs = 501;  // more than 500 ms
    static constexpr int kImageDown = 1, kImageHover = 2, kImageOpen = 3, kImageFound = 4;
    // A card's "paint" while it turns: not turning, the back fading out, the face fading in.
    static constexpr int kTurnNone = 0, kTurnFadeOut = 1, kTurnFadeIn = 2;
    // A "step" above this turns a card without the fade-out.
    static constexpr float kNoFadeOutStep = 300000.0f;

    CShowDoubleImage();
    ~CShowDoubleImage() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // True unless a card that counts ("min_height" below 1, no "active_factor") is not found.
    bool CheckSolved();
    // Shows every candidate (a card not found, of the "height" group when one is given) face down
    // and opens one of them at random as the first card.
    void OpenRandomCard();
    // Found cards of a scale not below 0 shrink by dt.
    void ShrinkFoundCards(float dt);
    // The "spec_obj_matrix" dialog, or the reset without one.
    void ShowDialogOrReset();
    // Heard when the dialog has closed (data: the game): Reset, then state 4.
    static void OnDialogClosed(uintptr_t sender, uintptr_t game);
    // One glide step of the reshuffled cards at "steam_time"; the number still moving. No speed:
    // they land at once.
    int MoveShuffledCards(float dt);
    static bool IsCard(const TSpriteStates* sprite) { return sprite && sprite->mutex == kCardMutex; }
    // "first_angle" in radians, brought into [0, 2 pi).
    static float StartAngle(const TSpriteStates& sprite);

    TSpriteStates* m_pFirstCard = nullptr;
    TSpriteStates* m_pSecondCard = nullptr;
    int m_iState = kPlaying;
    float m_fPairTimer = 0.0f;
    engVector m_vLastMousePos;
    TSpriteStates* m_pHoverSprite = nullptr;
    bool m_bPairSoundPending = true;
    SoundChannelHandle m_pUserSoundChannel;
    SoundChannelHandle m_pBonusSoundChannel;
    std::vector<engVector> m_vShuffleTargets;
    std::vector<TSpriteStates*> m_vShuffleCards;
    std::unique_ptr<CTextBox> m_pCaptionBox;
    CBaseGui* m_pDialog = nullptr;

protected:
    void StepHover(TSpriteStates* hovered);
    void KeepLoopsPlaying();
    void StepClick(TSpriteStates* hovered, bool click);
    // The open pair's sounds and pause, then its judgement; false when the frame ends there.
    bool StepPairOpen(float dt);
    void JudgeMatch();
    bool JudgeMismatch();
    void StartReshuffle();
    // Image 1, full alpha, shown, scale 1 and no found movie: every sprite.
    void TurnEveryCardDown();
    void AdvanceMovies(float dt);
    // The caption in the sprite's turn; the sprite's image, or the faces of a card turning.
    void RenderCaption(const TSpriteStates& sprite);
    void RenderCard(TSpriteStates& sprite, uint32_t plain);
    void DestroyMovie(IMoviePlayer*& player);
    void MakeMovie(IMoviePlayer*& player, const std::string& name);
};
