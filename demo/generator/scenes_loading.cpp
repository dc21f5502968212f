// The location's loading screen: the loading pictures (background, canvas, progress line, glass
// over it, sliding cursor) in "Data/main.res" with the loading parameters in "Data/Game_Param.xml".
// Runs after game_params, main_res and scenes: it adds to the files they wrote.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "DemoStep.h"

namespace {

using LoadingPixelFn = void (*)(int x, int y, int w, int h, unsigned char* rgba);

// Allocates one RGBA buffer, lets the callback fill each pixel in place, then encodes it. The
// callback gets the full size as well as the position, so a painter can scale its shapes to the
// picture. An encoding failure returns false, but a folder that cannot be created throws instead.
bool WriteLoadingPng(const std::filesystem::path& path, int w, int h, LoadingPixelFn pixel) {
    // Widening w before multiplying keeps the size arithmetic out of int; the pixel index does the
    // same.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixel(x, y, w, h, &px[(static_cast<size_t>(y) * w + x) * 4]);
    // The PNG writer opens the file but makes no folders, so this has to come first.
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// The casts keep only the low eight bits, so callers must stay within 0 to 255: 256 would become
// 0.
void SetLoadingRgba(unsigned char* p, int r, int g, int b, int a) {
    p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g);
    p[2] = static_cast<unsigned char>(b), p[3] = static_cast<unsigned char>(a);
}

// A night-blue backdrop that lightens toward a glow in its lower middle.
void LoadingBackPixel(int x, int y, int w, int h, unsigned char* p) {
    // Each offset is divided by its own dimension, so the glow is an ellipse; at 1024x768 its
    // centre is (512, 576).
    const float dx = (x - w * 0.5f) / w, dy = (y - h * 0.75f) / h;
    // Glow falls from 1 at the centre to 0 at a distance of 1/2.2, about 465 pixels sideways or
    // 349 vertically. Without the clamp, farther pixels would go negative and drop below the base
    // colour.
    const float glow = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) * 2.2f);
    SetLoadingRgba(p, 12 + static_cast<int>(60 * glow), 20 + static_cast<int>(70 * glow),
                   40 + static_cast<int>(90 * glow), 255);
}

// The canvas the line runs in: a dark trough with a bronze rim.
void LoadingCanvasPixel(int x, int y, int w, int h, unsigned char* p) {
    const bool rim = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
    if (rim)
        SetLoadingRgba(p, 170, 120, 60, 255);
    else
        SetLoadingRgba(p, 20, 16, 12, 230);
}

// The progress line: green-gold, brighter in its upper half.
void LoadingLinePixel(int x, int y, int w, int h, unsigned char* p) {
    // At height 20, rows 0 to 9 get (160, 220, 60) and rows 10 to 19 get (120, 200, 60).
    const int lift = y < h / 2 ? 40 : 0;
    SetLoadingRgba(p, 120 + lift, 200 + lift / 2, 60, 255);
}

// The glass over the line: clear but for a faint highlight along its top.
void LoadingOverPixel(int x, int y, int w, int h, unsigned char* p) {
    // On the 420x60 picture this covers rows 6 to 9 and columns 8 to 411.
    const bool highlight = y >= 6 && y < 10 && x >= 8 && x < w - 8;
    SetLoadingRgba(p, 255, 255, 255, highlight ? 70 : 0);
}

// The cursor: a bright diamond.
void LoadingCursorPixel(int x, int y, int w, int h, unsigned char* p) {
    // Adding the horizontal and vertical distances gives a diamond; at 24x24 it reaches 12 pixels
    // from (12, 12).
    const bool inside = std::abs(x - w / 2) + std::abs(y - h / 2) <= w / 2;
    SetLoadingRgba(p, 255, 240, 170, inside ? 255 : 0);
}

// The texture argument must match a name declared through LoadingTexture, and the rectangle starts
// at the picture's top left corner.
std::string LoadingSprite(const char* sprite, const char* texture, int w, int h, int hotX, int hotY) {
    return std::string("Sprite ") + sprite + "\n{\n  texture = " + texture + "\n  rect = 0, 0, " + std::to_string(w) +
           ", " + std::to_string(h) + "\n  hotspot = " + std::to_string(hotX) + ", " + std::to_string(hotY) + "\n}\n";
}

std::string LoadingTexture(const char* texture, const char* file) {
    return std::string("Texture ") + texture + "\n{\n  filename = \"" + file + "\"\n}\n";
}

// Appending keeps what is already in the file, so a second call with the same text adds a second
// copy. The flush brings a failed write into the returned result.
bool AppendLoadingText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    return out && (out << text) && out.flush();
}


// A fragment without a root element, meant to go just before the closing Game_Params tag. The size
// attribute equals the number of param entries, so change them together.
const char* kLoadingParams =
    "  <loading_position><x>302</x><y>560</y></loading_position>\n"
    "  <delta_status><x>10</x><y>20</y></delta_status>\n"
    "  <loading_sequence size=\"5\"><param>1</param><param>2</param><param>3</param><param>4</param>"
    "<param>5</param></loading_sequence>\n"
    "  <min_animation_time>1</min_animation_time>\n";

}  // namespace

DEMO_STEP(scenes_loading) {
    const std::filesystem::path textures = root / "Data/Textures/Loading";
    const bool pictures = WriteLoadingPng(textures / "back.png", 1024, 768, LoadingBackPixel) &&
                          WriteLoadingPng(textures / "canvas.png", 420, 60, LoadingCanvasPixel) &&
                          WriteLoadingPng(textures / "line.png", 400, 20, LoadingLinePixel) &&
                          WriteLoadingPng(textures / "over.png", 420, 60, LoadingOverPixel) &&
                          WriteLoadingPng(textures / "cursor.png", 24, 24, LoadingCursorPixel);
    // Leaving here keeps main.res from naming pictures that were not written.
    if (!pictures) return false;
    // The sprite sizes repeat those passed to WriteLoadingPng and must change with them. Two
    // sprite names share the backdrop texture, and the cursor's hotspot (12, 2) lies near its top
    // point.
    const std::string resources =
        "\n; The location's loading screen.\n" + LoadingTexture("tex_back_loading", "Data/Textures/Loading/back.png") +
        LoadingTexture("tex_canvas_loading", "Data/Textures/Loading/canvas.png") +
        LoadingTexture("tex_line_loading", "Data/Textures/Loading/line.png") +
        LoadingTexture("tex_over_loading", "Data/Textures/Loading/over.png") +
        LoadingTexture("tex_cursor_loading", "Data/Textures/Loading/cursor.png") +
        LoadingSprite("spt_loading_back", "tex_back_loading", 1024, 768, 0, 0) +
        LoadingSprite("spt_back_loading", "tex_back_loading", 1024, 768, 0, 0) +
        LoadingSprite("spt_canvas_loading", "tex_canvas_loading", 420, 60, 0, 0) +
        LoadingSprite("spt_canvas_loading_line", "tex_line_loading", 400, 20, 0, 0) +
        LoadingSprite("spt_canvas_loading_over", "tex_over_loading", 420, 60, 0, 0) +
        LoadingSprite("spt_loading_cursor", "tex_cursor_loading", 24, 24, 12, 2);
    // The parameters are inserted only once the append has succeeded; if the insertion then fails,
    // the appended block stays in main.res.
    return AppendLoadingText(root / "Data/main.res", resources) &&
           demo::InsertBeforeLast(root / "Data/Game_Param.xml", "</Game_Params>", kLoadingParams);
}
