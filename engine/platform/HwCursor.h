// Operating-system mouse cursors: colour cursors made from an image with a hot spot, the three
// standard cursors, showing and hiding. CursorPlatform is the seam the cursor manager draws on;
// SdlCursorPlatform is the real one (SDL colour and system cursors).
#pragma once
#include <cstddef>

using CursorHandle = void*;

enum class SystemCursorKind { Arrow, Hand, SizeAll, Wait };

class CursorPlatform {
public:
    virtual ~CursorPlatform() = default;
    // A cursor from rows of width x 4 bytes (red, green, blue, alpha), top down; null when it
    // cannot be made.
    virtual CursorHandle CreateFromPixels(const unsigned char* rgba, int width, int height, int hotX, int hotY) = 0;
    virtual CursorHandle CreateSystem(SystemCursorKind kind) = 0;
    // Shows the cursor; null hides the cursor.
    virtual void Show(CursorHandle cursor) = 0;
    virtual void Destroy(CursorHandle cursor) = 0;
};

// SDL cursors. Without an initialised video subsystem (or a driver without cursors, such as the
// offscreen one) every cursor is null and showing does nothing.
class SdlCursorPlatform : public CursorPlatform {
public:
    CursorHandle CreateFromPixels(const unsigned char* rgba, int width, int height, int hotX, int hotY) override;
    CursorHandle CreateSystem(SystemCursorKind kind) override;
    void Show(CursorHandle cursor) override;
    void Destroy(CursorHandle cursor) override;
};
