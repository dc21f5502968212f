// The looks of the garden's objects, each drawn on its own canvas with the light from the upper
// left: a lantern (dark, glowing orange under the pointer, lit), a key, a chest (closed, open), a
// balloon, a letter, a wooden door, a ring, a coin, a scallop shell, a feather, a crank and a winch
// (its rope unwound, wound up).
#include <algorithm>
#include <cmath>
#include <string>

#include "GardenArt.h"
#include "GardenPictures.h"

namespace demo {
namespace {

// A soft shadow on the grass under an object (not part of its mask).
void Shadow(ArtCanvas& c, float cx, float cy, float rx, float ry) {
    // Both ends of the gradient have the same dark green and only the alpha falls, from 0.35 to 0,
    // so the shadow fades out without changing its tint.
    c.Fill(ArtEllipse(cx, cy, rx, ry), ArtRadial(cx, cy, rx, ArtRgb(20, 40, 20, 0.35f), ArtRgb(20, 40, 20, 0.0f)),
           false);
}

// A glow around a point fading out at radius r (not part of the mask).
void Glow(ArtCanvas& c, float cx, float cy, float r, const ArtColour& colour) {
    // The outer colour keeps the red, green and blue of the glow and drops only the alpha, so the
    // fade does not pass through a foreign colour. Disc and gradient share the radius r, which
    // leaves no visible rim.
    ArtColour clear = colour;
    clear.a = 0;
    c.Fill(ArtCircle(cx, cy, r), ArtRadial(cx, cy, r, colour, clear), false);
}

// A white gleam where the light falls.
void Gleam(ArtCanvas& c, const ArtShape& shape, float alpha) { c.Fill(shape, ArtRgb(255, 255, 255, alpha)); }

// Three colours from top to bottom between y0 and y1: a lit top, the body and a shaded bottom.
ArtPaint Cylinder(float y0, float y1, const ArtColour& top, const ArtColour& middle, const ArtColour& bottom) {
    // The paint runs after this function has returned, so it captures the colours and limits by
    // value. y0 and y1 must differ because their distance is the divisor. For 14 to 30, y = 16.8
    // gives t = 0.175, halfway from top to middle; the pure middle colour lies at y = 19.6.
    return [=](float, float y) {
        const float t = (y - y0) / (y1 - y0);
        return t < 0.35f ? ArtMix(top, middle, t / 0.35f) : ArtMix(middle, bottom, (t - 0.35f) / 0.65f);
    };
}

// ---- the lantern ----

enum class LampLook { Dark, Over, Lit };

// Later fills cover earlier ones, so the order runs from back to front: glow, shadow, cap, glass,
// candle, posts, foot. All three looks share the same metal shapes, which keeps the lantern from
// jumping when its sprite changes.
void DrawLamp(ArtCanvas& c, LampLook look) {
    const ArtColour metalLight = ArtRgb(120, 112, 98), metalDark = ArtRgb(42, 40, 38), edge = ArtRgb(30, 28, 26);
    // With radius 24 around x = 24 the glow just reaches the left and right sides of the 48 pixel
    // canvas. A larger one would be cut off there.
    if (look == LampLook::Over) Glow(c, 24, 26, 24, ArtRgb(255, 128, 36, 0.95f));
    if (look == LampLook::Lit) Glow(c, 24, 25, 24, ArtRgb(255, 225, 120, 0.7f));
    Shadow(c, 24, 44, 14, 3);
    // The ring to carry it, the cap, the glass between two posts and the foot.
    c.Fill(ArtEdge(ArtCircle(24, 5.5f, 3.2f), 1.1f), metalDark);
    // Trapezium and brim are joined into one shape so that the outline runs round both without a
    // line between them.
    const ArtShape cap = ArtUnion(ArtPolygon({{14, 14}, {34, 14}, {28.5f, 7.5f}, {19.5f, 7.5f}}),
                                  ArtBox(11.5f, 12.5f, 36.5f, 15.5f, 1.2f));
    c.Fill(cap, ArtLinear(14, 7, metalLight, 34, 16, metalDark));
    c.Outline(cap, 1.0f, edge);
    // The shape is kept because it is used twice: filled now, and outlined only after the posts
    // are drawn.
    const ArtShape glass = ArtBox(15, 15, 33, 37, 1.5f);
    // The unlit glass is shaded from corner to corner. The other two looks shade it outward from a
    // point near the candle, so the light seems to come from inside.
    if (look == LampLook::Dark)
        c.Fill(glass, ArtLinear(15, 15, ArtRgb(118, 106, 82), 33, 37, ArtRgb(58, 52, 42)));
    else if (look == LampLook::Over)
        c.Fill(glass, ArtRadial(24, 27, 15, ArtRgb(255, 172, 88), ArtRgb(226, 104, 38)));
    else
        c.Fill(glass, ArtRadial(24, 25, 14, ArtRgb(255, 228, 150), ArtRgb(238, 148, 48)));
    // The candle, and its flame once lit.
    c.Fill(ArtBox(21.5f, 29, 26.5f, 37, 0.8f), look == LampLook::Dark ? ArtRgb(200, 190, 160) : ArtRgb(255, 240, 205));
    // The wick reaches from the candle's top at y = 29 up to 27. It is drawn before the flame,
    // which covers it in the lit look.
    c.Fill(ArtCapsule(24, 29, 24, 27, 0.4f), ArtRgb(40, 30, 25));
    if (look == LampLook::Lit) {
        // A circle makes the round foot of the flame and a triangle its point. The triangle's base
        // of 5.4 is nearly the circle's width of 5.6, so the two sides run into each other
        // smoothly.
        const ArtShape flame =
            ArtUnion(ArtCircle(24, 24.5f, 2.8f), ArtPolygon({{21.3f, 24}, {26.7f, 24}, {24, 16.5f}}));
        c.Fill(flame, ArtRadial(24, 24.5f, 5, ArtRgb(255, 255, 245), ArtRgb(255, 214, 90)));
        c.Outline(flame, 0.8f, ArtRgb(232, 120, 24, 0.8f));
    }
    Gleam(c, ArtCapsule(18.5f, 18, 18.5f, 31, 0.9f), look == LampLook::Dark ? 0.3f : 0.55f);
    for (float x : {15.0f, 31.0f})
        c.Fill(ArtBox(x, 15, x + 2.2f, 37), ArtLinear(x, 0, metalLight, x + 2.2f, 0, metalDark));
    // The posts lie over the left and right edges of the glass, so the outline has to follow them
    // to stay visible.
    c.Outline(glass, 1.0f, edge);
    const ArtShape foot =
        ArtUnion(ArtPolygon({{13, 37}, {35, 37}, {37.5f, 42}, {10.5f, 42}}), ArtBox(12, 41.5f, 36, 44, 1));
    c.Fill(foot, ArtLinear(12, 37, metalLight, 36, 44, metalDark));
    c.Outline(foot, 1.0f, edge);
}

// ---- the key, lying turned ----

void DrawKey(ArtCanvas& c) {
    // The key is laid out level and every part is then turned by the same angle about the canvas
    // centre. A new part must go through the same turn, or it would lie apart from the rest.
    constexpr float kTurn = -35;
    const auto turned = [&](const ArtShape& s) { return ArtTurn(s, 24, 24, kTurn); };
    const ArtShape bow = turned(ArtCut(ArtCircle(11, 24, 8), ArtCircle(11, 24, 4.2f)));
    const ArtShape shaft = turned(ArtUnion(ArtCapsule(18, 24, 43, 24, 2.3f), ArtBox(17, 20.5f, 21, 27.5f, 1)));
    // The notch leaves two teeth of equal width, x 34 to 37 and 39.5 to 42.5. The box cut away
    // reaches down to 34, past the bit's end at 33, so no thin strip remains below the notch.
    const ArtShape bit = turned(ArtCut(ArtBox(34, 24, 42.5f, 33, 0.8f), ArtBox(37, 28.5f, 39.5f, 34)));
    // Bow, shaft and bit become one shape, so a single gradient runs over all of them and the
    // outline shows no joints.
    const ArtShape key = ArtUnion(ArtUnion(bow, shaft), bit);
    Shadow(c, 26, 30, 17, 6);
    // The paint is turned along with the shape. The gradient then still runs across the shaft,
    // from its lit to its shaded side, instead of straight down the canvas.
    c.Fill(key, ArtTurnPaint(ArtLinear(0, 16, ArtRgb(222, 222, 232), 0, 34, ArtRgb(108, 110, 124)), 24, 24, kTurn));
    c.Fill(turned(ArtCapsule(21, 23, 41, 23, 0.6f)), ArtRgb(255, 255, 255, 0.6f));
    c.Fill(turned(ArtEdge(ArtCircle(11, 24, 6.1f), 0.5f)), ArtRgb(150, 152, 165));
    c.Outline(key, 1.0f, ArtRgb(52, 54, 66));
}

// ---- the chest ----

ArtPaint Wood(float x0, float y0, float x1, float y1, const ArtColour& light, const ArtColour& dark) {
    const ArtPaint base = ArtLinear(x0, y0, light, x1, y1, dark);
    // Fine grain: faint darker streaks along the planks.
    return [base](float x, float y) {
        ArtColour c = base(x, y);
        // The outer sine repeats about every 3 pixels in y, and the inner one bends the streaks
        // along x. The value swings between -0.06 and 0.06, so the base is darkened and lightened
        // in turn. Red takes the full amount, green and blue less, which keeps the change warm.
        const float grain = 0.06f * std::sin(y * 2.1f + std::sin(x * 0.35f) * 1.5f);
        c.r -= grain, c.g -= grain * 0.8f, c.b -= grain * 0.6f;
        return c;
    };
}

// The bands are full height strips cut to the given shape, so they follow a domed lid, a slanted
// one or the straight body. Since x and gradient are fixed on the canvas, the bands of lid and
// body line up when both are drawn. They mirror each other about x = 24: 9 to 13 and 35 to 39.
void DrawChestBands(ArtCanvas& c, const ArtShape& within) {
    const ArtPaint brass = ArtLinear(0, 8, ArtRgb(236, 196, 96), 0, 44, ArtRgb(150, 104, 36));
    for (float x : {9.0f, 35.0f}) c.Fill(ArtIntersection(ArtBox(x, 0, x + 4, 48), within), brass);
}

// The lid and, when open, the gold are drawn before the body. The body begins at y = 22 and so
// hides the lower part of the coins, which makes them appear to lie inside.
void DrawChest(ArtCanvas& c, bool open) {
    const ArtColour outline = ArtRgb(62, 36, 20);
    const ArtPaint brass = ArtLinear(0, 14, ArtRgb(245, 210, 110), 0, 34, ArtRgb(160, 112, 40));
    Shadow(c, 24, 44, 22, 3.5f);
    const ArtShape body = ArtBox(5, 22, 43, 43, 1.5f);
    ArtShape lid;
    if (open) {
        // The lid thrown back shows its dark inside; gold heaps in the opening.
        lid = ArtPolygon({{5, 22}, {43, 22}, {40, 5}, {8, 5}});
        c.Fill(lid, Wood(8, 5, 40, 22, ArtRgb(112, 70, 38), ArtRgb(72, 42, 22)));
        DrawChestBands(c, lid);
        c.Outline(lid, 1.0f, outline);
        Glow(c, 24, 22, 18, ArtRgb(255, 220, 110, 0.6f));
        c.Fill(ArtBox(6.5f, 20, 41.5f, 26, 1), ArtRgb(48, 28, 14));
        for (const ArtPoint coin : {ArtPoint{12, 22},
                                    {17, 20.5f},
                                    {22, 21.5f},
                                    {27, 20},
                                    {32, 21.5f},
                                    {36.5f, 22.5f},
                                    {19.5f, 18.5f},
                                    {25, 18},
                                    {30, 18.5f}})
            c.Fill(ArtEllipse(coin.x, coin.y, 3.2f, 2.2f),
                   ArtRadial(coin.x - 1, coin.y - 1, 4, ArtRgb(255, 240, 150), ArtRgb(205, 150, 40)));
    } else {
        // The box keeps the upper part of the ellipse as a dome with its top at y = 9. It ends at
        // 22.5, half a pixel below the body's upper edge, so no gap opens between them. The half
        // width of 19 gives the same 5 to 43 as the body.
        lid = ArtIntersection(ArtEllipse(24, 23, 19, 14), ArtBox(5, 8, 43, 22.5f));
        c.Fill(lid, Wood(5, 9, 43, 22, ArtRgb(182, 118, 64), ArtRgb(124, 76, 38)));
        DrawChestBands(c, lid);
        c.Outline(lid, 1.0f, outline);
    }
    c.Fill(body, Wood(5, 22, 43, 43, ArtRgb(168, 106, 56), ArtRgb(104, 62, 32)));
    for (float y : {29.0f, 36.0f}) c.Fill(ArtCapsule(6, y, 42, y, 0.5f), ArtRgb(84, 50, 26));
    DrawChestBands(c, body);
    // The brass strip from y = 21 to 24 covers the seam between lid and body, so it has to come
    // after both.
    c.Fill(ArtBox(4.5f, 21, 43.5f, 24, 0.8f), brass);
    c.Outline(body, 1.0f, outline);
    // The lock plate with its keyhole, on the lid's edge when closed and on the front when open.
    const float lockTop = open ? 25.0f : 18.0f;
    // Closed, the plate spans 18 to 28 and bridges the seam at 22. Open, it spans 25 to 35 and
    // lies wholly on the front. The keyhole is placed relative to lockTop and moves with it.
    const ArtShape plate = ArtBox(20, lockTop, 28, lockTop + 10, 1.5f);
    c.Fill(plate, brass);
    c.Outline(plate, 0.8f, ArtRgb(110, 72, 20));
    c.Fill(ArtUnion(ArtCircle(24, lockTop + 4, 1.4f), ArtBox(23.4f, lockTop + 4, 24.6f, lockTop + 7.5f)),
           ArtRgb(40, 25, 12));
}

// ---- the balloon on its string ----

void DrawBalloon(ArtCanvas& c) {
    // The string sways a little from the knot down to the picture's foot.
    for (int i = 0; i < 10; ++i) {
        // Ten pieces of 2.2 pixels run from y = 42 to 64, the height given for the balloon in
        // kGardenLooks. Both ends of a piece come from the same sine, so each begins where the one
        // before it ended.
        const float y0 = 42 + i * 2.2f, y1 = y0 + 2.2f;
        const float x0 = 24 + 1.6f * std::sin(y0 * 0.35f), x1 = 24 + 1.6f * std::sin(y1 * 0.35f);
        c.Fill(ArtCapsule(x0, y0, x1, y1, 0.55f), ArtRgb(230, 230, 220));
    }
    // The knot's tip at y = 39.5 lies above the body's lower end at 40.5. The body, drawn next,
    // covers it, and the two look joined.
    c.Fill(ArtPolygon({{21, 44}, {27, 44}, {24, 39.5f}}), ArtRgb(170, 25, 30));
    const ArtShape body = ArtEllipse(24, 21, 16, 19.5f);
    // The gradient's centre is up and to the left of the ellipse's own centre at (24, 21). That
    // makes the balloon look round and lit from that side.
    c.Fill(body, ArtRadial(18, 13, 28, ArtRgb(255, 112, 102), ArtRgb(150, 16, 24)));
    c.Fill(ArtTurn(ArtEllipse(16.5f, 12.5f, 3.4f, 6), 16.5f, 12.5f, 30), ArtRgb(255, 255, 255, 0.6f));
    c.Fill(ArtCircle(20.5f, 7.5f, 1.3f), ArtRgb(255, 255, 255, 0.5f));
    c.Outline(body, 1.0f, ArtRgb(120, 12, 18));
}

// ---- the letter ----

void DrawLetter(ArtCanvas& c) {
    constexpr float kTurn = -8;
    const auto turned = [&](const ArtShape& s) { return ArtTurn(s, 24, 24, kTurn); };
    const ArtShape paper = turned(ArtBox(3, 10, 45, 39, 1.2f));
    // The shadow is the paper itself, moved right and down and kept out of the mask, since a flat
    // sheet throws its own outline rather than an ellipse.
    c.Fill(ArtMove(paper, 1.5f, 2), ArtRgb(20, 40, 20, 0.3f), false);
    c.Fill(paper, ArtTurnPaint(ArtLinear(0, 10, ArtRgb(248, 247, 240), 0, 39, ArtRgb(233, 232, 220)), 24, 24, kTurn));
    const ArtColour fold = ArtRgb(214, 206, 188);
    // The two lower folds are drawn before the flap, so the flap lies over them. The flap's lines
    // meet at (24, 27), the spot on which the seal is centred.
    c.Fill(turned(ArtCapsule(3.8f, 38.2f, 19, 26, 0.55f)), fold);
    c.Fill(turned(ArtCapsule(44.2f, 38.2f, 29, 26, 0.55f)), fold);
    const ArtColour flap = ArtRgb(180, 170, 150);
    c.Fill(turned(ArtCapsule(3.8f, 10.8f, 24, 27, 0.6f)), flap);
    c.Fill(turned(ArtCapsule(44.2f, 10.8f, 24, 27, 0.6f)), flap);
    c.Outline(paper, 1.0f, ArtRgb(160, 150, 128));
    // The red wax seal where the flap closes.
    c.Fill(turned(ArtCircle(24, 27, 4.6f)), ArtRadial(22.5f, 25.5f, 6, ArtRgb(220, 60, 55), ArtRgb(140, 18, 22)));
    c.Fill(turned(ArtEdge(ArtCircle(24, 27, 2.6f), 0.45f)), ArtRgb(120, 12, 16, 0.8f));
    c.Fill(turned(ArtCircle(22.3f, 25.3f, 1.0f)), ArtRgb(255, 220, 210, 0.7f));
}

// ---- the door, of which the garden shows the edge ----

void DrawDoor(ArtCanvas& c) {
    // The lower box cuts the ellipse down to its upper half, an arch with its top at y = 1. It
    // overlaps the straight part between y = 8 and 12, so the union has no gap.
    const ArtShape door =
        ArtUnion(ArtBox(0, 8, 46, 48), ArtIntersection(ArtEllipse(23, 12, 23, 11), ArtBox(0, 0, 46, 12)));
    c.Fill(door, Wood(0, 0, 46, 48, ArtRgb(150, 96, 52), ArtRgb(96, 58, 30)));
    for (float x : {9.5f, 19.5f, 29.5f, 39.5f})
        c.Fill(ArtIntersection(ArtBox(x - 0.6f, 0, x + 0.6f, 48), door), ArtRgb(70, 42, 22));
    // Iron hinges reaching to the edge, with their nails, and a ring to pull.
    const ArtColour iron = ArtRgb(48, 46, 44);
    // The hinges follow the plank seams so that the dark lines do not run across the iron. Nails
    // sit at y + 2, the middle of each 4 pixel strap.
    for (float y : {12.0f, 36.0f}) {
        c.Fill(ArtUnion(ArtBox(0, y, 30, y + 4, 1), ArtCircle(30, y + 2, 3)), iron);
        for (float x : {6.0f, 16.0f, 26.0f}) c.Fill(ArtCircle(x, y + 2, 0.9f), ArtRgb(120, 115, 108));
    }
    c.Fill(ArtEdge(ArtCircle(38, 28, 3.2f), 0.9f), iron);
    c.Outline(door, 1.4f, ArtRgb(50, 30, 16));
}

// ---- the ring ----

void DrawRing(ArtCanvas& c) {
    Shadow(c, 24, 39, 15, 3);
    // The hole's centre is 0.8 lower than the band's. The gold is therefore 5.2 thick at the top,
    // where the stone sits, and 3.6 at the bottom.
    const ArtShape band = ArtCut(ArtEllipse(24, 29, 15, 11), ArtEllipse(24, 29.8f, 10.5f, 6.6f));
    c.Fill(band, ArtLinear(12, 18, ArtRgb(255, 238, 150), 36, 40, ArtRgb(186, 130, 28)));
    c.Fill(ArtEdge(ArtEllipse(24, 29.4f, 12.8f, 8.8f), 0.5f), ArtRgb(255, 250, 210, 0.5f));
    c.Outline(band, 1.0f, ArtRgb(132, 88, 18));
    // The setting and its blue stone with a bright facet.
    const ArtShape setting = ArtBox(19.5f, 15, 28.5f, 20.5f, 1.2f);
    c.Fill(setting, ArtLinear(0, 15, ArtRgb(250, 225, 130), 0, 20.5f, ArtRgb(180, 125, 30)));
    c.Outline(setting, 0.8f, ArtRgb(132, 88, 18));
    const ArtShape stone = ArtPolygon({{24, 6}, {30.5f, 12}, {24, 18.5f}, {17.5f, 12}});
    c.Fill(stone, ArtRadial(22, 10, 10, ArtRgb(140, 200, 255), ArtRgb(20, 60, 170)));
    c.Fill(ArtPolygon({{24, 7.5f}, {27, 11}, {24, 11}}), ArtRgb(255, 255, 255, 0.7f));
    c.Outline(stone, 0.8f, ArtRgb(15, 35, 100));
}

// ---- the coin, half in the grass ----

void GrassBlade(ArtCanvas& c, float baseX, float tipX, float tipY, const ArtColour& colour) {
    // The blade starts at y = 49, just below the 48 pixel canvas, so its root is cut off by the
    // edge. It tapers from 1.5 to 0.3 and stays out of the mask, so the grass does not become part
    // of the coin's mask.
    c.Fill(ArtCapsule(baseX, 49, tipX, tipY, 1.5f, 0.3f), colour, false);
}

// The grass variant is the coin in the garden; without it the same coin stands alone, with neither
// shadow nor blades.
void DrawCoin(ArtCanvas& c, bool inGrass) {
    if (inGrass) Shadow(c, 25, 32, 16, 6);
    // The rim is the face's ellipse moved down by 2.5. The part that shows below the face reads as
    // the coin's thickness.
    const ArtShape rim = ArtEllipse(24, 27.5f, 15, 11), face = ArtEllipse(24, 25, 15, 11);
    c.Fill(rim, ArtLinear(0, 25, ArtRgb(200, 145, 35), 0, 38, ArtRgb(140, 92, 18)));
    c.Fill(face, ArtRadial(18, 20, 22, ArtRgb(255, 236, 140), ArtRgb(212, 156, 40)));
    c.Fill(ArtEdge(ArtEllipse(24, 25, 12.3f, 8.8f), 0.6f), ArtRgb(186, 130, 30));
    // A star struck in the middle, lit on its upper side.
    std::vector<ArtPoint> star;
    // Ten corners, 36 degrees apart, alternate between radius 6.2 and 2.6, which gives five
    // points. The first angle is -90 degrees, straight up because y grows downward, at about (24,
    // 20.4). The factor 0.74 flattens the star about as much as the face, 11 / 15.
    for (int i = 0; i < 10; ++i) {
        const float angle = -kArtPi / 2 + i * kArtPi / 5, r = i % 2 == 0 ? 6.2f : 2.6f;
        star.push_back({24 + r * std::cos(angle), 25 + 0.74f * r * std::sin(angle)});
    }
    c.Fill(ArtPolygon(star), ArtLinear(0, 20, ArtRgb(250, 216, 96), 0, 30, ArtRgb(222, 172, 56)));
    c.Outline(ArtPolygon(star), 0.5f, ArtRgb(176, 122, 28, 0.8f));
    c.Fill(ArtTurn(ArtEllipse(16, 20.5f, 3.5f, 1.6f), 16, 20.5f, -30), ArtRgb(255, 255, 255, 0.75f));
    c.Outline(ArtUnion(rim, face), 1.0f, ArtRgb(128, 84, 16));
    // The grass comes last because it has to lie over the finished coin, so the variant without it
    // can simply stop here.
    if (!inGrass) return;
    // Blades in front hide its lower edge.
    const struct {
        float base, tipX, tipY;
        int shade;
    } blades[] = {{6, 3, 30, 0},   {9, 12, 33, 1},  {13, 10, 28, 0}, {17, 20, 35, 1},
                  {31, 28, 36, 1}, {35, 38, 29, 0}, {39, 36, 33, 1}, {43, 46, 31, 0}};
    for (const auto& blade : blades)
        GrassBlade(c, blade.base, blade.tipX, blade.tipY, blade.shade ? ArtRgb(98, 168, 80) : ArtRgb(58, 116, 52));
}

// ---- the scallop shell ----

void DrawShell(ArtCanvas& c) {
    // Hinge and radius are shared by the fan, the bumps, the paint and the rib lines. Changing
    // them here moves all four together, but the ears and the shadow have their own fixed
    // coordinates.
    constexpr float hx = 24, hy = 41, radius = 20.5f;
    Shadow(c, 24, 42, 17, 3.5f);
    // A fan from -160 to -20 degrees about the hinge with a scalloped rim.
    std::vector<ArtPoint> fan{{hx, hy}};
    // Fifteen points follow the hinge point at steps of 10 degrees. Negative angles point upward
    // because y grows downward.
    for (int i = 0; i <= 14; ++i) {
        const float angle = (-160.0f + i * 10.0f) * kArtPi / 180;
        fan.push_back({hx + radius * std::cos(angle), hy + radius * std::sin(angle)});
    }
    ArtShape shell = ArtPolygon(fan);
    // Seven circles sit on the rim from -150 to -30 degrees. Neighbours are about 7.1 apart with a
    // radius of 3.4, so they do not quite touch, and the dents between them form the scallops.
    for (int i = 0; i < 7; ++i) {
        const float angle = (-150.0f + i * 20.0f) * kArtPi / 180;
        shell = ArtUnion(shell, ArtCircle(hx + radius * std::cos(angle), hy + radius * std::sin(angle), 3.4f));
    }
    const ArtPaint ribs = [=](float x, float y) {
        // Light and shade alternate between the ribs; the rim is paler than the hinge.
        const float angle = std::atan2(y - hy, x - hx) * 180 / kArtPi;
        // The cosine repeats every 20 degrees, in step with the bumps: at -150 and -130 band is 1
        // and the shade strongest, at -140 it is 0. Starting angle and step must stay the same in
        // the loops above and below.
        const float band = 0.5f + 0.5f * std::cos((angle + 150.0f) / 20.0f * 2 * kArtPi);
        const float out = std::hypot(x - hx, y - hy) / radius;
        ArtColour colour = ArtMix(ArtRgb(222, 132, 108), ArtRgb(252, 214, 188), out);
        return ArtMix(colour, ArtRgb(200, 112, 92), 0.35f * band);
    };
    c.Fill(shell, ribs);
    for (int i = 0; i < 7; ++i) {
        const float angle = (-150.0f + i * 20.0f) * kArtPi / 180;
        const float dx = std::cos(angle), dy = std::sin(angle);
        // Each line begins 6 pixels from the hinge and widens from 0.3 to 0.9 toward the rim, so
        // the ribs spread like the shell itself and do not clot together at the hinge.
        c.Fill(ArtCapsule(hx + 6 * dx, hy + 6 * dy, hx + (radius + 1) * dx, hy + (radius + 1) * dy, 0.3f, 0.9f),
               ArtRgb(188, 104, 84, 0.8f));
    }
    c.Fill(ArtTurn(ArtEllipse(16, 27, 2, 5), 16, 27, 35), ArtRgb(255, 255, 255, 0.35f));
    c.Outline(shell, 1.0f, ArtRgb(150, 80, 62));
    // The ears come last because they cover the hinge and the inner ends of the ribs.
    const ArtShape ears = ArtPolygon({{14.5f, 35.5f}, {33.5f, 35.5f}, {29.5f, 44.5f}, {18.5f, 44.5f}});
    c.Fill(ears, ArtLinear(0, 35, ArtRgb(250, 200, 172), 0, 45, ArtRgb(205, 130, 105)));
    c.Outline(ears, 1.0f, ArtRgb(150, 80, 62));
}

// ---- the feather, lying aslant ----

void DrawFeather(ArtCanvas& c) {
    // The feather is laid out upright with its shaft at x = 24, then every part is turned by the
    // same angle. That keeps the measurements below simple.
    constexpr float kTurn = 38;
    const auto turned = [&](const ArtShape& s) { return ArtTurn(s, 24, 24, kTurn); };
    // Both triangles start outside the vane, at x = 15 and 33 against its edges at 15.8 and 32.2.
    // The cuts therefore open at the edge instead of leaving holes inside.
    const ArtShape notches =
        ArtUnion(ArtPolygon({{15, 25}, {22, 20}, {15, 22.5f}}), ArtPolygon({{33, 15}, {26, 11.5f}, {33, 12.5f}}));
    const ArtShape vane = turned(ArtCut(ArtEllipse(24, 20, 8.2f, 18.5f), notches));
    // The paint works in upright coordinates, which ArtTurnPaint makes possible. The colour turns
    // bluer with the distance from the shaft, and above y = 14 a darker blue is added toward the
    // tip: at y = 7 half of the 0.6, that is 30 percent.
    const ArtPaint soft = [](float x, float y) {
        ArtColour colour = ArtMix(ArtRgb(250, 251, 255), ArtRgb(168, 190, 226), std::fabs(x - 24) / 8.5f);
        return ArtMix(colour, ArtRgb(92, 124, 182), 0.6f * std::clamp((14 - y) / 14, 0.0f, 1.0f));
    };
    c.Fill(ArtMove(vane, 1.5f, 2), ArtRgb(20, 40, 20, 0.25f), false);
    c.Fill(vane, ArtTurnPaint(soft, 24, 24, kTurn));
    // Eight pairs of barbs rise outward from the shaft, each 5 pixels higher at its outer end.
    // They reach 9 pixels sideways, beyond the vane, and are cut back to it so that none sticks
    // out or crosses a notch.
    for (int i = 0; i < 8; ++i) {
        const float y = 6 + i * 4.0f;
        for (float side : {-1.0f, 1.0f})
            c.Fill(ArtIntersection(turned(ArtCapsule(24, y + 3.5f, 24 + side * 9, y - 1.5f, 0.4f)), vane),
                   ArtRgb(150, 170, 205, 0.6f));
    }
    // Down at the foot of the vane.
    for (const ArtPoint tuft : {ArtPoint{20, 36}, {28, 36.5f}, {22.5f, 39}, {26, 39.5f}})
        c.Fill(turned(ArtCircle(tuft.x, tuft.y, 2.6f)), ArtRgb(255, 255, 255, 0.75f));
    c.Outline(vane, 0.9f, ArtRgb(130, 148, 185));
    // The quill is drawn last to cover the inner ends of the barbs. It runs past the vane's lower
    // end at 38.5 down to 46.5, and thins toward the tip.
    const ArtShape quill = turned(ArtCapsule(24, 46.5f, 24, 3, 1.3f, 0.35f));
    c.Fill(quill,
           ArtTurnPaint(ArtLinear(22.5f, 0, ArtRgb(250, 244, 226), 25.5f, 0, ArtRgb(196, 182, 150)), 24, 24, kTurn));
}

// ---- the crank and the winch ----

const ArtColour kSteelLight = ArtRgb(178, 181, 194), kSteelDark = ArtRgb(72, 74, 86), kSteelEdge = ArtRgb(40, 40, 48);

void DrawCrank(ArtCanvas& c) {
    Shadow(c, 25, 40, 18, 4);
    const ArtPaint steel = ArtLinear(10, 10, kSteelLight, 30, 34, kSteelDark);
    const ArtShape axle = ArtUnion(ArtCapsule(4, 38, 13, 38, 2.6f), ArtBox(2, 34.5f, 6, 41.5f, 0.6f));
    const ArtShape arm =
        ArtUnion(ArtCapsule(13, 37, 35, 13, 3.3f), ArtUnion(ArtCircle(13, 37, 5), ArtCircle(35, 13, 3.8f)));
    // Axle and arm are joined before filling, so the steel has one gradient and one outline with
    // no line at the joint.
    const ArtShape metal = ArtUnion(axle, arm);
    c.Fill(metal, steel);
    c.Fill(ArtCapsule(11, 35, 33, 11.5f, 0.7f), ArtRgb(255, 255, 255, 0.45f));
    c.Fill(ArtCircle(13, 37, 1.6f), kSteelEdge);
    c.Outline(metal, 1.0f, kSteelEdge);
    // The wooden grip standing out from the arm's end.
    const ArtShape grip = ArtCapsule(36, 12, 43.5f, 4.5f, 3.4f);
    // The gradient is turned by -45 degrees about (39.75, 8.25), the midpoint of the grip, so that
    // the shading runs across the slanting wood.
    c.Fill(grip,
           ArtTurnPaint(ArtLinear(0, 8.5f, ArtRgb(196, 134, 72), 0, 15, ArtRgb(118, 72, 34)), 39.75f, 8.25f, -45));
    c.Fill(ArtCapsule(37, 9.5f, 41.5f, 5, 0.7f), ArtRgb(255, 240, 220, 0.5f));
    c.Outline(grip, 1.0f, ArtRgb(70, 40, 18));
}

// Both looks share drum, posts and beam. Only the width of the rope and the height of the bucket
// depend on the flag, so swapping the pictures shows just these moving.
void DrawWinch(ArtCanvas& c, bool wound) {
    Shadow(c, 24, 46, 22, 2.5f);
    const ArtColour woodLight = ArtRgb(160, 112, 66), woodDark = ArtRgb(100, 66, 38), outline = ArtRgb(58, 36, 20);
    // The drum between the posts: bare wood with a few turns of rope, or wrapped in rope.
    const ArtShape drum = ArtBox(9, 14, 39, 30, 1);
    c.Fill(drum, Cylinder(14, 30, ArtRgb(196, 150, 96), ArtRgb(150, 104, 60), ArtRgb(90, 58, 32)));
    // Wound, the rope takes the drum's whole shape; otherwise it covers the 10 pixels in the
    // middle, x 19 to 29.
    const ArtShape rope = wound ? drum : ArtBox(19, 14, 29, 30);
    const ArtPaint twist = [](float x, float y) {
        // Slanting stripes repeat every 3.2 pixels, 1.8 of them light. std::fmod keeps the sign of
        // its first argument and a negative result would count as light, so 100 is added to keep
        // the sum positive even slightly outside the canvas.
        const bool light = std::fmod(x + y * 0.6f + 100.0f, 3.2f) < 1.8f;
        const ArtColour lit = ArtRgb(232, 204, 140), shade = ArtRgb(150, 116, 64);
        // Squaring gathers the shade at the underside of the drum: halfway down, at y = 22, it is
        // 0.25 * 0.7 = 17.5 percent, and at y = 30 the full 70.
        const float round = std::clamp((y - 14) / 16, 0.0f, 1.0f);
        return ArtMix(light ? lit : shade, ArtRgb(90, 66, 34), round * round * 0.7f);
    };
    c.Fill(rope, twist);
    c.Outline(drum, 1.0f, outline);
    // The rope down to the bucket: long while unwound, short once wound up.
    const float bucketTop = wound ? 31.0f : 35.5f;
    // The rope starts at y = 29, inside the drum that ends at 30, so no gap shows between them.
    c.Fill(ArtCapsule(24, 29, 24, bucketTop, 0.9f), ArtRgb(200, 170, 110));
    // The posts take x 3 to 9 and 39 to 45 and so meet the drum's ends at 9 and 39 exactly.
    for (float x : {3.0f, 39.0f}) {
        const ArtShape post = ArtBox(x, 7, x + 6, 46, 1.5f);
        c.Fill(post, Wood(x, 0, x + 6, 0, woodLight, woodDark));
        c.Outline(post, 1.0f, outline);
    }
    const ArtShape beam = ArtBox(1, 41.5f, 47, 47, 1.5f);
    c.Fill(beam, Wood(0, 41, 0, 47, woodLight, woodDark));
    c.Outline(beam, 1.0f, outline);
    // The bucket is 8 high and drawn after the beam. Unwound, it reaches down to 43.5, past the
    // beam's upper edge at 41.5, and so stands in front of it; wound up, it ends at 39 and hangs
    // free.
    const ArtShape bucket =
        ArtPolygon({{18, bucketTop}, {30, bucketTop}, {28.5f, bucketTop + 8}, {19.5f, bucketTop + 8}});
    c.Fill(bucket, Wood(18, 0, 30, 0, ArtRgb(150, 140, 128), ArtRgb(88, 82, 76)));
    c.Fill(ArtBox(17.5f, bucketTop - 0.8f, 30.5f, bucketTop + 1.2f, 0.6f), kSteelEdge);
    c.Outline(bucket, 1.0f, ArtRgb(50, 46, 42));
    // The square socket on the left post, where the crank fits.
    c.Fill(ArtBox(3.5f, 18.5f, 8.5f, 25.5f, 0.8f), ArtLinear(3, 18, kSteelLight, 9, 26, kSteelDark));
    c.Fill(ArtBox(5, 20.5f, 7, 23.5f), kSteelEdge);
}

// draw is a plain function pointer, so a look that needs an argument is wrapped in a lambda
// without captures, the kind that converts to one.
struct GardenLook {
    const char* name;
    int width, height;
    void (*draw)(ArtCanvas&);
};

// The names are the keys by which other code asks for a picture. The size sets the canvas and,
// through GardenPictureSize, the sprite's rectangle in garden_objects. The drawing functions use
// fixed coordinates, so a new size here calls for new coordinates there.
const GardenLook kGardenLooks[] = {
    {"lamp", 48, 48, [](ArtCanvas& c) { DrawLamp(c, LampLook::Dark); }},
    {"lamp_over", 48, 48, [](ArtCanvas& c) { DrawLamp(c, LampLook::Over); }},
    {"lamp_on", 48, 48, [](ArtCanvas& c) { DrawLamp(c, LampLook::Lit); }},
    {"key", 48, 48, DrawKey},
    {"chest", 48, 48, [](ArtCanvas& c) { DrawChest(c, false); }},
    {"chest_open", 48, 48, [](ArtCanvas& c) { DrawChest(c, true); }},
    {"balloon", 48, 64, DrawBalloon},
    {"letter", 48, 48, DrawLetter},
    {"door", 48, 48, DrawDoor},
    {"ring", 48, 48, DrawRing},
    {"coin", 48, 48, [](ArtCanvas& c) { DrawCoin(c, true); }},
    {"coin_alone", 48, 48, [](ArtCanvas& c) { DrawCoin(c, false); }},
    {"shell", 48, 48, DrawShell},
    {"feather", 48, 48, DrawFeather},
    {"crank", 48, 48, DrawCrank},
    {"winch", 48, 48, [](ArtCanvas& c) { DrawWinch(c, false); }},
    {"winch_turned", 48, 48, [](ArtCanvas& c) { DrawWinch(c, true); }},
};

// The match is exact, including case. The pointer refers to the constant table, so it stays valid
// and the caller does not own it.
const GardenLook* FindLook(const std::string& name) {
    for (const GardenLook& look : kGardenLooks)
        if (name == look.name) return &look;
    return nullptr;
}

}  // namespace

// For an unknown name the two outputs are left as they were, so they may be used only after a true
// result.
bool GardenPictureSize(const std::string& look, int& width, int& height) {
    const GardenLook* found = FindLook(look);
    if (!found) return false;
    width = found->width, height = found->height;
    return true;
}

// Every call draws on a fresh canvas, so pictures do not affect each other. An unknown name
// returns false before any file is written.
bool WriteGardenPicture(const std::filesystem::path& file, const std::string& look, bool withMask) {
    const GardenLook* found = FindLook(look);
    if (!found) return false;
    ArtCanvas canvas(found->width, found->height);
    found->draw(canvas);
    std::filesystem::path mask = file;
    // The mask goes beside the picture under a derived name: lamp.png gets lamp-mask.png.
    mask.replace_filename(file.stem().string() + "-mask.png");
    // The picture is written first, and a failure there skips the mask. Without a mask, as for
    // lamp_over, the picture's result alone decides.
    return canvas.WritePicture(file) && (!withMask || canvas.WriteMask(mask));
}

}  // namespace demo
