// The demo's frame animations: the animation list "data/Scripts/Animations/Animations.xml", a
// two-part spinning coin (eight frames of distinct colours, four per part) and "cursor_anim", with
// their resource script and texture; the coin is added to the main menu scene's decor. The vault's
// memory cards turn with two more (their texture is the vault's).
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

// The coin's frame colours (RGB), frame 0 first.
constexpr uint32_t kDemoCoinColours[8] = {0xFFD700, 0xFF8C00, 0xE03C31, 0xC040C0,
                                          0x3C64F0, 0x20C8C8, 0x50D020, 0xF0F0A0};
constexpr int kDemoCoinSide = 32;

// Eight 32 x 32 frames side by side: a disc of the frame's colour, narrowing as it turns,
// transparent around it.
bool WriteDemoCoinTexture(const std::filesystem::path& path) {
    const int w = kDemoCoinSide * 8, h = kDemoCoinSide;
    std::vector<unsigned char> px(size_t(w) * h * 4, 0);
    for (int frame = 0; frame < 8; ++frame) {
        const float half = 15.0f - float(frame % 4) * 3.0f;  // half width of the turning disc
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < kDemoCoinSide; ++x) {
                const float dx = (float(x) - 15.5f) / half, dy = (float(y) - 15.5f) / 15.0f;
                if (dx * dx + dy * dy > 1.0f) continue;
                unsigned char* p = &px[(size_t(y) * w + size_t(frame * kDemoCoinSide + x)) * 4];
                const uint32_t rgb = kDemoCoinColours[frame];
                p[0] = (rgb >> 16) & 0xFF, p[1] = (rgb >> 8) & 0xFF, p[2] = rgb & 0xFF, p[3] = 0xFF;
            }
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

const char* kDemoAnimationScript =
    "; The frame animations of the animation list.\n"
    "Texture tex_anim_coin\n{\n  filename = \"data/Scripts/Animations/anim_coin.png\"\n}\n"
    "Animation anim_coin_front\n{\n  texture = tex_anim_coin\n  rect = 0, 0, 32, 32\n  hotspot = 16, 16\n"
    "  frames = 4\n  fps = 8\n  mode = FORWARD, LOOP\n}\n"
    "Animation anim_coin_back\n{\n  texture = tex_anim_coin\n  rect = 128, 0, 32, 32\n  hotspot = 16, 16\n"
    "  frames = 4\n  fps = 8\n  mode = FORWARD, LOOP\n}\n"
    "Animation anim_cursor_glow\n{\n  texture = tex_anim_coin\n  rect = 0, 0, 32, 32\n  hotspot = 16, 16\n"
    "  frames = 8\n  fps = 12\n  mode = FORWARD, LOOP\n}\n"
    // The vault's memory cards turning: two frames each (narrow, then whole), back then face.
    "Texture tex_anim_vault_card\n{\n  filename = \"data/Maps/vault/Textures/vault_card_turns.png\"\n}\n"
    "Animation anim_vault_card_to_back\n{\n  texture = tex_anim_vault_card\n  rect = 0, 0, 80, 100\n"
    "  frames = 2\n  fps = 10\n  mode = FORWARD, NOLOOP\n}\n"
    "Animation anim_vault_card_to_face\n{\n  texture = tex_anim_vault_card\n  rect = 160, 0, 80, 100\n"
    "  frames = 2\n  fps = 10\n  mode = FORWARD, NOLOOP\n}\n";

std::string DemoAnimationFile(std::initializer_list<const char*> parts) {
    std::string text = "<Animation>\n  <Resource path=\"data/Scripts/Animations/animations.res\">\n";
    for (const char* part : parts) text += std::string("    <part><name>") + part + "</name></part>\n";
    return text + "  </Resource>\n</Animation>\n";
}

const char* kDemoAnimationList =
    "<Animations>\n"
    "  <Animation><name>coin</name><path>data/Scripts/Animations/coin.xml</path></Animation>\n"
    "  <Animation><name>cursor_anim</name><path>data/Scripts/Animations/cursor_anim.xml</path></Animation>\n"
    "  <Animation><name>vault_card_to_back</name><path>data/Scripts/Animations/vault_card_to_back.xml</path></Animation>\n"
    "  <Animation><name>vault_card_to_face</name><path>data/Scripts/Animations/vault_card_to_face.xml</path></Animation>\n"
    "</Animations>\n";

// The main menu's decor: the coin, half a second after the menu shows, then after every turn a
// one-second pause.
const char* kDemoMenuDecor =
    "<Animations>\n"
    "  <Objects>\n"
    "    <object><name>coin</name><type>1</type><position x=\"960\" y=\"60\"/>"
    "<anim_begin>0.5</anim_begin><anim_idle>1</anim_idle></object>\n"
    "  </Objects>\n"
    "</Animations>\n";

}  // namespace

// Runs after the scenes step (name order): it replaces the main menu's empty decor file.
DEMO_STEP(scenes_animations) {
    const std::filesystem::path dir = root / "data/Scripts/Animations";
    return WriteDemoCoinTexture(root / "data/Scripts/Animations/anim_coin.png") &&
           demo::WriteText(dir / "animations.res", kDemoAnimationScript) &&
           demo::WriteText(dir / "coin.xml", DemoAnimationFile({"anim_coin_front", "anim_coin_back"})) &&
           demo::WriteText(dir / "cursor_anim.xml", DemoAnimationFile({"anim_cursor_glow"})) &&
           demo::WriteText(dir / "vault_card_to_back.xml", DemoAnimationFile({"anim_vault_card_to_back"})) &&
           demo::WriteText(dir / "vault_card_to_face.xml", DemoAnimationFile({"anim_vault_card_to_face"})) &&
           demo::WriteText(dir / "Animations.xml", kDemoAnimationList) &&
           demo::WriteText(root / "Data/Scripts/Scenes/AuthorizeAnim.xml", kDemoMenuDecor);
}
