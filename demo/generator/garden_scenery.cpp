// The garden's background: a lawn, lighter towards the top, with mottled grass, a path of stepping
// stones up its middle, a hedge along the top, a low stone wall at the right edge where the door
// stands, bushes, flower clusters and grass tufts near the hidden objects. Every place is fixed
// here, so the picture is the same on every run.
#include <algorithm>
#include <cmath>

#include "GardenArt.h"
#include "GardenPictures.h"

namespace demo {
namespace {

// The lawn: green shaded from the top down, mottled in patches and streaked by blades.
ArtPaint Lawn(int height) {
    return [height](float x, float y) {
        const float shade = 0.75f + 0.25f * (height - y) / height;
        const float patches = ArtSmoothNoise(x, y, 46, 1) - 0.5f;
        const int column = static_cast<int>(x);
        const float blades = ArtHash(column, static_cast<int>((y + ArtHash(column, 0, 3) * 9) / 6), 2) - 0.5f;
        const float light = shade * (1.0f + 0.08f * patches + 0.07f * blades);
        // Sunnier patches lean a little to yellow.
        const float warm = 0.04f * patches;
        return ArtColour{(90.0f / 255) * light * (1 + warm), (160.0f / 255) * light,
                         (90.0f / 255) * light * (1 - warm)};
    };
}

void GroundShadow(ArtCanvas& c, float cx, float cy, float rx, float ry, float alpha) {
    c.Fill(ArtEllipse(cx, cy, rx, ry), ArtRadial(cx, cy, rx, ArtRgb(10, 35, 10, alpha), ArtRgb(10, 35, 10, 0)));
}

// Stepping stones from the foot of the screen up the middle of the lawn, smaller as they go back.
void SteppingStones(ArtCanvas& c) {
    const struct {
        float x, y, rx, ry, turn;
    } stones[] = {{522, 782, 30, 14, 4},   {500, 728, 28, 13, -6},   {506, 676, 26, 12, 5},
                  {526, 626, 24, 11, -4},  {540, 580, 22, 10, 6},    {536, 537, 20, 9, -3},
                  {522, 497, 18, 8.5f, 4}, {516, 460, 16, 7.5f, -5}, {526, 426, 14, 7, 3}};
    for (const auto& s : stones) {
        GroundShadow(c, s.x + 2, s.y + 3, s.rx + 3, s.ry + 2.5f, 0.45f);
        const ArtShape stone = ArtTurn(ArtEllipse(s.x, s.y, s.rx, s.ry), s.x, s.y, s.turn);
        const ArtPaint grain = [s](float x, float y) {
            const float t = ((x - s.x) / s.rx + (y - s.y) / s.ry) * 0.5f + 0.5f;
            ArtColour colour = ArtMix(ArtRgb(164, 157, 142), ArtRgb(112, 107, 98), t);
            const float n = 0.05f * (ArtSmoothNoise(x, y, 4, 7) - 0.5f);
            colour.r += n, colour.g += n, colour.b += n;
            return colour;
        };
        c.Fill(stone, grain);
        c.Outline(stone, 1.2f, ArtRgb(78, 76, 68));
    }
}

// A clump of overlapping leafy balls, lit from the upper left, speckled with leaves.
void Bush(ArtCanvas& c, float cx, float cy, float size, int seed) {
    GroundShadow(c, cx + size * 0.1f, cy + size * 0.55f, size * 1.15f, size * 0.4f, 0.5f);
    for (int i = 0; i < 9; ++i) {
        const float angle = ArtHash(i, 1, seed) * 2 * kArtPi, reach = size * 0.55f * ArtHash(i, 2, seed);
        const float x = cx + std::cos(angle) * reach * 1.3f, y = cy + std::sin(angle) * reach * 0.7f;
        const float r = size * (0.45f + 0.25f * ArtHash(i, 3, seed));
        const ArtPaint leaves = [=](float px, float py) {
            ArtColour colour = ArtMix(ArtRgb(88, 150, 66), ArtRgb(26, 70, 30),
                                      std::hypot(px - (x - r * 0.4f), py - (y - r * 0.5f)) / (r * 1.6f));
            const float leaf = ArtHash(static_cast<int>(px / 2.5f), static_cast<int>(py / 2.5f), seed + i) - 0.5f;
            colour.r += 0.05f * leaf, colour.g += 0.09f * leaf, colour.b += 0.04f * leaf;
            return colour;
        };
        c.Fill(ArtCircle(x, y, r), leaves);
    }
}

// Flowers of one colour round a point, each five petals about a yellow heart, with leaves under them.
void Flowers(ArtCanvas& c, float cx, float cy, float spread, const ArtColour& petal, int count, int seed) {
    for (int i = 0; i < count; ++i) {
        const float x = cx + (ArtHash(i, 5, seed) - 0.5f) * 2 * spread, y = cy + (ArtHash(i, 6, seed) - 0.5f) * spread;
        const float turn = ArtHash(i, 7, seed) * 180;
        c.Fill(ArtTurn(ArtEllipse(x - 4, y + 3, 4, 1.6f), x, y, turn), ArtRgb(40, 100, 38));
        c.Fill(ArtTurn(ArtEllipse(x + 4, y + 3, 4, 1.6f), x, y, -turn), ArtRgb(52, 118, 44));
    }
    for (int i = 0; i < count; ++i) {
        const float x = cx + (ArtHash(i, 5, seed) - 0.5f) * 2 * spread, y = cy + (ArtHash(i, 6, seed) - 0.5f) * spread;
        const float turn = ArtHash(i, 8, seed) * 2 * kArtPi, size = 2.4f + ArtHash(i, 9, seed);
        const ArtColour deep = ArtMix(petal, ArtRgb(60, 20, 40), 0.3f);
        for (int p = 0; p < 5; ++p) {
            const float angle = turn + p * 2 * kArtPi / 5;
            const float px = x + std::cos(angle) * size, py = y + std::sin(angle) * size * 0.8f;
            c.Fill(ArtCircle(px, py, size * 0.85f), ArtRadial(px, py, size, petal, deep));
        }
        c.Fill(ArtCircle(x, y, size * 0.5f), ArtRgb(240, 196, 60));
    }
}

// A tuft of darker and lighter blades standing out of the lawn.
void Tuft(ArtCanvas& c, float x, float y, int seed) {
    for (int i = 0; i < 7; ++i) {
        const float lean = (ArtHash(i, 1, seed) - 0.5f) * 16, tall = 9 + 9 * ArtHash(i, 2, seed);
        const float base = x + (i - 3) * 2.2f;
        const ArtColour colour = i % 2 ? ArtRgb(56, 112, 48) : ArtRgb(100, 170, 78);
        c.Fill(ArtCapsule(base, y, base + lean, y - tall, 1.3f, 0.3f), colour);
    }
}

// The hedge along the top: two rows of foliage over a dark wall of leaves.
void Hedge(ArtCanvas& c, float left, float right, float depth, int seed) {
    c.Fill(ArtBox(left + 10, -10, right + 10, depth - 16, 8), ArtRgb(28, 66, 30));
    for (const float row : {6.0f, depth - 24})
        for (float x = left + 8; x < right + 16; x += 15) {
            const float y = row + 5 * ArtHash(static_cast<int>(x), static_cast<int>(row), seed);
            Bush(c, x, y, 14 + 4 * ArtHash(static_cast<int>(x), 1, seed), seed + static_cast<int>(x + row));
        }
}

// A small pond: a muddy bank, water darker towards its middle, a gleam and lily pads.
void Pond(ArtCanvas& c, float cx, float cy, float rx, float ry) {
    c.Fill(ArtEllipse(cx, cy + 2, rx + 7, ry + 5), ArtRgb(104, 96, 66));
    c.Fill(ArtEllipse(cx, cy, rx, ry),
           ArtRadial(cx + rx * 0.2f, cy + ry * 0.2f, rx, ArtRgb(36, 78, 108), ArtRgb(74, 128, 160)));
    c.Fill(ArtIntersection(ArtEdge(ArtEllipse(cx, cy, rx - 8, ry - 5), 1.2f), ArtBox(cx - rx, cy - ry, cx, cy)),
           ArtRgb(255, 255, 255, 0.35f));
    for (const ArtPoint pad : {ArtPoint{cx + rx * 0.35f, cy + ry * 0.25f},
                               {cx + rx * 0.55f, cy - ry * 0.1f},
                               {cx - rx * 0.4f, cy + ry * 0.35f}}) {
        const ArtShape leaf = ArtCut(ArtEllipse(pad.x, pad.y, 9, 4.5f),
                                     ArtPolygon({{pad.x, pad.y}, {pad.x + 10, pad.y - 3}, {pad.x + 10, pad.y + 1}}));
        c.Fill(leaf, ArtLinear(pad.x - 9, pad.y - 4, ArtRgb(110, 176, 80), pad.x + 9, pad.y + 4, ArtRgb(48, 108, 44)));
    }
    Flowers(c, cx + rx * 0.35f, cy + ry * 0.2f, 1, ArtRgb(246, 170, 200), 1, 60);
}

// A low wall of stone blocks at the right edge, with the arched doorway the door closes.
void Wall(ArtCanvas& c, float left, float top, float bottom, float doorX, float doorY) {
    GroundShadow(c, left + 40, bottom + 4, 70, 8, 0.5f);
    c.Fill(ArtBox(left, top, 1300, bottom), ArtRgb(96, 90, 80));
    for (int row = 0; top + row * 16 < bottom; ++row) {
        const float y = top + row * 16;
        for (int column = -1; column < 12; ++column) {
            const float x = left + column * 28 + (row % 2) * 14;
            const float tint = 0.1f * (ArtHash(row, column, 11) - 0.5f);
            ArtColour stone = ArtMix(ArtRgb(176, 166, 148), ArtRgb(128, 120, 106), ArtHash(row, column, 12));
            stone.r += tint, stone.g += tint, stone.b += tint;
            const ArtShape block =
                ArtIntersection(ArtBox(x + 1, y + 1, x + 27, y + 15, 3), ArtBox(left, top, 1300, bottom));
            c.Fill(block, ArtLinear(0, y, stone, 0, y + 16, ArtMix(stone, ArtRgb(60, 56, 50), 0.35f)));
        }
    }
    // The doorway has the door's own outline: a box under a round arch.
    const ArtShape doorway = ArtUnion(
        ArtBox(doorX, doorY + 8, doorX + 46, doorY + 48),
        ArtIntersection(ArtEllipse(doorX + 23, doorY + 12, 23, 11), ArtBox(doorX, doorY, doorX + 46, doorY + 12)));
    c.Fill(doorway, ArtRgb(34, 30, 26));
}

}  // namespace

bool WriteGardenBackground(const std::filesystem::path& file, int width, int height) {
    ArtCanvas c(width, height);
    c.Cover(Lawn(height));
    Hedge(c, 250, static_cast<float>(width), 54, 20);
    Wall(c, 992, 238, 420, 1020, 300);
    SteppingStones(c);
    Pond(c, 770, 408, 66, 26);
    Bush(c, 60, 300, 34, 31);
    Bush(c, 975, 720, 36, 32);
    Bush(c, 205, 690, 26, 33);
    // Flowers near the shell (pink, like it), the feather (pale blue) and along the hedge.
    const struct {
        float x, y, spread;
        int r, g, b, count;
    } clusters[] = {
        {82, 540, 18, 240, 150, 150, 6},  {196, 500, 16, 236, 120, 160, 5}, {950, 600, 20, 200, 215, 250, 6},
        {848, 545, 16, 160, 110, 210, 5}, {330, 80, 24, 230, 90, 70, 7},    {700, 78, 24, 160, 110, 210, 7},
        {560, 84, 20, 250, 250, 245, 6},  {250, 250, 22, 250, 210, 70, 6},  {950, 450, 18, 230, 90, 70, 6},
        {620, 730, 20, 250, 250, 245, 6}, {800, 300, 18, 240, 150, 150, 5}, {120, 170, 18, 110, 140, 230, 6}};
    int seed = 41;
    for (const auto& f : clusters) Flowers(c, f.x, f.y, f.spread, ArtRgb(f.r, f.g, f.b), f.count, seed++);
    for (const ArtPoint tuft :
         {ArtPoint{748, 700}, {826, 672}, {104, 580}, {872, 652}, {640, 640}, {430, 610}, {60, 420},
          {250, 470},         {330, 570}, {600, 470}, {590, 380}, {870, 360}, {962, 540}, {160, 330},
          {300, 200},         {420, 160}, {650, 220}, {880, 740}, {700, 640}, {40, 600}})
        Tuft(c, tuft.x, tuft.y, static_cast<int>(tuft.x));
    return c.WritePicture(file);
}

}  // namespace demo
