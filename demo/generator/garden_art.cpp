// The garden pictures' drawing: distance shapes, paints, noise and the canvas that covers each
// pixel by its share of a shape (half a pixel either side of the edge).
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "GardenArt.h"

namespace demo {

namespace {

// std::cos and std::sin take radians, while the turning functions take degrees: 90 times this is
// half of pi.
constexpr float kDegrees = kArtPi / 180.0f;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// The shared way to make a shape: a signed distance, negative inside and positive outside, with a
// box around it. Fill looks at the pixels in the box and a small margin, so a box smaller than the
// shape crops it, while a larger one merely costs time.
ArtShape Bounded(std::function<float(float, float)> distance, float left, float top, float right, float bottom) {
    return {std::move(distance), left, top, right, bottom};
}

// The box of both shapes: union and cut use the first or the wider one.
ArtShape Joined(const ArtShape& a, const ArtShape& b, std::function<float(float, float)> distance) {
    // The smallest box that holds both: boxes from 0 to 10 and from 5 to 20 give 0 to 20.
    return Bounded(std::move(distance), std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom));
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool WriteRgba(const std::filesystem::path& path, int w, int h, const std::vector<uint8_t>& px) {
    std::error_code ec;
    // The error code is there to keep this call from throwing. It isn't read: if the folder can't
    // be made, the PNG write below fails and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

}  // namespace

// The colour channels come in as 0 to 255 and are scaled to 0 to 1; alpha is already given as 0 to
// 1.
ArtColour ArtRgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

ArtColour ArtMix(const ArtColour& from, const ArtColour& to, float t) {
    // Clamping here is what lets the gradients pass any value: beyond their ends they keep the end
    // colour.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

ArtShape ArtCircle(float cx, float cy, float r) {
    return Bounded([=](float x, float y) { return Length(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r);
}

ArtShape ArtEllipse(float cx, float cy, float rx, float ry) {
    // A close estimate of the distance, exact on the axes and good enough for an edge a pixel wide.
    return Bounded(
        [=](float x, float y) {
            const float px = x - cx, py = y - cy;
            // k0 is 1 on the edge and k1 scales the result back to pixels. With radii 20 and 10, a
            // point 30 to the right of the centre has k0 = 1.5 and k1 = 0.075, giving 1.5 * 0.5 /
            // 0.075 = 10, the true distance. At the centre both are 0, so the smaller radius
            // stands in for the division.
            const float k0 = Length(px / rx, py / ry), k1 = Length(px / (rx * rx), py / (ry * ry));
            return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
        },
        cx - rx, cy - ry, cx + rx, cy + ry);
}

ArtShape ArtBox(float x0, float y0, float x1, float y1, float round) {
    // The half sizes shrink by the rounding, and the distance below takes it off again, so the
    // outer size stays as asked. The rounding should not exceed half the shorter side, or these
    // become negative.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2 - round, hh = (y1 - y0) / 2 - round;
    return Bounded(
        [=](float x, float y) {
            const float qx = std::fabs(x - cx) - hw, qy = std::fabs(y - cy) - hh;
            // The first term measures outside the inner box, the second inside it; one of them is
            // zero at any point. For a box from 0 to 100 with rounding 10, the point (100, 50) has
            // qx = 10 and qy = -40, so 10 + 0 - 10 = 0, on the edge.
            return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
        },
        x0, y0, x1, y1);
}

ArtShape ArtCapsule(float ax, float ay, float bx, float by, float ra, float rb) {
    const float r = std::max(ra, rb);
    return Bounded(
        [=](float x, float y) {
            const float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
            const float along = bax * bax + bay * bay;
            // The nearest place on the axis, from 0 at the first end to 1 at the second; the clamp
            // makes the ends round. When both ends coincide it stays 0 and the shape is a circle
            // of radius ra.
            const float h = along > 0 ? std::clamp((pax * bax + pay * bay) / along, 0.0f, 1.0f) : 0.0f;
            // The radius runs evenly from ra to rb. For an axis from (0, 0) to (10, 0) with radii
            // 2 and 4, the point (5, 3) has h = 0.5 and distance 3 - 3 = 0.
            return Length(pax - bax * h, pay - bay * h) - (ra + (rb - ra) * h);
        },
        std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r);
}

ArtShape ArtCapsule(float ax, float ay, float bx, float by, float r) { return ArtCapsule(ax, ay, bx, by, r, r); }

// Needs at least one point, since the first is read straight away, and neighbouring points (the
// last and first included) must differ, because each edge's squared length is a divisor below. The
// outline closes itself and may run in either direction.
ArtShape ArtPolygon(std::vector<ArtPoint> points) {
    float left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const ArtPoint& p : points) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    return Bounded(
        [points](float x, float y) {
            // Squared distances are compared along the way, so a single square root at the end is
            // enough.
            float nearest = (x - points[0].x) * (x - points[0].x) + (y - points[0].y) * (y - points[0].y);
            float sign = 1.0f;
            // j trails i by one and starts at the last point, which brings in the closing edge.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const float ex = points[j].x - points[i].x, ey = points[j].y - points[i].y;
                const float wx = x - points[i].x, wy = y - points[i].y;
                const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
                const float bx = wx - ex * h, by = wy - ey * h;
                nearest = std::min(nearest, bx * bx + by * by);
                // Counts the edges crossed by a level line from the point, flipping the sign at
                // each one, so an odd count means inside. One end of an edge is tested with >= and
                // the other with <, so a corner shared by two edges isn't counted twice when the
                // line passes through it.
                const bool above = y >= points[i].y, below = y<points[j].y, turn = ex * wy> ey * wx;
                if ((above && below && turn) || (!above && !below && !turn)) sign = -sign;
            }
            return sign * std::sqrt(nearest);
        },
        left, top, right, bottom);
}

ArtShape ArtUnion(const ArtShape& a, const ArtShape& b) {
    return Joined(a, b, [a, b](float x, float y) { return std::min(a.distance(x, y), b.distance(x, y)); });
}

// A point is inside when both distances are negative, hence the larger one. The box is the overlap
// of the two; for shapes far apart its left passes its right, and Fill then visits no pixels.
ArtShape ArtIntersection(const ArtShape& a, const ArtShape& b) {
    return Bounded([a, b](float x, float y) { return std::max(a.distance(x, y), b.distance(x, y)); },
                   std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom));
}

// Negating b's distance swaps its inside and outside, so what remains is a without b. Cutting
// can't enlarge a, so its box still fits.
ArtShape ArtCut(const ArtShape& a, const ArtShape& b) {
    return Bounded([a, b](float x, float y) { return std::max(a.distance(x, y), -b.distance(x, y)); }, a.left, a.top,
                   a.right, a.bottom);
}

// A band along the edge reaching halfWidth to each side, so its full width is twice that and the
// box grows by the outer half.
ArtShape ArtEdge(const ArtShape& shape, float halfWidth) {
    return Bounded([shape, halfWidth](float x, float y) { return std::fabs(shape.distance(x, y)) - halfWidth; },
                   shape.left - halfWidth, shape.top - halfWidth, shape.right + halfWidth, shape.bottom + halfWidth);
}

// Moves the edge outwards by that many pixels; a negative value shrinks the shape.
ArtShape ArtGrow(const ArtShape& shape, float by) {
    return Bounded([shape, by](float x, float y) { return shape.distance(x, y) - by; }, shape.left - by, shape.top - by,
                   shape.right + by, shape.bottom + by);
}

ArtShape ArtMove(const ArtShape& shape, float dx, float dy) {
    // The tested point is shifted backwards while the box moves forwards; both describe the same
    // move.
    return Bounded([shape, dx, dy](float x, float y) { return shape.distance(x - dx, y - dy); }, shape.left + dx,
                   shape.top + dy, shape.right + dx, shape.bottom + dy);
}

ArtShape ArtTurn(const ArtShape& shape, float cx, float cy, float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    // The box of the turned corners.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // All four corners are needed, as any of them may become the extreme one. With y growing
    // downwards, positive degrees turn clockwise on the picture: a corner 10 to the right of the
    // centre, turned by 90, ends 10 below it.
    for (const ArtPoint corner : {ArtPoint{shape.left, shape.top}, ArtPoint{shape.right, shape.top},
                                  ArtPoint{shape.left, shape.bottom}, ArtPoint{shape.right, shape.bottom}}) {
        const float x = cx + (corner.x - cx) * c - (corner.y - cy) * s;
        const float y = cy + (corner.x - cx) * s + (corner.y - cy) * c;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    return Bounded(
        [shape, cx, cy, c, s](float x, float y) {
            // The point turned back into the shape's own frame.
            return shape.distance(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c);
        },
        left, top, right, bottom);
}

ArtPaint ArtFlat(const ArtColour& colour) {
    return [colour](float, float) { return colour; };
}

// Projects the point onto the line between the two ends: 0 at the first, 1 at the second, with the
// colour constant across the line. If both ends coincide, c0 is used everywhere.
ArtPaint ArtLinear(float x0, float y0, const ArtColour& c0, float x1, float y1, const ArtColour& c1) {
    const float dx = x1 - x0, dy = y1 - y0, along = dx * dx + dy * dy;
    return [=](float x, float y) { return ArtMix(c0, c1, along > 0 ? ((x - x0) * dx + (y - y0) * dy) / along : 0); };
}

// The radius must be above zero, as it divides the distance; from r outwards the outer colour
// holds.
ArtPaint ArtRadial(float cx, float cy, float r, const ArtColour& inner, const ArtColour& outer) {
    return [=](float x, float y) { return ArtMix(inner, outer, Length(x - cx, y - cy) / r); };
}

// The same turn back as in ArtTurn, so a shape and its paint given the same centre and angle stay
// fixed to each other.
ArtPaint ArtTurnPaint(const ArtPaint& paint, float cx, float cy, float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return [=](float x, float y) { return paint(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c); };
}

float ArtHash(int x, int y, int seed) {
    // Unsigned arithmetic wraps around on overflow, which keeps large and negative coordinates
    // well defined. The result depends on the three arguments alone, so a repeated run draws the
    // same picture.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, and divides by 2 to the 24th: the result is from
    // 0 up to, but not including, 1.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

float ArtSmoothNoise(float x, float y, float cell, int seed) {
    const float gx = x / cell, gy = y / cell;
    // floor rather than a plain cast, which rounds towards zero: -0.5 must fall in cell -1 so that
    // the fraction below stays between 0 and 1.
    const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    float fx = gx - ix, fy = gy - iy;
    // Flattens the blend at both ends of a cell, so no creases show where cells meet: 0.25 becomes
    // 0.0625 * 2.5 = 0.156, while 0 and 1 stay put.
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    const float top = ArtHash(ix, iy, seed) + (ArtHash(ix + 1, iy, seed) - ArtHash(ix, iy, seed)) * fx;
    const float low = ArtHash(ix, iy + 1, seed) + (ArtHash(ix + 1, iy + 1, seed) - ArtHash(ix, iy + 1, seed)) * fx;
    return top + (low - top) * fy;
}

// Starts fully transparent, with four floats of colour per pixel and one of body coverage. The
// cast to size_t comes first so that the products aren't computed in int.
ArtCanvas::ArtCanvas(int width, int height)
    : width_(width),
      height_(height),
      premultiplied_(size_t(width) * height * 4, 0.0f),
      body_(size_t(width) * height, 0.0f) {}

// Lays the shape over what is already there, so the order of calls is the order of layers. With
// body set, the shape also counts towards the mask of WriteMask.
void ArtCanvas::Fill(const ArtShape& shape, const ArtPaint& paint, bool body) {
    // The box is widened for the soft edge and then cut to the canvas, so shapes may hang over the
    // border or lie wholly outside. The upper bounds are exclusive.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.top)) - 1);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.right)) + 2);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.bottom)) + 2);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Measured at the pixel's centre: on the edge the cover is 0.5, half a pixel inside it
            // reaches 1 and half a pixel outside 0.
            const float cover = std::clamp(0.5f - shape.distance(px, py), 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            const ArtColour c = paint(px, py);
            const float a = std::clamp(c.a, 0.0f, 1.0f) * cover;
            const size_t at = size_t(y) * width_ + x;
            float* p = &premultiplied_[at * 4];
            // Stored colours are already multiplied by their alpha, so blending needs no division.
            // White at alpha 0.5 over opaque black gives 0.5 + 0 * 0.5 = 0.5 for the colour and
            // 0.5 + 1 * 0.5 = 1 for alpha.
            p[0] = c.r * a + p[0] * (1 - a);
            p[1] = c.g * a + p[1] * (1 - a);
            p[2] = c.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
            // Uses the shape's cover and not the paint's alpha, so even a faint paint marks its
            // whole shape as body.
            if (body) body_[at] = cover + body_[at] * (1 - cover);
        }
}

void ArtCanvas::Fill(const ArtShape& shape, const ArtColour& colour, bool body) { Fill(shape, ArtFlat(colour), body); }

// Replaces every pixel instead of blending and ignores the paint's alpha. It wipes earlier fills,
// so it belongs before them; the body mask is left as it was.
void ArtCanvas::Cover(const ArtPaint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const ArtColour c = paint(x + 0.5f, y + 0.5f);
            float* p = &premultiplied_[(size_t(y) * width_ + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 1.0f;
        }
}

void ArtCanvas::Outline(const ArtShape& shape, float width, const ArtColour& colour, bool body) {
    Fill(ArtEdge(shape, width / 2), colour, body);
}

bool ArtCanvas::WritePicture(const std::filesystem::path& path) const {
    // A picture opaque everywhere (a background) is written without its alpha channel.
    bool opaque = true;
    for (size_t i = 0; i < body_.size() && opaque; ++i) opaque = premultiplied_[i * 4 + 3] >= 1.0f;
    const int channels = opaque ? 3 : 4;
    std::vector<uint8_t> px(size_t(width_) * height_ * channels);
    for (size_t i = 0; i < body_.size(); ++i) {
        const float* p = &premultiplied_[i * 4];
        const float a = p[3];
        // Divides the alpha back out, since PNG stores plain colours: 0.25 stored at alpha 0.5 is
        // written as 0.5, byte 128. A pixel with no alpha has no colour to recover and becomes
        // black.
        for (int c = 0; c < 3; ++c) px[i * channels + c] = a > 0 ? Byte(p[c] / a) : 0;
        if (!opaque) px[i * 4 + 3] = Byte(a);
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return stbi_write_png(path.string().c_str(), width_, height_, channels, px.data(), width_ * channels) != 0;
}

bool ArtCanvas::WriteMask(const std::filesystem::path& path) const {
    std::vector<uint8_t> px(size_t(width_) * height_ * 4, 255);
    // The mask is white throughout and its alpha is all or nothing: a pixel at least half covered
    // by body shapes is in. Fills made without the body flag change nothing here.
    for (size_t i = 0; i < body_.size(); ++i) px[i * 4 + 3] = body_[i] >= 0.5f ? 255 : 0;
    return WriteRgba(path, width_, height_, px);
}

}  // namespace demo
