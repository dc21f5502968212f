// The element panel's draw pass on the recording device, drawn through its layout as the program
// draws it: the slots drawn (one beyond each visible end) and their clip, the hovered and taken
// look, the fill share cut from the top, the carried element's parked particle, the count text.
#include <gtest/gtest.h>

#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "tests/hud/HudRecordingFixture.h"

namespace {

// A panel that shows a fill share of its icons.
struct FillPanel : CMultiElement {
    float GetFillPercent(int) override { return fill; }
    static inline float fill = 100;
};

using DrawnQuad = HudDrawnQuad;

struct PanelRenderTest : HudRecordingFixture {
    static constexpr float kY = 300;  // on the recording surface (800 x 600)

    void SetUp() override {
        HudRecordingFixture::SetUp();
        RegisterGuiClass("FillPanel", [] () -> CBaseGui* { return new FillPanel(); });
        FillPanel::fill = 100;
    }
    static std::string Params(int visible, bool clipped = true) {
        return "<pos x=\"100\" y=\"300\"/><width_segment>80</width_segment><height_segment>50</height_segment>"
               "<horizontal>1</horizontal><drugable>1</drugable><max_visible>" +
               std::to_string(visible) + "</max_visible><left_button_id>1</left_button_id><right_button_id>2</right_button_id>"
               "<template_text_id>count</template_text_id>" +
               (clipped ? "<render_target>inv_rt</render_target>" : "");
    }
    // Every quad of one frame drawn through the layout.
    std::vector<DrawnQuad> Draw() {
        return Drawn([] { GetGuiManager().Render(); });
    }
};

TEST_F(PanelRenderTest, ThreeVisibleSlotsDrawOneMoreOnEachSideAllClipped) {
    ASSERT_NE(LoadPanel(Params(3)), nullptr);
    for (const char* name : {"a", "b", "c", "d", "e"}) AddOwned(name);
    panel->SelectElement(1);
    PointAt(0, 0);
    const std::vector<DrawnQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 5u) << "elements 0 to 4";
    for (size_t k = 0; k < quads.size(); ++k) {
        EXPECT_FLOAT_EQ(quads[k].x, 100 + (static_cast<float>(k) - 1) * 80) << k;
        EXPECT_FLOAT_EQ(quads[k].y, kY);
        EXPECT_EQ(quads[k].alpha, 255u);
        EXPECT_EQ(quads[k].clip, (GfxRect{100, 301, 320, 64})) << k;
    }
    for (const char* name : {"a", "b", "c", "d", "e"})
        EXPECT_NE(panel->FindContainer(name)->m_vDrawnAt, (engVector{9999, 9999})) << name;

    // One visible slot: no extra slot on either side.
    ASSERT_NE(LoadPanel(Params(1)), nullptr);
    for (const char* name : {"a", "b", "c"}) AddOwned(name);
    panel->SelectElement(1);
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(PanelRenderTest, AClipSizeOfNothingClipsNothing) {
    ASSERT_NE(LoadPanel(Params(3, false)), nullptr);
    for (const char* name : {"a", "b", "c", "d", "e"}) AddOwned(name);
    panel->SelectElement(1);
    const std::vector<DrawnQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 5u);
    for (const DrawnQuad& quad : quads) EXPECT_EQ(quad.clip, (GfxRect{0, 0, 800, 600}));
}

TEST_F(PanelRenderTest, TheHoveredElementIsDrawnAtHalfAlphaOrNotAtAllWhenItGrowsSmoothly) {
    ASSERT_NE(LoadPanel(Params(3)), nullptr);
    for (const char* name : {"a", "b", "c"}) AddOwned(name);
    PointAt(100 + 80 + 20, kY + 20);  // over b
    std::vector<DrawnQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].alpha, 255u);
    EXPECT_EQ(quads[1].alpha, 128u);
    EXPECT_EQ(quads[2].alpha, 255u);

    GameParams().smooth_increase_invobject = true;
    quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].alpha, 0u);

    // The element the player carries is drawn so too, whatever the pointer is over.
    GameParams().smooth_increase_invobject = false;
    panel->SetTakenIndex(2);
    panel->m_nTakeState = CMultiElement::Taken;
    PointAt(0, 0);
    quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].alpha, 255u);
    EXPECT_EQ(quads[2].alpha, 128u);
}

TEST_F(PanelRenderTest, TheFillShareShowsTheLowerPartWithItsBottomInPlace) {
    struct Case {
        float fill, top, height;
    };
    // A share beyond 100 shows the whole icon, not more than it.
    for (const Case& c : {Case{40, kY + 24, 16}, Case{100, kY, 40}, Case{150, kY, 40}}) {
        ASSERT_NE(LoadPanel(Params(3), true, "FillPanel"), nullptr);
        AddOwned("a");
        FillPanel::fill = c.fill;
        const std::vector<DrawnQuad> quads = Draw();
        ASSERT_EQ(quads.size(), 1u) << c.fill;
        EXPECT_FLOAT_EQ(quads[0].y, c.top) << c.fill;
        EXPECT_FLOAT_EQ(quads[0].h, c.height) << c.fill;
        EXPECT_FLOAT_EQ(quads[0].y + quads[0].h, kY + 40) << c.fill;
        // The sprite keeps its own rectangle for other users.
        Sprite* icon = panel->GetElement(0)->m_vIcons[0].sprite;
        EXPECT_FLOAT_EQ(icon->height, 40) << c.fill;
        EXPECT_FLOAT_EQ(icon->texY, 0) << c.fill;
    }
}

TEST_F(PanelRenderTest, TheCarriedElementsParticleIsParkedAndTheOthersFollowTheirSlots) {
    ASSERT_NE(LoadPanel(Params(3)), nullptr);
    particles.known.insert("spark");
    for (const char* name : {"a", "b"}) {
        THidingObjectDesc& desc = Describe(name);
        desc.particle_to_inventory = "spark";
        desc.particle_to_inventory_delta = {5, 6};
        Own(name);
        panel->AddInventoryObject(name, 0, -1, 0, true, -1, name);
    }
    const int idleA = panel->GetElement(0)->m_vIcons[0].idleParticle;
    const int idleB = panel->GetElement(1)->m_vIcons[0].idleParticle;
    ASSERT_NE(idleA, -1);
    Draw();
    EXPECT_EQ(particles.positions[idleA], (engVector{105, kY + 6}));

    panel->SetTakenIndex(0);
    panel->m_nTakeState = CMultiElement::Taken;
    Draw();
    EXPECT_EQ(particles.positions[idleA], (engVector{9999, 9999}));
    EXPECT_EQ(particles.positions[idleB], (engVector{185, kY + 6}));
}

TEST_F(PanelRenderTest, TheCountTextIsDrawnByTheTemplateAtEachElementButTheCarriedOne) {
    ASSERT_NE(LoadPanel(Params(3)), nullptr);
    AddOwned("a", 3);
    AddOwned("b", 2);
    CBaseGui* count = panel->m_pTemplateText;
    ASSERT_NE(count, nullptr);
    guitest::Calls().clear();
    Draw();
    int drawn = 0;
    for (const std::string& call : guitest::Calls()) drawn += call == "count:render";
    EXPECT_EQ(drawn, 2) << "once per element, never by the layout itself";
    EXPECT_EQ(count->GetText(), L"x2") << "the last element's";

    panel->SetTakenIndex(1);
    panel->m_nTakeState = CMultiElement::Taken;
    guitest::Calls().clear();
    Draw();
    drawn = 0;
    for (const std::string& call : guitest::Calls()) drawn += call == "count:render";
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(count->GetText(), L"x3");
}

}  // namespace
