// A sprite that steps through equally sized frames laid out in its texture at a fixed rate, in one
// of eight play modes (bits: 1 reverse, 2 ping-pong, 4 loop), with an optional random pause
// before each run.
#pragma once
#include "engine/gfx/Sprite.h"

enum : int { ANIM_FWD = 0, ANIM_REV = 1, ANIM_PINGPONG = 2, ANIM_NOPINGPONG = 0, ANIM_LOOP = 4, ANIM_NOLOOP = 0 };

class Animation : public Sprite {
public:
    Animation(HTEXTURE tex, int frames, float fps, float x, float y, float w, float h);
    Animation(const Animation& other) = default;
    Animation& operator=(const Animation& other) = default;

    void Play();
    void Stop() { playing = false; }
    void Resume() { playing = true; }
    void Update(float dt);
    bool IsPlaying() const { return playing; }
    void SetMode(int mode, bool restart = true);
    void SetSpeed(float fps) { frameTime = 1.0f / fps; }
    void SetFrame(int n);
    // The current frame's coordinates with the right and bottom edges at w and h; x and y are not
    // used (the frame's place comes from the sprite's own size, as in SetFrame).
    void SetFrameExtent(float x, float y, float w, float h);
    void SetDelayRange(float minimum, float maximum);
    float GetSpeed() const { return 1.0f / frameTime; }
    int GetFrame() const { return frame; }
    int GetFrames() const { return frameCount; }

    // The largest coordinate or size a frame rectangle may have (far beyond any texture).
    static constexpr float kMaxFrameCoord = 1 << 20;
    // Whether every value of the rectangle is a number within kMaxFrameCoord.
    static bool FrameRectFits(float x, float y, float w, float h);

    float delay = 0;                   // seconds still to wait before frames advance
    float delayMin = 0, delayMax = 0;
    int textureWidth = 0;              // the texture's image width
    bool playing = false;
    bool idle = false;                 // the last update advanced no frame
    bool wrapped = false;              // the last update arrived at frame 0
    float frameTime = 0;               // seconds per frame
    float clock = -1;                  // seconds into the frame; -1 right after Play
    int mode = ANIM_LOOP;
    int direction = 1;
    int frameCount = 0;
    int frame = 0;

private:
    void DrawDelay();
    // The texture coordinates of frame n with the right and bottom edges w and h texels away.
    void FrameCoords(int n, float w, float h);
};
