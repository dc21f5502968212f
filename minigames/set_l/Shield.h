// The shield bars (type 49): plates with holes ("mutex" 1 to 99) slide along one axis (x, or y with
// the "is_vertical" parameter) behind the window of "points" 0 and 1, always covering it, until they
// stand on their "need_position" (bars 1 to 19 count, within "step"). A bar is dragged, stepped by
// handles ("mutex" 100 back, 200 forward, naming their bar by "sequence"), pushed by a dial
// ("back_translate_3") or moved "pause_time" by one click ("MouseClick"); a moving bar pushes the
// bars its "neighbors" name, each once per step. Lamps ("mutex" 3000) may decide the win
// ("indicator_win_check"); sprites between a "mutex" 1000 and a 2000 are clipped to the first's
// rectangle. The state is every sprite's position.
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CShield : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kPressed = 1, kDialTurning = 2, kHandleMovie = 3, kSkipGlide = 9, kSolved = 10,
                         kAutoMove = 11;
    static constexpr int kLastBar = 99, kLastCountedBar = 19, kHandleBack = 100, kHandleForward = 200;
    static constexpr int kClipOpen = 1000, kClipClose = 2000, kIndicator = 3000;
    static constexpr int kDirBack = 0, kDirForward = 1;
    static constexpr int kLookNormal = 1, kLookOver = 2, kLookInPlace = 3;
    // Step of the handle and dial variants when "pause_time" is 0, and of the automatic move.
    static constexpr float kDefaultStep = 2.0f;

    CShield();
    ~CShield() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool IsSolved() override;

    static bool IsBar(const TSpriteStates* sprite) { return sprite && sprite->mutex >= 1 && sprite->mutex <= kLastBar; }
    static bool IsHandle(const TSpriteStates* sprite) { return sprite && sprite->mutex >= kHandleBack; }
    // Null for 0 and 100 or more; else the first sprite whose "mutex" is n.
    TSpriteStates* FindBarByMutex(int n);
    // One step of the bar (0 back, 1 forward) within its limits, pushing its neighbours; whether
    // the bar made a step.
    bool MoveBar(int direction, float speed, TSpriteStates* bar);
    bool IsBarInPlace(const TSpriteStates* bar) const;
    bool IsOutsideField(const TSpriteStates* sprite) const;
    void UpdateIndicators();

    // The coordinate on the sliding axis.
    float& Along(engVector& v) const { return m_bVertical ? v.y : v.x; }
    float Along(const engVector& v) const { return m_bVertical ? v.y : v.x; }
    // Image 3 when the bar is within its "min_length" of its needed place and has four images, else 1.
    int PlaceLook(const TSpriteStates& bar) const;
    bool PointInArea(const engVector& p) const;

    engVector m_vLastMouse;
    TSpriteStates* m_pHandle = nullptr;
    TSpriteStates* m_pSpriteBar = nullptr;
    TSpriteStates* m_pHoverBar = nullptr;
    TSpriteStates* m_pDial = nullptr;
    TSpriteStates* m_pAutoBar = nullptr;
    int m_nAutoDir = -1;
    float m_fAutoDistance = 0.0f;
    engVector m_vAreaMin, m_vAreaMax;  // the window on screen
    float m_fWindowStart = 0.0f, m_fWindowEnd = 0.0f;
    engVector m_vShift;
    bool m_bVertical = false, m_bIndicatorWinCheck = false, m_bMouseClick = false;
    bool m_bPressLatch = false;
    float m_fWinTimer = 0.0f;
    int m_nHandlePhase = 1;
    engVector m_vDialLastPoint;

private:
    bool ParamOn(const char* name) const;
    float StepSize() const;
    void ReleaseBars();
    void StepPressed(const engVector& d, bool& endFrame);
    void StepDial(const engVector& p, const engVector& d);
    void StepHandleMovie(float dt);
    void StepSkipGlide(float dt);
    void StartHandleMovie(TSpriteStates* handle);
    void ReleaseMedia();
    int m_nMoveDepth = 0;
};
