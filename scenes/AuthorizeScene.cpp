// The main menu scene; see AuthorizeScene.h.
#include "scenes/AuthorizeScene.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/RenderContext.h"
#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "engine/system/Engine.h"
#include "flow/GameCursor.h"
#include "flow/SceneScroll.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/HidingObjectsScene.h"

namespace {
constexpr int kAuthorizeMenuLayer = 1;
constexpr int kAuthorizeLogoLayer = 4;
constexpr int kAuthorizeLeftButton = 1;
constexpr int kAuthorizeEventMenuReady = 31;  // game event: the menu shows its buttons
constexpr float kAuthorizeCoverSpeed = 300.0f;  // alpha per second
constexpr const char* kAuthorizeHistoryFile = "Data/Scripts/Game/History.xml";
constexpr const char* kAuthorizeGraphFile = "data/gui/authorize/graph.xml";
constexpr const char* kAuthorizeStartAnimationsFile = "data/gui/authorize/start_animations.xml";
constexpr float kAuthorizeLogoFadeSpeed = 500.0f;  // alpha per second
constexpr float kAuthorizeLogoHold = 4.0f;         // seconds, approached at 1 per second
// Looked up by name in the menu layer by SetMenuButtonsEnabled(); a name without a control there
// is skipped.
constexpr const char* kAuthorizeMenuButtons[] = {"Play",     "Exit",        "Settings", "ch_profile", "MGames",
                                                  "Rating",   "Help",        "FreePlay", "Achievments", "History",
                                                  "Extra",    "Extras",      "more_games"};
}  // namespace

// Static, so the logos and the opening movie are started by the first menu of a run and not by the
// later ones.
bool CAuthorizeScene::s_logosShown_ = false;
bool CAuthorizeScene::s_brandingOff_ = false;
bool* CAuthorizeScene::s_developerSkip_ = nullptr;

CAuthorizeScene::CAuthorizeScene() = default;

CAuthorizeScene::~CAuthorizeScene() {
    // Listeners are keyed by this object's address, which is no longer valid once the destructor
    // has run.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    ReleaseControlGraph();
    DestroyMovie();
    DestroyFirstMovie();
    for (auto& logo : logos_) FreeLogo(logo);
}

// Sets up the menu and then takes one of two ways in. The first time, unless branding is off, the
// logos or the opening movie start, and FinishOpening() does the rest of the menu's start later.
// Otherwise the buttons are wired, the ready event is sent and the music starts right here. If the
// base scene cannot be created, the shared flags and the return to the main profile above that
// check have already taken effect.
bool CAuthorizeScene::Create(const char* script) {
    WriteSaveTrace("CAuthorizeScene::Create");
    if (IMovieService* movies = GetMediaServices().movies) movies->ClearPlayedMovies();
    s_freePlay_ = false;
    ReplayMode = false;
    s_resumePending_ = true;
    ReturnToMainProfile();
    if (!CBaseScene::Create(script)) return false;
    alpha = 0;
    SetMenuButtonsEnabled(true);
    SetUpMenuBackground();
    GetGuiManager().LoadTweens(kGuiTweensFile);
    menuLayoutRead_ = GetGuiManager().LoadInterface(kAuthorizeMenuLayer);
    RefreshWelcome();
    LoadHistoryPages(kAuthorizeHistoryFile);
    BuildControlGraph(kAuthorizeGraphFile);
    WireSceneDialogs();
    WireConfirmDialog();
    if (Profile* profile = GetProfileManager().GetCurrentProfile()) {
        // "FreePlay" as the saved games (the story's and the twin's) say.
        profile->LoadGame();
        // Both saves are loaded before RefreshFreePlay() runs, since it works from what they say.
        if (Profile* twin = GetProfileManager().FindExtraProfile(profile->m_wsName)) twin->LoadGame();
        RefreshFreePlay(profile);
    }
    WireDarkMoment();
    WireSkipButton();
    ShowSkipButtons(false);
    PlayMode() = 0;
    if (Profile* profile = GetProfileManager().GetCurrentProfile())
        customDifficulty_ = CustomDifficulty::FromOptions(profile->m_Options);
    WireDifficultyDialog();
    GetSoundManager().Play("GameStart", false, "");
    skipDelay_ = GameParams().delay_skip;
    Start(true, true, false);
    GetGuiManager().Update(0);
    if (!s_logosShown_ && !s_brandingOff_) {
        // Set before anything is shown, so leaving the scene in the middle of the logos does not
        // bring them back.
        s_logosShown_ = true;
        StartLogosOrMovie();
    } else {
        WireMenuButtons();
        // Sent after the buttons are wired, in the same order as in FinishOpening().
        GetEventManager().SendMessage(1, kAuthorizeEventMenuReady, kAnySender);
        PlayMenuMusic();
        if (NewProfileNeeded()) OpenNewProfileDialog();
    }
    ReopenExtrasDialogs();
    ApplySavedInterfaceStates();
    LoadStartAnimations(kAuthorizeStartAnimationsFile);
    return true;
}

void CAuthorizeScene::StartLogosOrMovie() {
    std::string folder;
    // A refused folder and a folder without pictures end alike: logos_ stays empty and the opening
    // movie starts at once.
    if (LogoFolder(GameParams().branding_folder, &folder)) QueueLogos(folder);
    // Applies to the logos and the movie alike; FinishOpening() puts the menu layer back, or
    // Release() if the scene goes earlier.
    GetGuiManager().currentLayer = kAuthorizeLogoLayer;
    if (!logos_.empty()) {
        menuState_ = kStateLogos;
        return;
    }
    StartOpeningMovie();
}

// An empty name stands for "branding". When the path is refused, *folder is left untouched.
bool CAuthorizeScene::LogoFolder(const std::string& name, std::string* folder) {
    const std::string chosen = name.empty() ? "branding" : name;
    if (!AdmitDataPath(chosen, "logo folder")) return false;
    *folder = chosen;
    return true;
}

int CAuthorizeScene::QueueLogos(const std::string& folder) {
    // With ec passed in, a folder that cannot be opened gives an empty range instead of an
    // exception; the loop then does nothing and ec is looked at after it.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // Kept apart from ec, because a successful type query clears the code it is given and
        // would wipe out a listing error.
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        files.push_back(entry.path());
    }
    if (ec) {
        // A game without a folder of the default name has no logos, which is no mistake; a folder
        // the game parameters name is one the data author means to be there.
        const bool named = !GameParams().branding_folder.empty();
        if (!named && ec == std::errc::no_such_file_or_directory) return 0;
        if (named)
            LogGame("Logo folder '%s' named in %s (\"branding_folder\") cannot be listed: %s; no logos are shown",
                    folder.c_str(), kGameParamsFile, ec.message().c_str());
        else
            LogGame("Logo folder '%s' cannot be listed: %s; no logos are shown", folder.c_str(), ec.message().c_str());
        return 0;
    }
    // Directory order is unspecified, so the file names set the order of the logos. The comparison
    // is by character: "10.png" comes before "2.png".
    std::sort(files.begin(), files.end());
    int queued = 0;
    for (const auto& file : files) {
        Engine* engine = GetCoreEngine();
        HTEXTURE texture = engine ? engine->Texture_Load(file.string().c_str()) : 0;
        if (!texture) {
            LogGame("logo '%s' skipped: not a picture", file.string().c_str());
            continue;
        }
        const float w = static_cast<float>(engine->Texture_GetWidth(texture, true));
        const float h = static_cast<float>(engine->Texture_GetHeight(texture, true));
        QueueLogo(std::make_unique<Sprite>(texture, 0.0f, 0.0f, w, h));
        ++queued;
    }
    return queued;
}

void CAuthorizeScene::QueueLogo(std::unique_ptr<Sprite> logo) { logos_.push_back(std::move(logo)); }

// The texture goes back to the engine before the sprite is dropped, because the sprite holds the
// only handle to it kept here. A null logo is accepted.
void CAuthorizeScene::FreeLogo(std::unique_ptr<Sprite>& logo) {
    Engine* engine = GetCoreEngine();
    if (logo && logo->GetTexture() && engine) engine->Texture_Free(logo->GetTexture());
    logo.reset();
}

// movie_ stays null when there is no movie service or no name is configured; the first
// UpdateOpeningMovie() then ends the opening.
void CAuthorizeScene::StartOpeningMovie() {
    menuState_ = kStateOpeningMovie;
    DestroyMovie();
    IMovieService* movies = GetMediaServices().movies;
    const std::string& name = GameParams().movie_name_first;
    if (movies && !name.empty()) movie_ = movies->CreateMovie(name);
    movieTime_ = 0;
}

// False without a movie, so callers cannot mistake "no movie" for "movie over".
bool CAuthorizeScene::MovieFinished() const { return movie_ && (movieCutShort_ || movie_->IsFinished()); }

// The movie belongs to the movie service and is given back to it rather than deleted. The flags
// and the clock are reset with it, so a movie made next does not start out as cut short.
void CAuthorizeScene::DestroyMovie() {
    if (movie_ && GetMediaServices().movies) GetMediaServices().movies->DestroyMovie(movie_);
    movie_ = nullptr;
    movieCutShort_ = false;
    moviePlaying_ = false;
    movieTime_ = 0;
}

bool CAuthorizeScene::LeftButtonReleased() {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyUp(kAuthorizeLeftButton);
}

// The fade and the leaving check run in each state, then exactly one of the three state updates. A
// logo state that starts the opening movie gets the movie's first update in the next frame.
void CAuthorizeScene::Update(float dt) {
    CBlackBlender::Update(dt);
    // The graph's controls get their frame from the interface; the root advances its own tweens.
    if (graphRoot_ && !GetGuiManager().IsModalDialogOpen()) graphRoot_->UpdateTweens(dt);
    UpdateLeaving(dt);
    if (menuState_ == kStateLogos) UpdateLogos(dt);
    else if (menuState_ == kStateOpeningMovie) UpdateOpeningMovie(dt);
    else UpdateMenu(dt);
}

void CAuthorizeScene::UpdateLeaving(float dt) {
    if (firstMovie_) {
        firstMovie_->Update(dt);
        firstMovieTime_ -= dt;
    }
    // With start animations or a first movie the menu is left from here, once they are done; the
    // location scene then keeps its loading screen after the load and skips its fade-in.
    CHidingObjectsScene::ShowLoadingScreenAfterLoad() = false;
    // Start animations do not hold up leaving in free play.
    const bool animations = !s_freePlay_ && !startAnimations_.empty();
    if (animations || FirstMovieWanted()) {
        CHidingObjectsScene::ShowLoadingScreenAfterLoad() = true;
        // Waits frame after frame until CanLeaveMenu() agrees. The skip flag is set before the
        // action runs, and the -1 afterwards keeps the action from running again in the next
        // frame.
        if (pendingAction_ == 0 && CanLeaveMenu()) {
            CHidingObjectsScene::SkipLoadingFadeIn() = true;
            RunPendingAction();
            pendingAction_ = -1;
        }
    }
}

void CAuthorizeScene::UpdateMenu(float dt) {
    strip_.Update(dt);
    CBaseScene::Update(dt);
    // The menu is never scrolled, whatever the location left before it had.
    GetSceneScroll().offset = engVector{0, 0};
    if (!movie_) return;
    if (DeveloperSkip() && !MovieFinished()) {
        // Only marks the movie as over: RenderFrontLayer() sees MovieFinished() and enters the
        // location from there.
        movieCutShort_ = true;
        *s_developerSkip_ = false;
    }
    if (LeftButtonReleased()) {
        if (GameParams().skip_logo_by_lbm) {
            // Leaves at once, so the movie is not advanced any more once the change of scene has
            // been asked for.
            EnterLocationScene();
            return;
        }
        // A click beside the shown "ButtonSkipToContinue" skips to the movie's next part.
        CBaseGui* next = GetGuiManager().FindControl(kAuthorizeMenuLayer, "ButtonSkipToContinue");
        if (next && next->IsVisible() && !next->HitTest(true)) movie_->StartNextTimedLayer();
    }
    movie_->Update(dt);
    movieTime_ += dt;
}

// Steps through the queue, always showing the front logo: fade in, hold, fade out, remove. At 500
// alpha per second each fade takes about 0.51 s, so with the 4 s hold a logo lasts about 5 s.
// ApproachValue() returns false once the target is reached, which is what moves the phase on.
void CAuthorizeScene::UpdateLogos(float dt) {
    // No pointer over the logos (each frame starts with the default one).
    SetGameCursor(-1);
    // The fade-out starts from the alpha reached so far: a click at alpha 100 leaves 0.2 s of
    // fading. Only the current logo is cut short; the next one fades in as usual.
    if (LeftButtonReleased()) logoPhase_ = kLogoFadeOut;
    if (logoStep_ == kLogoStart) {
        logoAlpha_ = 0;
        logoPhase_ = kLogoFadeIn;
        // This frame only sets the start values; drawing begins with the showing step.
        logoStep_ = logos_.empty() ? kLogoDone : kLogoShowing;
    } else if (logoStep_ == kLogoShowing) {
        if (logoPhase_ == kLogoFadeIn) {
            if (!ApproachValue(logoAlpha_, 255.0f, kAuthorizeLogoFadeSpeed, &dt)) {
                logoPhase_ = kLogoHold;
                logoHold_ = kAuthorizeLogoHold;
            }
        } else if (logoPhase_ == kLogoHold) {
            if (!ApproachValue(logoHold_, 0.0f, 1.0f, &dt)) logoPhase_ = kLogoFadeOut;
        } else if (!ApproachValue(logoAlpha_, 0.0f, kAuthorizeLogoFadeSpeed, &dt)) {
            logoPhase_ = kLogoFadeIn;
            // The alpha is 0 here, so the next logo in front starts its fade-in from there without
            // a reset.
            if (!logos_.empty()) {
                FreeLogo(logos_.front());
                logos_.erase(logos_.begin());
            }
            if (logos_.empty()) logoStep_ = kLogoDone;
        }
    } else if (logoStep_ == kLogoDone) {
        StartOpeningMovie();
    }
}

void CAuthorizeScene::UpdateOpeningMovie(float dt) {
    moviePlaying_ = movie_ != nullptr;
    if (movie_) {
        movie_->Update(dt);
        const float wasTime = movieTime_;
        movieTime_ += dt;
        const float start = GameParams().mainmenu_backmusic_start_delay;
        // True only in the frame in which the clock passes the delay: with a delay of 2.0, a step
        // from 1.99 to 2.01 starts the music once. A delay of -1 leaves the music to
        // FinishOpening().
        if (start != -1 && wasTime < start && movieTime_ >= start) PlayMenuMusic();
    }
    // A missing movie ends the opening here on the first update.
    if (!movie_ || movie_->IsFinished() || newGameRequest_ || DeveloperSkip()) FinishOpening();
}

// Moves from the opening to the menu. The movie goes first, which also clears moviePlaying_ and
// with it the drawing of the skip buttons. The buttons are wired and the menu layer is current
// before the ready event is sent and the startup dialog opens, so both meet a working menu.
void CAuthorizeScene::FinishOpening() {
    DestroyMovie();
    ShowSkipButtons(false);
    WireMenuButtons();
    if (GameParams().blender_after_intro) Start(true, true, false);
    PlayMenuMusic();
    menuState_ = kStateMenu;
    // Left set, this would make RenderFrontLayer() enter the location as soon as the menu has a
    // movie.
    newGameRequest_ = false;
    // RenderSkipButtons() counted this down during the opening; a later movie needs the full delay
    // again.
    skipDelay_ = GameParams().delay_skip;
    GetGuiManager().currentLayer = kAuthorizeMenuLayer;
    GetEventManager().SendMessage(1, kAuthorizeEventMenuReady, kAnySender);
    OpenStartupDialog();
}

// Visibility and enabling change together, so a hidden button is not left enabled. The flag is set
// even if the layout has neither button, which also ends the countdown in RenderSkipButtons().
void CAuthorizeScene::ShowSkipButtons(bool show) {
    for (const char* name : {"ButtonSkip", "ButtonSkipToContinue"}) {
        if (CBaseGui* button = GetGuiManager().FindControl(kAuthorizeMenuLayer, name)) {
            button->SetVisible(show);
            button->SetEnable(show);
        }
    }
    skipButtonsShown_ = show;
}

void CAuthorizeScene::PlayMenuMusic() {
    GetSoundManager().PlayBackMusic("DefaultBackMusic", 0, true, true, false);
}

void CAuthorizeScene::SetMenuButtonsEnabled(bool enabled) {
    for (const char* name : kAuthorizeMenuButtons)
        if (CBaseGui* button = GetGuiManager().FindControl(kAuthorizeMenuLayer, name)) button->SetEnable(enabled);
}

// Draws the menu's back part or the current logo. During the opening movie it draws nothing, as
// RenderFrontLayer() draws that.
void CAuthorizeScene::RenderSceneLayer() {
    if (menuState_ == kStateMenu) {
        strip_.Render();
        // Drawn ahead of the base scene so that the scene's own content lies over it.
        if (CBaseGui* back = GetGuiManager().FindControl(kAuthorizeMenuLayer, "back-main")) back->Render();
        CBaseScene::RenderSceneLayer();
        return;
    }
    if (menuState_ == kStateLogos && logoStep_ == kLogoShowing && !logos_.empty() && logos_.front()) {
        const uint32_t a = static_cast<uint32_t>(std::clamp(logoAlpha_, 0.0f, 255.0f));
        Sprite& sprite = *logos_.front();
        // Alpha goes in the top byte over plain white, so the picture keeps its colours: alpha 128
        // gives 0x80FFFFFF.
        sprite.SetColor((a << 24) | 0x00FFFFFFu);
        const ClipSettings& screen = GetClipSettings();
        // Falls back to 1024 by 768 while no design size is set. The logo is stretched to the
        // whole area, whatever its own proportions.
        const float w = screen.designWidth > 0 ? screen.designWidth : 1024.0f;
        const float h = screen.designHeight > 0 ? screen.designHeight : 768.0f;
        sprite.RenderStretch(0, 0, w, h);
    }
}

// The order of calls is the order of layers: the graph, the scene's front, the black cover, then
// the movies, which must come after the cover to stay visible while it is up.
void CAuthorizeScene::RenderFrontLayer() {
    if (menuState_ == kStateOpeningMovie) {
        if (movie_) movie_->Render();
        RenderSkipButtons();
        return;
    }
    if (menuState_ == kStateMenu) {
        if (graphRoot_) {
            CRenderContext root;
            graphRoot_->RenderWithMaterial(&root);
        }
        CBaseScene::RenderFrontLayer();
        RenderLeavingCover();
        if (movie_) movie_->Render();
        if (firstMovie_) firstMovie_->Render();
        // Checked after the movies are drawn, so this frame is still complete; leaving_ keeps the
        // change from being started a second time.
        if (movie_ && !leaving_ && (MovieFinished() || newGameRequest_)) EnterLocationScene();
        // Over the intro movie, which the interface (its layout has no controls then) does not cover.
        RenderSkipButtons();
    }
}

void CAuthorizeScene::RenderSkipButtons() {
    if (!moviePlaying_) return;
    if (!skipButtonsShown_) {
        Engine* engine = GetCoreEngine();
        // Counts only while a movie plays and frames are drawn. With a delay of 3 the buttons
        // appear just after 3 s; without an engine the delay does not shrink.
        skipDelay_ -= engine ? engine->Timer_GetDelta() : 0.0f;
        if (skipDelay_ < 0) {
            ShowSkipButtons(true);
            // The opening movie has no timed layers to skip to.
            if (menuState_ == kStateOpeningMovie)
                if (CBaseGui* next = GetGuiManager().FindControl(kAuthorizeMenuLayer, "ButtonSkipToContinue")) {
                    // Has to follow ShowSkipButtons(true), which shows both buttons.
                    // skipButtonsShown_ stays true, and the drawing loop below passes over the
                    // hidden one.
                    next->SetVisible(false);
                    next->SetEnable(false);
                }
        }
    }
    if (!skipButtonsShown_) return;
    for (const char* name : {"ButtonSkip", "ButtonSkipToContinue"})
        if (CBaseGui* button = GetGuiManager().FindControl(kAuthorizeMenuLayer, name); button && button->IsVisible())
            button->Render();
}

void CAuthorizeScene::RenderLeavingCover() {
    // While a movie plays or the location is on its way the menu is under opaque black at once;
    // the fade value only moves.
    Engine* engine = GetCoreEngine();
    float dt = engine ? engine->Timer_GetDelta() : 0.0f;
    const bool covered = (moviePlaying_ || leaving_) && !noFade_;
    // Runs whether covered or not, so the value also climbs back afterwards; the full way between
    // 255 and 0 takes 0.85 s.
    ApproachValue(fadeValue_, covered ? 0.0f : 255.0f, kAuthorizeCoverSpeed, &dt);
    if (!covered) return;
    leavingCover_.alpha = 255.0f;
    leavingCover_.Render();
}

// noFade_ turns off this fade as well as the black cover in RenderLeavingCover().
void CAuthorizeScene::RenderFadeLayer() {
    if (!noFade_) CBlackBlender::Render();
}

void CAuthorizeScene::Release() {
    // If the scene goes during the logos or the opening movie, FinishOpening() has not run and the
    // interface would stay on the logo layer.
    if (GetGuiManager().currentLayer == kAuthorizeLogoLayer) GetGuiManager().currentLayer = kAuthorizeMenuLayer;
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    ReleaseControlGraph();
    startAnimations_.clear();
    // Both movies go before the base scene is released. The pointer is null afterwards, so the
    // same call in the destructor finds nothing left to destroy.
    DestroyMovie();
    DestroyFirstMovie();
    CBaseScene::Release();
    strip_ = ScrollingStrip{};
    // The textures are returned first, because clear() drops the sprites that hold their handles.
    for (auto& logo : logos_) FreeLogo(logo);
    logos_.clear();
}
