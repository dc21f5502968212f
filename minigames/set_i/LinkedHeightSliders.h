// Linked height sliders (type 115): sliders (any non-zero "mutex") are pressed and dragged up and
// down (left and right with "type_no_demo") along a straight track between "min_height" and
// "max_height", or along a cubic curve of 4 "Points"; each move shifts the sliders its "vector_int"
// lists the other way. Indicators (the "id" of a slider's "mutex") show the band its height lies
// in. A release with every slider within "min_length" of its "need_position" plays the finishing
// effect and completes the game; with "show_skip" the skip glides the sliders there.
#pragma once
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Font;
struct TSpriteStates;

class CHeightControl2 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kPressed = 1, kVertical = 3, kHorizontal = 4, kSolving = 9, kFinishing = 10;
    static constexpr int kLookNormal = 1, kLookOver = 2, kLookDragged = 3, kLookPlaced = 4;
    static constexpr uint32_t kGateMs = 701;  // more than 700 ms

    ~CHeightControl2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every slider look 4 within its tolerance of its target, else 1; true when all are.
    bool CheckAllPlaced();
    static bool OnCurve(const TSpriteStates& s) { return s.Points.size() == 4; }
    static bool Placed(const TSpriteStates& s);
    // The curve parameter of each sprite (kept in the record's spare float).
    static float& CurveT(TSpriteStates& s);

    TSpriteStates* m_pDragObject = nullptr;
    int m_nGameState = kWaiting;
    engVector m_vLastMouse;
    TSpriteStates* m_pHoverSprite = nullptr;
    engVector m_vGrabOffset;
    engVector m_vLastCurveMouse;
    int m_nFinishParticle = -1;
    float m_fFinishTimer = 0.0f;
    SoundChannelHandle m_MoveSoundChannel;
    Font* m_pTextFont = nullptr;

private:
    void StepHover(TSpriteStates* hovered);
    void HighlightLinks(TSpriteStates& slider, bool on);
    void Drag(const engVector& cursor, bool vertical);
    void DragOnCurve(TSpriteStates& slider, const engVector& cursor, bool vertical);
    void DragStraight(TSpriteStates& slider, const engVector& cursor, bool vertical);
    void Release(bool vertical);
    void LinkedLook(TSpriteStates& linked);
    void UpdateIndicator(const TSpriteStates& slider);
    void StopMoveSound();
    bool StepSkip(float dt);
};
