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
    void Drop(TSpriteStates& piece, TSpriteStates* target);
    void LookPlacedWithWords(TSpriteStates& sprite);
    bool SomeNeedPositionIs(const engVector& point) const;
    void Turn(TSpriteStates& sprite, int degrees);
    void StopChannel(SoundChannelHandle& channel);
    void StartChainSound(const std::string& name);
    void RenderMovie();
};
