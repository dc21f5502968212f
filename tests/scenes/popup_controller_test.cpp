// Popup boxes over fake resources: "name|token" requests, the anchor and the grow-in, line counting,
// the screen-edge clamp, the nine frame quads, and the file's retry with one log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/files/GameLog.h"
#include "scenes/PopupController.h"

namespace {

// Every character 10 wide, lines 20 high.
struct EvenPopupFont : PopupFont {
    float TextWidth(const std::wstring& text) override { return 10.0f * static_cast<float>(text.size()); }
    float LineHeight() override { return 20; }
    void Render(float, float, const std::wstring&, float) override {}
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

struct PopupTest : ::testing::Test {
    void SetUp() override {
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
        resources.font = [](const std::string&) -> std::unique_ptr<PopupFont> {
            return std::make_unique<EvenPopupFont>();
        };
        resources.mousePos = [this](float* x, float* y) { *x = mouse.x, *y = mouse.y; };
        resources.localize = [](const std::string& token) { return L"<" + std::wstring(token.begin(), token.end()) + L">"; };
        controller = std::make_unique<PopupController>(resources);
        std::string failure;
        ASSERT_TRUE(controller->Load(&failure)) << failure;
    }
    PopupKind& Kind(const char* name) { return *controller->FindKind(name); }
    // One frame: the request, then the render with a frame time that completes the grow-in.
    void Frame(const std::string& request, float dt = 1) {
        if (!request.empty()) controller->ShowAt(request);
        controller->Render(dt);
    }

    std::map<std::string, std::string> files;
    PopupResources resources;
    engVector mouse{300, 300};
    std::unique_ptr<PopupController> controller;
};

TEST_F(PopupTest, ASpecWithATokenShowsItsTextAndANameAloneShowsNothing) {
    ASSERT_EQ(controller->Kinds().size(), 3u);
    Frame("tip|hello");
    EXPECT_EQ(Kind("tip").ShownText(), L"<hello>");
    EXPECT_EQ(Kind("tip").Anchor(), (engVector{300, 300}));
    EXPECT_TRUE(controller->RequestText().empty()) << "the render clears the request";
    EXPECT_EQ(controller->RequestName(), "tip") << "the name stays";
    Frame("tip");
    EXPECT_TRUE(Kind("tip").ShownText().empty());
    Frame("");
    Frame("nobody|x");
    EXPECT_TRUE(controller->RequestText().empty());
}

TEST_F(PopupTest, TheLaterRequestWinsAndTheAnchorHoldsWhileTheTextDoes) {
    controller->ShowAt("other|a");
    controller->ShowAtPosition("tip|b", 200, 250);
    controller->Render(1);
    EXPECT_TRUE(Kind("other").ShownText().empty());
    EXPECT_EQ(Kind("tip").ShownText(), L"<b>");
    EXPECT_EQ(Kind("tip").Anchor(), (engVector{200, 250}));

    mouse = {420, 400};
    Frame("tip|b", 0.05f);
    EXPECT_EQ(Kind("tip").Anchor(), (engVector{200, 250})) << "same text: the box stays";
    EXPECT_FLOAT_EQ(Kind("tip").Grow(), 1);
    Frame("tip|c", 0.05f);
    EXPECT_EQ(Kind("tip").Anchor(), (engVector{420, 400})) << "new text: new anchor";
    EXPECT_FLOAT_EQ(Kind("tip").Grow(), 0.25f) << "the grow-in restarts";
}

TEST_F(PopupTest, CrLfCountsTwiceAndTheRightEdgeClamps) {
    // "<a\r\nb>": 6 characters, three lines.
    controller->ShowAtPosition("tip|a\r\nb", 300, 300);
    controller->Render(1);
    PopupKind& tip = Kind("tip");
    const float w = 2 * 10 + 0 + 60, h = 2 * 6 + 0 + 3 * 20;
    EXPECT_EQ(tip.FramePosition(), (engVector{300 - w / 2, 300 - 40 - h / 2}));
    EXPECT_EQ(tip.TextPosition(), (engVector{300 - w / 2 + 10, 300 - 40 - h / 2 + 6}));

    controller->ShowAtPosition("tip|x", 1000, 300);
    controller->Render(1);
    const float w2 = 2 * 10 + 30;
    EXPECT_FLOAT_EQ(tip.Anchor().x, 1024 - w2 / 2);
    EXPECT_FLOAT_EQ(tip.FramePosition().x + w2, 1024) << "the right edge touches the screen's";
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
        controller->ShowAtPosition(odd ? "tip|x" : "tip|y", c.at.x, c.at.y);
        controller->Render(1);
        EXPECT_EQ(Kind("tip").Anchor(), c.anchor) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PopupTest, AKindShownAgainIsFullyGrownAtItsOldAnchor) {
    controller->ShowAtPosition("tip|same", 300, 300);
    controller->Render(1);
    controller->ShowAtPosition("other|x", 500, 500);
    controller->Render(1);
    EXPECT_EQ(Kind("tip").ShownText(), L"<same>") << "asking for B leaves A as it was";
    controller->ShowAtPosition("tip|same", 600, 200);
    controller->Render(0.01f);
    EXPECT_FLOAT_EQ(Kind("tip").Grow(), 1);
    EXPECT_EQ(Kind("tip").Anchor(), (engVector{300, 300}));
}

TEST_F(PopupTest, TheNineQuadsCutTheFrameIntoColumnsAndRows) {
    controller->ShowAtPosition("tip|abc", 300, 300);
    controller->Render(1);
    const PopupKind& tip = Kind("tip");
    const float uv[4] = {0, 0.25f, 0.75f, 1};
    const float w = 2 * 10 + 50, h = 2 * 6 + 20;
    const engVector p = tip.FramePosition();
    const float xs[4] = {p.x, p.x + 12, p.x + w - 12, p.x + w};
    const float ys[4] = {p.y, p.y + 12, p.y + h - 12, p.y + h};
    for (int k = 0; k < 9; ++k) {
        const Quad& q = tip.GetQuad(k);
        const int c = k % 3, r = k / 3;
        const int cols[4] = {c, c + 1, c + 1, c}, rows[4] = {r, r, r + 1, r + 1};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(q.v[i].tx, uv[cols[i]]) << k << "," << i;
            EXPECT_FLOAT_EQ(q.v[i].ty, uv[rows[i]]) << k << "," << i;
            EXPECT_FLOAT_EQ(q.v[i].x, xs[cols[i]]) << k << "," << i;
            EXPECT_FLOAT_EQ(q.v[i].y, ys[rows[i]]) << k << "," << i;
            EXPECT_EQ(q.v[i].col, 0xFFFFFFFFu);
            EXPECT_FLOAT_EQ(q.v[i].z, 0.5f);
        }
        EXPECT_EQ(q.blend, 2);
    }
    const Quad& bare = Kind("bare").GetQuad(4);
    EXPECT_EQ(bare.v[0].col, Quad().v[0].col) << "a kind without its sprite keeps untouched quads";
    EXPECT_FLOAT_EQ(bare.v[2].tx, 0);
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
