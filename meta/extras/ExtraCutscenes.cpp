// The cut-scene browser's movie; see ExtrasBrowser.h.
#include <optional>

#include "core/EventManager.h"
#include "dialogs/DialogHelpers.h"
#include "gui/Interface.h"
#include "meta/extras/ExtrasBrowser.h"
#include "meta/extras/ExtrasManager.h"

namespace {
constexpr int kCutsceneClickNote = 1;

void CutsceneSkipClicked(EventSender, uintptr_t data) { ListenerOf<CExtraCutscenesCtrl>(data)->StopCutscene(); }
}  // namespace

// One slot shared by all instances of this control, so it tracks one movie at a time; null means
// none is playing. It is returned by reference so that callers can clear it.
IMoviePlayer*& CExtraCutscenesCtrl::CurrentMovie() {
    static IMoviePlayer* movie = nullptr;
    return movie;
}

// The skip control of the dialog loaded last, shared in the same way; LockDialogForMovie tells it
// from the other controls by this pointer.
CBaseGui*& CExtraCutscenesCtrl::SkipControl() {
    static CBaseGui* skip = nullptr;
    return skip;
}

void CExtraCutscenesCtrl::LoadExtraParams() {
    if (!parentControl) return;
    if (const std::string name = GetParamValue("video_render_ctrl_name"); !name.empty())
        videoRender = parentControl->GetControl(name.c_str());
    // The movie is drawn from the render control's callback, which captures this object's pointer.
    if (videoRender) videoRender->SetUserCallback([this](CBaseGui*) { RenderCutscene(); });
    if (const std::string name = GetParamValue("video_skip_ctrl_name"); !name.empty())
        skipControl = parentControl->GetControl(name.c_str());
    if (!skipControl) return;
    SkipControl() = skipControl;
    ListenToControl(skipControl, kCutsceneClickNote, this, &CutsceneSkipClicked);
}

void CExtraCutscenesCtrl::PlayCutscene() {
    ExtraGroup* group = Group();
    const ExtraElement* element = group ? group->FindElement(currentIndex) : nullptr;
    const std::optional<std::string> movie = element ? element->GetParam("movie_name") : std::nullopt;
    if (!movie) return;
    // Called only once the item is known to have a movie, so an item without one leaves a running
    // movie alone. It must come before CreateMovie: the slot holds a single pointer, and
    // overwriting it would lose the earlier player.
    StopCutscene();
    IMovieService* movies = GetMediaServices().movies;
    IMoviePlayer* player = movies ? movies->CreateMovie(*movie) : nullptr;
    if (!player) return;
    // startedMovie lets Release tell this control's own movie from one that another instance has
    // put in the slot since.
    CurrentMovie() = startedMovie = player;
    player->Reset(false);
    LockDialogForMovie(true);
}

void CExtraCutscenesCtrl::StopCutscene() {
    if (IMoviePlayer*& movie = CurrentMovie()) {
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(movie);
        movie = nullptr;
    }
    // Runs even when no movie was playing, so a start that fails in PlayCutscene also leaves the
    // skip control hidden and the others enabled.
    LockDialogForMovie(false);
}

void CExtraCutscenesCtrl::LockDialogForMovie(bool playing) {
    CInterface* controls = parentControl ? parentControl->GetChildInterface() : nullptr;
    if (!controls) return;
    CBaseGui* skip = SkipControl();
    for (CBaseGui* control : controls->controls) {
        // The skip control is seen only during a movie; the other controls stay in view but are
        // disabled then.
        if (control == skip) control->SetVisible(playing);
        else control->SetEnable(!playing);
    }
}

void CExtraCutscenesCtrl::RenderCutscene() {
    if (IMoviePlayer* movie = CurrentMovie()) movie->Render();
}

void CExtraCutscenesCtrl::UpdateInput(float dt) {
    ExtrasBrowser::UpdateInput(dt);
    // Read after the base class's update, so a movie stopped during that call is not touched.
    IMoviePlayer* movie = CurrentMovie();
    if (!movie) return;
    movie->Update(dt);
    // StopCutscene destroys the player, so nothing may use the local pointer after this line.
    if (movie->IsFinished()) StopCutscene();
}

void CExtraCutscenesCtrl::OnDialogShown(CBaseGui* dialog) {
    CBaseGui::OnDialogShown(dialog);
    ExtrasBrowser::OnDialogShown(dialog);
}

void CExtraCutscenesCtrl::OnDialogClosed(CBaseGui* dialog) {
    CBaseGui::OnDialogClosed(dialog);
    StopCutscene();
}

void CExtraCutscenesCtrl::Release() {
    // The movie this control started ends with it, and its dialog's skip control goes with the
    // dialog: a later movie of another dialog must not reach it.
    if (IMoviePlayer*& movie = CurrentMovie(); movie && movie == startedMovie) {
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(movie);
        movie = nullptr;
    }
    startedMovie = nullptr;
    if (skipControl && SkipControl() == skipControl) SkipControl() = nullptr;
    skipControl = nullptr;
    videoRender = nullptr;
    ExtrasBrowser::Release();
}
