// Pixels of the viewer, the expanding dialog and the rate dialog drawn through OpenGL (offscreen
// context, software renderer): a viewer page at its place, a frame grown around a long text, and
// the enlarged picture at the end of its flight.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/HandleRecords.h"
#include "core/ScreenTransform.h"
#include "dialogs/ExpandingDialog.h"
#include "dialogs/RateGameDialog.h"
#include "dialogs/Viewer.h"
#include "engine/gfx/GlDevice.h"
#include "engine/resources/BitmapFont.h"
#include "gui/TextBox.h"
#include "tests/dialogs/WidgetDialogsFixture.h"
#include "tests/support/OffscreenGl.h"

namespace {

// Red is in the lowest byte here, while Screen returns red in bits 16 to 23. So a picture written
// with kPicturesRed is searched for as 0xFF0000 and one with kPicturesBlue as 0x0000FF; green
// reads the same both ways.
constexpr uint32_t kPicturesGreen = 0xFF00FF00, kPicturesRed = 0xFF0000FF, kPicturesBlue = 0xFFFF0000;  // RGBA bytes

// Replaces the renderer's device with a real OpenGL one on a 320 x 240 offscreen context and
// writes three sprites of one plain colour each. Tests draw inside Screen and then measure the
// returned pixels with Span.
struct WidgetPicturesTest : WidgetDialogsFixture {
    static constexpr int kW = 320, kH = 240;
    void SetUp() override {
        WidgetDialogsFixture::SetUp();
        // A skip leaves SetUp here with `renderer` still null, and TearDown runs all the same,
        // hence its null check.
        if (!gl.Open(kW, kH)) GTEST_SKIP() << "no OpenGL context: " << gl.Error();
        renderer = engine->GfxRenderer();
        // The renderer is shut down before its device is exchanged and started again afterwards
        // with the size of the offscreen context.
        renderer->Done();
        renderer->SetDevice(device);
        ASSERT_TRUE(renderer->Init(kW, kH));
        // The transform is shared state. A default one makes dialog coordinates equal to pixel
        // coordinates, which the expected columns and rows rely on.
        GetScreenTransform() = CScreenTransform{};
        WritePng("gl/green.png", 10, 10, kPicturesGreen);
        WritePng("gl/red.png", 16, 16, kPicturesRed);
        WritePng("gl/blue.png", 40, 20, kPicturesBlue);
        Write("gui.res",
              "Texture t_green { filename = \"gl/green.png\" }\nTexture t_red { filename = \"gl/red.png\" }\n"
              "Texture t_blue { filename = \"gl/blue.png\" }\nSprite green { texture = t_green rect = 0, 0, 10, 10 }\n"
              "Sprite red { texture = t_red rect = 0, 0, 16, 16 }\nSprite blue { texture = t_blue rect = 0, 0, 40, 20 }\n");
    }
    void TearDown() override {
        // Shut down while `gl` and `device` still exist: they are members and are destroyed only
        // after TearDown.
        if (renderer) renderer->Done();
        WidgetDialogsFixture::TearDown();
    }
    // The screen after `draw`, ARGB rows top down.
    template <class Draw>
    std::vector<uint32_t> Screen(Draw draw) {
        std::vector<uint32_t> px;
        // EXPECT is used since ASSERT needs a function that returns void. The pixels are read
        // before the scene ends, and the black background matches none of the colours searched
        // for.
        EXPECT_TRUE(engine->Gfx_BeginScene());
        engine->Gfx_Clear(0xFF000000);
        draw();
        EXPECT_TRUE(renderer->ReadScreen(0, 0, kW, kH, &px));
        engine->Gfx_EndScene();
        return px;
    }
    // Drops the alpha byte, so colours are compared as 0xRRGGBB. `px` must hold the full screen
    // and x and y must lie inside it; (40, 35) reads index 35 * 320 + 40 = 11240.
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * kW + x] & 0xFFFFFF; }
    // The columns of row y of that colour: first and one past the last (0, 0 for none).
    static std::pair<int, int> Span(const std::vector<uint32_t>& px, int y, uint32_t rgb) {
        int first = -1, last = -1;
        for (int x = 0; x < kW; ++x)
            if (At(px, x, y) == rgb) last = x, first = first < 0 ? x : first;
        return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
    }
    OffscreenGl gl;
    GlDevice device;
    Renderer* renderer = nullptr;
};

TEST_F(WidgetPicturesTest, AViewerPageIsDrawnAtTheDialogWithItsCounter) {
    auto* viewer = LoadDialog<Viewer>("Viewer", "<pos x=\"40\" y=\"30\"/><tb_number>count</tb_number>",
                                      Ctrl("count", "<type>Text</type><id>1</id><default_text>%d / %d</default_text>", "CText"));
    ASSERT_NE(viewer, nullptr);
    viewer->ClearPictures();
    viewer->AddPicture(viewer->resources->GetSprite("blue"));
    viewer->AddPicture(viewer->resources->GetSprite("green"));
    viewer->Show();
    Frame(viewer, 1);
    // The page is set directly, without a button click, so UpdateControls has to be called to
    // bring the counter up to date.
    viewer->current = 1;
    viewer->UpdateControls();
    EXPECT_EQ(viewer->GetControl("count")->GetText(), L"2 / 2");
    const auto px = Screen([&] { viewer->Render(); });
    // The green sprite is 10 x 10 at (40, 30), so row 35 crosses it in columns 40 to 49. The blue
    // one, 40 wide at the same place, would reach column 79.
    EXPECT_EQ(Span(px, 35, 0x00FF00), (std::pair{40, 50})) << "the second page's picture";
    EXPECT_EQ(Span(px, 35, 0x0000FF), (std::pair{0, 0})) << "not the first";
}

TEST_F(WidgetPicturesTest, TheFrameGrowsAroundALongText) {
    WriteEvenFont({"fonts/even.xml"}, true);
    BitmapFont font("fonts/even.xml");
    auto* dialog = LoadDialog<CExpandingDialog>(
        "CExpandingDialog",
        "<pos x=\"100\" y=\"80\"/><size x=\"100\" y=\"50\"/><scale_ctrl_name>text</scale_ctrl_name><back_ctrl_name>back"
        "</back_ctrl_name>",
        Ctrl("back", "<type>BackGround</type><id>1</id><size x=\"100\" y=\"50\"/><sprites><spt>red</spt></sprites>", "CBackGround") +
            Ctrl("text", "<type>TextBox</type><id>2</id><pos x=\"10\" y=\"10\"/><size x=\"100\" y=\"30\"/>", "CTextBox"));
    ASSERT_NE(dialog, nullptr);
    auto* box = dynamic_cast<CTextBox*>(dialog->GetControl("text"));
    ASSERT_NE(box, nullptr);
    box->fontObject = &font;
    box->SetText(L"ABCDEFGHIJKLMNO");
    dialog->Show();
    Frame(dialog, 1);
    // The dialog was laid out 100 wide, so this is the growth factor: a right edge of 150 gives
    // 1.5. The check below makes sure that the frame really grew before its pixels are measured.
    const float fx = dialog->layoutBounds.right / 100.0f;
    ASSERT_GT(fx, 1.4f);
    const auto px = Screen([&] { dialog->Render(); });
    // The grown frame's top row is not known in advance, so it is searched for as the first row
    // with any red. The measurement is taken two rows lower, away from the edge, with two pixels
    // of tolerance for scaling.
    int top = -1;
    for (int y = 0; y < kH && top < 0; ++y)
        if (Span(px, y, 0xFF0000).second) top = y;
    ASSERT_GE(top, 0) << "the frame is drawn";
    const auto [left, right] = Span(px, top + 2, 0xFF0000);
    EXPECT_NEAR(right - left, fx * 100, 2) << "the frame spans the grown width";
}

// A text block that owns a text box shows its colour: the glyphs (white on their page) come out in
// the block's colour, and white without one.
TEST_F(WidgetPicturesTest, ATextBlockShowsItsColourThroughItsTextBox) {
    WriteEvenFont({"fonts/even.xml"}, true);
    BitmapFont font("fonts/even.xml");
    CTextBlock block;
    auto* box = new CTextBox();
    // The block takes its reference before DeleteControl gives up the other one; `box` stays valid
    // for the lines below because of that order.
    block.control = intrusive_ptr<BaseObject>(box);
    CBaseGui::DeleteControl(box);  // the block's reference is the box's one owner
    box->fontObject = &font;
    box->SetSize(100, 30);
    // The box is part of no dialog here, so its size and both bounds are set by hand.
    box->bounds.right = box->layoutBounds.right = 100;
    box->bounds.bottom = box->layoutBounds.bottom = 30;
    box->SetText(L"ABC");
    const engVector at{40, 40};
    // Counts exact matches only; pixels blended with the background are left out, so the tests ask
    // for more than 100 and not for an exact number.
    auto count = [](const std::vector<uint32_t>& px, uint32_t rgb) {
        return std::count_if(px.begin(), px.end(), [rgb](uint32_t p) { return (p & 0xFFFFFF) == rgb; });
    };
    const auto white = Screen([&] { block.Render(&at, nullptr, nullptr); });
    EXPECT_GT(count(white, 0xFFFFFF), 100) << "no colour: the glyphs stay white";
    // Changed between two draws of the same block, so the second draw has to pick up the new
    // colour. The last check rules out that white glyphs are drawn as well.
    block.colourText = "FF00FF00";
    const auto green = Screen([&] { block.Render(&at, nullptr, nullptr); });
    EXPECT_GT(count(green, 0x00FF00), 100) << "the block's colour is drawn";
    EXPECT_EQ(count(green, 0xFFFFFF), 0);
}

TEST_F(WidgetPicturesTest, TheEnlargedPictureEndsAtItsPlace) {
    Write("Data/rate.xml",
          "<params><zoomable_image><zoom_speed>1000</zoom_speed><parent_gui_ctrl_name>pic</parent_gui_ctrl_name>"
          "<image><spt_name>green</spt_name><zoomed_spt_name>blue</zoomed_spt_name><zoomed_spt_pos x=\"200\" y=\"150\"/>"
          "</image></zoomable_image></params>");
    auto* rate = LoadDialog<CRateGameDialog>(
        "CRateGameDialog", "<pos x=\"20\" y=\"20\"/><size x=\"100\" y=\"100\"/><data_file>Data/rate.xml</data_file>",
        Ctrl("pic", "<type>BackGround</type><id>1</id><pos x=\"10\" y=\"10\"/><size x=\"10\" y=\"10\"/>", "CBackGround"));
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(rate->image, nullptr);
    rate->Show();
    for (int k = 0; k < 3; ++k) {
        // The engine's timer and the frame get the same step of 0.5 seconds. Three steps pass
        // before the click and three after it, and the state is asserted before any pixel is read.
        engine->Timer_SetDelta(0.5f, 0);
        Frame(rate, 0.5f);
    }
    Click(rate->image->pictureControl);
    for (int k = 0; k < 3; ++k) {
        engine->Timer_SetDelta(0.5f, 0);
        Frame(rate, 0.5f);
    }
    engine->Timer_SetDelta(0, 0);
    ASSERT_EQ(rate->image->zoomState, ZoomableImage::Zoomed);
    const auto px = Screen([&] { rate->Render(); });
    // The blue sprite is 40 x 20 at (200, 150), so row 160 crosses columns 200 to 239. The
    // position from the file counts from the screen's corner: the dialog's (20, 20) is not added.
    EXPECT_EQ(Span(px, 160, 0x0000FF), (std::pair{200, 240})) << "the enlarged picture at its place and full size";
    // The small picture would be at 20 + 10 = 30 on both axes and 10 pixels high, so row 35 would
    // cross it.
    EXPECT_EQ(Span(px, 35, 0x00FF00), (std::pair{0, 0})) << "the small picture is hidden meanwhile";
}

}  // namespace
