// Discs whose petals orbit them (317): a click turns a disc and the discs its "Points" link by one
// step; two petals facing each other across discs trade places; a trigger sends the petal it points
// at over to the disc "angles_dep" names. Solved when every petal and trigger sits on its own disc.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CCollectFlower_5 : public SetTemplateGame {
public:
    // The base's m_nState: idle, a disc turning, a transfer, an exchange.
    static constexpr int kIdle = 0, kTurning = 2, kTransfer = 5, kExchange = 7;
    static constexpr int kDecoration = 0, kFirstDisc = 1, kLastDisc = 99, kPetal = 100, kTrigger = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageWrongDisc = 3, kImageOwnDisc = 4;
    // "paint" of a sprite drawn below everything; of a petal whose image the disc does not choose.
    static constexpr int kPaintBelow = 999, kPaintKeepsImage = 4;
    static constexpr float kFacingCosine = -0.9f;
    // A petal a transfer takes lies within this of the trigger's (or the landing disc's) angle.
    static constexpr float kTransferAngleReach = 0.02f;
    static constexpr int kCurvePoints = 5;

    CCollectFlower_5();
    ~CCollectFlower_5() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    // Every sprite of "mutex" above 99 whose parent exists has that parent's "mutex" as its "paint".
    bool IsSolved() override;

    // Whether petals `p` (first) and `q` may trade places.
    bool PassesExchangeTest(const TSpriteStates& p, const TSpriteStates& q) const;
    // The departing and landing petals of a trigger's transfer (the landing one null when none).
    struct Transfer {
        TSpriteStates* departing = nullptr;
        TSpriteStates* landing = nullptr;
    };
    Transfer FindTransfer(const TSpriteStates& trigger);
    // A disc's turn step, 2 pi over its "angles" (0 counts as 1).
    static float StepOf(const TSpriteStates& disc);

    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pDragObject = nullptr;
    TSpriteStates* m_pFirst = nullptr;
    TSpriteStates* m_pSecond = nullptr;
    std::vector<engVector> m_PathA;
    std::vector<engVector> m_PathB;
    float m_fProgress = 0.0f;
    // The exchange under way follows its curves (both paths whole).
    bool m_bCurved = false;
    engVector m_Down{0.0f, -1.0f};
    SoundChannelHandle m_pSwapSound;
    bool m_bInReset = false;
    IMoviePlayer* m_pPendingMovie = nullptr;
    float m_fWait = 0.0f;
    float m_fRadius = 0.0f, m_fTriggerRadius = 0.0f, m_fMovieRadius = 0.0f, m_fWaitImage1 = 0.0f, m_fWaitOther = 0.0f;
    IMoviePlayer* m_pBackMovie = nullptr;
    // The description's file, read again by Reset.
    std::string m_sDescriptionFile;

private:
    static bool IsDisc(const TSpriteStates* s) { return s && s->mutex >= kFirstDisc && s->mutex <= kLastDisc; }
    static bool IsChild(const TSpriteStates& s) { return s.mutex >= kPetal; }
    TSpriteStates* ParentOf(const TSpriteStates& child);
    void ReadProperties();
    void PlaceChildren();
    void PlaceChildMovies();
    void RefreshPetalImages();
    void StepHover(TSpriteStates* found);
    // Steps 4 of the frame: the children's second movies; true while one still plays.
    bool StepSecondMovies(float dt);
    void Click(TSpriteStates& sprite);
    void StartTurn(TSpriteStates& disc);
    void ClickTrigger(TSpriteStates& trigger);
    void ClickPetal(TSpriteStates& petal);
    void StartExchange();
    void BuildCurves();
    void StepTurn(float dt);
    void StepTransfer(float dt);
    void StepExchange(float dt);
    void EndExchange();
    void ClearSelection();
    void StopSwapSound();
    float TurnStep(float dt) const;
    float MoveSpeed() const;
    void DrawImage(const TSpriteStates& sprite, uint32_t colour);
    void DrawMovie(IMoviePlayer* movie, const engVector& at, float angle);
};
