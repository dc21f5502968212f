// The demo's particles: the fx textures, one emitter file per particle, the particle list
// "Data/Scripts/Particles/magic.xml" naming them, and the resource script of the engine's own
// sprite swarms "data/Scripts/Particles/main.res" (one folder with the list: the game folder folds
// case) with its parameter file.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

// A w x h RGBA picture whose pixel (x, y) is shade(x, y) -> (rgb, alpha 0..1).
template <class Shade>
bool WriteFxTexture(const std::filesystem::path& path, int w, int h, Shade shade) {
    // Casting the first factor makes the whole product a size_t. Rows are stored top to bottom
    // without padding, which is why the stride passed to the writer below is w * 4.
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Reset for each pixel, so a shade that sets nothing leaves transparent black.
            uint32_t rgb = 0;
            float a = 0;
            shade(x, y, rgb, a);
            // Four bytes a pixel: in the 128 wide star strip, pixel (3, 2) starts at (2 * 128 + 3)
            // * 4 = 1036.
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            p[0] = (rgb >> 16) & 0xFF, p[1] = (rgb >> 8) & 0xFF, p[2] = rgb & 0xFF;
            // Clamped before the cast, because a float outside the byte's range has no defined
            // conversion. Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 stays at 255.
            p[3] = static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    std::error_code ec;
    // An error here is dropped on purpose of the overload with ec, which does not throw. If the
    // folder can't be made, the PNG write below fails and returns false.
    std::filesystem::create_directories(path.parent_path(), ec);
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// A soft round spot of radius r centred in a cell.
float DemoSpot(float dx, float dy, float r) {
    // Distance in units of the radius, so r must be above zero.
    float d = std::sqrt(dx * dx + dy * dy) / r;
    // Falls off as a square: 1 at the centre, 0.25 at half the radius, 0 at the rim. Without the
    // cut at 1 the square would rise again outside the spot, to 4 at three radii.
    return d >= 1 ? 0.0f : (1 - d) * (1 - d);
}

// The pictures keep one flat colour and put their whole shape in alpha. After the first failed
// write the rest are skipped. File names and cell sizes must agree with the image, frames and cell
// attributes in kDemoParticles.
bool WriteDemoFxTextures(const std::filesystem::path& dir) {
    // Four frames of a twinkling four-pointed star, side by side.
    bool ok = WriteFxTexture(dir / "sparkle.png", 128, 32, [](int x, int y, uint32_t& rgb, float& a) {
        int frame = x / 32;
        // 15.5 is the middle of a 32 pixel cell, between pixels 15 and 16, which keeps the star
        // symmetric.
        float dx = float(x % 32) - 15.5f, dy = float(y) - 15.5f;
        // Frames 0 to 3 give arms of 6, 15, 12 and 9, so the star flares up and then shrinks back
        // to the start of the loop.
        float arm = 6.0f + 3.0f * float(frame % 2 ? 4 - frame : frame);
        // Scaling one axis by 6 flattens the round spot into a thin ellipse, arm * 2 long and arm
        // / 3 thick to each side. Taking the maximum instead of a sum keeps alpha within 0 to 1
        // where the arms cross.
        float star = std::max(DemoSpot(dx, dy * 6, arm * 2), DemoSpot(dx * 6, dy, arm * 2));
        a = std::max(star, DemoSpot(dx, dy, 7));
        rgb = 0xFFF4D0;
    });
    ok = ok && WriteFxTexture(dir / "snowflake.png", 16, 16, [](int x, int y, uint32_t& rgb, float& a) {
        a = DemoSpot(float(x) - 7.5f, float(y) - 7.5f, 8);
        rgb = 0xFFFFFF;
    });
    // The resource scripts that draw glow.png cut out 0, 0, 32, 32 with the hotspot at 16, 16, so
    // a new size has to be carried over to them.
    ok = ok && WriteFxTexture(dir / "glow.png", 32, 32, [](int x, int y, uint32_t& rgb, float& a) {
        a = DemoSpot(float(x) - 15.5f, float(y) - 15.5f, 16);
        rgb = 0xFFFFFF;
    });
    return ok;
}

struct DemoParticle {
    // Other steps refer to particles by this name, as the menu decor does with "001-snow", so
    // renaming one means changing them too.
    const char* name;
    const char* file;  // under Data/Particles/
    int loop, type;
    // The inner XML only; the particles step wraps it in the <emitters> root.
    const char* emitters;
};

const DemoParticle kDemoParticles[] = {
    {"sparkle", "sparkle.xml", 1, 4,
     "  <emitter name=\"sparkle\" duration=\"2\" loop=\"1\" shape=\"circle\" width=\"30\">\n"
     "    <type name=\"star\" image=\"sparkle.png\" frames=\"4\" cell=\"32\" intense=\"1\" life=\"0.5 1.1\" rate=\"14\"\n"
     "          speed=\"4 18\" spread=\"360\" gravity=\"-6\" max=\"200\">\n"
     "      <size keys=\"0:4 0.3:22 1:6\"/>\n"
     "      <alpha keys=\"0:0 0.25:255 1:0\"/>\n"
     "      <colour keys=\"0:FFFFFF 1:FFD070\"/>\n"
     "      <spin keys=\"0:60 1:200\"/>\n"
     "      <diagram number=\"1\" keys=\"0:1 0.5:1.6 1:1\"/>\n"
     "    </type>\n"
     "  </emitter>\n"},
    {"001-snow", "001-snow.xml", 1, 3,
     "  <emitter name=\"001-snow\" direction=\"90\" shape=\"line\" width=\"1100\">\n"
     "    <type name=\"flake\" image=\"snowflake.png\" cell=\"16\" life=\"9 14\" rate=\"22\" speed=\"40 75\"\n"
     "          spread=\"24\" gravity=\"2\" max=\"500\">\n"
     "      <size keys=\"0:5 1:9\"/>\n"
     "      <alpha keys=\"0:0 0.08:230 0.9:230 1:0\"/>\n"
     "      <spin keys=\"0:40\"/>\n"
     "      <diagram number=\"1\" keys=\"0:1 1:1\"/>\n"
     "    </type>\n"
     "  </emitter>\n"},
    {"find_object", "find_object.xml", 0, 4,
     "  <emitter name=\"find_object\" duration=\"0.4\" shape=\"circle\" width=\"20\">\n"
     "    <type name=\"burst\" image=\"sparkle.png\" frames=\"4\" cell=\"32\" intense=\"1\" life=\"0.4 0.8\" rate=\"160\"\n"
     "          speed=\"60 160\" spread=\"360\" max=\"100\">\n"
     "      <size keys=\"0:18 1:4\"/>\n"
     "      <alpha keys=\"0:255 1:0\"/>\n"
     "      <colour keys=\"0:FFFFFF 1:80C0FF\"/>\n"
     "    </type>\n"
     "    <type name=\"flash\" image=\"glow.png\" intense=\"1\" life=\"0.5\" rate=\"10\" max=\"4\">\n"
     "      <size keys=\"0:20 1:90\"/>\n"
     "      <alpha keys=\"0:200 1:0\"/>\n"
     "    </type>\n"
     "  </emitter>\n"},
    {"get_object", "get_object.xml", 0, 4,
     "  <emitter name=\"get_object\" duration=\"0.3\" shape=\"point\">\n"
     "    <type name=\"ring\" image=\"glow.png\" intense=\"1\" life=\"0.3 0.6\" rate=\"120\" speed=\"90 120\"\n"
     "          spread=\"360\" max=\"60\">\n"
     "      <size keys=\"0:12 1:2\"/>\n"
     "      <alpha keys=\"0:255 1:0\"/>\n"
     "      <colour keys=\"0:FFF0A0 1:FF9030\"/>\n"
     "    </type>\n"
     "  </emitter>\n"},
    {"Get_Hint", "Get_Hint.xml", 1, 4,
     "  <emitter name=\"Get_Hint\" duration=\"1.5\" loop=\"1\" position_mode=\"1\" shape=\"circle\" width=\"12\">\n"
     "    <type name=\"trail\" image=\"sparkle.png\" frames=\"4\" cell=\"32\" intense=\"1\" life=\"0.6 1\" rate=\"50\"\n"
     "          speed=\"5 25\" spread=\"360\" max=\"150\">\n"
     "      <size keys=\"0:14 1:3\"/>\n"
     "      <alpha keys=\"0:230 1:0\"/>\n"
     "      <colour keys=\"0:B0FFB0 1:40FF80\"/>\n"
     "      <spin keys=\"0:120\"/>\n"
     "    </type>\n"
     "  </emitter>\n"},
};

// The 128-byte parameter block of a sprite swarm: a slow golden drizzle.
std::vector<unsigned char> DemoSwarmParameters() {
    std::vector<unsigned char> block(128, 0);
    // Copies exactly four raw bytes, so each value must be an int32_t or a float; a double literal
    // without the f would compile and store half of itself. The offset may not exceed 124.
    auto put = [&](int offset, auto value) { std::memcpy(&block[size_t(offset)], &value, 4); };
    put(4, int32_t(30));  // particles per second
    put(8, -1.0f);        // endless
    put(12, 0.8f), put(16, 1.6f);
    put(20, 0.0f), put(24, 1.2f);  // up, spread
    put(32, 20.0f), put(36, 50.0f);
    put(40, 20.0f), put(44, 40.0f);
    put(64, 1.0f), put(68, 0.3f);
    put(76, 0.0f), put(80, 2.0f);
    put(88, 1.0f), put(92, 0.85f), put(96, 0.4f), put(100, 1.0f);
    put(104, 1.0f), put(108, 0.6f), put(112, 0.2f), put(116, 0.0f);
    return block;
}

}  // namespace

DEMO_STEP(particles) {
    if (!WriteDemoFxTextures(root / "Data/Sprites/fx_textures")) return false;
    std::string list = "<magic_particles>\n  <array>\n";
    for (const DemoParticle& p : kDemoParticles) {
        // One relative path serves both the write and the list's <dir>, so the two can't drift
        // apart.
        std::string dir = std::string("Data/Particles/") + p.file;
        if (!demo::WriteText(root / dir, std::string("<emitters>\n") + p.emitters + "</emitters>\n")) return false;
        // Names go in unescaped and must not contain XML special characters.
        list += std::string("    <particle>\n      <name>") + p.name + "</name>\n      <dir>" + dir +
                "</dir>\n      <loop>" + std::to_string(p.loop) + "</loop>\n      <type>" + std::to_string(p.type) +
                "</type>\n    </particle>\n";
    }
    list += "  </array>\n</magic_particles>\n";

    const std::vector<unsigned char> swarm = DemoSwarmParameters();
    const char* res =
        "; The engine's own sprite swarms.\n"
        "Texture tex_swarm\n"
        "{\n"
        "  filename = \"Data/Sprites/fx_textures/glow.png\"\n"
        "}\n"
        "\n"
        "Sprite spt_swarm\n"
        "{\n"
        "  texture = tex_swarm\n"
        "  rect = 0, 0, 32, 32\n"
        "  hotspot = 16, 16\n"
        "}\n"
        "\n"
        "Particle psi_drizzle\n"
        "{\n"
        "  filename = \"Data/Particles/drizzle.psi\"\n"
        "  sprite = spt_swarm\n"
        "}\n";
    // The scenes_particles step reads main.res back to copy it, so it has to run after this one.
    // The .psi path must equal the filename given in psi_drizzle.
    return demo::WriteText(root / "Data/Scripts/Particles/magic.xml", list) &&
           demo::WriteText(root / "Data/Scripts/Particles/main.res", res) &&
           demo::WriteBytes(root / "Data/Particles/drizzle.psi", swarm.data(), swarm.size());
}
