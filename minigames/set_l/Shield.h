// The shield bars (type 49): plates with holes ("mutex" 1 to 99) slide along one axis (x, or y with
// the "is_vertical" parameter) behind the window of "points" 0 and 1, always covering it, until they
// stand on their "need_position" (bars 1 to 19 count, within "step"). A bar is dragged, stepped by
// handles ("mutex" 100 back, 200 forward, naming their bar by "sequence"), pushed by a dial
// ("back_translate_3") or moved "pause_time" by one click ("MouseClick"); a moving bar pushes the
// bars its "neighbors" name, each once per step. Lamps ("mutex" 3000) may decide the win
// ("indicator_win_check"); sprites between a "mutex" 1000 and a 2000 are clipped to the first's
// rectangle. The state is every sprite's position.
// Data keys of CShield:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y pairs from the field origin: 0 the window's x range, 1 its y range; required (at least
//     two). With "CheckButtonNeed", 2 and 3 the lower and upper stops.
//     "params": groups of the names below; default none (off). Each is on when its "value" is a whole number not
//     0: "is_vertical" (the bars slide along y), "indicator_win_check" (the lamps decide the win), "MouseClick" (one
//     click moves a bar "pause_time").
//     "step": number, units: the win tolerance along the sliding axis; default 0.
//     "pause_time": number, units; default 0 (2 for handles and the dial). The step of handles and the dial (below 0
//     they step a bar the other way), the distance of a click's move and the settle shift of the handle movies.
//     "prompt_life_time": number, seconds from solving to completion; default 3.
//     "sound_win": sound name; default none. Completion reported.
//     "type_no_demo": flag 0/1; default 0. Set: the handle-movie variant.
//     "back_translate_3": text; default empty. Not empty: the dial variant.
//     "CheckButtonNeed": flag 0/1; default 0. Set: the stepping variant (between the stops, a press a step).
//     "hide_hint": flag 0/1; default 0. Set: each lamp watches one bar.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: coordinate labels.
//     "Puzzle": its "field_data" "width" (whole number), the field width for the handle movies; default 0.
//   each sprite:
//     "mutex": whole number, its role; default 0 (plain). 1 to 99 a bar (1 to 19 counted for the win), 100 a handle
//     stepping back, 200 one stepping forward, 1000 and 2000 open and close a clipping group, 3000 a lamp.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 in place (a handle: pressed).
//     "user_sound1": sound name; default none. A press on the sprite.
//   each bar:
//     "position", "need_position": x,y points, its start and its place; default 0,0.
//     "min_length": number, units: the tolerance of its look and of the snap on release; default 0.
//     "neighbors": list "m|m" of the bars it pushes along; default empty.
//     "accept_good_state": flag 0/1; default 0. Set: the bars it pushes move the other way.
//     "icon_position": x,y point; default 0,0. x not 0: a barrier its x does not cross.
//     "particle_fx", "particle_fx_delta": particle name and x,y field point of the effect on its snap; default none,
//     0,0.
//     "movie", "movie2": movie names played by handles 200 and 100; default none.
//     "particle_fx_delta", "particle_fx_highlight_delta": x,y offsets of those movies; default 0,0.
//     "timer": number, seconds of movie before the bars settle; default 0.
//     "speed": number, the settle and skip speed (1 = 333 units a second); default 1. 0 or below: the settle lands at
//     once and the skip glides at 1.
//     "Points": list of x,y offsets of its holes (y used by the lamps); default empty.
//     "user_sound2": sound name; default none. A step.
//     "user_sound_rotate": sound name; default none. The release after moving it.
//   each handle:
//     "sequence": whole number, the "mutex" of its bar; required.
//   each lamp ("mutex" 3000):
//     "min_length": number, its tolerance; default 0.
//     "brush": whole number, its needed count (or, with "hide_hint", the "id" of its bar); default 0.
//   each clipping opener ("mutex" 1000):
//     "need_position": x,y pair, the rectangle's width and height from its position; default 0,0.
//   Worked example: demo/generator/vault_shield.cpp; tests/minigames/harness/fixtures/SetLFixtures.cpp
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
    // One step of the bar toward its target at the "speed" of the bar `moved`; true once there.
    bool SettleBar(TSpriteStates& bar, const TSpriteStates& moved, float dt);
    void StepSkipGlide(float dt);
    void StartHandleMovie(TSpriteStates* handle);
    void ReleaseMedia();
    int m_nMoveDepth = 0;
};
