// What the tests of the viewer, the expanding, rate and task card dialogs and the widget notepad
// share: the player dialogs' fixture (a player-data folder) with a resource script of small pictures of known sizes, a dialog read
// with its children, and the quads one draw call records.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/Interface.h"
#include "tests/dialogs/PlayerDialogsFixture.h"

struct WidgetQuad {
    float x, y;      // the first corner
    float w, h;      // the extent of the four corners
    uint32_t colour;
};

struct WidgetDialogsFixture : PlayerDialogsFixture {
    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        WritePng("pics/sheet.png", 64, 64);
        std::string script = "Texture tex_sheet { filename = \"pics/sheet.png\" }\n";
        for (const auto& [spriteName, w, h] : std::vector<std::tuple<std::string, int, int>>{
                 {"pic_a", 8, 8}, {"pic_b", 10, 10}, {"pic_c", 12, 12}, {"big", 40, 20}, {"sixteen", 16, 30}, {"wide", 30, 10}})
            script += "Sprite " + spriteName + " { texture = tex_sheet rect = 0, 0, " + std::to_string(w) + ", " +
                      std::to_string(h) + " }\n";
        Write("pics/pics.res", script);
        Write("gui.res", script);
        sheet = std::make_unique<ResourceManager>("pics/pics.res");
    }
    void TearDown() override {
        sheet.reset();
        PlayerDialogsFixture::TearDown();
    }
    Sprite* Pic(const char* spriteName) { return sheet->GetSprite(spriteName); }

    // A dialog of the class with its own keys and its children (read from a layout of their own).
    template <class T>
    T* LoadDialog(const char* cls, const std::string& keys, const std::string& kids) {
        WriteLayout("kids.xml", kids);
        LoadScreen(Ctrl("dlg", "<type>Dialog</type><visible>0</visible><blackout>0</blackout>" + keys +
                                   "<ext_path>kids.xml</ext_path>",
                        cls));
        return Dialog<T>("dlg");
    }
    // The quads `draw` makes, in order.
    template <class Draw>
    std::vector<WidgetQuad> Quads(Draw draw) {
        auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        EXPECT_NE(device, nullptr);
        std::vector<WidgetQuad> quads;
        if (!device || !engine->Gfx_BeginScene()) return quads;
        device->draws.clear();
        draw();
        engine->Gfx_EndScene();
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) {
                float x0 = d.vertices[q].x, y0 = d.vertices[q].y, x1 = x0, y1 = y0;
                for (size_t k = q; k < q + 4; ++k) {
                    x0 = std::min(x0, d.vertices[k].x), x1 = std::max(x1, d.vertices[k].x);
                    y0 = std::min(y0, d.vertices[k].y), y1 = std::max(y1, d.vertices[k].y);
                }
                quads.push_back({x0, y0, x1 - x0, y1 - y0, d.vertices[q].col});
            }
        return quads;
    }
    void Click(CBaseGui* control) { GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(control)); }

    std::unique_ptr<ResourceManager> sheet;
};
