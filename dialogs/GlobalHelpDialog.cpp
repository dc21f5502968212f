/*
 * Runs the notepad: loading, opening and closing, turning pages and drawing the section that is
 * open. LoadParams reads the contents, hooks the buttons and picks the starting entries; Show
 * brings the found states up to date and starts the opening animation or refreshes at once. Update
 * notices the end of an animation. Closing goes through closeNow, which the player's button sets
 * directly or by way of the closing animation; Close does nothing without it. The next and
 * previous buttons move the index of the open section, and UpdatePicture and UpdateTexts then
 * bring the controls in line with it.
 */
#include "dialogs/GlobalHelpDialog.h"

#include <algorithm>
#include <string>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "core/TutorialEvents.h"
#include "data/GameParamsGlobal.h"
#include "dialogs/CounterFormat.h"
#include "dialogs/DialogHelpers.h"
#include "dialogs/NotepadFiles.h"
#include "engine/files/NameReport.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "flow/SceneManager.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/GuiManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace {

constexpr int kNotepadRenderPriority = 50;
constexpr int kNotepadClickNote = 1;
constexpr int kNotepadLayer = 2;

IAnimationService* NotepadAnimations() { return GetMediaServices().animations; }

// An animation the game parameters name; one that cannot be made is named with that file.
int NotepadParamAnimation(IAnimationService& animations, const std::string& name) {
    const int id = animations.CreateAnimation(name);
    // An empty name means a notepad without that animation and isn't reported; callers test for
    // -1.
    if (id == -1 && !name.empty())
        ReportUnresolvedName("animation", name,
                             "is unknown: the animation list holds no animation of that name that can be read; the "
                             "notepad opens and closes without it",
                             kGameParamsFile);
    return id;
}

TSaveLocation* NotepadSave() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

int NotepadIdCount() {
    TSaveLocation* save = NotepadSave();
    return save ? static_cast<int>(save->GetCurrentIdList().size()) : 0;
}

void ShowNotepadControl(CBaseGui* control, bool shown) {
    // Callers pass the result of GetControl unchecked, so a control the layout lacks is skipped
    // here.
    if (!control) return;
    control->SetEnable(shown);
    control->SetVisible(shown);
}

std::wstring NotepadText(const std::string& token) { return GetLocalization().GetText(token.c_str()); }

void ButtonFollows(CBaseGui* control, bool enabled) {
    // The button stays visible when it can't be used; the enabled flag and the drawn state change
    // together so that they agree. A control of another kind is left alone.
    auto* button = dynamic_cast<CButton*>(control);
    if (!button) return;
    button->SetVisible(true);
    button->SetEnable(enabled);
    button->SetButtonState(enabled ? CButton::Normal : CButton::Disabled);
}

// A dialog of the location interface opened by one of the notepad's shortcut buttons.
template <bool byCommand>
void ShowLocationDialog(const char* dialogName) {
    auto* dialog = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kNotepadLayer, dialogName));
    if (!dialog) return;
    if constexpr (byCommand)
        dialog->ShowByCommand("");
    else
        dialog->Show();
}

void OnPetsClicked(uintptr_t, uintptr_t) { ShowLocationDialog<false>("PetsDialog"); }
void OnShopClicked(uintptr_t, uintptr_t) { ShowLocationDialog<false>("GameShopDialog"); }
void OnAchievementsClicked(uintptr_t, uintptr_t) { ShowLocationDialog<false>("achievements_dialog"); }
void OnCollectionClicked(uintptr_t, uintptr_t) { ShowLocationDialog<true>("CollectionDialog"); }

// The entry at to is not looked at. With five entries and current 2, EntryButtons asks about 3 and
// 4 for the next button and about 0 and 1 for the previous one; a negative from starts at 0.
bool SomeFound(const std::vector<NotepadEntry>& entries, int from, int to) {
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(entries.size()); ++i)
        if (entries[static_cast<size_t>(i)].found) return true;
    return false;
}

}  // namespace

CGlobalHelpDialog* FindNotepadDialog() {
    return dynamic_cast<CGlobalHelpDialog*>(GetGuiManager().GetDialog(kNotepadLayer, "notepad_dialog"));
}

CGlobalHelpDialog::CGlobalHelpDialog() {
    SetRenderPriority(kNotepadRenderPriority);
    fadeToBlackScreen = false;
}

// May run after Release has already emptied the contents; ReleaseContents can be called again
// because the animation ids go back to -1.
CGlobalHelpDialog::~CGlobalHelpDialog() { ReleaseContents(); }

// The contents belong to the dialog that read them; a copy reads its own at its set-up.
CBaseGui* CGlobalHelpDialog::Clone() { return CloneDialogAs(this); }

void CGlobalHelpDialog::Release() {
    CXDialog::Release();
    ReleaseContents();
}

void CGlobalHelpDialog::ReleaseContents() {
    // The sprites point into the sets: both go together.
    pages.clear();
    objects.clear();
    dossiers.clear();
    mechanisms.clear();
    pageFonts.clear();
    pagesResources.reset();
    dossierResources.reset();
    mechanismResources.reset();
    objectsResources.reset();
    if (IAnimationService* animations = NotepadAnimations()) {
        if (openingAnimation != -1) animations->ReleaseAnimation(openingAnimation, true);
        if (closingAnimation != -1) animations->ReleaseAnimation(closingAnimation, true);
    }
    openingAnimation = closingAnimation = -1;
}

bool CGlobalHelpDialog::ShouldRenderChild(CBaseGui* child) {
    // The ordinary pass over the children must leave these out, since Render has already drawn the
    // ones it needs beneath them.
    return child->name != "BgBackGround" && child->name != "MainBackGround" && child->name != "Back_Object";
}

// ---- loading ----

bool CGlobalHelpDialog::LoadParams() {
    CXDialog::LoadParams();
    blender.ClearAlpha();
    const std::string dossierPath = GetParamValue("path_dossier");
    const std::string mechanismPath = GetParamValue("path_mechanism");
    // The lists come first because their files can name the section buttons that RegisterListeners
    // hooks below. An empty parameter falls back to the standard file.
    LoadDossiers(dossierPath.empty() ? kNotepadDossierFile : dossierPath);
    LoadMechanisms(mechanismPath.empty() ? kNotepadMechanismFile : mechanismPath);
    // Before the pages: without a pages set yet, LoadObjects makes one from its own script and
    // keeps a share in it when LoadPages replaces it. The flags are restored after this, as they
    // are laid over the parts read here.
    LoadObjects(kNotepadObjectFile);
    if (TSaveLocation* save = NotepadSave()) {
        LoadPages(save->m_nActivePart == 1 ? kNotepadSecondPagesFile : kNotepadPagesFile);
        if (!save->m_srNotepadObjectFlags.empty()) RestoreObjectFlags();
    }
    // Made at the first load; a layout loaded again keeps its instances rather than leaking them.
    if (IAnimationService* animations = NotepadAnimations()) {
        if (openingAnimation == -1) openingAnimation = NotepadParamAnimation(*animations, GameParams().animation_open_notepad);
        if (closingAnimation == -1) closingAnimation = NotepadParamAnimation(*animations, GameParams().animation_close_notepad);
    }
    RegisterListeners();
    if (pages.empty()) section = NotepadDossiers;
    if (std::string v = GetParamValue("show_block_dossier"); !v.empty()) showBlockedDossiers = ParseBool(v.c_str());
    if (std::string v = GetParamValue("show_block_mechanism"); !v.empty()) showBlockedMechanisms = ParseBool(v.c_str());
    RefreshDossiers();
    // With blocked entries shown the first entry is the start, found or not. Otherwise it is the
    // first found one, and with none found the index stays as it was.
    if (showBlockedDossiers) {
        currentDossier = 0;
    } else {
        auto first = std::find_if(dossiers.begin(), dossiers.end(), [](const NotepadEntry& e) { return e.found; });
        if (first != dossiers.end()) currentDossier = static_cast<int>(first - dossiers.begin());
    }
    if (showBlockedMechanisms) {
        currentMechanism = 0;
    } else {
        // On this path the found states are needed for the search; Show computes them again
        // anyway.
        RefreshMechanisms();
        auto first = std::find_if(mechanisms.begin(), mechanisms.end(), [](const NotepadEntry& e) { return e.found; });
        if (first != mechanisms.end()) currentMechanism = static_cast<int>(first - mechanisms.begin());
    }
    return true;
}

void CGlobalHelpDialog::RegisterListeners() {
    const struct {
        std::string control;
        HubCallback callback;
    } clicks[] = {
        {"button_next", &CGlobalHelpDialog::OnNextClicked},
        {"button_prev", &CGlobalHelpDialog::OnPrevClicked},
        {"button_ok", &CGlobalHelpDialog::OnCloseClicked},
        {"button_notepad", &CGlobalHelpDialog::OnCloseClicked},
        {notesButtonName, &CGlobalHelpDialog::OnNotesClicked},
        {dossierButtonName, &CGlobalHelpDialog::OnDossiersClicked},
        {objectsButtonName, &CGlobalHelpDialog::OnObjectsClicked},
        {mechanismButtonName, &CGlobalHelpDialog::OnMechanismsClicked},
        {"Button_Pets", &OnPetsClicked},
        {"Button_Shop", &OnShopClicked},
        {"Button_Achievements", &OnAchievementsClicked},
        {"Button_collection", &OnCollectionClicked},
    };
    // The section button names may be empty when the files give none; such a row is skipped.
    for (const auto& click : clicks)
        if (!click.control.empty()) ListenToControl(GetControl(click.control.c_str()), kNotepadClickNote, this, click.callback);
    hasNotepadButton = GetControl("button_notepad") != nullptr;
}

// ---- opening and closing ----

void CGlobalHelpDialog::Show() {
    CXDialog::Show();
    TSaveLocation* save = NotepadSave();
    if (!save) return;
    RefreshDossiers();
    RefreshMechanisms();
    // Shortens the page lists, so it must run before the count is taken.
    TakeOutFirstPages(*save);
    const int n = static_cast<int>(save->GetCurrentIdList().size());
    // pagesSeen is the count at the last close. With 3 seen and 5 now the notepad opens at index
    // 4, the last page; with an unchanged count it opens where it was left. An empty list gives
    // -1, which NotesPageAt answers with no page.
    if (n != pagesSeen) currentPage = n - 1;
    // With an animation the refresh waits until Update sees it finished.
    if (!PlayFromStart(openingAnimation, OpeningAnimation)) Refresh();
}

bool CGlobalHelpDialog::PlayFromStart(int animation, int state) {
    IAnimationService* animations = NotepadAnimations();
    // False tells the caller to go on at once without an animation; the state is set just when one
    // is started.
    if (animation == -1 || !animations) return false;
    animationState = state;
    animations->RestartAnimation(animation);
    animations->PlayAnimation(animation, true);
    return true;
}

void CGlobalHelpDialog::OnCloseClicked(uintptr_t, uintptr_t dialog) { ListenerOf<CGlobalHelpDialog>(dialog)->CloseClicked(); }

void CGlobalHelpDialog::CloseClicked() {
    // Without an animation closeNow is set and the next Update closes; the click itself doesn't
    // close the dialog.
    if (!PlayFromStart(closingAnimation, ClosingAnimation)) closeNow = true;
}

void CGlobalHelpDialog::Update(float dt) {
    CXDialog::Update(dt);
    blender.Update(dt);
    // Runs the turn lock down towards 0; TurnPage refuses to turn notes, dossiers and mechanisms
    // while it is above 0.
    ApproachValueFrame(turnLock, 0, kTurnLockFall);
    IAnimationService* animations = NotepadAnimations();
    if (animations) {
        if (openingAnimation != -1) animations->UpdateAnimation(openingAnimation, dt);
        if (closingAnimation != -1) animations->UpdateAnimation(closingAnimation, dt);
        // The state is tested together with the end of the animation and then cleared, so a
        // finished animation is answered once.
        if (animationState == OpeningAnimation && animations->IsAnimationFinished(openingAnimation)) {
            animationState = NoAnimation;
            animations->StopAnimation(openingAnimation);
            Refresh();
        } else if (animationState == ClosingAnimation && animations->IsAnimationFinished(closingAnimation)) {
            closeNow = true;
            animationState = NoAnimation;
            animations->StopAnimation(closingAnimation);
        }
    }
    if (closeNow) Close(1);
}

void CGlobalHelpDialog::Close(int) {
    // A close asked by anyone else waits for the player's own button.
    if (!closeNow) return;
    CXDialog::Close(1);
    if (CBaseGui* button = FindGuiObject("NotepadBtn")) {
        button->SetEnable(false);
        button->SetVisible(false);
    }
    GetTutorialEvents().notebookClosed = true;
    // Remembered for Show, which jumps to the last page when the count has changed by then.
    if (TSaveLocation* save = NotepadSave()) pagesSeen = static_cast<int>(save->GetCurrentIdList().size());
    // Left set, it would close the dialog at the first Update after the next opening.
    closeNow = false;
    notepadButtonShown = false;
    animationState = NoAnimation;
    // A close clicked during the opening leaves the opening animation running until it is stopped
    // here.
    StopAnimations();
    if (CGameControlCenter* centre = GetSceneManager().GetGameControlCenter()) centre->OnHelpDialogClosed();
}

void CGlobalHelpDialog::StopAnimations() {
    IAnimationService* animations = NotepadAnimations();
    if (!animations) return;
    if (openingAnimation != -1) animations->StopAnimation(openingAnimation);
    if (closingAnimation != -1) animations->StopAnimation(closingAnimation);
}

// ---- drawing ----

void CGlobalHelpDialog::Render() {
    RenderBlackout();
    // An animation stands in for the whole dialog: nothing below is drawn until the state returns
    // to NoAnimation.
    if (animationState != NoAnimation) {
        if (IAnimationService* animations = NotepadAnimations()) {
            const engVector openAt = GameParams().animation_open_notepad_pos;
            const engVector closeAt = GameParams().animation_close_notepad_pos;
            if (openingAnimation != -1) animations->RenderAnimation(openingAnimation, openAt.x, openAt.y, 0, 1, 255);
            if (closingAnimation != -1) animations->RenderAnimation(closingAnimation, closeAt.x, closeAt.y, 0, 1, 255);
        }
        return;
    }
    // Catches a change of section made without UpdateTexts, such as the direct write to section in
    // LoadParams.
    if (section != lastDrawnSection) {
        UpdateTexts();
        lastDrawnSection = section;
    }
    // Backgrounds and object parts come before CXDialog::Render so that the children lie over
    // them; the blender comes last, over the rest.
    DrawBackground("BgBackGround");
    switch (section) {
    case NotepadNotes: {
        DrawBackground("MainBackGround");
        if (const NotepadPage* page = NotesPageAt(currentPage); page && !page->staticText.GetText().empty()) {
            // A copy, because the scale is multiplied: on the stored page the factor would be
            // applied again at each frame.
            CTextBlock block = page->staticText;
            block.scale *= GetScaleX();
            const float rotation = 0;
            const uint8_t alpha = GetAlpha();
            block.Render(&position, &rotation, &alpha);
        }
        // Indexes start at 0 and the counter at 1: index 0 of 12 pages is passed on as 1 and 12.
        ShowCounter(currentPage + 1, NotepadIdCount());
        break;
    }
    case NotepadDossiers:
        DrawBackground("MainBackGround");
        ShowCounter(currentDossier + 1, static_cast<int>(dossiers.size()));
        break;
    case NotepadObjects:
        DrawBackground("Back_Object");
        DrawObjectParts();
        break;
    case NotepadMechanisms:
        DrawBackground("MainBackGround");
        ShowCounter(currentMechanism + 1, static_cast<int>(mechanisms.size()));
        break;
    default: break;
    }
    CXDialog::Render();
    blender.Render();
}

void CGlobalHelpDialog::DrawBackground(const char* controlName) {
    CBaseGui* control = GetControl(controlName);
    if (!control) return;
    // The control's position is relative to the dialog, so the dialog's own is added for the
    // drawing: a control at 20 in a dialog at 100 draws at 120. Without putting the old value back
    // it would wander further with each frame.
    const engVector saved = control->position;
    control->position += position;
    control->Render();
    control->position = saved;
}

void CGlobalHelpDialog::DrawObjectParts() {
    if (currentObject < 0 || currentObject >= static_cast<int>(objects.size())) return;
    for (const NotepadSubobject& part : objects[static_cast<size_t>(currentObject)].parts) {
        // A part without a visible sprite isn't drawn in either state, even if it has an invisible
        // one.
        if (!part.visibleSprite) continue;
        Sprite* sprite = part.found ? part.visibleSprite : part.invisibleSprite;
        if (sprite) RenderSprite(sprite, part.x, part.y, 0, 1, 1, nullptr);
    }
}

void CGlobalHelpDialog::ShowCounter(int position, int count) {
    CBaseGui* field = GetControl("Text_Field");
    if (!field) return;
    // The format comes from the control's default_text parameter and not from its present text, so
    // the counter can be filled in again at each frame.
    const std::string text = FormatCounter(field->GetParamValue("default_text"), position, count);
    field->SetText(NotepadText(text));
}

// ---- sections and pages ----

void CGlobalHelpDialog::OpenSection(int newSection) {
    section = newSection;
    UpdatePicture();
    UpdateTexts();
    const std::string* buttonName = nullptr;
    if (newSection == NotepadNotes) buttonName = &notesButtonName;
    if (newSection == NotepadDossiers) buttonName = &dossierButtonName;
    if (newSection == NotepadMechanisms) buttonName = &mechanismButtonName;
    // No button name is chosen for the objects, so opening that section leaves the check boxes
    // alone.
    if (!buttonName || buttonName->empty()) return;
    // Other code, such as the dossier dialog, opens sections too, and then no click has set the
    // check box.
    if (auto* box = dynamic_cast<CCheckBox*>(GetControl(buttonName->c_str())); box && box->pressedSubtype)
        box->SetCheck(true);
}

void CGlobalHelpDialog::OnNotesClicked(uintptr_t, uintptr_t d) { ListenerOf<CGlobalHelpDialog>(d)->OpenSection(NotepadNotes); }
void CGlobalHelpDialog::OnDossiersClicked(uintptr_t, uintptr_t d) {
    ListenerOf<CGlobalHelpDialog>(d)->OpenSection(NotepadDossiers);
}
void CGlobalHelpDialog::OnObjectsClicked(uintptr_t, uintptr_t d) { ListenerOf<CGlobalHelpDialog>(d)->OpenSection(NotepadObjects); }
void CGlobalHelpDialog::OnMechanismsClicked(uintptr_t, uintptr_t d) {
    ListenerOf<CGlobalHelpDialog>(d)->OpenSection(NotepadMechanisms);
}

void CGlobalHelpDialog::Refresh() {
    UpdatePicture();
    UpdateTexts();
    if (CBaseGui* back = GetControl("BgBackGround")) back->SetAlpha(0);
    if (CBaseGui* main = GetControl("MainBackGround")) main->SetAlpha(0);
    ShowNotepadControl(GetControl("button_notepad"), notepadButtonShown);
}

CBaseGui* CGlobalHelpDialog::ApplyNotepadButtonVisibility() {
    CBaseGui* button = GetControl("button_notepad");
    // Changes just the visibility, while Refresh also sets the enabled flag. The button is
    // returned even when hidden, and null when the layout has none.
    if (button) button->SetVisible(notepadButtonShown);
    return button;
}

void CGlobalHelpDialog::UpdatePicture() {
    CBaseGui* picture = GetControl("MainBackGround");
    if (!picture) return;
    // Cleared before the new sprite is known, so a section or entry without a picture shows none
    // instead of the last one. The objects section ends up empty here as well, since Render draws
    // its parts one by one.
    picture->ClearStates();
    Sprite* sprite = nullptr;
    auto entrySprite = [](const std::vector<NotepadEntry>& entries, int index) -> Sprite* {
        if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
        const NotepadEntry& entry = entries[static_cast<size_t>(index)];
        return entry.found ? entry.activeSprite : entry.blockedSprite;
    };
    if (section == NotepadNotes) {
        if (const NotepadPage* page = NotesPageAt(currentPage)) sprite = page->sprite;
    } else if (section == NotepadDossiers) {
        sprite = entrySprite(dossiers, currentDossier);
    } else if (section == NotepadMechanisms) {
        sprite = entrySprite(mechanisms, currentMechanism);
    }
    if (!sprite) return;
    picture->SetSprite(sprite);
    picture->SetState(0);
    picture->SetFramesTextureRect(static_cast<float>(picture->bounds.left), static_cast<float>(picture->bounds.top),
                                  static_cast<float>(picture->bounds.right), static_cast<float>(picture->bounds.bottom));
}

void CGlobalHelpDialog::UpdateTexts() {
    CBaseGui* notesTitle = GetControl(GetParamValue("title_notepad").c_str());
    CBaseGui* notesText = GetControl(GetParamValue("text_notepad").c_str());
    CBaseGui* dossierTitle = GetControl(GetParamValue("title_dossier").c_str());
    CBaseGui* dossierText = GetControl(GetParamValue("text_dossier").c_str());
    const bool notes = section == NotepadNotes, dossier = section == NotepadDossiers;
    for (CBaseGui* control : {notesTitle, notesText}) ShowNotepadControl(control, notes);
    // In the other sections both pairs are hidden. This loop runs second, so a control named in
    // both pairs follows the dossiers.
    for (CBaseGui* control : {dossierTitle, dossierText}) ShowNotepadControl(control, dossier);
    switch (section) {
    case NotepadNotes: {
        const int n = NotepadIdCount();
        nextEnabled = currentPage < n - 1;
        previousEnabled = currentPage != 0;
        if (const NotepadPage* page = NotesPageAt(currentPage)) {
            if (notesTitle) notesTitle->SetText(NotepadText(page->title));
            if (notesText) notesText->SetText(NotepadText(page->text));
        }
        break;
    }
    case NotepadDossiers:
        EntryButtons(dossiers, currentDossier, showBlockedDossiers);
        if (currentDossier >= 0 && currentDossier < static_cast<int>(dossiers.size())) {
            const NotepadEntry& entry = dossiers[static_cast<size_t>(currentDossier)];
            if (dossierTitle) dossierTitle->SetText(NotepadText(entry.title));
            if (dossierText) dossierText->SetText(NotepadText(entry.text));
        }
        break;
    case NotepadObjects:
        nextEnabled = objects.size() >= 2 && currentObject < static_cast<int>(objects.size()) - 1;
        previousEnabled = currentObject != 0;
        break;
    case NotepadMechanisms: EntryButtons(mechanisms, currentMechanism, showBlockedMechanisms); break;
    default: break;
    }
    // Reached from every section: the flags set above are turned into button states in this one
    // place.
    ButtonFollows(GetControl("button_next"), nextEnabled);
    ButtonFollows(GetControl("button_prev"), previousEnabled);
}

void CGlobalHelpDialog::EntryButtons(const std::vector<NotepadEntry>& entries, int current, bool showBlocked) {
    if (showBlocked) {
        nextEnabled = current < static_cast<int>(entries.size()) - 1;
        previousEnabled = current != 0;
        return;
    }
    // Blocked entries are passed over, so the buttons ask whether a found entry lies on that side,
    // not whether a neighbour exists.
    nextEnabled = SomeFound(entries, current + 1, static_cast<int>(entries.size()));
    previousEnabled = SomeFound(entries, 0, current);
}

void CGlobalHelpDialog::TurnPage(bool forward) {
    switch (section) {
    case NotepadNotes: {
        TSaveLocation* save = NotepadSave();
        // A running lock, no pages or no save end the turn before anything changes, and also skip
        // the updates at the end.
        if (turnLock > 0 || pages.empty() || !save) return;
        const std::vector<int>& ids = save->GetCurrentIdList();
        const int n = static_cast<int>(ids.size());
        if (n == 0) return;
        // Show can leave -1 for an empty list; once the list has entries that counts as the first
        // page.
        if (currentPage < 0) currentPage = 0;
        if (currentPage >= n) return;
        const int number = ids[static_cast<size_t>(currentPage)];
        if (number < 0 || number >= static_cast<int>(pages.size())) return;
        // The lock starts even at the ends of the list, where the index doesn't move.
        turnLock = kTurnLock;
        if (!forward && currentPage > 0) --currentPage;
        if (forward && currentPage < n - 1) ++currentPage;
        break;
    }
    case NotepadDossiers:
        if (turnLock > 0) return;
        TurnEntry(dossiers, currentDossier, showBlockedDossiers, forward);
        break;
    case NotepadMechanisms:
        if (turnLock > 0) return;
        TurnEntry(mechanisms, currentMechanism, showBlockedMechanisms, forward);
        break;
    default: return;
    }
    UpdatePicture();
    UpdateTexts();
}

void CGlobalHelpDialog::TurnEntry(const std::vector<NotepadEntry>& entries, int& current, bool showBlocked,
                                  bool forward) {
    const int count = static_cast<int>(entries.size());
    if (count == 0 || current < 0 || current >= count) return;
    turnLock = kTurnLock;
    if (showBlocked) {
        if (!forward && current > 0) --current;
        if (forward && current < count - 1) ++current;
        return;
    }
    const int step = forward ? 1 : -1;
    // Walks to the nearest found entry: with 0 and 3 found of five, forward from 0 goes to 3, and
    // forward from 3 runs off the end and stays at 3.
    for (int i = current + step; i >= 0 && i < count; i += step)
        if (entries[static_cast<size_t>(i)].found) {
            current = i;
            return;
        }
}

void CGlobalHelpDialog::Browse(bool forward) {
    if (section == NotepadObjects) {
        if (forward && currentObject < static_cast<int>(objects.size()) - 1) ++currentObject;
        if (!forward && currentObject > 0) --currentObject;
    } else {
        TurnPage(forward);
    }
    // The object branch depends on this for its buttons; TurnPage has updated the texts itself
    // when it turned.
    UpdateTexts();
    // Plays for each click, also when the page didn't turn.
    if (ISoundService* sound = GetMediaServices().sound) sound->Play("notebook_pages", false, "notebook_pages");
}

void CGlobalHelpDialog::OnNextClicked(uintptr_t, uintptr_t dialog) { ListenerOf<CGlobalHelpDialog>(dialog)->Browse(true); }

void CGlobalHelpDialog::OnPrevClicked(uintptr_t, uintptr_t dialog) { ListenerOf<CGlobalHelpDialog>(dialog)->Browse(false); }
