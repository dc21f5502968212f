// The demo's hardware cursors: a pointer arrow and a pointing hand (two frames, the finger tapping),
// each frame a 32x32 PNG with alpha plus the cursor file naming its frames and hot spot; and the
// sprite-mesh template list with one gentle wave.
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

constexpr int kSize = 32;

struct Point {
    float x, y;
};

bool Inside(const std::vector<Point>& poly, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// White shape with a black outline one pixel wide, transparent elsewhere (RGBA rows).
std::vector<uint8_t> Outlined(const std::vector<std::vector<Point>>& shapes) {
    auto covered = [&](float x, float y) {
        for (const auto& s : shapes)
            if (Inside(s, x, y)) return true;
        return false;
    };
    std::vector<uint8_t> px(size_t(kSize) * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            uint8_t* p = &px[(size_t(y) * kSize + x) * 4];
            if (covered(cx, cy)) {
                const bool edge = !covered(cx - 1, cy) || !covered(cx + 1, cy) || !covered(cx, cy - 1) ||
                                  !covered(cx, cy + 1);
                const uint8_t v = edge ? 0 : 255;
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        }
    return px;
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba) {
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kSize, kSize, 4, rgba.data(), kSize * 4) != 0;
}

std::vector<Point> Rect(float x1, float y1, float x2, float y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}; }

std::vector<std::vector<Point>> Hand(float fingerTop) {
    return {Rect(9, fingerTop, 14, 16),             // the pointing finger
            Rect(14, 10, 18, 17), Rect(18, 11, 22, 17), Rect(22, 12, 26, 18),  // the folded fingers
            {{5, 15}, {9, 13}, {9, 20}, {6, 18}},   // the thumb
            Rect(8, 16, 26, 26), Rect(10, 26, 24, 30)};  // palm and wrist
}

}  // namespace

DEMO_STEP(hardware_cursors) {
    const auto dir = root / "data" / "hardware_cursors";
    const std::vector<Point> arrow = {{1, 1}, {1, 23}, {7, 18}, {11, 27}, {14, 26}, {10, 17}, {18, 17}};
    bool ok = WritePng(dir / "arrow.png", Outlined({arrow}));
    ok = ok && WritePng(dir / "hand_0.png", Outlined(Hand(1)));
    ok = ok && WritePng(dir / "hand_1.png", Outlined(Hand(3)));
    ok = ok && demo::WriteText(dir / "pointer.xml", "<cursor xhot=\"1\" yhot=\"1\">\n\t<frame path=\"arrow.png\"/>\n</cursor>\n");
    ok = ok && demo::WriteText(dir / "hand.xml",
                               "<cursor xhot=\"11\" yhot=\"1\">\n\t<frame path=\"hand_0.png\"/>\n"
                               "\t<frame path=\"hand_0.png\"/>\n\t<frame path=\"hand_0.png\"/>\n"
                               "\t<frame path=\"hand_1.png\"/>\n\t<frame path=\"hand_1.png\"/>\n</cursor>\n");
    return ok;
}

DEMO_STEP(mesh_templates) {
    return demo::WriteText(root / "data" / "scripts" / "system" / "Tamer.xml",
                           "<list size=\"1\">\n"
                           "\t<state>\n\t\t<base x=\"8\" y=\"8\"/>\n\t\t<speed x=\"2\" y=\"1.5\"/>\n"
                           "\t\t<vector x=\"3\" y=\"2\"/>\n\t\t<anim></anim>\n\t\t<type>1</type>\n\t</state>\n"
                           "</list>\n");
}
