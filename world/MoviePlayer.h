// The player of one declared movie: builds the layers from the manager's record, runs the script
// step by step (layer times, fades, affine behaviours, tweens, clicks to continue, answer movies)
// and draws the layers. Its timing works on the role records of core/MovieSteps.h, so the shared
// steps (next timed layer, ending a layer, flag bits, layer sounds) run on it unchanged.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "core/MovieSteps.h"
#include "engine/media/SoundChannel.h"
#include "world/MovieLayer.h"

class CButton;
class CMovieManager;
struct CRenderContext;

class CMoviePlayer : public IMoviePlayer {
public:
    CMoviePlayer();
    ~CMoviePlayer() override;
    CMoviePlayer(const CMoviePlayer&) = delete;
    CMoviePlayer& operator=(const CMoviePlayer&) = delete;

    // IMoviePlayer
    void Reset(bool rebuild) override;
    void Update(float dt) override;
    void RenderWithContext(const CRenderContext* ctx) override;
    bool IsFinished() override { return finished; }
    void SetFinished(bool ended) override { finished = ended; }
    void SetInUse(bool inUse) override {}
    const std::string& GetMovieName() override { return name; }
    bool IsEnabled() override { return playing; }
    void SetEnabled(bool enabled) override { playing = enabled; }
    int GetPlayType() override { return playType; }
    void SetPlayType(int type) override { playType = type; }
    bool StopRequested() override { return stopRequested; }
    void RequestStop() override { stopRequested = true; }
    void RenderAt(const engVector& position, const float* scale) override;
    void StopLayerSounds() override;
    void SetAlpha(uint8_t a) override { playerAlpha = a; }
    void PauseLayerSounds() override { ::PauseLayerSounds(roles); }
    void ResumeLayerSounds() override { ::ResumeLayerSounds(roles); }
    void SetLoop(bool loop) override;
    void SetPosition(const engVector& position) override { drawOffset = position; }
    void Render() override { Render(nullptr, nullptr); }
    void ReleaseLayers() override;
    // What world objects ask of their state movies (MoviePlayerObject.cpp).
    bool DropFinishedPart() override;
    void SetSkipped(bool skipped) override { roles.skipping = skipped; }
    void SetContinue(bool on) override { roles.skipping = on; }
    void PrepareLayerSounds() override;
    int CurrentLayerKind() override;
    bool CanSkipCurrentPart() override { return ::CanSkipCurrentPart(roles); }
    void StartNextTimedLayer() override { StartNextTimedLayer(nullptr); }
    float TimeLeft() override { return roles.endTime - roles.playTime; }
    bool IsSkipButtonHovered() override;
    int LayerCount() override { return static_cast<int>(layers.size()); }
    bool GetLayerPlacement(int index, LayerPlacement& out) override;
    void SetLayerPlacement(int index, const LayerPlacement& placement) override;
    void SetVideoFlips(bool horizontal, bool vertical) override {
        videoOptions[0] = horizontal;
        videoOptions[1] = vertical;
    }

    void Step(float dt);
    // Undoes the movie's effects; the first stop after a start also tells the game (trigger 1,
    // events 25 and 40) unless `notify` is false (a player deleted without being stopped).
    void DoStop(bool notify = true);
    void Stop() { DoStop(); }
    void Render(const engVector* offset, const float* scale);
    void RenderWithTransform(const Matrix2x3& transform, IMaterial* material);
    void StopLayerGlobalSounds();
    // Moves on to the next timed layer waiting for a click (the skip button and clicks); the text
    // key, when given, is set on the text layers that begin at the new time.
    bool StartNextTimedLayer(const char* textKey);

    // Answer movies of the choice dialogs.
    void OnAnswerClicked(CMovieDialogAnswer* answer);
    void PlayAnswerMovie(CMovieDialogAnswer* answer);
    void CloseNestedMovie();
    void OnAnswerMovieFinished();
    void OnClickToContinue();

    // Layer access for the manager, the drawing and tests.
    CLayer& Layer(size_t i) { return *layers[i]; }
    MovieLayerRoles& LayerRoles(size_t i) { return roles.layers[i]; }
    const MovieLayerRoles& LayerRoles(size_t i) const { return roles.layers[i]; }
    float ElapsedTime() const { return roles.playTime; }
    // The movie's length on its clock (its "life_time"), and whether it has run to it.
    float Length() const { return roles.endTime; }
    bool HasEnded() const { return finished; }
    // Moves the movie to `seconds` on its clock: the player and every layer take that time (layers
    // not started yet count their wait from it), so that the next update goes on from there. The
    // effects of the skipped stretch are not played; a seek before the end takes back the ended flag.
    void SeekTo(float seconds);
    bool IsRepeating() const { return roles.flagWord & 1u; }
    // The layer whose role record this is; null for another record.
    CLayer* LayerOf(const MovieLayerRoles& role);

    CMovieManager* owner = nullptr;  // the manager that made it (answer movies come from it too)
    std::string name;  // empty until the manager names it
    const TTarvexMovie* record = nullptr;  // the manager's, never owned
    MoviePlayerRoles roles;  // elapsed time, life time, skip flag, repeat bit, click count
    std::deque<CMoviePlayer*> nested;
    CMovieDialogAnswer* currentAnswer = nullptr;
    float playerAlpha = 255, alphaLimit = 255;
    uint8_t videoOptions[2] = {0, 0};  // the layer videos' flips
    bool finished = false;
    engVector drawOffset;
    float videoAngle = 0;
    bool fastStop = false, hideFrame = false, blockScene = false, hideCloseButton = false, blockExit = false;
    bool started = false, interfaceHidden = false, namedControlHidden = false, inventoryUsable = false;
    bool gameObjectTestDisabled = false;
    std::unique_ptr<int> savedMusicVolume, savedSoundVolume;
    bool playing = true;
    // A mini-game's own movie, stepped and halted by the game, whose state text keeps where it
    // stands: leaving the location with it open interrupts nothing.
    bool drivenByGame = false;
    bool stopNotified = false;
    float mouseIdle = 0;
    engVector lastMouse;
    std::vector<std::pair<SoundChannelPtr, int>> mutedChannels;  // with the volumes they had
    int blackAlphaCap = 255;
    int playType = 0;
    bool stopRequested = false;

private:
    CMovieManager& Manager();
    void ResetLayer(size_t i);
    void PrepareLayerSound(size_t i);
    void BuildLayer(const TLayerMovie& rec);
    void BuildLayerText(CLayer& layer, const TLayerMovie& rec);
    void BuildClickButton();
    void FirstStep(float dt);
    void ApplyStartSound();
    // False when a click ended the step early.
    bool MainBlock(float dt);
    bool ClickToContinueStep(float dt);
    void StepLayer(size_t i, float dt, bool* clickCursor);
    void StartLayer(size_t i, float dt);
    void StepLayerVideo(size_t i, float dt);
    void RunLayerScript(size_t i, float dt, bool* clickCursor);
    // True when every behaviour of the layer has finished.
    bool RunBehaviours(CLayer& layer, float dt);
    void FinishBehaviour(CLayer& layer, CLayerBehaviour& b);
    void RestoreMusicAtStop();
    void TrackMouseIdle(float dt);
    bool Drawable() const;
    void DrawBlackBackdrop(float alpha);
    uint8_t LayerDrawAlpha(const CLayer& layer, float* a) const;
    void RenderLayer(CLayer& layer, const engVector& extra, float scale);
    void RenderLayerWithTransform(CLayer& layer, const Matrix2x3& parent, IMaterial* material);
    void RenderClickButton();
    void CreateLazyMedia(CLayer& layer);
    bool LayerStarted(size_t i) const { return roles.layers[i].timed; }

    std::unique_ptr<void*> self_;  // the player's own address
    std::vector<std::unique_ptr<CLayer>> layers;  // in record order, beside roles.layers
    CButton* clickButton = nullptr;
};
