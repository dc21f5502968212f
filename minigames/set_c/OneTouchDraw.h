// A path drawn in one stroke through numbered nodes (type 346). The path starts at the start node;
// a click on a free node linked to the path's end extends it and draws a line from the previous
// node. Steps onto counted nodes use up the counters shown on the board; the path must reach the end
// node with every counter at zero (in the easy mode, just reach it). A step with no way on, a
// counter below zero or, when asked for, counts finished away from the end lose: the lose dialog
// shows or the board starts again. Skip starts the board again and clicks the stored path step by
// step. No state text: a restored board starts from its first layout.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Font;
class Sprite;

class COneTouchDraw_3 : public SetMiniGame {
public:
    static constexpr int kDrawing = 0, kSolved = 1, kSkipPause = 9, kFinishing = 10;
    static constexpr int kFree = 1, kReachable = 2, kUsed = 3, kCurrent = 4;
    static constexpr float kFinishSeconds = 2.0f;

    struct PathNode {
        CWorldObject* object = nullptr;
        int state = kFree;
        int id = 0;
        std::vector<int> links;
        void SetNodeState(int s);
    };
    struct PathLine {
        Sprite* sprite = nullptr;
        float x = 0.0f, y = 0.0f;
        float angle = 0.0f;
    };
    struct PathCounter {
        int count = 0;
        std::string name;
        float x = 0.0f, y = 0.0f;
    };

    ~COneTouchDraw_3() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void RenderSceneLayer() override;
    void RenderInterface() override;
    // In the mini window the location draws no scene layer of this game: the lines go under its
    // objects here.
    void RenderMiniWindowHook() override { RenderSceneLayer(); }

    void ClearPath();
    bool SetLinkedState(PathNode& node, int state);
    void AddLine(const PathNode& from, const PathNode& to);
    void LoseOrRestart();
    PathNode* NodeWithId(int id);
    PathNode* NodeAt(CWorldObject* under);

    TParam addParams;
    TParam m_SoundParam;
    std::vector<std::unique_ptr<PathNode>> nodes;
    std::vector<std::unique_ptr<PathLine>> lines;
    PathNode* currentNode = nullptr;
    TParam fieldParams;
    TParam displayParams;
    Font* counterFont = nullptr;
    std::vector<std::unique_ptr<PathCounter>> counters;
    bool skipping = false;
    std::vector<engVector> skipPath;
    float finishTimer = 0.0f;
    TParam skipParams;
    float skipPauseTimer = 0.0f;
    CBaseGui* loseDialogControl = nullptr;

private:
    // One step of the path onto the clicked node; false when the step lost.
    bool Step(PathNode& clicked);
    uint32_t WhiteWithAlpha() const;
};
