// Anti-aliased drawing for the garden's pictures: shapes given by their signed distance (in pixels,
// negative inside) are filled with a colour or a gradient, each edge pixel covered in proportion.
// The shapes of an object itself also make up its hit mask; glows, shadows and grass in front do not.
#pragma once
#include <filesystem>
#include <functional>
#include <vector>

namespace demo {

constexpr float kArtPi = 3.14159265f;

// A colour with straight alpha, each channel 0 to 1.
struct ArtColour {
    float r = 0, g = 0, b = 0, a = 1;
};
ArtColour ArtRgb(int r, int g, int b, float a = 1.0f);
ArtColour ArtMix(const ArtColour& from, const ArtColour& to, float t);

struct ArtPoint {
    float x = 0, y = 0;
};

// A shape: its signed distance at a point and the box outside which it has nothing.
struct ArtShape {
    std::function<float(float, float)> distance;
    float left = 0, top = 0, right = 0, bottom = 0;
};
ArtShape ArtCircle(float cx, float cy, float r);
ArtShape ArtEllipse(float cx, float cy, float rx, float ry);
// The box from (x0, y0) to (x1, y1), its corners rounded by `round`.
ArtShape ArtBox(float x0, float y0, float x1, float y1, float round = 0);
// A stroke from a to b, `ra` thick at a and `rb` at b (half widths), with round ends.
ArtShape ArtCapsule(float ax, float ay, float bx, float by, float ra, float rb);
ArtShape ArtCapsule(float ax, float ay, float bx, float by, float r);
ArtShape ArtPolygon(std::vector<ArtPoint> points);
ArtShape ArtUnion(const ArtShape& a, const ArtShape& b);
ArtShape ArtIntersection(const ArtShape& a, const ArtShape& b);
// `a` without `b`.
ArtShape ArtCut(const ArtShape& a, const ArtShape& b);
// The band `halfWidth` either side of the shape's edge.
ArtShape ArtEdge(const ArtShape& shape, float halfWidth);
ArtShape ArtGrow(const ArtShape& shape, float by);
ArtShape ArtMove(const ArtShape& shape, float dx, float dy);
// Turned by `degrees` (clockwise on screen) about (cx, cy).
ArtShape ArtTurn(const ArtShape& shape, float cx, float cy, float degrees);

using ArtPaint = std::function<ArtColour(float x, float y)>;
ArtPaint ArtFlat(const ArtColour& colour);
// From c0 at (x0, y0) to c1 at (x1, y1), constant across that line.
ArtPaint ArtLinear(float x0, float y0, const ArtColour& c0, float x1, float y1, const ArtColour& c1);
// From `inner` at (cx, cy) to `outer` at distance r and beyond.
ArtPaint ArtRadial(float cx, float cy, float r, const ArtColour& inner, const ArtColour& outer);
// A paint laid out in a frame turned by `degrees` about (cx, cy), to go with a shape of ArtTurn.
ArtPaint ArtTurnPaint(const ArtPaint& paint, float cx, float cy, float degrees);

// A value in [0, 1) fixed by the integer point and the seed; the same on every run.
float ArtHash(int x, int y, int seed);
// Smooth noise in [0, 1): the hash on a grid of `cell` pixels, blended between grid points.
float ArtSmoothNoise(float x, float y, float cell, int seed);

class ArtCanvas {
public:
    ArtCanvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Paints the shape over what is there; a `body` shape also counts for the hit mask.
    void Fill(const ArtShape& shape, const ArtPaint& paint, bool body = true);
    void Fill(const ArtShape& shape, const ArtColour& colour, bool body = true);
    // Paints every pixel, opaque: the ground of a background.
    void Cover(const ArtPaint& paint);
    // A line of `width` pixels along the shape's edge.
    void Outline(const ArtShape& shape, float width, const ArtColour& colour, bool body = true);
    // The picture (RGBA, straight alpha) and its mask (white, opaque where the body covers at least
    // half a pixel, clear elsewhere).
    bool WritePicture(const std::filesystem::path& path) const;
    bool WriteMask(const std::filesystem::path& path) const;

private:
    int width_, height_;
    std::vector<float> premultiplied_;  // four per pixel
    std::vector<float> body_;           // the body's coverage per pixel
};

}  // namespace demo
