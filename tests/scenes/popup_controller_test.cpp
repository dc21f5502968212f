// Popup boxes over fake resources, read through what a frame draws (the frame quads on the
// recording device, the text through a recording font): "name|token" requests, the anchor and the
// grow-in, line counting, the screen-edge clamp, the nine frame quads, and the file's retry with one
// log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/CoreEngine.h"
#include "engine/files/GameLog.h"
#include "scenes/PopupController.h"
#include "tests/support/RecordingEngine.h"

namespace {

// One text drawn by a popup's font.
struct PopupTextDrawn {
    float x = 0, y = 0;
    std::wstring text;
    float scale = 0;
};

// Every character 10 wide, lines 20 high; each text drawn is noted.
struct EvenPopupFont : PopupFont {
    explicit EvenPopupFont(std::vector<PopupTextDrawn>* drawn = nullptr) : drawn_(drawn) {}
    float TextWidth(const std::wstring& text) override { return 10.0f * static_cast<float>(text.size()); }
    float LineHeight() override { return 20; }
    void Render(float x, float y, const std::wstring& text, float scale) override {
        if (drawn_) drawn_->push_back({x, y, text, scale});
    }
    std::vector<PopupTextDrawn>* drawn_;
};

const char* kPopupFile =
    "<PopupDialogs>"
    "<PopupDialog><name>tip</name><sprite>spt_frame</sprite><font>fnt</font>"
    "<rect_top_left><x1>0</x1><y1>0</y1><x2>12</x2><y2>12</y2></rect_top_left>"
    "<rect_bottom_right><x1>36</x1><y1>36</y1><x2>12</x2><y2>12</y2></rect_bottom_right>"
    "<delta_text><x>10</x><y>6</y></delta_text><offset>-40</offset></PopupDialog>"
    "<PopupDialog><name>other</name><sprite>spt_frame</sprite><font>fnt</font></PopupDialog>"
    "<PopupDialog><name>bare</name><sprite>spt_none</sprite><font>fnt</font></PopupDialog>"
    "</PopupDialogs>";

// What one frame of the controller drew: the frame quads (4 vertices each) and the texts.
struct PopupFrameDrawn {
    std::vector<Vertex> vertices;
    std::vector<int> blends;  // per quad
    std::vector<PopupTextDrawn> texts;

    bool Empty() const { return vertices.empty() && texts.empty(); }
    const Vertex* QuadAt(int k) const { return &vertices[static_cast<size_t>(k) * 4]; }
    // The frame's outline: the least and greatest corner of its quads.
    engVector TopLeft() const {
        engVector p{1e9f, 1e9f};
        for (const Vertex& v : vertices) p = {std::min(p.x, v.x), std::min(p.y, v.y)};
        return p;
    }
    engVector BottomRight() const {
        engVector p{-1e9f, -1e9f};
        for (const Vertex& v : vertices) p = {std::max(p.x, v.x), std::max(p.y, v.y)};
        return p;
    }
    // The point the box was placed at: its middle, less the kind's vertical offset (both grow in
    // with the text's scale).
    engVector Anchor(float offset) const {
        const engVector a = TopLeft(), b = BottomRight();
        return {(a.x + b.x) / 2, (a.y + b.y) / 2 - offset * Text().scale};
    }
    const PopupTextDrawn& Text() const {
        static const PopupTextDrawn none;
        return texts.empty() ? none : texts.back();
    }
};

constexpr float kTipOffset = -40;

struct PopupTest : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open(1024, 768));
        SetCoreEngine(engine);
        files[PopupController::kFile] = kPopupFile;
        resources.readFile = [this](const char* path, std::string* bytes) {
            auto it = files.find(path);
            if (it == files.end()) return false;
            *bytes = it->second;
            return true;
        };
        resources.frameSprite = [](const std::string& name, HTEXTURE* texture, float* w, float* h) {
            if (name != "spt_frame") return false;
            *texture = nullptr;
            *w = *h = 48;
            return true;
        };
        resources.font = [this](const std::string&) -> std::unique_ptr<PopupFont> {
            return std::make_unique<EvenPopupFont>(&texts);
        };
        resources.mousePos = [this](float* x, float* y) { *x = mouse.x, *y = mouse.y; };
        resources.localize = [](const std::string& token) { return L"<" + std::wstring(token.begin(), token.end()) + L">"; };
        controller = std::make_unique<PopupController>(resources);
        std::string failure;
        ASSERT_TRUE(controller->Load(&failure)) << failure;
    }
    void TearDown() override {
        controller.reset();
        SetCoreEngine(nullptr);
        engine->Release();
    }
    // One render of the controller and what it drew.
    PopupFrameDrawn Render(float dt) {
        device->draws.clear();
        texts.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        controller->Render(dt);
        engine->Gfx_EndScene();
        PopupFrameDrawn drawn;
        for (const RecordedDraw& d : device->draws) {
            drawn.vertices.insert(drawn.vertices.end(), d.vertices.begin(), d.vertices.end());
            drawn.blends.insert(drawn.blends.end(), d.vertices.size() / 4, d.call.blend);
        }
        drawn.texts = texts;
        return drawn;
    }
    // One frame: the request, then the render with a frame time that completes the grow-in.
    PopupFrameDrawn Frame(const std::string& request, float dt = 1) {
        if (!request.empty()) controller->ShowAt(request);
        return Render(dt);
    }
    PopupFrameDrawn FrameAt(const std::string& request, float x, float y, float dt = 1) {
        controller->ShowAtPosition(request, x, y);
        return Render(dt);
    }

    std::map<std::string, std::string> files;
    PopupResources resources;
    engVector mouse{300, 300};
    std::vector<PopupTextDrawn> texts;
    std::unique_ptr<PopupController> controller;
};

TEST_F(PopupTest, ASpecWithATokenShowsItsTextAndANameAloneShowsNothing) {
    for (const char* name : {"tip", "other", "bare"}) EXPECT_NE(controller->FindKind(name), nullptr) << name;
    const PopupFrameDrawn shown = Frame("tip|hello");
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.Text().text, L"<hello>");
    EXPECT_EQ(shown.vertices.size(), 36u) << "the nine frame quads";
    EXPECT_EQ(shown.Anchor(kTipOffset), (engVector{300, 300}));
    EXPECT_TRUE(Frame("").Empty()) << "the render clears the request";
    EXPECT_TRUE(Frame("tip").Empty());
    EXPECT_TRUE(Frame("nobody|x").Empty());
}

// The render keeps the request's name: a frame nobody asks in touches that kind only, so a box of
// another kind comes back as it was. A request with an empty name empties every kind.
TEST_F(PopupTest, AFrameWithoutARequestTouchesOnlyTheLastKindAskedFor) {
    struct Case {
        const char* what;
        const char* between;  // asked for in the frame between; null: nobody asks
        engVector anchor;
        float scale;
    } cases[] = {
        {"nobody asks: the name \"tip\" stays", nullptr, {500, 500}, 1},
        {"an empty name", "", {100, 100}, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameAt("other|x", 500, 500);
        FrameAt("tip|hello", 300, 300);
        const PopupFrameDrawn between = c.between ? FrameAt(c.between, 700, 700) : Render(1);
        EXPECT_TRUE(between.Empty());
        const PopupFrameDrawn back = FrameAt("other|x", 100, 100, 0.01f);
        EXPECT_EQ(back.Text().text, L"<x>");
        EXPECT_EQ(back.Anchor(0), c.anchor);
        EXPECT_FLOAT_EQ(back.Text().scale, c.scale);
        FrameAt("", 0, 0);  // the next case starts with nothing shown
    }
}

TEST_F(PopupTest, TheLaterRequestWinsAndTheAnchorHoldsWhileTheTextDoes) {
    controller->ShowAt("other|a");
    const PopupFrameDrawn first = FrameAt("tip|b", 200, 250);
    ASSERT_EQ(first.texts.size(), 1u) << "one box a frame";
    EXPECT_EQ(first.Text().text, L"<b>");
    EXPECT_EQ(first.Anchor(kTipOffset), (engVector{200, 250}));

    mouse = {420, 400};
    const PopupFrameDrawn same = Frame("tip|b", 0.05f);
    EXPECT_EQ(same.Anchor(kTipOffset), (engVector{200, 250})) << "same text: the box stays";
    EXPECT_FLOAT_EQ(same.Text().scale, 1);
    const PopupFrameDrawn changed = Frame("tip|c", 0.05f);
    EXPECT_FLOAT_EQ(changed.Text().scale, 0.25f) << "the grow-in restarts";
    EXPECT_EQ(changed.Anchor(kTipOffset), (engVector{420, 400})) << "new text: new anchor";
}

TEST_F(PopupTest, CrLfCountsTwiceAndTheRightEdgeClamps) {
    // "<a\r\nb>": 6 characters, three lines.
    const PopupFrameDrawn lines = FrameAt("tip|a\r\nb", 300, 300);
    const float w = 2 * 10 + 0 + 60, h = 2 * 6 + 0 + 3 * 20;
    EXPECT_EQ(lines.TopLeft(), (engVector{300 - w / 2, 300 - 40 - h / 2}));
    EXPECT_EQ(lines.BottomRight(), (engVector{300 + w / 2, 300 - 40 + h / 2}));
    EXPECT_EQ(lines.Text().x, 300 - w / 2 + 10);
    EXPECT_EQ(lines.Text().y, 300 - 40 - h / 2 + 6);

    const PopupFrameDrawn edge = FrameAt("tip|x", 1000, 300);
    const float w2 = 2 * 10 + 30;
    EXPECT_FLOAT_EQ(edge.Anchor(kTipOffset).x, 1024 - w2 / 2);
    EXPECT_FLOAT_EQ(edge.BottomRight().x, 1024) << "the right edge touches the screen's";
}

// A one-letter box (50 by 32, raised 40) at each screen edge: at the limit the anchor stays, one
// pixel past it the box is pushed back inside.
TEST_F(PopupTest, EachScreenEdgePushesTheBoxOnlyPastItsLimit) {
    struct Case {
        engVector at, anchor;
    } cases[] = {
        {{974, 300}, {974, 300}}, {{975, 300}, {999, 300}},  // right: x + 50 > 1024
        {{50, 300}, {50, 300}},   {{49, 300}, {25, 300}},    // left: x - 50 < 0
        {{500, 776}, {500, 776}}, {{500, 777}, {500, 736}},  // bottom: y + 32 - 40 > 768
        {{500, 72}, {500, 72}},   {{500, 71}, {500, 56}},    // top: y - 32 - 40 < 0
    };
    bool odd = false;
    for (const Case& c : cases) {
        odd = !odd;  // a new text each time, so the box takes the new anchor
        const PopupFrameDrawn drawn = FrameAt(odd ? "tip|x" : "tip|y", c.at.x, c.at.y);
        EXPECT_EQ(drawn.Anchor(kTipOffset), c.anchor) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PopupTest, AKindShownAgainIsFullyGrownAtItsOldAnchor) {
    FrameAt("tip|same", 300, 300);
    FrameAt("other|x", 500, 500);  // asking for B leaves A as it was
    const PopupFrameDrawn again = FrameAt("tip|same", 600, 200, 0.01f);
    EXPECT_EQ(again.Text().text, L"<same>");
    EXPECT_FLOAT_EQ(again.Text().scale, 1);
    EXPECT_EQ(again.Anchor(kTipOffset), (engVector{300, 300}));
}

TEST_F(PopupTest, TheNineQuadsCutTheFrameIntoColumnsAndRows) {
    const PopupFrameDrawn drawn = FrameAt("tip|abc", 300, 300);
    ASSERT_EQ(drawn.vertices.size(), 36u);
    const float uv[4] = {0, 0.25f, 0.75f, 1};
    const float w = 2 * 10 + 50, h = 2 * 6 + 20;
    const engVector p = drawn.TopLeft();
    EXPECT_EQ(p, (engVector{300 - w / 2, 300 - 40 - h / 2}));
    const float xs[4] = {p.x, p.x + 12, p.x + w - 12, p.x + w};
    const float ys[4] = {p.y, p.y + 12, p.y + h - 12, p.y + h};
    for (int k = 0; k < 9; ++k) {
        const Vertex* q = drawn.QuadAt(k);
        const int c = k % 3, r = k / 3;
        const int cols[4] = {c, c + 1, c + 1, c}, rows[4] = {r, r, r + 1, r + 1};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(q[i].tx, uv[cols[i]]) << k << "," << i;
            EXPECT_FLOAT_EQ(q[i].ty, uv[rows[i]]) << k << "," << i;
            EXPECT_FLOAT_EQ(q[i].x, xs[cols[i]]) << k << "," << i;
            EXPECT_FLOAT_EQ(q[i].y, ys[rows[i]]) << k << "," << i;
            EXPECT_EQ(q[i].col, 0xFFFFFFFFu);
            EXPECT_FLOAT_EQ(q[i].z, 0.5f);
        }
        EXPECT_EQ(drawn.blends[k], 2);
    }
    const PopupFrameDrawn bare = Frame("bare|x");
    ASSERT_EQ(bare.vertices.size(), 36u);
    EXPECT_TRUE(bare.texts.empty()) << "a kind without its sprite has no font either";
    EXPECT_FLOAT_EQ(bare.QuadAt(4)[2].tx, 0) << "a kind without its sprite keeps untouched quads";
    EXPECT_FLOAT_EQ(bare.QuadAt(4)[2].x, 0);
    EXPECT_EQ(bare.blends[4], Quad().blend);
}

TEST_F(PopupTest, AMissingFileIsTriedOnEveryCallAndLoggedOnce) {
    const std::string log = (std::filesystem::path(::testing::TempDir()) / "popup_log.txt").string();
    std::filesystem::remove(log);
    GetGameLog().SetPath(log);
    files.clear();
    SetPopupResources(resources);
    EXPECT_EQ(GetPopupController(), nullptr);
    EXPECT_EQ(GetPopupController(), nullptr);
    files[PopupController::kFile] = "<PopupDialogs><PopupDialog><name>late</name></PopupDialog></PopupDialogs>";
    PopupController* popups = GetPopupController();
    ASSERT_NE(popups, nullptr) << "a file that appears later is read";
    EXPECT_NE(popups->FindKind("late"), nullptr);
    EXPECT_EQ(GetPopupController(), popups);
    DestroyPopupController();
    files[PopupController::kFile] = "<PopupDialogs><PopupDialog>";
    EXPECT_EQ(GetPopupController(), nullptr);
    EXPECT_EQ(GetPopupController(), nullptr);
    GetGameLog().SetPath({});
    SetPopupResources(PopupResources());

    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("PopupDialogs.xml not found"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("PopupDialogs.xml does not parse"), std::string::npos) << lines[1];
}

}  // namespace

namespace {

// A kind whose font is neither a list font nor a resource font is reported once with the file,
// the kind and the font; a kind without a font name is not.
TEST_F(PopupTest, AKindsUnknownFontIsLoggedOnceWithTheFile) {
    const std::string log = (std::filesystem::path(::testing::TempDir()) / "popup_font_log.txt").string();
    std::filesystem::remove(log);
    GetGameLog().SetPath(log);
    files[PopupController::kFile] =
        "<PopupDialogs><PopupDialog><name>tip</name><sprite>spt_frame</sprite><font>fnt_gone</font></PopupDialog>"
        "<PopupDialog><name>plain</name><sprite>spt_frame</sprite></PopupDialog></PopupDialogs>";
    resources.font = [](const std::string& name) -> std::unique_ptr<PopupFont> {
        if (name == "fnt") return std::make_unique<EvenPopupFont>();
        return nullptr;
    };
    for (int load = 0; load < 2; ++load) {
        PopupController popups(resources);
        std::string failure;
        ASSERT_TRUE(popups.Load(&failure)) << failure;
    }
    GetGameLog().SetPath({});

    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find('\t') + 1));
    EXPECT_EQ(lines, (std::vector<std::string>{"Popup dialogs Data/Gui/Dialogs/Popup_Dialog/PopupDialogs.xml: popup "
                                               "tip: font fnt_gone is neither in the font list nor among the "
                                               "resource fonts"}));
}

}  // namespace
