// The questions "Play" asks when the current profile has a saved story: "play_game_confirm_dialog"
// (continue, or a new game; restart once the story is finished) with the picture of the last saved
// scene, and "play_game_confirm_dialog_extra" for a profile with its bonus chapter, showing both
// stories side by side. The main menu binds their buttons; the dialogs show the state.
#pragma once
#include <memory>
#include <string>

#include "engine/system/EngineTypes.h"
#include "gui/XDialog.h"

class Profile;
class Sprite;

// The largest "screen" picture read; a larger file counts as no picture.
constexpr size_t kScenePictureMaxBytes = 16u << 20;

// A profile's saved-scene picture ("screen" in its folder) as a texture and the sprite over it.
struct ScenePicture {
    HTEXTURE texture = nullptr;
    std::unique_ptr<Sprite> sprite;

    ScenePicture() = default;
    ~ScenePicture();
    ScenePicture(const ScenePicture&) = delete;
    ScenePicture& operator=(const ScenePicture&) = delete;

    // Reads the picture of the profile and makes it the control's only image, scaled to fill it;
    // false (nothing shown) when there is no profile or no picture that loads.
    bool Load(Profile* profile, CBaseGui* control);
    // The control (when given) loses its images; the sprite and the texture are freed.
    void Release(CBaseGui* control);
};

class CPlayGameConfirmDialog : public CXDialog {
public:
    CBaseGui* Clone() override;
    void Release() override;
    void Close(int result) override;
    void Show() override;

    ScenePicture picture;  // "screen_image"

protected:
    // The picture's image control; null when the layout lacks it.
    CBaseGui* ImageControl(const char* name) { return FindChild(name, true); }
    // The restart button and text in place of "button_new_game" while the story is finished.
    void ShowRestartChoice(bool finished);
    virtual void ReleasePictures();
};

class CPlayGameConfirmDialogExtra : public CPlayGameConfirmDialog {
public:
    CBaseGui* Clone() override;
    void Show() override;

    ScenePicture extraPicture;  // "screen_image_extra"

protected:
    void ReleasePictures() override;

private:
    // The control shows the finished sprite, the profile's picture or the not-started sprite.
    void FillImage(const char* controlName, Profile* profile, ScenePicture& target);
};
