/*
 * Runs the cut-scene dialog as one instance, made on first use and kept in a slot that its
 * destructor empties. The two Show functions fetch it, set its movie and show it; for a phase they
 * also set the closed callback and the end effect. Update moves the movie on until it finishes,
 * and both that end and a skip go through Close, which destroys the movie before the base dialog
 * closes. The current layout may delete the dialog, so outside holders compare their pointer with
 * GetInstance before reading it.
 */
#include "game/minigames/CutSceneDialog.h"

#include "core/EventManager.h"
#include "flow/PlayHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "world/MovieManager.h"

namespace {

constexpr int kCutSceneGuiEvents = 0;
constexpr int kCutSceneClick = 1;

// Gives the slot itself by reference, so that Instance can fill it and the destructor can empty
// it.
CCutSceneDialog*& CutSceneInstanceSlot() {
    static CCutSceneDialog* instance = nullptr;
    return instance;
}

void CutSceneSkipClicked(EventSender, uintptr_t dialog) { reinterpret_cast<CCutSceneDialog*>(dialog)->OnSkip(); }

void CutSceneContinueClicked(EventSender, uintptr_t dialog) {
    reinterpret_cast<CCutSceneDialog*>(dialog)->OnSkipToContinue();
}

}  // namespace

CCutSceneDialog::CCutSceneDialog() {
    name = "cut_scene_dialog";
    CGuiManager& gui = GetGuiManager();
    const int layer = gui.currentLayer;
    skipButton_ = gui.GetDialog(layer, "ButtonSkip");
    continueButton_ = gui.GetDialog(layer, "ButtonSkipToContinue");
    CEventManager& events = GetEventManager();
    const auto self = reinterpret_cast<uintptr_t>(this);
    // The dialog's own address is the listeners' data. The destructor has to remove both with the
    // same sender, data and function, or a later click would call into a deleted dialog.
    events.AddListener(kCutSceneGuiEvents, kCutSceneClick, reinterpret_cast<EventSender>(skipButton_), self,
                       &CutSceneSkipClicked, true);
    events.AddListener(kCutSceneGuiEvents, kCutSceneClick, reinterpret_cast<EventSender>(continueButton_), self,
                       &CutSceneContinueClicked, true);
    // The dialog belongs to the current layout, which owns it from here.
    if (CInterface* layout = gui.GetCurrentInterface()) {
        // Without a current layout this is skipped: no layout owns the dialog, and layoutIndex_
        // stays -1.
        gui.RegisterControl(this);
        layout->controls.push_back(this);
        layoutIndex_ = layer;
    }
}

CCutSceneDialog::~CCutSceneDialog() {
    // The movie is destroyed directly and not through Close, so deleting the dialog does not run
    // the closing steps.
    DestroyMovie();
    const auto self = reinterpret_cast<uintptr_t>(this);
    GetEventManager().RemoveListener(kCutSceneGuiEvents, kCutSceneClick, reinterpret_cast<EventSender>(skipButton_),
                                     self, &CutSceneSkipClicked);
    GetEventManager().RemoveListener(kCutSceneGuiEvents, kCutSceneClick,
                                     reinterpret_cast<EventSender>(continueButton_), self, &CutSceneContinueClicked);
    StopListeningToClose();
    if (CutSceneInstanceSlot() == this) CutSceneInstanceSlot() = nullptr;
}

void CCutSceneDialog::ListenToClose(std::function<void()> onClosed) {
    // The earlier callback and its listener go first, so one close does not run the callback
    // twice.
    StopListeningToClose();
    onClosed_ = std::move(onClosed);
    GetEventManager().AddListener(kCutSceneGuiEvents, kDialogClosed, reinterpret_cast<EventSender>(this),
                                  reinterpret_cast<uintptr_t>(this), &CCutSceneDialog::OnClosedEvent);
}

void CCutSceneDialog::StopListeningToClose() {
    if (!onClosed_) return;
    onClosed_ = nullptr;
    GetEventManager().RemoveListener(kCutSceneGuiEvents, kDialogClosed, reinterpret_cast<EventSender>(this),
                                     reinterpret_cast<uintptr_t>(this), &CCutSceneDialog::OnClosedEvent);
}

void CCutSceneDialog::OnClosedEvent(EventSenderValue, uintptr_t dialog) {
    auto* self = reinterpret_cast<CCutSceneDialog*>(dialog);
    if (self->onClosed_) {
        // The callback runs from a copy, because it may call StopListeningToClose or set another
        // callback, and either would destroy the function object while it is running.
        std::function<void()> run = self->onClosed_;
        run();
    }
}

CCutSceneDialog* CCutSceneDialog::Instance() {
    CCutSceneDialog*& slot = CutSceneInstanceSlot();
    if (!slot) {
        // The slot is filled before the parameters are loaded, so GetInstance already answers this
        // dialog during the load.
        slot = new CCutSceneDialog();
        slot->CXDialog::LoadParams();
    }
    return slot;
}

CCutSceneDialog* CCutSceneDialog::GetInstance() { return CutSceneInstanceSlot(); }

bool CCutSceneDialog::IsMovieDeclared(const std::string& movieName) {
    return GetMovieManager().FindMovieRecord(movieName) != nullptr;
}

bool CCutSceneDialog::SetMovie(const std::string& movieName) {
    // The old movie goes even when the new name then makes none; the dialog is left without a
    // movie in that case.
    DestroyMovie();
    movie_ = GetMovieManager().CreateMovie(movieName);
    if (!movie_) return false;
    movie_->Reset(false);
    // The zero-time step gives the movie one update after its reset, before it can first be drawn.
    movie_->Update(0.0f);
    return true;
}

void CCutSceneDialog::DestroyMovie() {
    if (!movie_) return;
    GetMovieManager().DestroyMovie(movie_);
    movie_ = nullptr;
}

void CCutSceneDialog::HideButtons() {
    if (skipButton_) skipButton_->SetVisible(false);
    if (continueButton_) continueButton_->SetVisible(false);
}

void CCutSceneDialog::OnSkip() {
    if (!movie_) {
        // A dialog shown without a movie has nothing to play: its skip button ends it.
        if (IsVisible()) {
            Close(1);
            HideButtons();
        }
        return;
    }
    // A click that drops a part is used up by it and leaves the dialog open; the next one that
    // finds nothing to drop closes it.
    if (movie_->DropFinishedPart()) return;
    Close(1);
    HideButtons();
}

void CCutSceneDialog::OnSkipToContinue() {
    if (!movie_) return;
    movie_->SetContinue(true);
    movie_->StartNextTimedLayer();
}

void CCutSceneDialog::Render() {
    CXDialog::Render();
    if (movie_) movie_->Render();
    // Drawn after the movie, so that the button lies over the full-screen picture.
    if (skipButton_ && skipButton_->IsVisible()) skipButton_->Render();
}

void CCutSceneDialog::Update(float dt) {
    CXDialog::Update(dt);
    // OnSkip can close the dialog and null movie_, so the movie is tested only after this call.
    if (GetPlayHost().DebugSkipKey()) OnSkip();
    if (movie_) {
        movie_->Update(dt);
        if (movie_->IsFinished()) {
            Close(1);
            HideButtons();
            return;
        }
    }
    if (skipButton_ && skipButton_->IsVisible() && skipButton_->IsEnabled()) skipButton_->Update(dt);
}

void CCutSceneDialog::Close(int result) {
    // Destroyed before the base close, so that a movie set by code which that close runs is not
    // the one destroyed here.
    DestroyMovie();
    CXDialog::Close(result);
}

void CCutSceneDialog::Show() { CXDialog::Show(); }

CCutSceneDialog* ShowCutSceneOfMessage(const std::string& movie) {
    // Tested before Instance is called, so an undeclared movie neither creates the dialog nor
    // replaces a movie that is playing.
    if (!CCutSceneDialog::IsMovieDeclared(movie)) {
        GetMovieManager().ReportUnknownMovie(movie);
        return nullptr;
    }
    CCutSceneDialog* dialog = CCutSceneDialog::Instance();
    dialog->SetMovie(movie);
    dialog->Show();
    return dialog;
}

CCutSceneDialog* ShowPhaseCutSceneDialog(const std::string& movie, const std::string& endEffect,
                                         std::function<void()> onClosed) {
    CCutSceneDialog* dialog = CCutSceneDialog::Instance();
    dialog->ListenToClose(std::move(onClosed));
    dialog->SetEndEffect(endEffect);
    // The result is not looked at: without a movie the dialog is still shown, and OnSkip then
    // closes it through its branch for that case.
    dialog->SetMovie(movie);
    dialog->Show();
    return dialog;
}

void DropPhaseCutSceneDialog(CCutSceneDialog* dialog) {
    if (dialog && dialog == CCutSceneDialog::GetInstance()) dialog->StopListeningToClose();
}

bool CutSceneDialogRunning(const CCutSceneDialog* dialog) {
    // Compared before it is read: a dialog its layout deleted is no longer the instance.
    if (!dialog || dialog != CCutSceneDialog::GetInstance()) return false;
    const int state = dialog->dialogState;
    return state == CXDialog::Opening || state == CXDialog::Shown || state == CXDialog::WaitingToClose;
}

bool CurrentCutSceneEndEffectNone(bool* none) {
    CCutSceneDialog* dialog = CCutSceneDialog::GetInstance();
    // Here the answer means that there is no dialog, and *none is left as it was.
    if (!dialog) return false;
    if (none) *none = dialog->IsEndEffectNone();
    return true;
}
