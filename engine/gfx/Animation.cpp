#include "engine/gfx/Animation.h"

#include <cmath>
#include <initializer_list>

#include "engine/system/Engine.h"

Animation::Animation(HTEXTURE tex, int frames, float fps, float x, float y, float w, float h)
    : Sprite(tex, x, y, w, h) {
    textureWidth = engine_ ? engine_->Texture_GetWidth(tex, true) : 1;
    frameTime = 1.0f / fps;
    frameCount = frames;
    SetFrame(0);
}

void Animation::DrawDelay() {
    delay = engine_ ? engine_->Random_Float(delayMin, delayMax) : delayMin;
}

void Animation::SetDelayRange(float minimum, float maximum) {
    delayMin = minimum, delayMax = maximum;
    DrawDelay();
}

void Animation::SetMode(int m, bool restart) {
    mode = m;
    if (mode & ANIM_REV) {
        direction = -1;
        if (restart) SetFrame(frameCount > 0 ? frameCount - 1 : 0);  // no frames: nothing to step back from
    } else {
        direction = 1;
        if (restart) SetFrame(0);
    }
}

void Animation::Play() {
    playing = true;
    idle = true;
    clock = -1;
    SetMode(mode, true);
}

void Animation::Update(float dt) {
    if (!playing) return;
    delay -= dt;
    if (delay > 0) return;
    idle = true;
    wrapped = false;
    if (clock == -1) {
        clock = 0;
        DrawDelay();
    } else {
        clock += dt;
    }
    // A rate of 0, below 0 or not a number never advances (and never loops forever); a huge rate
    // steps at most a bounded number of frames per update.
    if (!(frameTime > 0)) return;
    constexpr int kMaxFrameSteps = 4096;
    for (int steps = 0; clock >= frameTime; ++steps) {
        if (steps == kMaxFrameSteps) {
            clock = std::fmod(clock, frameTime);
            break;
        }
        idle = false;
        clock -= frameTime;
        int next = frame + direction;
        bool atEnd = next >= frameCount, atStart = next < 0;
        if (atEnd || atStart) {
            // What each mode does when the step leaves the frame range.
            bool stop = atEnd ? (mode == 0 || mode == 3) : (mode == 1 || mode == 2);
            bool turn = atEnd ? (mode == 2 || mode >= 6) : (mode == 3 || mode >= 6);
            if (stop) {
                playing = false;
                DrawDelay();
            } else if (turn) {
                direction = -direction;
            }
        }
        if (!playing) break;
        SetFrame(frame + direction);
        if (frame == 0) wrapped = true;
    }
}

bool Animation::FrameRectFits(float x, float y, float w, float h) {
    for (float v : {x, y, w, h})
        if (!(std::fabs(v) <= kMaxFrameCoord)) return false;  // NaN fails too
    return true;
}

void Animation::FrameCoords(int n, float w, float h) {
    // Frame steps convert to int below: a rectangle out of any texture's range has no frames.
    if (!FrameRectFits(texX, texY, width, height) || textureWidth < 0) return;
    int fw = int(width);
    if (fw == 0 || frameCount <= 0) return;
    int cols = textureWidth / fw;
    if (fw > textureWidth) fw = textureWidth;
    n %= frameCount;
    if (n < 0) n += frameCount;
    frame = n;
    float x = texX + n * width, y = texY;
    if (x > textureWidth - width) {
        n -= int((textureWidth - texX) / width);  // frames of the first row
        if (cols == 0) return;
        x = float((n % cols) * fw);
        y = texY + float(n / cols + 1) * height;
    }
    quad.v[0].tx = x / texWidth, quad.v[0].ty = y / texHeight;
    quad.v[1].tx = (x + w) / texWidth, quad.v[1].ty = y / texHeight;
    quad.v[2].tx = (x + w) / texWidth, quad.v[2].ty = (y + h) / texHeight;
    quad.v[3].tx = x / texWidth, quad.v[3].ty = (y + h) / texHeight;
    ApplyFlipsToCoords();
}

void Animation::SetFrame(int n) { FrameCoords(n, width, height); }

void Animation::SetFrameExtent(float, float, float w, float h) { FrameCoords(frame, w, h); }
