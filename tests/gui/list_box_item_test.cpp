// The list box item drawn through a template: a plain text template ignores the picture, an
// inactive item takes "alpha_word", the emitter lives 2 s, a picture with count -1 or with the
// count text after it; and the tooltip's clamp, frame parts and height.
#include <gtest/gtest.h>

#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/RecordingDevice.h"
#include "gui/ListBox.h"
#include "gui/RichText.h"
#include "gui/Text.h"
#include "gui/ToolTip.h"
#include "tests/gui/FormsTestSupport.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

struct ItemParticles : IParticleService {
    ItemParticles() { GetMediaServices().particles = this; }
    ~ItemParticles() override { GetMediaServices().particles = nullptr; }
    int CreateEmitter(const std::string& n) override { return n == "sparks" ? 3 : -1; }
    void StartEmitter(int) override { ++started; }
    void SetEmitterLoopMode(int, int) override {}
    void StopEmitter(int, bool) override {}
    void DestroyEmitter(int& e) override {
        ++destroyed;
        e = -1;
    }
    bool IsWorking(int) override { return working; }
    int started = 0, destroyed = 0;
    bool working = true;
};

struct ItemFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        ASSERT_NE(device, nullptr);
        box.drawMode = 3;
    }
    template <class T>
    std::unique_ptr<T> Template() {
        auto t = std::make_unique<T>();
        t->layoutBounds.right = 100;
        t->layoutBounds.bottom = 10;
        t->params = {{"font_name", "engfont"}};
        t->LoadParams();
        return t;
    }
    std::vector<uint32_t> Draw(CListBoxBaseElement& item, CText* t, float x = 10, float y = 20) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        item.Draw(box, t, x, y, 100, {0, 0});
        engine->Gfx_EndScene();
        return guitest::QuadColours(*device);
    }
    std::vector<float> QuadLefts() {
        std::vector<float> xs;
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) xs.push_back(d.vertices[q].x);
        return xs;
    }
    FormsFontHost forms;
    CBaseListBox box;
    RecordingDevice* device = nullptr;
};

TEST_F(ItemFixture, PlainTextTemplateIgnoresThePicture) {
    Sprite picture(nullptr, 0, 0, 20, 20);
    forms.sprites["spt_cup"] = &picture;
    auto t = Template<CText>();
    CListBoxBaseElement item;
    item.text = L"cup";
    item.pictureName = "spt_cup";
    EXPECT_EQ(Draw(item, t.get()).size(), 3u);  // the three letters
}

TEST_F(ItemFixture, PictureWithAndWithoutCount) {
    Sprite picture(nullptr, 0, 0, 20, 20);
    forms.sprites["spt_cup"] = &picture;
    auto rich = Template<CRichText>();
    CListBoxBaseElement item;
    item.text = L"cup";
    item.pictureName = "spt_cup";
    EXPECT_EQ(Draw(item, rich.get()).size(), 1u);  // count -1: only the picture

    item.count = 3;
    EXPECT_EQ(ListItemCountText(3), L" \u21163");
    // The picture, then the count text; the rich template's layout drops the leading space.
    EXPECT_EQ(Draw(item, rich.get()).size(), 3u);
    // x moves left by half the count text's width (3 x 12 / 2), the count follows the picture.
    const std::vector<float> lefts = QuadLefts();
    const float x = 10 - 18;
    EXPECT_FLOAT_EQ(lefts[0], x + 50 - 10);  // centred in the 100 wide template
    EXPECT_FLOAT_EQ(lefts[1], x + 20 + 1);   // the numero sign after its 1 px lead
    EXPECT_EQ(rich->GetText(), L"cup");      // the template's text is restored

    CListBoxBaseElement plain;  // the next item without a picture does not inherit it
    plain.text = L"ab";
    EXPECT_EQ(Draw(plain, rich.get()).size(), 2u);
}

TEST_F(ItemFixture, InactiveItemTakesAlphaWord) {
    auto t = Template<CText>();
    CListBoxBaseElement item;
    item.text = L"a";
    box.alpha = 255;
    ASSERT_EQ(Draw(item, t.get()).size(), 1u);
    EXPECT_EQ(guitest::QuadColours(*device)[0] >> 24, 255u);
    item.active = false;
    GameParams().alpha_word = 100;
    const std::vector<uint32_t> colours = Draw(item, t.get());
    GameParams().alpha_word = 128;
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0] >> 24, 100u);
}

TEST_F(ItemFixture, EmitterGoneAfterTwoSecondsOrWhenDone) {
    ItemParticles particles;
    auto t = Template<CText>();
    CListBoxBaseElement item;
    item.text = L"a";
    item.StartParticle("sparks");
    EXPECT_EQ(item.emitter, 3);
    EXPECT_EQ(particles.started, 1);
    forms.delta = 0.5f;
    for (int i = 0; i < 4; ++i) Draw(item, t.get());
    EXPECT_EQ(item.emitter, 3);  // 2 s exactly: still there
    Draw(item, t.get());
    EXPECT_EQ(item.emitter, -1);
    EXPECT_EQ(particles.destroyed, 1);

    item.StartParticle("sparks");
    particles.working = false;  // its particles died out
    Draw(item, t.get());
    EXPECT_EQ(item.emitter, -1);
}

TEST_F(ItemFixture, ToolTipClampFramePartsAndHeight) {
    WriteLayout("tip.xml", Ctrl("up", "<id>1</id><size x=\"50\" y=\"8\"/>") + Ctrl("middle", "<id>2</id><size x=\"50\" y=\"4\"/>") +
                               Ctrl("down", "<id>3</id><size x=\"50\" y=\"8\"/>") +
                               "<ctrl><class_name>CText</class_name><name>title_text</name><id>4</id><pos x=\"4\" y=\"2\"/>"
                               "<size x=\"40\" y=\"10\"/><font_name>engfont</font_name></ctrl>"
                               "<ctrl><class_name>CText</class_name><name>desc_text</name><id>5</id><pos x=\"4\" y=\"14\"/>"
                               "<size x=\"40\" y=\"10\"/><font_name>engfont</font_name></ctrl>"
                               "<ctrl><class_name>CRichText</class_name><name>extra_text</name><id>6</id><pos x=\"4\" y=\"30\"/>"
                               "<size x=\"40\" y=\"40\"/><font_name>engfont</font_name></ctrl>");
    WriteLayout("notip.xml", Ctrl("up", "<id>1</id>") + Ctrl("middle", "<id>2</id>") +
                                 "<ctrl><class_name>CText</class_name><name>title_text</name><id>4</id>"
                                 "<size x=\"40\" y=\"10\"/><font_name>engfont</font_name></ctrl>");
    WriteLayout("l.xml", "<ctrl><class_name>CToolTip</class_name><name>tip</name><size x=\"50\" y=\"100\"/>"
                         "<ext_path>tip.xml</ext_path></ctrl>"
                         "<ctrl><class_name>CToolTip</class_name><name>bare</name><size x=\"50\" y=\"100\"/><blackout>0</blackout>"
                         "<ext_path>notip.xml</ext_path></ctrl>");
    ASSERT_TRUE(Load(1, "l.xml"));
    auto* tip = dynamic_cast<CToolTip*>(GetGuiManager().FindControl(1, "tip"));
    auto* bare = dynamic_cast<CToolTip*>(GetGuiManager().FindControl(1, "bare"));
    ASSERT_TRUE(tip && bare);
    const guitest::DefaultWindow window(1024, 768);
    tip->SetPosition(-5, 700);  // on a 768 high window: (0, 668)
    EXPECT_FLOAT_EQ(tip->position.x, 0);
    EXPECT_FLOAT_EQ(tip->position.y, 668);
    tip->SetPosition(1000, -3);
    EXPECT_FLOAT_EQ(tip->position.x, 1024 - 50);
    EXPECT_FLOAT_EQ(tip->position.y, 0);

    EXPECT_FLOAT_EQ(tip->contentHeight, 100);
    tip->SetTitle(L"abc");
    EXPECT_FLOAT_EQ(tip->contentHeight, 100);  // the title leaves the height
    tip->SetDescription(L"ab");
    EXPECT_FLOAT_EQ(tip->contentHeight, 14 + 10);
    tip->SetExtraText(L"ab cd ef");  // three lines of the 40 wide rich text
    EXPECT_FLOAT_EQ(tip->contentHeight, 30 + 30);
    tip->SetDescription(L"a");  // the later call wins
    EXPECT_FLOAT_EQ(tip->contentHeight, 24);

    guitest::Calls().clear();
    tip->SetVisible(true);
    tip->Render();
    EXPECT_EQ(guitest::Calls(), (std::vector<std::string>{"up:render", "middle:render", "down:render"}));
    EXPECT_FLOAT_EQ(tip->middle->position.y, 7);
    EXPECT_FLOAT_EQ(tip->down->position.y, 7 + 23);
    EXPECT_EQ(tip->middle->layoutBounds.bottom, 24);

    guitest::Calls().clear();
    bare->SetVisible(true);
    device->draws.clear();
    bare->SetTitle(L"ab");
    EXPECT_TRUE(engine->Gfx_BeginScene());
    bare->Render();
    engine->Gfx_EndScene();
    EXPECT_TRUE(guitest::Calls().empty());  // no "down": no frame parts
    EXPECT_EQ(guitest::QuadColours(*device).size(), 2u);  // the title still shows

    tip->Show();  // a tooltip never enters the modal list
    EXPECT_TRUE(GetGuiManager().modal.empty());
    tip->Close(0);
    EXPECT_FALSE(tip->IsVisible());
}

}  // namespace
