// A piece dragged along shifting path pieces (type 504). The piece may only stand where it
// overlaps a path piece and inside the field; buttons shift groups of path pieces by a vector (a
// "left" or "right" button wraps its row, the piece pushed out at one end coming in at the other)
// and may switch the game's mode, which decides which buttons are active. Won 1.5 s after the piece
// overlaps the target while the mode is the one asked for. No state of its own is saved.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CLabyrinthMove_2 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kDragging = 1, kShifting = 9, kShiftDone = 3, kSolvedWait = 10, kFinished = 7;
    static constexpr int kDefaultShiftMs = 1000;
    static constexpr float kSolvedDelay = 1.5f;

    struct TMask {
        CWorldObject* object = nullptr;
        int group = 0;
    };
    struct TButton {
        CWorldObject* object = nullptr;
        engVector shift;
        int mode = -1;
        std::vector<CWorldObject*> objects;
        std::vector<int> activeModes;
        std::string direction;
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    static bool ObjectsOverlap(CWorldObject* a, CWorldObject* b, const engVector& atA, const engVector& atB);
    bool IsInsideField(float x, float y) const;
    bool IsTargetReached();
    TButton* FindButtonByName(const std::string& name);
    TMask* FindMaskByName(const std::string& name);
    void ClearLists();
    int ShiftMs() const;

    TParam addParams;
    TParam m_SoundParam;
    TParam skipParams;
    std::vector<std::unique_ptr<TMask>> masks;
    std::vector<std::unique_ptr<TButton>> buttons;
    CWorldObject* movingObject = nullptr;
    int mode = 1;
    TButton* activeButton = nullptr;
    std::vector<CWorldObject*> skipObjects;
    float solvedTimer = 0.0f;

private:
    void Press(const PointerFrame& pointer, TButton* button);
    void Drag(const PointerFrame& pointer);
    void ShiftEnded();
    void EnterSolvedWait();
};
