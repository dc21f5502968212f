// The main menu's moving background: a 2048-wide strip scrolling left at 30 units per second,
// drawn twice while its seam is on screen.
#pragma once

class Sprite;

class ScrollingStrip {
public:
    void Update(float dt);
    void Render();

    Sprite* sprite = nullptr;  // not owned
    bool hold = false;         // stops the scrolling
    float offsetX = 0;
};
