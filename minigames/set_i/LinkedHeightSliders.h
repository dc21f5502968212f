// Linked height sliders (type 115): sliders (any non-zero "mutex") are pressed and dragged up and
// down (left and right with "type_no_demo") along a straight track between "min_height" and
// "max_height", or along a cubic curve of 4 "Points"; each move shifts the sliders its "vector_int"
// lists the other way. Indicators (the "id" of a slider's "mutex") show the band its height lies
// in. A release with every slider within "min_length" of its "need_position" plays the finishing
// effect and completes the game; with "show_skip" the skip glides the sliders there.
// Data keys of CHeightControl2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "type_no_demo": flag 0/1; default 0. Set: the sliders move left and right instead of up and down.
//     "show_skip": flag 0/1; default 0 (a skip closes the game). Set: a skip glides the sliders to their targets.
//     "coeff_swap": number, the speed of the skip's glide (1 = 333 units a second); default 0 (no glide: the sliders
//     land at once). Not 0: also the scale of the texts.
//     "fire_anim": particle name of the finishing effect; default none.
//     "fire_position": x,y point, where the finishing effect plays; default 0,0.
//     "pause_time": number, seconds the finishing effect runs before the game completes; default 0.
//     "words": font name of the sprites' texts; default none (no texts).
//     "CheckButtonNeed": flag 0/1; default 0. Set: the sliders are drawn clipped to a rectangle.
//     "gun_delta_pos_kernel": x,y point, that rectangle's top left (plus the field origin); default 0,0.
//     "dynamic_border_local_position": x,y pair, that rectangle's width and height; default 0,0.
//   each slider (a sprite whose "mutex" is not 0, the key its links and indicators use):
//     "position": x,y point, its start place; default 0,0.
//     "need_position": x,y point, its target; default 0,0.
//     "min_length": number, units: it is placed nearer its target than this; default 0.
//     "min_height", "max_height": numbers, the limits of a straight track (y, or x when horizontal); default 0.
//     "Points": list of 4 x,y points, a cubic curve it moves along instead of the track; default empty.
//     "vector_int": list of whole numbers, the linked sliders ("mutex") that move the other way; default empty.
//     "accept_good_state": flag 0/1; default 0. Set: hovering it highlights its linked sliders.
//     "States": sprite names; required: looks 1 normal, 2 hovered or highlighted, 3 dragged, 4 placed.
//     "press_sound", "user_sound1": sound names of the press and the release; default none.
//     "move_sound": sound name, looping while a curve slider moves up or down; default none.
//     "user_sound2": sound name; default none. A curve move up or down ends within the tolerance.
//   each indicator (a sprite whose "id" is a slider's "mutex"):
//     "Points": list of x,y points, their y values the limits of the bands; default empty.
//     "States": sprite names; required: look 3 + the band the slider's height lies in.
//   any sprite:
//     "paint": whole number; default 0. Not 0: the sprite shows the localized text of its "dialog" token.
//   Worked example: tests/minigames/harness/fixtures/SetILockFixtures.cpp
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
