// The memory game of card pairs (type 172) and the base of the pair games: cards ("mutex" 100) lie
// face down (image 1, 2 under the pointer); two clicks turn two over (a fade of image 2 out and image
// 3 in); after "pause_time" a pair of equal "sequence" stays found (image 4, its "movie" played),
// another turns back, and by the description the wrong pair restarts the game, reshuffles the
// unfound cards, turns every card down or shows a dialog. With "blink_mg_objects_particle" one card
// is opened by the game whenever no pair is under way. Solved when every card that counts is found.
// The state is which cards are found and where every card lies, so a restore keeps the found pairs.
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
    static constexpr uint32_t kGateMs = 500;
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
