// What the tests of the tutorial's message dialog and its splash share: the in-game interface
// fixture with "hint_splash" read by the real factory from a small layout (text, second text, the
// box that switches the tutorial off, the six buttons), a background whose right half is
// transparent, one declared animation and the quads a drawing leaves on the recording device.
#pragma once
#include <stb_image_write.h>

#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "hud/hints/HintDialog.h"
#include "hud/inventory/Inventory.h"
#include "tests/hud/HudFixture.h"
#include "world/AnimationManager.h"

struct HintQuad {
    float x, y, w, h;
    uint32_t alpha;
};

// A play host that counts the achievement popups' hiding it is asked for.
struct HintPopupsPlayHost : HudPlayHost {
    void HideAchievementPopups() override { ++popupsHidden; }
    int popupsHidden = 0;
};

struct HintFixture : HudFixture {
    static constexpr int kBackWidth = 40, kBackHeight = 20;

    void SetUp() override {
        HudFixture::SetUp();
        WriteBackground();
        DeclareSprite("spt_pointer", 8, 8);
        DeclareAnimation();
        std::string children = Ctrl("text_desc", "<type>Text</type><id>1</id><pos x=\"5\" y=\"6\"/><size x=\"120\" y=\"30\"/>"
                                                 "<font>fnt_a</font>", "CTextBox") +
                               Ctrl("text_desc2", "<type>Text</type><id>2</id>", "CTextBox") +
                               Ctrl("ch_kill_tutorial", "<type>CheckBox</type><id>3</id><size x=\"10\" y=\"10\"/>", "CCheckBox");
        int id = 4;
        for (const char* button : {"button_ok", "button_yes", "button_no", "button_skip", "button_show_special",
                                   "button_skip_hint_step"})
            children += Ctrl(button, "<type>Button</type><id>" + std::to_string(id++) + "</id><size x=\"30\" y=\"10\"/>",
                             "CButton");
        WriteLayout("splash.xml", children);
        // The toolbar with the sliding inventory beside the splash, and a conversation dialog.
        ASSERT_NE(LoadPanel(PanelParams(), true, "CInventory"), nullptr);
        WriteLayout("hint_screen.xml", Ctrl("toolbar_panel", "<id>9</id><ext_path>toolbar.xml</ext_path>") +
                                           Ctrl("dialog_dialogs", "<type>Dialog</type><visible>0</visible>", "CXDialog") +
                                           Ctrl("hint_splash", "<type>Dialog</type><pos x=\"10\" y=\"20\"/><size x=\"300\" y=\"100\"/>"
                                                           "<visible>0</visible><enable>0</enable><ext_path>splash.xml</ext_path>",
                                            "CHintDialog"));
        ASSERT_TRUE(Load(2, "hint_screen.xml"));
        panel = dynamic_cast<CMultiElement*>(GetInventoryPanel());
        ASSERT_NE(panel, nullptr);
        dialog = dynamic_cast<CHintDialog*>(Top(2, "hint_splash"));
        ASSERT_NE(dialog, nullptr);
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        ASSERT_NE(device, nullptr);
        engine->Timer_SetDelta(1.0f / 60);
    }
    void TearDown() override {
        GetAnimationManager().LoadAnimationList("no_list.xml");
        HudFixture::TearDown();
    }
    // 40 x 20: the left half opaque, the right half transparent.
    void WriteBackground() {
        std::vector<uint32_t> pixels(kBackWidth * kBackHeight, 0);
        for (int y = 0; y < kBackHeight; ++y)
            for (int x = 0; x < kBackWidth / 2; ++x) pixels[static_cast<size_t>(y * kBackWidth + x)] = 0xFF3050A0;
        std::filesystem::create_directories(root / "gfx");
        ASSERT_TRUE(stbi_write_png((root / "gfx/hint_back.png").string().c_str(), kBackWidth, kBackHeight, 4, pixels.data(),
                                   kBackWidth * 4));
        auto texture = std::make_unique<RTexture>();
        texture->name = "hint_back_tex";
        texture->filename = "gfx/hint_back.png";
        registry.locationResources->Add(RES_TEXTURE, std::move(texture));
        auto sprite = std::make_unique<RSprite>();
        sprite->name = "spt_hint_back";
        sprite->textureName = "hint_back_tex";
        sprite->rect[2] = kBackWidth;
        sprite->rect[3] = kBackHeight;
        registry.locationResources->Add(RES_SPRITE, std::move(sprite));
    }
    // The animation "glow": one 16-pixel frame of the icon texture.
    void DeclareAnimation() {
        Write("anims.res", "Texture strip { filename = \"gfx/icons.png\" }\n"
                           "Animation glow { texture = strip rect = 0, 0, 16, 16 frames = 1 fps = 10 mode = LOOP }\n");
        Write("glow.xml", "<Animation><Resource path=\"anims.res\"><part><name>glow</name></part></Resource></Animation>");
        Write("anims.xml", "<Animations><Animation><name>glow</name><path>glow.xml</path></Animation></Animations>");
        ASSERT_TRUE(GetAnimationManager().LoadAnimationList("anims.xml"));
    }
    Sprite* SpriteOf(const char* name) { return registry.locationResources->GetSprite(name); }
    CBaseGui* Child(const char* name) { return dialog->GetControl(name); }
    // Every quad of one drawing of the message dialog, or of another control.
    std::vector<HintQuad> Draw() { return DrawQuads(dialog); }
    std::vector<HintQuad> DrawQuads(CBaseGui* control) {
        EXPECT_TRUE(engine->Gfx_BeginScene());
        device->draws.clear();
        control->Render();
        engine->Gfx_EndScene();
        std::vector<HintQuad> quads;
        for (const RecordedDraw& d : device->draws)
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const Vertex& a = d.vertices[i];
                const Vertex& c = d.vertices[i + 2];
                quads.push_back({a.x, a.y, c.x - a.x, c.y - a.y, a.col >> 24});
            }
        return quads;
    }
    // Shown with its background at (x, y), opened at once.
    void ShowAt(float x, float y) {
        dialog->m_pBackSprite = SpriteOf("spt_hint_back");
        dialog->m_vPosition = {x, y};
        dialog->SetPosition(x, y);
        dialog->Show();
        dialog->UpdateTransition(0);
    }

    CHintDialog* dialog = nullptr;
    RecordingDevice* device = nullptr;
};
