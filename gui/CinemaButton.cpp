/*
 * Plays a chain of movies for a tape button, guarded by a profile counter. RefreshAvailability
 * decides between Ready and Unavailable; from Ready, a pressed look or startRequested lets Update
 * step through Insert, Play, Eject and Rest, back to Ready. While `playing` is set, the normal
 * button update and drawing are held back, and RenderMovies and RenderMainMovie draw from the same
 * sequenceState.
 */
#include "gui/CinemaButton.h"

#include <cstdlib>

#include "engine/text/Localization.h"
#include "gui/GuiHost.h"
#include "gui/ScreenControlUtil.h"

CCinemaButton::~CCinemaButton() { DestroyMovies(); }

// Leaves an empty map and a null idle movie, so Release, the destructor and a reload can each call
// it without destroying a player twice.
void CCinemaButton::DestroyMovies() {
    IMovieService* movies = GetMediaServices().movies;
    for (auto& [key, player] : sequenceMovies)
        if (player && movies) movies->DestroyMovie(player);
    sequenceMovies.clear();
    if (idleMovie && movies) movies->DestroyMovie(idleMovie);
    idleMovie = nullptr;
}

void CCinemaButton::Release() {
    DestroyMovies();
    CBaseGui::Release();
}

bool CCinemaButton::LoadParams() {
    manualRender = true;
    CButton::LoadParams();
    checkRes = GetParamValue("check_res");
    disabledTextToken = GetParamValue("disabled_text");
    disabledText = GetLocalization().GetText(disabledTextToken.c_str());
    count = std::atoi(GetParamValue("count").c_str());
    IMovieService* movies = GetMediaServices().movies;
    DestroyMovies();
    vhsMovies = ScreenParamList(GetParamValue("VHSmovies"));
    // Keys start at Insert and rise by one per name, and players are looked up by state, so the
    // order of the list decides which state plays which movie.
    int key = Insert;
    for (const std::string& movieName : vhsMovies) sequenceMovies[key++] = movies ? movies->CreateMovie(movieName) : nullptr;
    if (const std::string idle = GetParamValue("idle_VHSmovie"); !idle.empty() && movies) idleMovie = movies->CreateMovie(idle);
    RefreshAvailability();
    return true;
}

void CCinemaButton::RefreshAvailability() {
    IGuiHost& host = GetGuiHost();
    int n = 0;
    if (!host.HasProfile() || !host.ProfileCounter(checkRes, false, &n)) return;
    // The text is built from its token each time, because the replacement uses up the RES_COUNT
    // mark. With count 3, a counter of 2 disables the button and 3 makes it Ready.
    disabledText = WStringReplaceAll(GetLocalization().GetText(disabledTextToken.c_str()), L"RES_COUNT", IntToWString(n));
    const bool available = n >= count;
    SetEnable(available);
    sequenceState = available ? Ready : Unavailable;
}

IMoviePlayer* CCinemaButton::SequenceMovie(int key) const {
    auto found = sequenceMovies.find(key);
    return found == sequenceMovies.end() ? nullptr : found->second;
}

void CCinemaButton::RewindMovies() {
    for (auto& [key, player] : sequenceMovies)
        if (player) player->Reset(false);
    if (idleMovie) idleMovie->Reset(false);
}

// Goes to Eject from whatever state is current, with the movies rewound so that the eject movie
// starts at its beginning. Further calls are ignored until a new start clears `stopping`.
void CCinemaButton::Stop() {
    if (stopping) return;
    RewindMovies();
    startRequested = false;
    stopping = true;
    sequenceState = Eject;
}

void CCinemaButton::RenderMainMovie(const engVector& offset) {
    if (sequenceState != Play) return;
    if (IMoviePlayer* main = SequenceMovie(Play)) main->RenderAt(offset, nullptr);
}

// During Play only the idle movie is drawn here, at the offset; the main one is left to
// RenderMainMovie. The other states draw at the button's own position, or nothing if they have no
// movie.
void CCinemaButton::RenderMovies(const engVector& offset) {
    if (sequenceState == Play) {
        if (idleMovie) idleMovie->RenderAt(offset, nullptr);
        return;
    }
    if (IMoviePlayer* movie = SequenceMovie(sequenceState)) movie->RenderAt(position, nullptr);
}

void CCinemaButton::Render() {
    if (!playing) CButton::Render();
}

void CCinemaButton::SelectOnParent() {
    if (auto* dialog = dynamic_cast<ICinemaTapeSelect*>(parentControl)) dialog->SetSelectedTape(name);
}

void CCinemaButton::UpdateInput(float dt) {
    if (!parentControl || !parentControl->IsVisible()) return;
    if (!IsVisible() || !IsMouseOver()) return;
    if (buttonState == Disabled) GetGuiHost().ShowPopupText("Dialog_2", disabledText);
    else if (buttonState == Pressed || buttonState == PressedHover) SelectOnParent();
}

// A state without a movie answers false, so Update does not move on from it.
bool CCinemaButton::AdvanceSequence(int key, float dt) {
    IMoviePlayer* movie = SequenceMovie(key);
    if (!movie) return false;
    movie->Update(dt);
    return movie->IsFinished();
}

void CCinemaButton::Update(float dt) {
    if (!playing) CButton::Update(dt);
    // Freezing holds the sequence and its movies where they are, but comes after the base update,
    // which still runs when nothing is playing.
    if (frozen) return;
    switch (sequenceState) {
    case Ready:
        playing = false;
        if (buttonState == Pressed || buttonState == PressedHover || startRequested) {
            SelectOnParent();
            playing = true;
            stopping = false;
            sequenceState = Insert;
        }
        break;
    case Insert:
        if (AdvanceSequence(Insert, dt)) sequenceState = Play;
        break;
    case Play:
        if (idleMovie) idleMovie->Update(dt);
        if (AdvanceSequence(Play, dt)) {
            sequenceState = Eject;
            if (idleMovie) idleMovie->Reset(false);
        }
        break;
    case Eject:
        if (AdvanceSequence(Eject, dt)) {
            sequenceState = Rest;
            startRequested = false;
            RewindMovies();
        }
        break;
    // Lasts one update. `playing` is still set after a played tape, so the base update skipped
    // above is run here, and Normal clears the pressed look that would otherwise start the tape
    // again in Ready.
    case Rest:
        CButton::Update(dt);
        SetButtonState(Normal);
        sequenceState = Ready;
        break;
    default:
        break;
    }
}
