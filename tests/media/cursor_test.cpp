// Hardware cursors on a fake cursor layer: the kind table, file loading, the 0.1 s animation, the
// stand-in system cursors and the mouse-outside rule; and the real SDL layer without a screen.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/files/GameLog.h"
#include "engine/media/CursorManager.h"
#include "tests/support/EngineHarness.h"

namespace {

// Cursor handles are small numbers; Show records what the player would see (0 = hidden).
struct FakeCursors : CursorPlatform {
    CursorHandle CreateFromPixels(const unsigned char* rgba, int w, int h, int hx, int hy) override {
        made.push_back({w, h, hx, hy, rgba[3]});
        return Next();
    }
    CursorHandle CreateSystem(SystemCursorKind kind) override {
        CursorHandle h = Next();
        system[h] = kind;
        return h;
    }
    void Show(CursorHandle c) override { shown.push_back(c); }
    void Destroy(CursorHandle c) override {
        if (c) destroyed.push_back(c);
    }
    CursorHandle Next() { return reinterpret_cast<CursorHandle>(++count); }

    struct Made {
        int w, h, hx, hy, alpha0;
    };
    std::vector<Made> made;
    std::map<CursorHandle, SystemCursorKind> system;
    std::vector<CursorHandle> shown, destroyed;
    intptr_t count = 0;
};

std::string Png(int w, int h) {
    std::vector<unsigned char> rgba(size_t(w) * h * 4, 0x80);
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// The cursor files of the types the tests use, as the game's data lays them out.
std::string TypeFile(int type) {
    const std::map<int, std::string> names = {{0, "pointer"}, {1, "hand"}, {2, "gears"}, {3, "loupe"}, {4, "finger"},
                                               {5, "walking/walk_up"}, {7, "walking/walk_left"}};
    return "data/hardware_cursors/" + names.at(type) + ".xml";
}

// The program's three switches: the cursor shown, custom cursors as given, no cheat mode.
void InstallSwitches(CursorManager& cursors, bool custom) {
    cursors.Hooks().showCursor = [] { return true; };
    cursors.Hooks().customCursor = [custom] { return custom; };
    cursors.Hooks().cheatMode = [] { return false; };
}

struct CursorFixture : ::testing::Test {
    void SetUp() override {
        cursors.SetPlatform(&fake);
        CursorHooks& h = cursors.Hooks();
        h.mouseOver = [this] { return mouseOver; };
        h.showCursor = [this] { return showCursor; };
        h.customCursor = [this] { return custom; };
        h.cheatMode = [] { return false; };
        h.readFile = [this](const std::string& path, std::string& out) {
            auto it = files.find(path);
            if (it == files.end()) return false;
            out = it->second;
            return true;
        };
        h.log = [this](const std::string& line) { log.push_back(line); };
        GetGameLog().SetPath(GetGameLog().Path());  // a log made anew, as a new run's
        files["data/hardware_cursors/a.png"] = Png(4, 3);
        files["data/hardware_cursors/b.png"] = Png(5, 5);
        files["data/hardware_cursors/c.png"] = Png(6, 2);
    }
    void TearDown() override { cursors.FreeAll(); }

    void ThreeFrames(int type) {
        files[TypeFile(type)] =
            "<cursor xhot='3' yhot='2'><f path='a.png'/><frame path='b.png'/><x path='c.png'/></cursor>";
    }
    CursorHandle Frame(int type, int i) const { return cursors.Slot(type).frames[i]; }

    FakeCursors fake;
    CursorManager cursors;
    std::map<std::string, std::string> files;
    bool mouseOver = true, showCursor = true, custom = true;
    std::vector<std::string> log;
};

// The show-cursor, custom-cursor and cheat-mode switches are the program's to answer: a start-up
// that left one out loads no cursor and names what is missing, so the gap is not a silent default.
TEST_F(CursorFixture, ASwitchTheProgramLeftOutLoadsNoCursorAndSaysWhich) {
    ThreeFrames(0);
    cursors.Hooks().cheatMode = nullptr;
    cursors.Hooks().customCursor = nullptr;
    cursors.LoadAll();
    EXPECT_FALSE(cursors.Slot(0).loaded);
    EXPECT_TRUE(fake.shown.empty());
    EXPECT_EQ(log, std::vector<std::string>{"Cursors are not loaded: the program installed no custom-cursor, cheat-mode switch."});
    cursors.Hooks().cheatMode = [] { return false; };
    cursors.Hooks().customCursor = [] { return true; };
    cursors.LoadAll();
    EXPECT_TRUE(cursors.Slot(0).loaded);
    ASSERT_FALSE(fake.shown.empty());
    EXPECT_EQ(fake.shown.back(), Frame(0, 0));
}

// Each type reads its own file: with only that file present, LoadAll loads that type and no other.
TEST_F(CursorFixture, FileAndFallbackOfEveryType) {
    struct Case {
        int type;
        const char* file;
        SystemCursorKind fallback;
    };
    const Case cases[] = {
        {0, "data/hardware_cursors/pointer.xml", SystemCursorKind::Arrow},
        {1, "data/hardware_cursors/hand.xml", SystemCursorKind::Hand},
        {2, "data/hardware_cursors/gears.xml", SystemCursorKind::Hand},
        {4, "data/hardware_cursors/finger.xml", SystemCursorKind::Hand},
        {5, "data/hardware_cursors/walking/walk_up.xml", SystemCursorKind::SizeAll},
        {7, "data/hardware_cursors/walking/walk_left.xml", SystemCursorKind::SizeAll},
        {12, "data/hardware_cursors/walking/walk_up_right.xml", SystemCursorKind::SizeAll},
        {13, "data/hardware_cursors/cursor_01.xml", SystemCursorKind::Arrow},
        {16, "data/hardware_cursors/question.xml", SystemCursorKind::Arrow},
        {17, "data/hardware_cursors/cursor_05.xml", SystemCursorKind::Arrow},
        {18, "data/hardware_cursors/cursor_06.xml", SystemCursorKind::SizeAll},
        {21, "data/hardware_cursors/cursor_09.xml", SystemCursorKind::Arrow},
        {22, "data/hardware_cursors/cursor_10.xml", SystemCursorKind::SizeAll},
        {-1, nullptr, SystemCursorKind::Arrow},
        {23, nullptr, SystemCursorKind::Arrow},
    };
    const auto images = files;
    for (const Case& c : cases) {
        EXPECT_EQ(FallbackCursorOfType(c.type), c.fallback) << c.type;
        if (!c.file) continue;
        files = images;
        files[c.file] = "<cursor><f path='a.png'/></cursor>";
        cursors.LoadAll();
        for (int type = 0; type < kCursorTypeCount; ++type)
            EXPECT_EQ(cursors.Slot(type).loaded, type == c.type) << c.file << " type " << type;
        cursors.FreeAll();
    }
}

TEST_F(CursorFixture, LoadsFramesWithHotSpotInDocumentOrder) {
    ThreeFrames(0);
    cursors.LoadAll();
    const CursorSlot& slot = cursors.Slot(0);
    ASSERT_TRUE(slot.loaded);
    ASSERT_EQ(slot.frames.size(), 3u);
    EXPECT_EQ(slot.hotX, 3);
    EXPECT_EQ(slot.hotY, 2);
    ASSERT_EQ(fake.made.size(), 3u);
    EXPECT_EQ(fake.made[0].w, 4);
    EXPECT_EQ(fake.made[1].w, 5);
    EXPECT_EQ(fake.made[2].h, 2);
    EXPECT_EQ(fake.made[0].hx, 3);
    EXPECT_EQ(fake.made[0].alpha0, 0x80);  // alpha reaches the cursor layer
    EXPECT_EQ(fake.shown.back(), Frame(0, 0));
}

TEST_F(CursorFixture, BadFilesLeaveTheTypeEmpty) {
    files[TypeFile(1)] = "<pointer><f path='a.png'/></pointer>";  // wrong root
    files[TypeFile(2)] = "<cursor><f path='a.png'";               // does not parse
    files[TypeFile(3)] = "<cursor xhot='1'/>";                    // no frames
    files[TypeFile(4)] = "<cursor><f path='missing.png'/><f path='a.png'/></cursor>";
    cursors.LoadAll();
    EXPECT_FALSE(cursors.Slot(1).loaded);
    EXPECT_FALSE(cursors.Slot(2).loaded);
    EXPECT_FALSE(cursors.Slot(5).loaded);  // no file at all
    EXPECT_TRUE(cursors.Slot(3).loaded);
    EXPECT_EQ(cursors.Slot(3).shown, nullptr);
    // An unreadable frame keeps its place, so later frames keep their numbers.
    ASSERT_EQ(cursors.Slot(4).frames.size(), 2u);
    EXPECT_EQ(cursors.Slot(4).frames[0], nullptr);
    EXPECT_NE(cursors.Slot(4).frames[1], nullptr);

    ThreeFrames(0);
    cursors.LoadCursor(0, TypeFile(0));
    cursors.SetCursorType(0);
    const size_t shows = fake.shown.size();
    cursors.SetCursorType(1);  // never loaded: the previous cursor stays
    EXPECT_EQ(fake.shown.size(), shows);
    cursors.Update(0.15f);
    EXPECT_EQ(fake.shown.back(), Frame(0, 1)) << "type 0 stays current and animates";
}

// Every frame image that fails leaves one line naming the image and the reason; a path that
// leaves the game folder is refused before it is read.
TEST_F(CursorFixture, FailingFramesSayWhichImageAndWhy) {
    std::string cut = Png(8, 8);
    cut.resize(cut.size() / 2);
    files["data/hardware_cursors/cut.png"] = cut;
    files["data/hardware_cursors/text.png"] = "not an image";
    files["data/hardware_cursors/big.png"] = Png(300, 4);
    files["data/hardware_cursors/../../../outside.png"] = Png(4, 4);
    files[TypeFile(0)] =
        "<cursor><f path='none.png'/><f path='cut.png'/><f path='text.png'/><f path='big.png'/>"
        "<f path='../../../outside.png'/><f path='a.png'/></cursor>";
    files[TypeFile(1)] = "<cursor>\n<f path='a.png'>\n</cursor>";
    std::vector<std::string> asked;
    auto read = cursors.Hooks().readFile;
    cursors.Hooks().readFile = [&](const std::string& path, std::string& out) {
        asked.push_back(path);
        return read(path, out);
    };
    cursors.LoadAll();
    const std::string dir = "data/hardware_cursors/";
    const std::vector<std::string> expected = {
        "Cursor file " + dir + "hand.xml is not valid XML: Start-end tags mismatch at line 3, column 3.",
        "Cursor image " + dir + "none.png can't be read: file not found.",
        "Cursor image " + dir + "cut.png can't be decoded: truncated or damaged image data",
        "Cursor image " + dir + "text.png can't be decoded: unsupported image format.",
        "Cursor image " + dir + "big.png can't be decoded: too large: 300 x 4 is more than 256 a side.",
        "Cursor image '" + dir + "../../../outside.png' refused: it leaves the game folder",
    };
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(log[i].rfind(expected[i], 0), 0u) << log[i];
    EXPECT_EQ(std::count(asked.begin(), asked.end(), dir + "../../../outside.png"), 0);
    ASSERT_EQ(cursors.Slot(0).frames.size(), 6u);
    EXPECT_NE(cursors.Slot(0).frames[5], nullptr);
}

// An image that several frames and cursors show is read once while LoadAll runs, and each cursor
// still gets its own hot spot; an image that fails is tried and reported once. A cursor loaded
// again later reads its images again.
TEST_F(CursorFixture, AnImageSharedByCursorsIsReadOnceAndEachKeepsItsHotSpot) {
    files[TypeFile(1)] = "<cursor xhot='1' yhot='2'><f path='a.png'/><f path='b.png'/><f path='a.png'/></cursor>";
    files[TypeFile(4)] = "<cursor xhot='7' yhot='5'><f path='a.png'/><f path='none.png'/></cursor>";
    files[TypeFile(3)] = "<cursor><f path='none.png'/></cursor>";
    std::map<std::string, int> reads;
    auto read = cursors.Hooks().readFile;
    cursors.Hooks().readFile = [&](const std::string& path, std::string& out) {
        ++reads[path];
        return read(path, out);
    };
    cursors.LoadAll();
    const std::string dir = "data/hardware_cursors/";
    EXPECT_EQ(reads[dir + "a.png"], 1);
    EXPECT_EQ(reads[dir + "b.png"], 1);
    EXPECT_EQ(reads[dir + "none.png"], 1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("none.png") != std::string::npos; }), 1);
    ASSERT_EQ(fake.made.size(), 4u) << "a cursor for every frame that has an image";
    const int hot[4][2] = {{1, 2}, {1, 2}, {1, 2}, {7, 5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fake.made[i].hx, hot[i][0]) << i;
        EXPECT_EQ(fake.made[i].hy, hot[i][1]) << i;
        EXPECT_EQ(fake.made[i].w, i == 1 ? 5 : 4) << i;
    }
    EXPECT_NE(Frame(1, 0), Frame(1, 2)) << "the same image twice makes two cursors";
    ASSERT_EQ(cursors.Slot(4).frames.size(), 2u);
    EXPECT_EQ(cursors.Slot(4).frames[1], nullptr);

    cursors.LoadCursor(4, TypeFile(4));
    EXPECT_EQ(reads[dir + "a.png"], 2);
}

TEST_F(CursorFixture, AnimatesTenFramesASecondAtMostOneFramePerUpdate) {
    ThreeFrames(0);
    cursors.LoadAll();
    cursors.Update(0.1f);  // not above 0.1: no change
    EXPECT_EQ(cursors.Slot(0).frame, 0);
    cursors.Update(0.25f);  // 0.35 s: one frame, 0.05 s kept
    EXPECT_EQ(cursors.Slot(0).frame, 1);
    EXPECT_NEAR(cursors.Slot(0).time, 0.05f, 1e-4);
    EXPECT_EQ(fake.shown.back(), Frame(0, 1));
    cursors.Update(0.06f);
    EXPECT_EQ(cursors.Slot(0).frame, 2);
    cursors.Update(0.11f);
    EXPECT_EQ(cursors.Slot(0).frame, 0);  // wraps
    EXPECT_EQ(fake.shown.back(), Frame(0, 0));

    // Asking again for the current type does not restart it.
    cursors.Update(0.11f);
    cursors.SetCursorType(0);
    EXPECT_EQ(cursors.Slot(0).frame, 1);
}

TEST_F(CursorFixture, StandardCursorsStandInWhileCustomCursorsAreOff) {
    ThreeFrames(2);
    ThreeFrames(7);
    ThreeFrames(0);
    cursors.LoadAll();
    custom = false;
    cursors.SetCursorType(7);
    EXPECT_EQ(fake.system[fake.shown.back()], SystemCursorKind::SizeAll);
    cursors.SetCursorType(2);
    EXPECT_EQ(fake.system[fake.shown.back()], SystemCursorKind::Hand);
    cursors.Update(0.15f);  // frames advance, the stand-in stays
    EXPECT_EQ(fake.system[fake.shown.back()], SystemCursorKind::Hand);

    custom = true;
    cursors.Update(0.15f);  // the override is dropped: the type's own frame shows
    EXPECT_EQ(fake.shown.back(), Frame(2, cursors.Slot(2).frame));
}

TEST_F(CursorFixture, MouseOutsideAndHiddenCursor) {
    ThreeFrames(0);
    ThreeFrames(1);
    cursors.LoadAll();
    mouseOver = false;
    cursors.SetCursorType(1);  // ignored, not recorded
    mouseOver = true;
    cursors.SetCursorType(1);  // applied on the first frame back
    EXPECT_EQ(fake.shown.back(), Frame(1, 0));

    showCursor = false;
    cursors.SetCursorType(0);
    EXPECT_EQ(fake.shown.back(), nullptr);
    showCursor = true;
    cursors.Update(0.15f);
    EXPECT_EQ(fake.shown.back(), Frame(1, 1)) << "hidden, type 1 stayed current";
    cursors.SetCursorType(-1);
    EXPECT_EQ(fake.shown.back(), nullptr);
    const size_t shows = fake.shown.size();
    cursors.Update(0.15f);
    EXPECT_EQ(fake.shown.size(), shows) << "no type is current: nothing animates";
}

TEST_F(CursorFixture, FreeAllDestroysEveryCursor) {
    ThreeFrames(0);
    ThreeFrames(5);
    cursors.LoadAll();
    cursors.FreeAll();
    EXPECT_EQ(fake.destroyed.size(), 6u + 3u);  // frames and the three standard cursors
    EXPECT_FALSE(cursors.Slot(0).loaded);
    const size_t shows = fake.shown.size();
    cursors.Update(0.15f);
    EXPECT_EQ(fake.shown.size(), shows) << "no type is current: nothing animates";
    EXPECT_FALSE(cursors.DrawCursorTexture(10, 10));  // no cheat mode, no type
}

TEST(SdlCursors, WithoutAScreenEveryCursorIsNullAndNothingCrashes) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "another test of this process started the video subsystem";
    SdlCursorPlatform sdl;
    const unsigned char pixel[4] = {255, 0, 0, 255};
    CursorHandle c = sdl.CreateFromPixels(pixel, 1, 1, 5, 5);
    CursorHandle s = sdl.CreateSystem(SystemCursorKind::Hand);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(s, nullptr);
    sdl.Show(c);
    sdl.Show(nullptr);
    sdl.Destroy(c);
    sdl.Destroy(s);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "showing and freeing start nothing";

    // The cursor manager on that layer: its cursors stay null and drawing one reports nothing drawn.
    CursorManager cursors;
    cursors.SetPlatform(&sdl);
    InstallSwitches(cursors, true);
    cursors.Hooks().readFile = [](const std::string&, std::string&) { return false; };
    cursors.LoadAll();
    EXPECT_FALSE(cursors.DrawCursorTexture(10, 10));
}

TEST(SdlCursors, LoadAllOnTheOffscreenWindowRunsWithoutCursors) {
    EngineHarness h;
    ASSERT_TRUE(h.Initiate());
    const std::string png = Png(8, 8);
    CursorManager cursors;
    InstallSwitches(cursors, true);
    cursors.Hooks().mouseOver = [] { return true; };
    cursors.Hooks().readFile = [&](const std::string& path, std::string& out) {
        out = path.size() > 4 && path.compare(path.size() - 4, 4, ".xml") == 0
                  ? "<cursor xhot='40' yhot='-3'><f path='x.png'/><f path='y.png'/></cursor>"
                  : png;
        return true;
    };
    cursors.LoadAll();
    EXPECT_TRUE(cursors.Slot(0).loaded);
    EXPECT_EQ(cursors.Slot(22).frames.size(), 2u);
    cursors.Update(0.2f);
    cursors.ApplyCursorOption();
    EXPECT_TRUE(h.engine->System_GetStateBool(StateFlag6));
    cursors.FreeAll();
}

}  // namespace
