// The rate-the-game dialog: a slideshow of pictures in one of its controls, where a click on the
// picture zooms a larger version to a given place and a click on that shrinks it back. It is
// drawn before the black blender and does not darken the scene behind it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "gui/XDialog.h"

class CInterface;
class ISpriteSource;
class Sprite;

// The slideshow with its zoom, configured from a "zoomable_image" element.
class ZoomableImage {
public:
    enum ZoomState { ZoomNone = 0, ZoomingIn = 1, Zoomed = 2, ZoomingOut = 3 };
    struct Entry {
        std::string pictureName;
        Sprite* picture = nullptr;
        std::string zoomedName;
        Sprite* zoomed = nullptr;
        engVector zoomedPosition;
    };

    ZoomableImage(CInterface* layout, ISpriteSource* sprites) : layout(layout), sprites(sprites) {}
    bool Load(const pugi::xml_node& element);
    void ShowImage(Sprite* sprite);
    void Update(float dt);
    void RenderNextImage();
    void RenderZoom();
    void StartZoom();
    void ZoomOut();
    void Reset();

    CInterface* layout = nullptr;
    ISpriteSource* sprites = nullptr;
    int switchTime = 1;
    float zoomSpeed = 100;
    CBaseGui* pictureControl = nullptr;
    engVector basePoint;
    std::vector<Entry> images;
    int current = -1;
    float timer = 0;
    float fadeAlpha = 0;
    int zoomState = ZoomNone;
    Sprite* zoomSprite = nullptr;
    engVector zoomPosition;
    float zoomScaleX = 1, zoomScaleY = 1;

private:
    void StepSlideshow(float dt);
    // Both scales approach the targets (percent); the position follows; true once both arrived.
    bool StepZoom(float targetX, float targetY);
    float StartScaleX() const;
    float StartScaleY() const;
};

class CRateGameDialog : public CXDialog {
public:
    CRateGameDialog();
    ~CRateGameDialog() override;
    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void OnChildRendered(CBaseGui* child) override;
    void Show() override;
    static void OnPictureClicked(uintptr_t sender, uintptr_t dialog);

    static constexpr int kRatePriority = 80;

    std::unique_ptr<ZoomableImage> image;
    float timeShown = 0;
};
