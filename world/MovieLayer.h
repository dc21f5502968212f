// One layer of a scripted movie: its sprite, emitter, frame animation, video, text box, choice
// dialog and sound, the state of its affine script (CLayerBehaviour) and the tween properties
// through which tween queues move it. Its timing lives in the player's role record of the layer.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/HandleRecords.h"
#include "core/Tween.h"
#include "core/TweenTransform.h"
#include "data/MovieRecords.h"
#include "engine/video/AVIObject.h"

class CBaseGui;
class CButton;
class CMoviePlayer;
class Sprite;

// The run-time state of one step of a layer's affine script.
struct CLayerBehaviour {
    bool started = false;
    bool finished = false;
    float delay = 0;  // "on_time"
    float wait = 0;
    std::string type;
    float duration = 0;  // "coeff"
    float elapsed = 0;
    engVector startSprite, startEmitter, startAnim;
    engVector targetSprite, targetEmitter, targetAnim;
    float startRotation = 0, startScale = 0, startAlpha = 255;
    float targetRotation = 0, targetScale = 0, targetAlpha = 255;
    float baseRotation = 0, baseScale = 1.0f, baseAlpha = 255;  // written, never read
};

struct CMovieDialogAnswer {
    CMoviePlayer* owner = nullptr;
    TLayerMovieDialogAnswer record;
    bool visible = true;
    engVector position;
    engVector textOffset;  // "text_ctrl_offset"
    CBaseGui* textBox = nullptr;  // owned
    CButton* button = nullptr;    // owned
    engVector buttonOffset;       // "btn_offset"
    Sprite* icon = nullptr;       // the resources' sprite, not owned
    bool skipButtonVisible = false;  // "ButtonSkip" while the answer's movie plays
};

// The choice dialog of a layer: answers stacked in the dialog's rectangle.
class CMovieDialog {
public:
    CMovieDialog() = default;
    ~CMovieDialog() { Clear(); }
    CMovieDialog(const CMovieDialog&) = delete;
    CMovieDialog& operator=(const CMovieDialog&) = delete;

    void Build(CMoviePlayer* owner, const TLayerMovieDialog& record);
    void Layout(float dt);
    void Render(const engVector& drawOffset);
    void Clear();

    CMoviePlayer* owner = nullptr;
    engVector position, size;
    std::vector<std::unique_ptr<CMovieDialogAnswer>> answers;
};

class CLayer : public TweenerObject {
public:
    CLayer() = default;
    ~CLayer() override = default;
    CLayer(const CLayer&) = delete;
    CLayer& operator=(const CLayer&) = delete;

    const engVector* GetPosition() override { return &tweenPosition; }
    void SetPosition(float x, float y) override { tweenPosition = {x, y}; }
    void SetPositionV(const engVector& v) override { tweenPosition = v; }
    float GetX() override { return tweenPosition.x; }
    float GetY() override { return tweenPosition.y; }
    void SetX(float x) override { tweenPosition.x = x; }
    void SetY(float y) override { tweenPosition.y = y; }
    float GetWidth() override { return tweenSize.x; }
    float GetHeight() override { return tweenSize.y; }
    void SetWidth(float w) override { tweenSize.x = w; }
    void SetHeight(float h) override { tweenSize.y = h; }
    engVector GetSize() override { return tweenSize; }
    void SetSize(float w, float h) override { tweenSize = {w, h}; }
    void SetSizeV(const engVector& v) override { tweenSize = v; }
    float GetRotation() override { return tweenRotation; }
    void SetRotation(float angle) override { tweenRotation = angle; }
    const engVector* GetScale() override { return &tweenScale; }
    void SetScale(float sx, float sy) override { tweenScale = {sx, sy}; }
    void SetScaleV(const engVector& v) override { tweenScale = v; }
    float GetScaleX() override { return tweenScale.x; }
    void SetScaleX(float sx) override { tweenScale.x = sx; }
    float GetScaleY() override { return tweenScale.y; }
    void SetScaleY(float sy) override { tweenScale.y = sy; }
    uint8_t GetAlpha() override { return tweenAlpha; }
    void SetAlpha(uint8_t a) override { tweenAlpha = a; }

    // Frees the sprites, sounds, emitter, animation, video, dialog and text box.
    void Release();
    // The layer's text box is a typing-effect text box still revealing its text.
    bool IsTyping() const;

    const TLayerMovie* record = nullptr;  // the manager's record, not owned
    std::unique_ptr<Sprite> sprite, maskSprite;
    engVector spritePos;
    bool centreHotSpot = false;
    std::string particleName;
    int emitter = -1;
    engVector emitterPos;
    std::string animationName;
    int animation = -1;
    engVector animPos;
    bool animLoop = false;
    float scriptRotation = 0, scriptScale = 1.0f;
    engVector hotSpotPos, emitterHotSpot, videoHotSpot;
    float videoPauseMin = 9999, videoPauseMax = 9999, videoPauseTimer = 0;
    std::string videoName;
    CAVIObject video;
    float alpha = 0, maxAlpha = 255, fadeIn = 100, fadeOut = 100;
    bool fastAlpha = false;
    bool loop = false;
    engVector loopSprite, loopEmitter, loopAnim;
    std::vector<CLayerBehaviour> behaviours;
    int parent = 0;
    CBaseGui* textBox = nullptr;  // owned: a CTextBox or a CRichText
    engVector textOffset;
    bool textFromLastAnswer = false;
    bool soundStarted = false;
    std::string globalSoundName;
    CSoundRef globalSound;
    std::string startGlobalMusic, stopGlobalMusic;
    bool clickToContinue = false;
    std::string cursorName;
    CMovieDialog dialog;
    engVector clipPos{9999, 9999}, clipSize{9999, 9999};
    engVector tweenPosition, tweenSize, tweenScale{1, 1};
    uint8_t tweenAlpha = 255;
    float tweenRotation = 0;
    std::vector<TweenTransformList> tweensLoop, tweensPlay;
    std::string textToken;
    engVector virtualVideoSize{9999, 9999};
};

// The fast inverse square root of the affine "move" step.
float MovieInvSqrt(float x);
