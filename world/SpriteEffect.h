// Sprite effects: small objects that animate one sprite for a while (a found object that swells,
// pulses and flies off or fades in place, a blinking highlight, a plain scale). Owners call Update
// once a frame, Render once a draw, IsFinished after Update and Stop before deleting the effect.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/engVector.h"

class Sprite;
class CBaseGui;
class CTextBlock;

// What Render reports of its draw.
struct SpriteEffectDraw {
    float rotation = 0, x = 0, y = 0;
    uint32_t colour = 0;
};

class CSpriteEffect {
public:
    virtual ~CSpriteEffect() = default;
    virtual void Update(float dt) {}
    // Draws the sprite at (x, y); `alpha` (0..255) only ever lowers the sprite's own alpha.
    virtual void Render(float x, float y, float rotation, SpriteEffectDraw* out, float scale, int alpha,
                        bool skipSprite);
    virtual engVector GetPosition() { return position; }
    virtual bool IsFinished() { return true; }
    virtual void Stop() {}
    // Hands out the particle trail (an emitter handle, -1 none): from then on the caller owns it,
    // and the effect neither draws nor destroys it.
    virtual int DetachTrail() { return -1; }
    // Copies the fields below of another effect (the scale-fade family's copy, which the found
    // mode's scale effect takes its parameters by).
    void CopyParams(const CSpriteEffect& source);

    std::string sourceType, sourceName;  // the description's "type" and "name"
    bool firstFlag = true, secondFlag = false;
    engVector position;
    CBaseGui* targetControl = nullptr;
    int count = 1;
    Sprite* sprite = nullptr;  // not owned; without one nothing is drawn
    bool copiedFlag = false;
    float copiedNumber = 0;
};

// Draws the sprite at a percentage of its size, centred on its own rectangle; finishes at its
// first update.
class CScaleEffect : public CSpriteEffect {
public:
    CScaleEffect(Sprite* sprite, float first, float second);
    void Update(float dt) override { phase = 3; }
    void Render(float x, float y, float rotation, SpriteEffectDraw* out, float scale, int alpha,
                bool skipSprite) override;
    bool IsFinished() override { return phase == 3; }

    int phase = 0;
    float firstValue = 0, percent = 0, secondValue = 0, extra = 0;
};

// The sprite's alpha swings between a low and a high value for ever. Each update is one step of the
// engine's frame time (the argument is not used).
class CWinkingEffect : public CSpriteEffect {
public:
    void Update(float dt) override;

    float lowAlpha = 0, highAlpha = 255, currentAlpha = 255, speed = 255;
    int direction = 0;  // 0 toward the low alpha, 1 toward the high
};

// The found object's effect: swell (0), pulse (3 and 4), then a straight flight (1), a flight with
// shrink and spin (6, 2) or a fade in place (7), and the end (9) with the emitter lingering.
class CScaleFadeEffect : public CSpriteEffect {
public:
    static constexpr float kLingerSeconds = 3;

    CScaleFadeEffect() = default;
    CScaleFadeEffect(Sprite* sprite, float scaleFactor, float speed, float fourth, const std::string& particle,
                     const void* owner, const engVector* target, float dip, float startAlpha, float offsetX,
                     float offsetY, float sizeLimit, float flightSpeed, bool curve);
    void Update(float dt) override;
    void Render(float x, float y, float rotation, SpriteEffectDraw* out, float scale, int alpha,
                bool skipSprite) override;
    bool IsFinished() override { return phase == 9; }
    void Stop() override;
    int DetachTrail() override;
    // Texts drawn with the sprite (not owned; they must outlive the effect).
    void AddTexts(const std::vector<CTextBlock*>& texts);

    float linger = 0;
    float targetScale = 150;
    float speed = 0.5f;
    float alphaMemory = 1;
    float currentScale = 100;
    float stored = 50;
    uint32_t drawColour = 0xFFFFFFFF;
    float hold = 0;
    int emitter = -1;
    bool emitterAbove = false;
    engVector lastPosition;
    engVector target{-60, 680}, targetCopy{-60, 680};
    float flightSpeed = 3, currentFlightSpeed = 0;
    float dip = 0;
    float alpha = 0;
    engVector emitterOffset;
    float sizeLimit = 1000000;
    bool curve = false, curveStarted = false;
    engVector curveBase;
    bool alphaKill = false;
    float spin = 0;
    // The circle flight (phase 5): the turn's angle, its speed in hundredths of a radian per second
    // and the vector from the first position to the screen centre.
    float curveAngle = 0, angularSpeed = 0;
    engVector toCentre;
    // A second emitter drawn over the sprite's centre (a game sets it; the effect never destroys it).
    int secondEmitter = -1;
    engVector secondOffset;
    CTextBlock* ownText = nullptr;
    std::vector<CTextBlock*> texts;
    int phase = 0;

protected:
    // The main emitter at the draw point's scaled centre on the screen plus the offset, drawn with
    // the alpha; `scaled` also gives it the scale.
    void PlaceEmitter(const engVector& designPoint, float s, bool scaled);

private:
    void UpdatePulse(float v, float dt, bool down);
    void UpdateCircle(float dt);
    void RenderTexts(const engVector& at, float s, float rotation, const engVector& hot);
    engVector TargetPoint() const;

    // The program's count of effect emitters: one more for every effect made with a particle name
    // and an owner.
    static int effectEmitterCount_;
};

// An emitter running on the sprite's own picture: its particles come from the sprite's opaque
// pixels. It ends (phase 9) once the emitter stops working, dropping the sprite.
class CParticleEffect : public CScaleFadeEffect {
public:
    CParticleEffect(Sprite* sprite, const std::string& particle, const engVector& offset);
    ~CParticleEffect() override;
    void Update(float dt) override;
    void Render(float x, float y, float rotation, SpriteEffectDraw* out, float scale, int alpha,
                bool skipSprite) override;
    // While moving, a placement carries the particles already out along with the emitter.
    void SetMoving(bool on) { moving = on; }

    bool moving = false;
};
