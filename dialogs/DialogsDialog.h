// The character conversations of the story: a conversation file plays its scenes line by line in
// one of two text controls, with portraits that fade on their own timers, particles, animations,
// scripted movies, a voice per line and a sound per scene, media that stay for the whole
// conversation, a skip button after a delay and fades to black between lines and at both ends.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/BlackBlender.h"
#include "core/HandleRecords.h"
#include "data/HintRecords.h"
#include "gui/XDialog.h"

class ResourceManager;
class Sprite;

// One timed medium of a conversation: the file's entry and what the dialog made of it.
struct ConversationMedium {
    TImage desc;
    Sprite* sprite = nullptr;        // pictures
    int emitter = -1;                // particles
    int animation = -1;              // animations
    IMoviePlayer* movie = nullptr;   // movies (the movie manager's)
    CSoundRef sound;                 // a picture's sound
    float elapsed = 0;               // seconds since the scene's media were set up
    float alpha = 0;                 // 0-255
};

class CDialogsDialog : public CXDialog {
public:
    enum ConversationState { Idle = 0, LineShown = 1, NextLineDue = 3, EndDue = 4, Closing = 5, LineFading = 6 };
    // Kinds of the draw order.
    enum MediaKind {
        StaticImage = 0, StaticParticle = 1, StaticAnimation = 2, DialogImage = 3, DialogParticle = 4,
        DialogAnimation = 6, Movie = 7
    };
    static constexpr float kFadeSpeed = 300;          // alpha per second: blender and line fade
    static constexpr float kNoBlackStartSpeed = 10000;  // what darkness is left goes almost at once

    CDialogsDialog();
    ~CDialogsDialog() override;
    CBaseGui* Clone() override;
    void Release() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void Close(int result) override;
    bool PlaysSplashSound() override { return false; }
    virtual void RenderMedia();
    virtual void ClearMedia(bool all);

    // The conversation file the next start plays (the path as given).
    void SetConversationName(const std::string& name) { conversationName = name; }
    // Shows the dialog and plays the named conversation; immediate false darkens the screen first
    // unless its first scene has "no_black_start".
    void StartConversation(bool immediate);
    // One of the conversation's buttons, or a static movie's skip button, is under the mouse.
    bool IsButtonHovered();

    void BeginDialogs();
    void SetUpDialogMedia();
    void ShowLine();
    void NextLine();
    void ShowButtons(int mode);
    void OnSkipClicked();
    void OnBlenderDark();
    void FinishConversation(bool closeResult);

    CBlackBlender blender;
    int state = Idle;
    bool startPending = false;
    TPersDialogs conversation;
    std::string conversationName;
    CBaseGui* allText = nullptr;
    CBaseGui* persText = nullptr;
    CBaseGui* buttonOk = nullptr;
    CBaseGui* buttonSkip = nullptr;
    int dialogIndex = -1;
    int lineIndex = 0;
    std::vector<ConversationMedium> dialogImages, dialogParticles, dialogAnimations, dialogMovies;
    std::vector<ConversationMedium> staticImages, staticParticles, staticAnimations, staticMovies;
    SoundChannelHandle staticSoundChannel;
    SoundChannelHandle sceneSoundChannel;
    std::unique_ptr<ResourceManager> resources;  // the conversation's own, from "Resources"
    float lineTimer = 0;
    bool fadeInAtStart = true;  // the first scene begins with a fade from black
    float lineFadeAlpha = 0;
    bool noLineFade = false;
    float buttonTimer = 0;
    bool clickAnywhere = false;
    SoundChannelHandle voiceChannel;
    std::multimap<int, std::pair<int, ConversationMedium*>> drawOrder;
    // What the game flow asks of the conversation started last: its first scene began, it was
    // finished after that, and its last scene has "no_black_blender" (kept past its finish).
    bool begun = false;
    bool playedToEnd = false;
    bool lastSkipsBlender = false;
    int starts = 0;  // conversations started, so that a finish sees one started inside its close

private:
    bool ClickCounts();
    void StepState(float dt, bool clicked);
    void StepMedia(float dt);
    void AddDialogMediaOf(const TConversation& line);
    void MakeStaticMedia();
    void StartOpeningBlend();
    void StopKeptChannels();
    void RenderDialogImage(ConversationMedium& medium);
    void RenderOverlay();
};

// The file at the path read into the record from its element of the root name, or its first
// element; false when the file is missing, outside the game folder or not a conversation.
bool LoadPersDialogs(TPersDialogs& record, const std::string& path, const char* root);
// The list has scenes and its last one has "no_black_blender".
bool LastDialogSkipsBlender(const std::vector<TPersDialog>& scenes);
