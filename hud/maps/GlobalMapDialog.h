// The world editor's level progress map ("global_map_dialog"): five regions with clouds over the
// ones still ahead, a dot for each level passed and of the current region (appearing one by one
// when the arrival is animated), and a gauge of 14 pips for the region under the pointer.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "gui/XDialog.h"

class Sprite;

class CGlobalMapDialog : public CXDialog {
public:
    static constexpr int kParts = 5;
    static constexpr int kPips = 14;
    static constexpr float kCloudSpeed = 100.0f;  // per second
    static constexpr float kPointSpeed = 50.0f;   // dots per second
    struct Point {
        float x = 0, y = 0;
        int level = 0;
    };

    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void Show() override;

    void SelectPart(int index);
    void UpdateGauge();
    // Reads the dots of MainMapLevels.xml through the game folder; nothing for a bad file.
    void LoadPoints(const std::string& path);
    void LoadPointsText(const std::string& bytes, const std::string& path);
    static engVector PartAnchor(int part);

    Sprite* cloudSprite = nullptr;
    Sprite* pointSprite = nullptr;
    Sprite* tinyPointSprite = nullptr;
    int currentPart = 0;
    bool cloudMoving = false;
    bool pointsAnimating = false;
    float cloudX = 0, cloudY = 0;
    int cloudDirection = 0;
    int requestedPart = 0;
    std::map<int, std::vector<Point>> points;  // by part number 1 to 5
    float shownPoints = 0;
    float lastPoint = 0;
    bool animate = false;
    std::vector<CBaseGui*> partButtons;
    bool gaugeVisible = false;
    Sprite* gaugeBack = nullptr;
    Sprite* gaugeBlue = nullptr;
    Sprite* gaugeRed = nullptr;
    int hoveredPart = -1;
    int gaugePips = -1;
};

// The dialog of layout 0, when there is one: the game scene panel asks for a region.
void OpenWorldMapGroup(int part, bool animate);
