// Tiles slid and turned into place (type 285), on the sliding-tile game: in the select mode
// ("type_no_demo") a piece ("mutex" 1-999) within "width_segment" of a slot ("mutex" 1000) is chosen
// and then a slot one cell left, right, up or down (any within reach with "words"): they trade
// places; rotation buttons (1050) turn the sprite at their "need_position2" at 3 rad/s. Otherwise
// the base's step, with the socket's (id 1010) "neighbors" turning its sprite while held. Won with
// every piece at its "need_position" and "need_angle", on one of its "Points" ("words"), or, in the
// path mode ("CheckButtonNeed"), with each source's (1777) arrow walk ending at its
// "need_position2" and every piece on a path (the sources' movies, then 2 s). "back_translate_3"
// draws by "first_state" ranks the moves exchange. The state text is the positions.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/bases/Tag2.h"

class CTagRotate : public CTag2 {
public:
    static constexpr int kTurning = 2, kMoving = 5, kPathMovies = 9;
    static constexpr int kButtonMutex = 1050, kSourceMutex = 1777, kSocketId = 1010, kSocketMutex = 1010,
                         kSlotMutex2 = 1001;
    static constexpr int kOnPath = 1;
    static constexpr float kTurnSpeed = 3.0f;
    static constexpr float kPathMovieTime = 2.0f;
    static constexpr int kNoCell = 9999;
    static constexpr int kMostTurnDegrees = 3600;

    ~CTagRotate() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The end (row, column) of the arrow walk from the cell; (9999, 9999) off the grid.
    engVector FollowPath(int row, int column, int colour);
    // The goal of the mode; sets the pieces' images.
    bool IsSolvedNow();
    bool TrySelectNearSlot(TSpriteStates* sprite);
    bool IsSocketButton(const TSpriteStates* sprite) const;
    TSpriteStates* FindSpriteOnSocket();
    void SortByRank();
    bool PathMode() const { return words.CheckButtonNeed; }
    static bool IsPiece(const TSpriteStates* sprite) {
        return sprite && sprite->mutex >= 1 && sprite->mutex < kEmptyMutex;
    }

    TSpriteStates* m_pSelected = nullptr;
    TSpriteStates* m_pMoveSlot = nullptr;
    TSpriteStates* m_pTurning = nullptr;
    TSpriteStates* m_pSocket = nullptr;
    std::vector<int> m_SocketButtons;
    std::vector<std::vector<TSpriteStates*>> m_Grid;
    std::vector<TSpriteStates*> m_DrawOrder;
    float m_fTimer = 0.0f;
    SoundChannelHandle m_TurnChannel;

private:
    void BuildGrid();
    void BuildDrawOrder();
    void StopTurnChannel();
    void StepSlotHover(TSpriteStates* hovered);
    void StepSelectClick(TSpriteStates* hovered);
    void TryMoveInto(TSpriteStates* slot);
    void StartButtonTurn(const TSpriteStates& button);
    // Hold-to-turn or the base's step; the base's glide and win run here too.
    void StepHoldMode(TSpriteStates* hovered, bool held, float dt);
    void StepTurning();
    void StepMoving();
    void EndMove();
    void RefreshPathMovies();
    static float TurnSign(const TSpriteStates& button) { return button.brush != 0 ? -1.0f : 1.0f; }
    // A button's "angles"; beyond ten turns (a turn that would take minutes) its remainder of a turn.
    float TurnDegrees(const TSpriteStates& button);
};
