// The play confirmation dialogs; see PlayGameConfirmDialogs.h.
#include "dialogs/PlayGameConfirmDialogs.h"

#include "core/CoreEngine.h"
#include "dialogs/DialogHelpers.h"
#include "engine/files/SafeFile.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace {
// FindChild results are passed straight in, so a layout that lacks the control is simply passed
// over.
void ConfirmShowControl(CBaseGui* control, bool shown) {
    if (control) control->SetVisible(shown);
}

void ConfirmEnableControl(CBaseGui* control, bool enabled) {
    if (control) control->SetEnable(enabled);
}

// Takes the size from the laid-out edges: left 100 and right 420 give a width of 320.
// ScenePicture::Load divides it by the picture's width.
float ConfirmControlWidth(const CBaseGui& control) {
    return static_cast<float>(control.layoutBounds.right - control.layoutBounds.left);
}
float ConfirmControlHeight(const CBaseGui& control) {
    return static_cast<float>(control.layoutBounds.bottom - control.layoutBounds.top);
}
}  // namespace

// ---- the saved-scene picture ----

ScenePicture::~ScenePicture() {
    // The sprite is built over the texture, so it goes first. No control is told here; a control
    // still showing the sprite has to be cleared through Release beforehand.
    sprite.reset();
    if (Engine* engine = GetCoreEngine(); engine && texture) engine->Texture_Free(texture);
}

// Sets `texture` without freeing an earlier one, so Release has to come first; both Show methods
// begin with ReleasePictures for that reason. On every false return the control's images are
// untouched.
bool ScenePicture::Load(Profile* profile, CBaseGui* control) {
    if (!profile || !control) return false;
    const std::string path = GetProfileManager().GetProfileFolder(profile) + "screen";
    std::string bytes;
    bool missing = false;
    // A missing or empty picture is no fault: the profile has not saved a scene yet.
    if (!ReadFileWhole(path, bytes, kScenePictureMaxBytes, &missing) || bytes.empty()) return false;
    Engine* engine = GetCoreEngine();
    if (!engine) return false;
    TextureImageInfo info;
    texture = engine->Texture_LoadFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &info, path.c_str());
    if (!texture) return false;
    // Both sizes are divisors in the scaling below, so a zero must not get past this check.
    const int width = engine->Texture_GetWidth(texture), height = engine->Texture_GetHeight(texture);
    if (width <= 0 || height <= 0) {
        // The control has not been given the sprite yet, so null is passed and only the texture is
        // freed.
        Release(nullptr);
        return false;
    }
    sprite = std::make_unique<Sprite>(texture, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    // Each axis is scaled on its own: a 1024x768 picture in a 256x256 control gets 0.25 and about
    // 0.33, filling the control at the cost of the picture's proportions.
    sprite->scaleX = ConfirmControlWidth(*control) / static_cast<float>(width);
    sprite->scaleY = ConfirmControlHeight(*control) / static_cast<float>(height);
    // The control gets a plain pointer while this struct keeps ownership, so the sprite must live
    // until Release clears the control.
    control->SetSprite(sprite.get());
    return true;
}

// The control drops its states before the sprite they point to is destroyed, and the texture goes
// last. Nulling it afterwards makes a second Release, or the destructor, free nothing twice.
void ScenePicture::Release(CBaseGui* control) {
    if (control) control->ClearStates();
    sprite.reset();
    if (texture)
        if (Engine* engine = GetCoreEngine()) engine->Texture_Free(texture);
    texture = nullptr;
}

// ---- the story's dialog ----

CBaseGui* CPlayGameConfirmDialog::Clone() { return CloneDialogAs(this); }

void CPlayGameConfirmDialog::Release() {
    ReleasePictures();
    CXDialog::Release();
}

// Virtual, so the Release and Close of this class also let go of the second picture when the
// dialog is the extra one.
void CPlayGameConfirmDialog::ReleasePictures() { picture.Release(ImageControl("screen_image")); }

// "button_new_game" is hidden only if the layout has a restart button to stand in for it; without
// one it keeps its visibility, even for a finished story.
void CPlayGameConfirmDialog::ShowRestartChoice(bool finished) {
    if (CBaseGui* restart = FindChild("button_restart_ok", true)) {
        ConfirmShowControl(restart, finished);
        ConfirmShowControl(FindChild("button_new_game", true), !finished);
    }
    if (CBaseGui* text = FindChild("restart_game_text", true)) text->SetVisible(finished);
}

void CPlayGameConfirmDialog::Show() {
    ReleasePictures();
    Profile* profile = GetProfileManager().GetCurrentProfile();
    picture.Load(profile, ImageControl("screen_image"));
    // Without a profile the story counts as unfinished, and the continue button below keeps the
    // state it had.
    const bool finished = profile && profile->GetActiveSaveLocation().m_bGameFinished;
    ShowRestartChoice(finished);
    if (profile) ConfirmEnableControl(FindChild("button_continue_game", true), !finished);
    CXDialog::Show();
}

void CPlayGameConfirmDialog::Close(int result) {
    CXDialog::Close(result);
    ReleasePictures();
}

// ---- the dialog with the bonus chapter ----

CBaseGui* CPlayGameConfirmDialogExtra::Clone() { return CloneDialogAs(this); }

void CPlayGameConfirmDialogExtra::ReleasePictures() {
    CPlayGameConfirmDialog::ReleasePictures();
    extraPicture.Release(ImageControl("screen_image_extra"));
}

// `profile` is used unchecked, so Show must rule out null first. A finished story prefers the
// control's "spt_game_finished" sprite and falls back to the saved picture; an unfinished one
// tries the picture first.
void CPlayGameConfirmDialogExtra::FillImage(const char* controlName, Profile* profile, ScenePicture& target) {
    CBaseGui* control = ImageControl(controlName);
    if (!control) return;
    if (profile->GetActiveSaveLocation().m_bGameFinished) {
        const std::string finishedSprite = control->GetParamValue("spt_game_finished");
        if (!finishedSprite.empty())
            control->SetSpriteByName(finishedSprite, true);
        else
            target.Load(profile, control);
        return;
    }
    // Load also fails for a picture that is too large or does not decode, so the not-started
    // sprite stands in for those cases too.
    if (target.Load(profile, control)) return;
    const std::string notStarted = control->GetParamValue("spt_game_not_started");
    if (!notStarted.empty()) control->SetSpriteByName(notStarted, true);
}

void CPlayGameConfirmDialogExtra::Show() {
    ReleasePictures();
    ProfileManager& manager = GetProfileManager();
    Profile* profile = manager.GetCurrentProfile();
    Profile* twin = profile ? manager.FindExtraProfile(profile->m_wsName) : nullptr;
    // Leaves before CXDialog::Show, so the dialog does not open unless both stories have a
    // profile.
    if (!profile || !twin) return;
    FillImage("screen_image", profile, picture);
    FillImage("screen_image_extra", twin, extraPicture);
    const bool finished = profile->GetActiveSaveLocation().m_bGameFinished;
    const TSaveLocation& bonus = twin->GetActiveSaveLocation();
    ShowRestartChoice(finished);
    ConfirmEnableControl(FindChild("button_continue_game", true), !finished);
    ConfirmEnableControl(FindChild("button_continue_game_extra", true), !bonus.m_bGameFinished);
    if (bonus.m_mapGames.empty()) ConfirmEnableControl(FindChild("button_new_game_extra", true), false);
    CXDialog::Show();
}
