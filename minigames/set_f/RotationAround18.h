// Pieces on rings turning about their own place (type 274): a piece's angle is its place on its ring
// ("paint"). A click selects a piece, a click on a second piece of its ring shifts the arc between
// them one place on while the far piece travels round ("collective": the two swap, with the first
// piece's linked pairs); the group variant turns whole rings by each piece's step. Solved when every
// piece is near its "need_angle", when the slots hold the pieces they want, or when each piece lies
// between its two wanted neighbours. The state text gives each sprite's position and (angle, 0).
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class BitmapFont;
class CTextBox;

class CRotationAround_18 : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kSlotMutex = 200, kNeverPickedId = 999;
    static constexpr int kPhaseTurning = 2, kPhaseSwapping = 3, kPhaseShifting = 5;
    static constexpr int kImagePlacedHover = 5;
    // Angles within this many radians count as the same place.
    static constexpr float kPlaceTolerance = 0.2f;
    // A save finishes a running move with updates of this many seconds.
    static constexpr float kSaveStep = 0.3f;

    CRotationAround_18();
    ~CRotationAround_18() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The first sprite in list order, "id" not 999, whose turned picture holds the point.
    TSpriteStates* FindPieceAt(const engVector& point);
    // Updates the pieces' looks and answers whether the puzzle is solved.
    bool CheckPieces();
    // The target of a piece sent forward from angle a to angle b: pieces travel toward larger angles.
    static float ForwardTarget(float from, float to);

    TSpriteStates* m_pActiveSprite = nullptr;
    TSpriteStates* m_pSecondSprite = nullptr;
    float m_fActiveAngle = 0.0f, m_fSecondAngle = 0.0f;
    std::unique_ptr<CTextBox> m_pTitleBox;
    std::string m_sTitle;
    SoundChannelHandle m_RotateSound;
    SoundChannelHandle m_LoopSound;
    BitmapFont* m_pFont = nullptr;
    float m_fTimer = 0.0f;
    std::multimap<float, TSpriteStates*> m_mArc;
    std::vector<std::pair<TSpriteStates*, TSpriteStates*>> m_vLinkedPairs;
    std::vector<TSpriteStates*> m_vTurningPieces;

private:
    bool IsPiece(const TSpriteStates* sprite) const { return sprite && sprite->mutex == kPieceMutex; }
    std::vector<TSpriteStates*> PairsOf(const TSpriteStates& piece);
    void LightForHover(TSpriteStates* sprite);
    void DimAfterHover(TSpriteStates* sprite);
    void StepHoverLooks(TSpriteStates* pointed);
    void ClickPiece(TSpriteStates& piece);
    void StartMove(TSpriteStates& second);
    // One step of the running move or turn; the phase steps that need no input.
    void StepMoves(float dt);
    bool TurnPiece(TSpriteStates& piece, float target, float dt);
    void EndMoveSounds();
    void StopChannel(SoundChannelHandle& channel);
    void RemakeMovies();
    void DestroyMovies();
};
