// The picture the scene editor gives every object it makes: "Data/Sprites/test_wo.png", a 64 x 48
// magenta and white checkerboard in a dark frame, plain to tell apart from the garden's own art.
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "DemoStep.h"

DEMO_STEP(editor_placeholder) {
    constexpr int kWidth = 64, kHeight = 48, kSquare = 8, kFrame = 2;
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4, 0xFF);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(size_t(y) * kWidth + x) * 4];
            const bool frame = x < kFrame || y < kFrame || x >= kWidth - kFrame || y >= kHeight - kFrame;
            const bool magenta = ((x / kSquare) + (y / kSquare)) % 2 == 0;
            p[0] = frame ? 0x20 : magenta ? 0xE0 : 0xF8;
            p[1] = frame ? 0x20 : magenta ? 0x30 : 0xF8;
            p[2] = frame ? 0x28 : magenta ? 0xC0 : 0xF8;
        }
    const std::filesystem::path file = root / "Data/Sprites/test_wo.png";
    std::filesystem::create_directories(file.parent_path());
    return stbi_write_png(file.string().c_str(), kWidth, kHeight, 4, rgba.data(), kWidth * 4) != 0;
}
