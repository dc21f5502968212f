// The demo's window icon: "111.png" in the game folder (the program asks for icon 111), a 32x32
// ring in the colours of the start-up splash.
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "DemoStep.h"

DEMO_STEP(window_icon) {
    constexpr int kIconSide = 32;
    std::vector<uint8_t> rgba(size_t(kIconSide) * kIconSide * 4, 0);
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x) {
            const float dx = x - 15.5f, dy = y - 15.5f;
            const float ring = 1.0f - std::fabs(std::sqrt(dx * dx + dy * dy) - 11.0f) / 4.0f;
            if (ring <= 0) continue;
            uint8_t* p = &rgba[(size_t(y) * kIconSide + x) * 4];
            p[0] = 0xE0;
            p[1] = static_cast<uint8_t>(96 + y * 4);
            p[2] = 0x30;
            p[3] = static_cast<uint8_t>(ring * 255);
        }
    std::filesystem::create_directories(root);
    return stbi_write_png((root / "111.png").string().c_str(), kIconSide, kIconSide, 4, rgba.data(),
                          kIconSide * 4) != 0;
}
