// Exhibits placed into slots stage by stage (type 121). A click (release) picks an object ("mutex"
// 1), it follows the pointer, the next click drops it into the nearest free slot ("mutex" 100) of
// the current stage within the slot's "min_length", else it glides back (to its "icon_position"
// when dropped inside a return area of "points"). Once every object of the stage sits on its
// "need_position" the stage's decorations glide on and the next stage begins; the last stage wins.
// Sprites with a "dialog" carry a rich-text label. The records never move in the sprite list: the
// drawing and picking order is a list of their indexes of its own.
// Data keys of CExposition:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points, screen places; default empty. Points 0 and 1 are the corners of the first return
//     area, 2 and 3 of the second (with at least 4 points).
//     "user_sound1": sound name; default none. A stage other than the last is over.
//     "sound_win": sound name; default none. The last stage is over.
//   each sprite:
//     "sequence": whole number, the stage of an object, slot or decoration; default 0 (none). The highest is the last
//     stage.
//     "position": x,y point, its start place; default 0,0.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 carried (a free slot while carrying), 4 in a
//     slot.
//     "dialog": text, the rich-text label: items "x=", "y=", "width=", "height=", "delta_h=" (whole numbers, default
//     0), "align=", "font=", "localized_token=" (texts) joined by ";" up to the first space; default empty (no
//     label).
//   each object ("mutex" 1):
//     "need_position": x,y point, its one place from the field origin; required.
//     "icon_position": x,y point, where it glides back when dropped in a return area; default 0,0 (an object with
//     a "sequence" takes its start place).
//     "paint": whole number; default 0. Not 0: once placed it is drawn just above the first sprite of that "mutex".
//     "user_sound1", "user_sound2", "user_sound3": sound names; default none. Picked up, snapped into a slot, dropped
//     in a return area.
//   each slot ("mutex" 100):
//     "min_length": number, units: the largest distance a dropped object snaps from; default 0.
//   each decoration (another sprite with a "sequence"):
//     "Points": list of three x,y points from the field origin: its place before, during and after its stage; default
//     empty (it stays).
//   Worked example: tests/minigames/harness/fixtures/SetIPlacingFixtures.cpp
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CRichText;

// What a sprite's "dialog" text says of its label.
struct ExhibitLabelLayout {
    int x = 0, y = 0;           // "x=", "y=": the text's offset inside the label
    int width = 0, height = 0;  // "width=", "height="
    int deltaH = 0;             // "delta_h=": extra spacing between lines
    std::string align;          // "align="
    std::string font;           // "font="
    std::string token;          // "localized_token="

    bool operator==(const ExhibitLabelLayout&) const = default;
};

// The text cut at its first white space, its ";" items matched against the prefixes in turn, the
// later of two items of a kind winning; numbers as C atoi reads them.
ExhibitLabelLayout ReadExhibitLabelLayout(const std::string& text);

class CExposition : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kCarrying = 1, kStageChange = 5, kGlidingBack = 6, kSolved = 10;
    static constexpr int kObjectMutex = 1, kSlotMutex = 100;
    static constexpr int kLookNormal = 1, kLookOver = 2, kLookCarried = 3, kLookInSlot = 4;
    static constexpr float kStageSpeed = 2.5f, kReturnSpeed = 5.0f;

    CExposition();
    ~CExposition() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every object of the current stage sits exactly on its "need_position" (true without any).
    bool IsStageDone() const;
    // The topmost record of the drawing order with a "mutex" under the point; an object on its place
    // counts as none.
    TSpriteStates* PickAt(const engVector& point);
    // Where the stage change moves the record: entry 2 of "Points" for a stage before the current
    // one, entry 1 for a non-object of the current stage (from the field origin, as positions are);
    // none without that entry.
    std::optional<engVector> StageTarget(const TSpriteStates& sprite) const;

    int m_nGameState = kIdle;
    int m_nStage = 1;
    int m_nLastStage = 1;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pDragObject = nullptr;
    engVector m_vGrabOffset;
    engVector m_vReturnPoint;                    // where the object glides back, from the field origin
    std::map<int, engVector> m_mapStartPositions;  // by description index, after the set-up
    std::vector<size_t> m_vOrder;                // drawing and picking order: description indexes

private:
    void StepIdle(TSpriteStates* hit, bool click);
    void StepCarrying(const engVector& pointer, bool click);
    void Drop(const engVector& pointer);
    void SnapInto(TSpriteStates& slot);
    void StepStageChange(float dt);
    void StepGlideBack(float dt);
    void MoveAfterFirstOfMutex(size_t index, int mutex);
    bool OccupiedSlot(const TSpriteStates& slot) const;
    bool InReturnArea(const engVector& pointer) const;
    engVector SavedPosition(const TSpriteStates& sprite) const;
    void DrawRecord(TSpriteStates& sprite, uint32_t colour);
    size_t IndexOf(const TSpriteStates& sprite) const;

    std::map<size_t, std::unique_ptr<CRichText>> m_mapLabels;  // by description index
};
