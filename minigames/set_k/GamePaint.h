// Regions of a picture painted with a brush (type 67): the brush ("mutex" -1) is picked up,
// dipped into palette colours ("mutex" 1 to 99, the value the colour) and clicked onto regions
// ("mutex" 100 and above, 666 left out of the tests); a record's colour is its state index and the
// picture drawn its image of that number. Solved when every region has its "need_state" colour, or
// in map mode when no two listed neighbours share a colour. Variants mix colours into the region
// or into the brush, let colours fade, make the brush the pointer or make a wrong colour lose. The
// state text is the colours of the "mutex" 100 records.
// Data keys of CGamePaint:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "words": text; default empty. "can_lose": a wrong colour anywhere loses at once.
//     "spec_obj_matrix": text; default empty. "colorful": a new colour on a coloured region is added to
//     it; "madness": a palette colour is added to the brush's colour.
//     "type_no_demo": flag 0/1; default 0. Set: the brush is the pointer (never dropped; tested every stroke).
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the map test (no two listed neighbours alike).
//     "bonus_matrix": text; default empty. Not empty: colours fade after "max_time_limit" seconds.
//     "max_time_limit": number, seconds a colour lasts in the fading mode; default 0.
//     "iterations_matrix": dialog name of the game screen's layout, the lose dialog; default none (a loss starts the
//     board again at once).
//     "show_skip": flag 0/1; default 0 (a skip closes the game). Set: a skip paints the regions one by one.
//     "pause_time": number, seconds between the regions the skip paints; default 0.
//   the brush ("mutex" -1):
//     "need_position": x,y point, where it rests when dropped; default 0,0.
//     "States": sprite names; required: image 0 the brush, image c the overlay of colour c.
//     "press_sound": sound name; default none. Picked up.
//   each inert button ("mutex" -2):
//     "press_sound": sound name; default none. A brush click on it.
//   each palette colour ("mutex" 1 to 99, the value the colour):
//     "press_sound": sound name; default none. Dipped into.
//     "dialog": text; default empty. "clear": the eraser in the brush-mixing mode.
//   each region ("mutex" 100 and above; 666 left out of the tests; only 100 keeps its colour in a save):
//     "need_state": whole number, its required colour; default 0.
//     "vector_int": list of whole numbers, the "id" of its neighbour regions (map mode); default empty.
//     "States": sprite names; required: image c shows colour c.
//     "States_Over": sprite names, the hover overlay; default none.
//     "press_sound": sound name; default none. Painted.
//     "user_sound3": sound name; default none. A right region painted over with another colour.
//   every record:
//     "render_up": flag 0/1; default 0. Set: drawn in the interface pass.
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CGamePaint : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kBrushHeld = 5, kSkipStep = 9, kSkipPause = 11;
    static constexpr int kBrushMutex = -1, kInertMutex = -2, kFirstRegionMutex = 100, kLeftOutMutex = 666;
    static constexpr float kOverlapAlpha = 0.2f;

    ~CGamePaint() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;
    bool Skip() override;
    // The colours of the "mutex" 100 records, in list order ("int_array").
    std::optional<std::string> SaveState() override;
    // Those records take the saved colours in order, as far as there are values (a colour outside
    // a record's pictures is passed over); false for a text that does not parse.
    bool LoadState(const char* text) override;

    TSpriteStates* FindRegionUnderBrush(TSpriteStates* brush);
    bool HasWrongColour() const;
    bool IsPaintSolved();
    void FadeColours(float dt);
    void ResetBoard();

    bool RegionMixing() const { return words.spec_obj_matrix == "colorful"; }
    bool BrushMixing() const { return words.spec_obj_matrix == "madness"; }
    bool BrushIsPointer() const { return words.type_no_demo; }
    static bool IsRegion(const TSpriteStates& sprite) {
        return sprite.mutex >= kFirstRegionMutex && sprite.mutex != kLeftOutMutex;
    }

    int m_nState = kIdle;
    TSpriteStates* m_pBrush = nullptr;
    engVector m_vGrabOffset;
    engVector m_vLastMouse;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fSkipTime = 0.0f;
    CBaseGui* m_pLoseDialog = nullptr;

private:
    void StepBrush(const engVector& pointer, bool clicked);
    void PaintRegion(TSpriteStates& region);
    void DipBrush(const TSpriteStates& colour);
    void DropBrush();
    void StepSkip();
    void FollowPointer(const engVector& pointer);
    void DrawRecords(bool up) const;
};
