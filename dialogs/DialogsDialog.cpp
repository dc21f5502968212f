/*
 * Plays a conversation: scenes of lines with pictures, emitters, animations, movies and sounds,
 * stepped by a small state machine. StartConversation reads the record and calls BeginDialogs at
 * once or when the blender reports black; SetUpDialogMedia builds a scene's media and ShowLine its
 * text. Update counts a line down from LineShown, perhaps through LineFading, to NextLineDue,
 * where NextLine moves on. Past the last scene Close darkens, or finishes directly, and
 * FinishConversation tells the base class and releases the media. Since that close may start
 * another conversation from inside, `starts` is compared before and after it.
 */
#include "dialogs/DialogsDialog.h"

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "core/Stage.h"
#include "data/GameParamsGlobal.h"
#include "dialogs/DialogHelpers.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/files/NameReport.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "gui/Button.h"
#include "gui/GuiHost.h"
#include "gui/IterateGuiObjectContainer.h"
#include "gui/SaveSuppressingDialogs.h"
#include "gui/Text.h"
#include "player/PlayerName.h"
#include "player/ProfileManager.h"

namespace {
constexpr int kConversationClickNote = 1;
constexpr float kConversationButtonsArmed = 10000;  // the button timer once the delay has passed

SoundChannelHandle PlayConversationSound(const std::string& name) {
    ISoundService* sound = GetMediaServices().sound;
    if (!sound || name.empty()) return {};
    return sound->Play(name, false, name.c_str());
}

void StopConversationChannel(SoundChannelHandle& channel) {
    if (channel)
        if (ISoundService* sound = GetMediaServices().sound) sound->Stop(channel.get());
    channel.reset();
}

bool ConversationHasPlayer() { return GetProfileManager().GetCurrentProfile() != nullptr; }

// Timer 0, not the dt of the frame: the start and life times of pictures and particles are
// measured on it, while the line timer runs on dt.
float ConversationClockDelta() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Timer_GetDelta(0) : 0.0f;
}

void ShowConversationControl(CBaseGui* control, bool on) {
    if (!control) return;
    control->SetVisible(on);
    control->SetEnable(on);
}

// A picture's sound as the sound reference steps it.
void ArmPictureSound(ConversationMedium& medium) {
    const TSoundDesc& desc = medium.desc.sound;
    medium.sound.soundName = desc.name;
    medium.sound.loop = desc.loop;
    medium.sound.randomMin = desc.period_min;
    medium.sound.randomMax = desc.period_max;
    medium.sound.flags[1] = desc.release_with_fade;
}

void StopPictureSound(ConversationMedium& medium) {
    medium.sound.Stop(0);
    medium.sound.StopSecondChannel(0);
    medium.sound.started = false;
}

// Frees what each entry holds before the list is emptied; -1 and null mark a handle that was not
// made. `kind` only tells whether the entries are pictures, whose sounds have to be stopped too.
void ReleaseConversationMedia(std::vector<ConversationMedium>& list, int kind) {
    MediaServices& media = GetMediaServices();
    for (ConversationMedium& medium : list) {
        if (kind == CDialogsDialog::StaticImage || kind == CDialogsDialog::DialogImage) StopPictureSound(medium);
        if (medium.emitter != -1 && media.particles) media.particles->DestroyEmitter(medium.emitter);
        if (medium.animation != -1 && media.animations) media.animations->ReleaseAnimation(medium.animation, true);
        if (medium.movie && media.movies) media.movies->DestroyMovie(medium.movie);
        medium.movie = nullptr;
    }
    list.clear();
}

int MakeConversationEmitter(const std::string& name) {
    IParticleService* particles = GetMediaServices().particles;
    return particles ? particles->CreateEmitter(name) : -1;
}

int MakeConversationAnimation(const std::string& name) {
    IAnimationService* animations = GetMediaServices().animations;
    if (!animations) return -1;
    const int id = animations->CreateAnimation(name);
    if (id != -1) animations->PlayAnimation(id, true);
    return id;
}

IMoviePlayer* MakeConversationMovie(const std::string& name) {
    IMovieService* movies = GetMediaServices().movies;
    return movies ? movies->CreateMovie(name) : nullptr;
}

ConversationMedium ConversationMediumOf(const TImage& desc) {
    ConversationMedium medium;
    medium.desc = desc;
    return medium;
}

void ApplyConversationAlign(CBaseGui* control, int align) {
    if (auto* text = dynamic_cast<CText*>(control)) text->SetTextAlign(align);
}
}  // namespace

bool LoadPersDialogs(TPersDialogs& record, const std::string& path, const char* root) {
    if (!LoadXmlRecordFile(record, path, root)) return false;
    // The sounds the conversation names: one the sound list lacks is named once with the file.
    const NamingFile namedIn(path);
    SoundManager& sounds = GetSoundManager();
    for (const std::string& name : record.Static_Sound) sounds.CheckNamedSound(name);
    for (const TPersDialog& dialog : record.Dialogs) {
        sounds.CheckNamedSound(dialog.sound);
        for (const TConversation& line : dialog.Conversations) sounds.CheckNamedSound(line.sound);
    }
    return true;
}

bool LastDialogSkipsBlender(const std::vector<TPersDialog>& scenes) {
    return !scenes.empty() && scenes.back().no_black_blender;
}

CDialogsDialog::CDialogsDialog() { fadeToBlackScreen = false; }

CDialogsDialog::~CDialogsDialog() {
    // The listeners hold this object's address as their data, so they go first, before anything
    // they would reach is taken down.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    ClearMedia(true);
    StopKeptChannels();
}

CBaseGui* CDialogsDialog::Clone() { return CloneDialogAs(this); }

void CDialogsDialog::Release() {
    ClearMedia(true);
    resources.reset();
    StopKeptChannels();
    CXDialog::Release();
}

bool CDialogsDialog::LoadParams() {
    CXDialog::LoadParams();
    blender.ClearAlpha();
    allText = GetControl("all_text");
    persText = GetControl("pers_text");
    buttonOk = GetControl("button_ok");
    // The sender is the address of this dialog's own blender, so the handler hears no other
    // blender. The last argument ties the listener to the scene, as in ListenToControl.
    GetEventManager().AddListener(
        1, 0, reinterpret_cast<EventSender>(&blender), reinterpret_cast<uintptr_t>(this),
        [](EventSender, uintptr_t d) { ListenerOf<CDialogsDialog>(d)->OnBlenderDark(); }, true);
    buttonSkip = GetControl("button_skip_to_next");
    ListenToControl(buttonSkip, kConversationClickNote, this,
                    [](EventSender, uintptr_t d) { ListenerOf<CDialogsDialog>(d)->OnSkipClicked(); });
    AddSaveSuppressingDialog("dialog_dialogs");
    return true;
}

// ---- starting ----

void CDialogsDialog::StartConversation(bool immediate) {
    ++starts;
    CXDialog::Show();
    ClearMedia(true);
    GetPlayHost().HideAchievementPopups();
    if (allText) allText->SetVisible(false);
    if (persText) persText->SetVisible(false);
    ShowConversationControl(buttonOk, false);
    ShowConversationControl(buttonSkip, false);
    clickAnywhere = false;
    playedToEnd = false;
    // Raised by BeginDialogs only: a conversation that has no line to show ends with playedToEnd
    // still false, although the dialog is closed.
    begun = false;
    for (CBaseGame* game : {g_pMainGame, g_pAdditionalGame})
        if (game) game->FadeOutHintParticles(0);
    conversation = TPersDialogs{};
    if (conversationName.empty()) LogGame("Conversation dialog %s was started without a conversation", name.c_str());
    const bool loaded = LoadPersDialogs(conversation, conversationName, nullptr);
    // Kept apart from the record, because the record's scenes are gone after the end, when
    // ConversationContinuesDirectly may ask.
    lastSkipsBlender = LastDialogSkipsBlender(conversation.Dialogs);
    if (!loaded || conversation.Dialogs.empty() || conversation.Dialogs.front().Conversations.empty()) {
        if (loaded) LogGame("Conversation %s has no line to show", conversationName.c_str());
        FinishConversation(false);
        return;
    }
    const bool startNow = immediate || conversation.Dialogs.front().no_black_start;
    if (ConversationHasPlayer())
        for (const std::string& sound : conversation.Static_Sound)
            if (SoundChannelHandle channel = PlayConversationSound(sound)) staticSoundChannel = channel;
    if (startNow) {
        BeginDialogs();
        Update(0);
        return;
    }
    blender.Start(false, false, false);
    // Makes the black screen mean a beginning: OnBlenderDark then runs BeginDialogs through
    // FinishConversation instead of closing.
    startPending = true;
    PlayConversationSound("pers_dialog_active");
}

void CDialogsDialog::BeginDialogs() {
    resources.reset();
    const std::string& script = conversation.Resources;
    // A refused or empty script leaves no resources; pictures then find no sprite and are left
    // out, while text, sounds and the other media still play.
    if (!script.empty() && AdmitDataPath(script, "Conversation resources script"))
        resources = std::make_unique<ResourceManager>(script.c_str());
    buttonTimer = 0;
    // Set before SetUpDialogMedia, because ShowLine inside it may already replace the state.
    state = LineShown;
    dialogIndex = 0;
    lineIndex = 0;
    begun = true;
    SetUpDialogMedia();
    MakeStaticMedia();
    StartOpeningBlend();
    // StartOpeningBlend has just read it; raised again so that a start without the fade holds for
    // one conversation.
    fadeInAtStart = true;
}

void CDialogsDialog::MakeStaticMedia() {
    for (const TImage& entry : conversation.Static_Images) {
        Sprite* sprite = resources ? resources->GetSprite(entry.sprite.c_str()) : nullptr;
        if (!sprite) continue;
        staticImages.push_back(ConversationMediumOf(entry));
        staticImages.back().sprite = sprite;
    }
    // Static emitters start with the conversation and run until it ends.
    for (const TImage& entry : conversation.Static_Particles) {
        const int emitter = MakeConversationEmitter(entry.sprite);
        // Failed emitters stay out of the list, because StepMedia updates the static ones without
        // testing for -1. An id other than -1 also proves that the particle service exists, which
        // the start below relies on.
        if (emitter == -1) continue;
        staticParticles.push_back(ConversationMediumOf(entry));
        staticParticles.back().emitter = emitter;
        GetMediaServices().particles->StartEmitter(emitter);
    }
    for (const TImage& entry : conversation.Static_Animations) {
        const int id = MakeConversationAnimation(entry.sprite);
        if (id == -1) continue;
        staticAnimations.push_back(ConversationMediumOf(entry));
        staticAnimations.back().animation = id;
    }
    ReleaseConversationMedia(staticMovies, Movie);
    for (const TImage& entry : conversation.Static_Movies) {
        // A movie that could not be made keeps its entry with a null pointer. It still counts in
        // staticMovies.size(), and the users test the pointer.
        staticMovies.push_back(ConversationMediumOf(entry));
        staticMovies.back().movie = MakeConversationMovie(entry.sprite);
    }
}

void CDialogsDialog::StartOpeningBlend() {
    const bool noBlackStart = !conversation.Dialogs.empty() && conversation.Dialogs.front().no_black_start;
    if (noBlackStart) {
        const float speed = kNoBlackStartSpeed;
        blender.Start(true, true, true, &speed);
    } else if (fadeInAtStart) {
        blender.Start(true, false, false);
    }
}

// ---- scenes and lines ----

void CDialogsDialog::SetUpDialogMedia() {
    noLineFade = false;
    ClearMedia(false);
    const int scenes = static_cast<int>(conversation.Dialogs.size());
    if (dialogIndex >= scenes) {
        state = EndDue;
        return;
    }
    // FinishConversation leaves dialogIndex at -1 once the conversation is over.
    if (dialogIndex < 0) return;
    const TPersDialog& scene = conversation.Dialogs[dialogIndex];
    // Lines of the last scene, and of scenes with no_black_blender, follow each other without the
    // black overlay between them.
    noLineFade = scene.no_black_blender || dialogIndex == scenes - 1;
    // The pictures of all the scene's lines are built, and NextLine comes here for each line, so
    // their timing starts anew with the line.
    for (const TConversation& line : scene.Conversations) AddDialogMediaOf(line);
    // The voice is the shown line's own: every line of a scene speaking at once is no conversation.
    if (lineIndex < static_cast<int>(scene.Conversations.size())) {
        const std::string& voice = scene.Conversations[lineIndex].sound;
        if (ConversationHasPlayer() && !voice.empty()) voiceChannel = PlayConversationSound(voice);
    }
    ShowLine();
}

void CDialogsDialog::AddDialogMediaOf(const TConversation& line) {
    auto knownSprite = [this](const TImage& entry) {
        return resources ? resources->GetSprite(entry.sprite.c_str()) : nullptr;
    };
    // The line's own image gets no sound, unlike the entries of Images below.
    if (Sprite* sprite = knownSprite(line.image)) {
        dialogImages.push_back(ConversationMediumOf(line.image));
        dialogImages.back().sprite = sprite;
    }
    for (const TImage& entry : line.Images) {
        Sprite* sprite = knownSprite(entry);
        if (!sprite) continue;
        dialogImages.push_back(ConversationMediumOf(entry));
        ConversationMedium& medium = dialogImages.back();
        medium.sprite = sprite;
        ArmPictureSound(medium);
        medium.sound.Start();
    }
    // No emitter yet: RenderMedia makes it at the first drawing, while StepMedia already counts
    // the elapsed time.
    for (const TImage& entry : line.Particles) dialogParticles.push_back(ConversationMediumOf(entry));
    for (const TImage& entry : line.Animations) {
        dialogAnimations.push_back(ConversationMediumOf(entry));
        dialogAnimations.back().animation = MakeConversationAnimation(entry.sprite);
    }
    for (const TImage& entry : line.Movies) {
        dialogMovies.push_back(ConversationMediumOf(entry));
        dialogMovies.back().movie = MakeConversationMovie(entry.sprite);
    }
}

void CDialogsDialog::ShowLine() {
    const int scenes = static_cast<int>(conversation.Dialogs.size());
    if (dialogIndex >= scenes) {
        state = EndDue;
        if (allText && persText) {
            for (CBaseGui* text : {allText, persText}) {
                text->SetText(L"");
                text->SetVisible(false);
            }
        }
        Close(1);
        return;
    }
    if (dialogIndex < 0) return;
    const TPersDialog& scene = conversation.Dialogs[dialogIndex];
    // ShowLine runs for each line, so the scene's sound starts over with every line of the scene.
    StopConversationChannel(sceneSoundChannel);
    sceneSoundChannel = PlayConversationSound(scene.sound);
    if (lineIndex >= static_cast<int>(scene.Conversations.size())) {
        // A scene without lines passes by itself: the next Update calls NextLine, which raises
        // lineIndex to 1, finds no line there and goes to the next scene.
        state = NextLineDue;
        return;
    }
    if (!allText || !persText) return;
    const TConversation& line = scene.Conversations[lineIndex];
    allText->SetVisible(line.type == 1);
    persText->SetVisible(line.type == 0);
    for (CBaseGui* text : {allText, persText}) {
        text->SetText(L"");
        ApplyConversationAlign(text, line.align);
    }
    // Set before the target is chosen, so a line whose type is neither 0 nor 1 shows no text but
    // still lasts its time.
    lineTimer = static_cast<float>(line.time);
    CBaseGui* target = line.type == 1 ? allText : line.type == 0 ? persText : nullptr;
    if (!target) return;
    target->SetText(GetLocalization().GetText(line.speech.c_str()));
    target->position = line.talk_pos;
}

void CDialogsDialog::NextLine() {
    const int scenes = static_cast<int>(conversation.Dialogs.size());
    if (dialogIndex >= scenes) {
        state = EndDue;
        return;
    }
    if (dialogIndex < 0) return;  // the conversation is over
    state = LineShown;
    if (!staticMovies.empty()) {
        IMoviePlayer* movie = staticMovies.front().movie;
        // Time left means the line was passed early, by a click or the skip button. A line of 5
        // seconds clicked after 2 has 3 left, so the movie goes to its next timed layer and the
        // line stays; once the time has run out, the line itself changes.
        if (movie && !movie->IsFinished() && lineTimer > 0) {
            movie->StartNextTimedLayer();
            lineTimer = movie->TimeLeft();
            return;
        }
    }
    ++lineIndex;
    if (lineIndex < static_cast<int>(conversation.Dialogs[dialogIndex].Conversations.size())) {
        SetUpDialogMedia();
        return;
    }
    ++dialogIndex;
    lineIndex = 0;
    if (dialogIndex < scenes)
        SetUpDialogMedia();
    else
        ShowLine();
}

// Mode 1 shows button_ok, 2 the skip button, 3 both; other values show neither. A click anywhere
// passes the line in modes 2 and 3.
void CDialogsDialog::ShowButtons(int mode) {
    ShowConversationControl(buttonOk, mode == 1 || mode == 3);
    ShowConversationControl(buttonSkip, mode == 2 || mode == 3);
    clickAnywhere = mode == 2 || mode == 3;
}

// Goes to the next line at once, without LineFading.
void CDialogsDialog::OnSkipClicked() { NextLine(); }

// ---- the frame ----

bool CDialogsDialog::ClickCounts() {
    if (!clickAnywhere || !GetGuiHost().LeftButtonPressed()) return false;
    // The skip button sends its own notification to OnSkipClicked. Counting the same click here
    // too would pass two lines.
    if (buttonSkip && buttonSkip->IsVisibleInTree(true)) {
        engVector mouse;
        GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
        // The button's position is relative to the dialog; right and bottom of layoutBounds serve
        // as width and height.
        const engVector at = position + buttonSkip->position;
        const IntRect& extent = buttonSkip->layoutBounds;
        const float width = static_cast<float>(extent.right), height = static_cast<float>(extent.bottom);
        if (mouse.x >= at.x && mouse.x < at.x + width && mouse.y >= at.y && mouse.y < at.y + height) return false;
    }
    return true;
}

void CDialogsDialog::Update(float dt) {
    CXDialog::Update(dt);
    blender.Update(dt);
    if (state == LineShown) {
        if (buttonTimer >= GameParams().delay_skip) {
            ShowButtons(conversation.Show_button_dialog);
            // Meant to lie far above the delay, so the buttons stay shown for the following lines;
            // only BeginDialogs returns the timer to 0, which makes the delay run once per
            // conversation.
            buttonTimer = kConversationButtonsArmed;
        } else {
            buttonTimer += dt;
        }
    }
    const bool clicked = ClickCounts();
    // The developer's skip key (E held in cheat mode) ends the conversation.
    if (GetGuiHost().DebugEndObjectMovies()) state = EndDue;
    StepState(dt, clicked);
    // The overlay that LineFading brought to 255 clears while the new line is already shown.
    if (state != LineFading) ApproachValue(lineFadeAlpha, 0.0f, kFadeSpeed, &dt);
    StepMedia(dt);
}

void CDialogsDialog::StepState(float dt, bool clicked) {
    switch (state) {
    case LineShown:
        lineTimer -= dt;
        if (lineTimer < 0 || clicked) state = noLineFade ? NextLineDue : LineFading;
        return;
    case NextLineDue:
        NextLine();
        return;
    case EndDue:
        Close(1);
        return;
    case LineFading:
        // A false from ApproachValue is taken as having arrived at 255, the point at which the
        // line may change under full black.
        if (!ApproachValue(lineFadeAlpha, 255.0f, kFadeSpeed, &dt)) state = NextLineDue;
        return;
    // Idle and Closing change nothing here; a darkening in progress ends through OnBlenderDark.
    default:
        return;
    }
}

void CDialogsDialog::StepMedia(float dt) {
    MediaServices& media = GetMediaServices();
    const float clock = ConversationClockDelta();
    for (ConversationMedium& medium : dialogImages) PlaySoundRef(medium.sound, dt);
    for (ConversationMedium& medium : dialogParticles) {
        medium.elapsed += clock;
        if (medium.emitter == -1 || !media.particles) continue;
        // Also starts an emitter again that has stopped working, so a particle entry repeats for
        // as long as its line is set up.
        if (medium.desc.start_time < medium.elapsed && !media.particles->IsWorking(medium.emitter))
            media.particles->StartEmitter(medium.emitter);
        media.particles->UpdateEmitter(medium.emitter, dt);
    }
    for (ConversationMedium& medium : dialogAnimations)
        if (medium.animation != -1 && media.animations) media.animations->UpdateAnimation(medium.animation, dt);
    for (ConversationMedium& medium : dialogMovies)
        if (medium.movie) medium.movie->Update(dt);
    // Counted by index, because NextLine can end the conversation and empty staticMovies during
    // the loop, which would break iterators.
    for (size_t i = 0; i < staticMovies.size(); ++i) {
        IMoviePlayer* movie = staticMovies[i].movie;
        if (!movie) continue;
        movie->Update(dt);
        // A finished movie passes the lines only while they play: once closing, passing one more
        // would ask for the end again and restart the darkening for ever.
        const bool linesPlay = state != Closing && state != Idle;
        // The lines follow a movie only when it is the single static one; the end of one among
        // several moves nothing.
        if (movie->IsFinished() && staticMovies.size() == 1 && linesPlay) {
            // Below 0, so that NextLine changes the line instead of asking the movie for another
            // layer.
            lineTimer = -1;
            NextLine();
            if (staticMovies.empty()) return;  // the conversation ended inside
        }
    }
    for (ConversationMedium& medium : staticParticles)
        if (media.particles) media.particles->UpdateEmitter(medium.emitter, dt);
    for (ConversationMedium& medium : staticAnimations)
        if (media.animations) media.animations->UpdateAnimation(medium.animation, dt);
    for (ConversationMedium& medium : dialogImages) {
        medium.elapsed += clock;
        if (!(medium.desc.start_time < medium.elapsed)) continue;
        const TImage& d = medium.desc;
        // With start_time 1 and life_time 3 a picture gains alpha once elapsed passes 1, loses it
        // once elapsed passes 4, and stops its sound on reaching 0. With a life_time of 0 or less
        // it does not fade out.
        if (d.life_time <= 0 || medium.elapsed - d.start_time <= d.life_time) {
            ApproachValueFrame(medium.alpha, 255.0f, d.coeff_int);
        } else {
            ApproachValueFrame(medium.alpha, 0.0f, d.coeff_int);
            if (medium.alpha == 0.0f) StopPictureSound(medium);
        }
    }
}

// ---- closing ----

void CDialogsDialog::Close(int result) {
    // A second call during the darkening would start the blender over.
    if (state == Closing) return;
    const int startsBefore = starts;
    // Without darkening the end comes now and `result` reaches the base class. With it,
    // OnBlenderDark finishes later and passes false.
    if (LastDialogSkipsBlender(conversation.Dialogs))
        FinishConversation(result != 0);
    else
        blender.Start(false, false, false);
    if (starts != startsBefore) return;  // the next conversation began inside the finish
    state = Closing;
    ShowConversationControl(buttonOk, false);
    ShowConversationControl(buttonSkip, false);
    clickAnywhere = false;
}

void CDialogsDialog::OnBlenderDark() {
    // The blender reports black for both the start and the end; FinishConversation tests
    // startPending first to tell them apart.
    if (state == Closing || startPending) FinishConversation(false);
}

void CDialogsDialog::FinishConversation(bool closeResult) {
    if (startPending) {
        startPending = false;
        BeginDialogs();
        return;
    }
    // The game flow asks whether it was played while it hears of the close, and may start the
    // next conversation there: that one is left as it begins.
    if (begun) playedToEnd = true;
    const int startsBefore = starts;
    CXDialog::Close(closeResult ? 1 : 0);
    // If `starts` goes from 4 to 5 during the call, the media and state below belong to the new
    // conversation and must not be cleared.
    if (starts != startsBefore) return;
    dialogIndex = -1;
    state = Idle;
    // Has to come before ClearMedia(true), which empties conversation.Dialogs and would turn the
    // answer to false.
    LevelBlur() = LastDialogSkipsBlender(conversation.Dialogs) ? 0.0f : 255.0f;
    ClearMedia(true);
    resources.reset();
    StopKeptChannels();
    if (g_pGameControlCenter) g_pGameControlCenter->m_bLevelBlurHold = true;
}

void CDialogsDialog::StopKeptChannels() {
    StopConversationChannel(staticSoundChannel);
    StopConversationChannel(sceneSoundChannel);
    StopConversationChannel(voiceChannel);
}

// With false just the current scene's media go, as between lines; with true the static media go as
// well and the record's lists are emptied, so references into conversation.Dialogs end here.
void CDialogsDialog::ClearMedia(bool all) {
    ReleaseConversationMedia(dialogImages, DialogImage);
    ReleaseConversationMedia(dialogParticles, DialogParticle);
    ReleaseConversationMedia(dialogAnimations, DialogAnimation);
    ReleaseConversationMedia(dialogMovies, Movie);
    if (!all) return;
    ReleaseConversationMedia(staticImages, StaticImage);
    conversation.Static_Images.clear();
    ReleaseConversationMedia(staticParticles, StaticParticle);
    conversation.Static_Particles.clear();
    ReleaseConversationMedia(staticAnimations, StaticAnimation);
    conversation.Static_Animations.clear();
    ReleaseConversationMedia(staticMovies, Movie);
    conversation.Static_Movies.clear();
    conversation.Dialogs.clear();
    conversation.Static_Sound.clear();
}

// ---- queries ----

bool CDialogsDialog::IsButtonHovered() {
    for (CBaseGui* control : {buttonOk, buttonSkip}) {
        auto* button = dynamic_cast<CButton*>(control);
        if (button && button->IsVisible() && button->GetButtonState() > 0) return true;
    }
    for (ConversationMedium& medium : staticMovies)
        if (medium.movie && medium.movie->IsSkipButtonHovered()) return true;
    return false;
}

// ---- drawing ----

void CDialogsDialog::Render() {
    if (GameStartHold()) return;
    // Back to front: media, the dialog with its text, the line overlay, the buttons, then the
    // blender over everything. The overlay therefore hides text and pictures between lines but
    // leaves the buttons visible.
    RenderMedia();
    CXDialog::Render();
    RenderOverlay();
    for (CBaseGui* button : {buttonOk, buttonSkip}) {
        if (!button || !button->IsVisible()) continue;
        // Drawn over the overlay at the place the dialog's own drawing gave it.
        const engVector at = button->position;
        button->position = at + position;
        button->Render();
        button->position = at;
    }
    blender.Render();
}

void CDialogsDialog::RenderOverlay() {
    // An alpha of 127.6 becomes 127 and the colour 0x7F000000, black with that opacity.
    const int a = static_cast<int>(lineFadeAlpha) & 0xFF;
    if (!blackoutSprite || a == 0) return;
    const uint32_t black = static_cast<uint32_t>(a) << 24;
    RenderSprite(blackoutSprite.get(), 0, 0, 0, 1, 1, &black);
    // Keeps the darkest value of the frame; a lighter overlay does not lower it.
    if (a > FrameBlackout()) FrameBlackout() = a;
}

void CDialogsDialog::RenderMedia() {
    const std::pair<std::vector<ConversationMedium>*, int> lists[] = {
        {&staticImages, StaticImage},     {&staticParticles, StaticParticle}, {&staticAnimations, StaticAnimation},
        {&dialogImages, DialogImage},     {&dialogParticles, DialogParticle}, {&dialogAnimations, DialogAnimation},
        {&dialogMovies, Movie},           {&staticMovies, Movie}};
    // One ordering over all the lists lets draw_layer put a movie between two pictures, whatever
    // list they come from. The entries point into the vectors, so the lists must not change until
    // drawOrder is cleared below.
    for (const auto& [list, kind] : lists)
        for (ConversationMedium& medium : *list) drawOrder.emplace(medium.desc.draw_layer, std::make_pair(kind, &medium));
    MediaServices& media = GetMediaServices();
    for (auto& [layer, entry] : drawOrder) {
        const int kind = entry.first;
        ConversationMedium& medium = *entry.second;
        const engVector& at = medium.desc.pos;
        switch (kind) {
        case StaticImage:
            RenderSprite(medium.sprite, at.x, at.y, 0, 1, 1, nullptr);
            break;
        case StaticParticle:
        case DialogParticle:
            if (kind == DialogParticle && medium.emitter == -1) medium.emitter = MakeConversationEmitter(medium.desc.sprite);
            if (medium.emitter == -1 || !media.particles) break;
            media.particles->SetEmitterPosition(medium.emitter, at.x, at.y, true);
            media.particles->RenderEmitter(medium.emitter);
            break;
        case StaticAnimation:
        case DialogAnimation:
            if (medium.animation != -1 && media.animations)
                media.animations->RenderAnimation(medium.animation, at.x, at.y, 0, 1, 255);
            break;
        case DialogImage:
            RenderDialogImage(medium);
            break;
        case Movie:
            if (medium.movie) medium.movie->RenderAt(at, nullptr);
            break;
        default:
            break;
        }
    }
    drawOrder.clear();
}

void CDialogsDialog::RenderDialogImage(ConversationMedium& medium) {
    const TImage& d = medium.desc;
    // Equality counts, so a picture with start_time 0 is drawn before any time has passed.
    if (!(d.start_time <= medium.elapsed)) return;
    // Pictures without timing of their own fade with the dialog's text.
    const bool ownAlpha = d.start_time > 0 || (d.life_time > 0 && medium.elapsed - d.start_time > d.life_time);
    // With start_time 0 and life_time 3 the picture follows persText for 3 seconds, then its own
    // alpha, which StepMedia has raised in the meantime and now lowers.
    const int a = ownAlpha ? (static_cast<int>(medium.alpha) & 0xFF) : (persText ? persText->GetAlpha() : 255);
    // Alpha sits in the top byte over white: 128 gives 0x80FFFFFF, the picture in its own colours
    // at about half strength.
    const uint32_t colour = (static_cast<uint32_t>(a) << 24) | 0xFFFFFFu;
    RenderSprite(medium.sprite, d.pos.x, d.pos.y, 0, 1, 1, &colour);
}
