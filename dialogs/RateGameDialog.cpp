/*
 * Shows a slideshow inside one control of the dialog and lets a click enlarge the current picture.
 * ZoomableImage runs two things that exclude each other: the slideshow, which waits, fades in the
 * next picture and swaps it, and the zoom, which goes from ZoomNone through ZoomingIn, Zoomed and
 * ZoomingOut back to ZoomNone. The dialog owns the image, passes it the frame time and holds its
 * own base update back while a zoom is on. Drawing is split: the fading picture follows directly
 * after its control, the zoomed one after the whole dialog.
 */
#include "dialogs/RateGameDialog.h"

#include <cstdint>

#include "core/AnimObject.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "dialogs/DialogDataFiles.h"
#include "dialogs/DialogHelpers.h"
#include "engine/gfx/Sprite.h"
#include "gui/GuiHost.h"
#include "gui/Interface.h"

namespace {

// A full fade from 0 to 255 takes about 0.64 seconds.
constexpr float kRateFadeSpeed = 400;  // alpha per second

// A missing source or empty name gives null; the methods that use an entry's sprites test for it.
Sprite* RateSprite(ISpriteSource* sprites, const std::string& spriteName) {
    return sprites && !spriteName.empty() ? sprites->GetSprite(spriteName) : nullptr;
}

}  // namespace

// ---- the zoomable image ----

bool ZoomableImage::Load(const pugi::xml_node& element) {
    if (pugi::xml_node n = element.child("images_switch_time")) switchTime = n.text().as_int(1);
    // Percent of scale per second: growing from 25 to 100 percent at speed 100 takes 0.75 seconds.
    if (pugi::xml_node n = element.child("zoom_speed")) zoomSpeed = static_cast<float>(n.text().as_int(100));
    // A zoom that never arrives would hold the dialog for good (its own clicks wait for the zoom).
    if (zoomSpeed <= 0) zoomSpeed = 100;
    // The search runs through all controls, so the last one with the name is taken. Its screen
    // position is read once here and serves as the start of the zoom and the place of the fading
    // picture.
    if (pugi::xml_node n = element.child("parent_gui_ctrl_name")) {
        pictureControl = nullptr;
        const std::string controlName = n.text().as_string();
        if (layout)
            for (CBaseGui* control : layout->controls)
                if (control->name == controlName) pictureControl = control;
        if (pictureControl) basePoint = pictureControl->GetScreenPosition(true);
    }
    for (pugi::xml_node n : element.children("image")) {
        Entry entry;
        entry.pictureName = n.child("spt_name").text().as_string();
        entry.picture = RateSprite(sprites, entry.pictureName);
        entry.zoomedName = n.child("zoomed_spt_name").text().as_string();
        entry.zoomed = RateSprite(sprites, entry.zoomedName);
        const pugi::xml_node at = n.child("zoomed_spt_pos");
        entry.zoomedPosition = {at.attribute("x").as_float(), at.attribute("y").as_float()};
        images.push_back(entry);
    }
    // Without images, current stays -1, which StartZoom refuses.
    if (!images.empty()) {
        current = 0;
        ShowImage(images[0].picture);
    }
    return true;
}

// Stretches the sprite to fill the control: a control 200 wide and a sprite 400 wide give a scale
// of 0.5. A missing sprite or one of zero size would break the division, so the control then keeps
// its former picture.
void ZoomableImage::ShowImage(Sprite* sprite) {
    if (!pictureControl || !sprite || sprite->width <= 0 || sprite->height <= 0) return;
    sprite->scaleX = static_cast<float>(pictureControl->layoutBounds.right - pictureControl->layoutBounds.left) / sprite->width;
    sprite->scaleY = static_cast<float>(pictureControl->layoutBounds.bottom - pictureControl->layoutBounds.top) / sprite->height;
    pictureControl->states.clear();
    pictureControl->states.push_back({{sprite}, 0.5f, nullptr});
    // The control now has a single state with a single frame, so indices left from its former
    // states could point past the end.
    pictureControl->stateIndex = 0;
    pictureControl->frameIndex = 0;
}

// Makes a dialog closed in mid-zoom start at rest: StartZoom hid the picture control, so it must
// be shown again. The slideshow keeps its current picture and begins a new wait.
void ZoomableImage::Reset() {
    timer = 0;
    zoomState = ZoomNone;
    zoomSprite = nullptr;
    if (pictureControl) pictureControl->SetVisible(true);
}

// The scale at which the enlarged sprite is as wide as the small picture. It needs a valid current
// entry with both sprites, which StartZoom checks before a zoom begins.
float ZoomableImage::StartScaleX() const {
    const Entry& e = images[current];
    return e.zoomed->width > 0 ? e.picture->width / e.zoomed->width : 1;
}

float ZoomableImage::StartScaleY() const {
    const Entry& e = images[current];
    return e.zoomed->height > 0 ? e.picture->height / e.zoomed->height : 1;
}

void ZoomableImage::StartZoom() {
    // A zoom already under way is left alone, so repeated clicks do not restart it.
    if (!pictureControl || current < 0 || current >= static_cast<int>(images.size()) || zoomState != ZoomNone) return;
    const Entry& e = images[current];
    if (!e.picture || !e.zoomed) return;
    zoomState = ZoomingIn;
    zoomSprite = e.zoomed;
    // The enlarged sprite begins at the small picture's place and size, so it takes over from the
    // control hidden below.
    zoomPosition = basePoint;
    zoomScaleX = StartScaleX();
    zoomScaleY = StartScaleY();
    pictureControl->SetVisible(false);
}

void ZoomableImage::ZoomOut() {
    zoomState = ZoomingOut;
    // Gives the picture a full waiting time again once the zoom has ended.
    timer = 0;
}

bool ZoomableImage::StepZoom(float targetX, float targetY) {
    float percentX = zoomScaleX * 100, percentY = zoomScaleY * 100;
    // Both results are stored before they are tested, so each axis moves on every frame even when
    // the other has arrived.
    const bool movingX = ApproachValueFrame(percentX, targetX, zoomSpeed);
    const bool movingY = ApproachValueFrame(percentY, targetY, zoomSpeed);
    zoomScaleX = percentX / 100;
    zoomScaleY = percentY / 100;
    // Progress 0 at the small size, 100 at the enlarged one, read on the horizontal scale.
    const float s0 = StartScaleX();
    // Example: with a start scale of 0.25 and a present scale of 0.625, progress is 0.375 * 100 /
    // 0.75 = 50, so the picture is halfway to its target. A start scale of 1 would divide by zero
    // and counts as complete.
    const float p = s0 == 1 ? 100 : (zoomScaleX - s0) * 100 / (1 - s0);
    const engVector base = basePoint, target = images[current].zoomedPosition;
    zoomPosition = base + (target - base) * (p / 100);
    return !movingX && !movingY;
}

void ZoomableImage::StepSlideshow(float dt) {
    if (images.size() <= 1 || zoomState != ZoomNone) return;
    if (timer < static_cast<float>(switchTime)) {
        timer += dt;
        // The fade is set to 0 in the same step in which RenderNextImage begins to draw, so the
        // next picture starts fully transparent.
        if (timer >= static_cast<float>(switchTime)) fadeAlpha = 0;
        return;
    }
    // The fade runs on the frame clock, like the zoom.
    if (ApproachValueFrame(fadeAlpha, 255, kRateFadeSpeed)) return;
    // The fade is complete: the next picture moves into the control, and the timer's return to 0
    // ends the overlay at the same moment. The index wraps, so with 3 images 2 is followed by 0.
    current = (current + 1) % static_cast<int>(images.size());
    timer = 0;
    ShowImage(images[current].picture);
}

void ZoomableImage::Update(float dt) {
    StepSlideshow(dt);
    if (zoomState == ZoomNone && pictureControl && pictureControl->manualUpdate) pictureControl->Update(dt);
    switch (zoomState) {
        case ZoomingIn:
            if (StepZoom(100, 100)) zoomState = Zoomed;
            break;
        case Zoomed: {
            // The button is read from the host here because the dialog's base update does not run
            // during a zoom.
            if (!GetGuiHost().LeftButtonPressed() || !zoomSprite) break;
            engVector mouse;
            GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
            // In this state the scale is 1, so the sprite's plain size is its size on screen. Left
            // and top edges count, right and bottom do not: at position 100 and width 400, 100
            // hits and 500 misses.
            if (mouse.x >= zoomPosition.x && mouse.y >= zoomPosition.y && mouse.x < zoomPosition.x + zoomSprite->width &&
                mouse.y < zoomPosition.y + zoomSprite->height)
                ZoomOut();
            break;
        }
        case ZoomingOut:
            // Shrinks back to the scale the zoom started from; only then does the control reappear
            // and the slideshow go on.
            if (StepZoom(StartScaleX() * 100, StartScaleY() * 100)) {
                zoomState = ZoomNone;
                zoomSprite = nullptr;
                if (pictureControl) pictureControl->SetVisible(true);
            }
            break;
        default: break;
    }
}

void ZoomableImage::RenderNextImage() {
    if (images.size() <= 1 || zoomState != ZoomNone || timer < static_cast<float>(switchTime)) return;
    Sprite* next = images[(current + 1) % images.size()].picture;
    if (!next) return;
    // The alpha goes into the top byte over plain white, so the picture's own colours stay: an
    // alpha of 128 gives 0x80FFFFFF.
    const uint32_t colour = (static_cast<uint32_t>(fadeAlpha) << 24) | 0x00FFFFFFu;
    RenderSprite(next, basePoint.x, basePoint.y, 0, 1, 1, &colour);
}

void ZoomableImage::RenderZoom() {
    if (zoomState == ZoomNone || !zoomSprite) return;
    RenderSprite(zoomSprite, zoomPosition.x, zoomPosition.y, 0, zoomScaleX, zoomScaleY, nullptr);
}

// ---- the dialog ----

CRateGameDialog::CRateGameDialog() {
    fadeToBlackScreen = false;
    renderBeforeBlackBlender = true;
}

CRateGameDialog::~CRateGameDialog() = default;

CBaseGui* CRateGameDialog::Clone() { return CloneDialogAs(this); }

bool CRateGameDialog::LoadParams() {
    CXDialog::LoadParams();
    // Dropped before reading, so a reload without a readable file leaves no image from the load
    // before.
    image.reset();
    pugi::xml_document doc;
    if (!dataFile.empty() && ReadDialogXml(dataFile, "Rate dialog file", doc)) {
        for (pugi::xml_node n : doc.child("params").children("zoomable_image")) {
            auto made = std::make_unique<ZoomableImage>(GetChildInterface(), resources);
            made->Load(n);
            image = std::move(made);  // the last one wins
        }
    }
    // Bound after the loop, so only the picture control of the image that was kept starts a zoom.
    if (image) ListenToControl(image->pictureControl, 1, this, &CRateGameDialog::OnPictureClicked);
    return true;
}

void CRateGameDialog::Show() {
    CXDialog::Show();
    SetRenderPriority(kRatePriority);
    if (image) image->Reset();
    timeShown = 0;
}

void CRateGameDialog::Update(float dt) {
    // Counts during a zoom too; OnPictureClicked ignores clicks until it has passed 1.
    timeShown += dt;
    // Without an image the dialog's own clicks still run, so its OK and close on click work.
    if (!image || image->zoomState == ZoomableImage::ZoomNone) CXDialog::Update(dt);
    if (image) image->Update(dt);
}

void CRateGameDialog::OnPictureClicked(uintptr_t, uintptr_t data) {
    CRateGameDialog* self = ListenerOf<CRateGameDialog>(data);
    if (self->image && self->timeShown > 1) self->image->StartZoom();
}

void CRateGameDialog::Render() {
    CXDialog::Render();
    // Drawn after the base, so the enlarged picture lies over the dialog's children.
    if (image) image->RenderZoom();
}

void CRateGameDialog::OnChildRendered(CBaseGui* child) {
    CXDialog::OnChildRendered(child);
    // Drawing right after the picture control puts the fading picture over the current one but
    // under children drawn later.
    if (image && child == image->pictureControl) image->RenderNextImage();
}
