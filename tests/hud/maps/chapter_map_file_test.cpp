// Reading the chapter-map file: page numbers across locations, controls in the file's order, the
// frame sets from the current resources, the tasks of the first read, the switches, and the
// files it refuses.
#include <gtest/gtest.h>

#include "engine/resources/ResourceManager.h"
#include "hud/maps/ChapterMapFile.h"
#include "tests/hud/maps/MapFixture.h"

namespace {

// The tests of one fixture read several map files into the same object, because what a second read
// replaces and what it keeps is part of what they check.
struct ChapterMapFileTest : MapFixture {
    void SetUp() override {
        MapFixture::SetUp();
        // The script has to exist before a map file names it. Its four sprites are cut from one
        // texture and told apart by name and address.
        Write("map/map.res",
              "Texture t\n{\n  filename = \"gfx/icons.png\"\n}\n"
              "Sprite top\n{\n  texture = t\n  rect = 0, 0, 40, 8\n}\n"
              "Sprite mid\n{\n  texture = t\n  rect = 0, 0, 40, 4\n}\n"
              "Sprite bot\n{\n  texture = t\n  rect = 0, 0, 40, 6\n}\n"
              "Sprite pic\n{\n  texture = t\n  rect = 0, 0, 10, 10\n}\n");
    }
    static std::string Level(const std::string& ctrls) { return "<Level>" + ctrls + "</Level>"; }
    // The extra markup goes inside the control, after its game number.
    static std::string Game(int n, const std::string& extra = "") {
        return "<ctrl><type>Game</type><game>" + std::to_string(n) + "</game>" + extra + "</ctrl>";
    }
    // Wraps the body in the root and the shared resource script. A test that needs another root,
    // other resources or none writes its file itself and calls LoadMapFile.
    bool Load(const std::string& body, const std::string& path = "map/map.xml") {
        Write(path, "<MapLevels><resources>map/map.res</resources>" + body + "</MapLevels>");
        return file.LoadMapFile(path);
    }
    ChapterMapFile file;
};

TEST_F(ChapterMapFileTest, PageNumbersRunOnAcrossLocationsAndAReadLocationIsReplaced) {
    // The pages of "a" get 0 and 1 and those of "b" get 2 and 3: the nameless location between
    // them uses up no number, though it has a page.
    ASSERT_TRUE(Load("<Location name=\"a\">" + Level(Game(1)) + Level(Game(2)) + "</Location>" +
                     "<Location name=\"\">" + Level(Game(9)) + "</Location>" +
                     "<Location name=\"b\">" + Level(Game(3)) + Level(Game(4) + Game(5)) + "</Location>"));
    // Fatal checks, because both results are dereferenced just below.
    ASSERT_NE(file.FindPages("a"), nullptr);
    ASSERT_NE(file.FindPages("b"), nullptr);
    EXPECT_EQ(file.pages.size(), 2u) << "a nameless location is skipped";
    MapPages& a = *file.FindPages("a");
    MapPages& b = *file.FindPages("b");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a.begin()->first, 0);
    EXPECT_EQ(a.rbegin()->first, 1);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b.begin()->first, 2);
    EXPECT_EQ(b.rbegin()->first, 3);
    // The keys were checked first, since indexing a map with a missing page number would create
    // that page.
    ASSERT_EQ(b[3].size(), 2u);
    EXPECT_EQ(b[3][1]->gameNumber, 5);

    // A later location of the same name replaces the pages; the counter goes on.
    ASSERT_TRUE(Load("<Location name=\"a\">" + Level(Game(1)) + "</Location>" + "<Location name=\"a\">" +
                     Level(Game(7)) + "</Location>"));
    ASSERT_EQ(file.FindPages("a")->size(), 1u);
    // The first "a" used number 0 and its replacement gets 1. The dropped page's number is not
    // handed out again.
    EXPECT_EQ(file.FindPages("a")->begin()->first, 1);
    EXPECT_EQ(file.FindPages("a")->begin()->second[0]->gameNumber, 7);
    EXPECT_EQ(file.FindPages("b"), nullptr) << "a new read drops the old pages";
}

TEST_F(ChapterMapFileTest, ControlsAreReadInTheTablesOrder) {
    // The control words are matched by case: "game" is not "Game" and makes nothing. The first
    // control has a number but no type and is dropped as well, so the arrow becomes entry 0.
    ASSERT_TRUE(Load("<Location name=\"a\">" +
                     Level("<ctrl><game>1</game></ctrl>"
                           "<ctrl><type>game</type></ctrl>"
                           "<ctrl><type>Arrow</type><layer>4</layer><sprite x=\"1\" y=\"2\">pic</sprite>"
                           "<sprites x=\"30\" y=\"40\"><sprite>pic</sprite><sprite>top</sprite></sprites></ctrl>"
                           "<ctrl><type>Sprite</type><popup_dlg_text>t</popup_dlg_text>"
                           "<mini_frame x=\"3\" y=\"4\" shift_x=\"5\" shift_y=\"6\">pic</mini_frame>"
                           "<show_mini_frame>0</show_mini_frame></ctrl>"
                           "<ctrl><type>SpriteInfo</type><popup_dlg_name>p</popup_dlg_name><popup_dlg_text>t</popup_dlg_text></ctrl>"
                           "<ctrl><type>Frame</type><child_ctrls>" +
                           Game(8) + "<ctrl><type>Nope</type></ctrl>" + Game(9) + "</child_ctrls></ctrl>") +
                     "</Location>"));
    MapPage& page = (*file.FindPages("a"))[0];
    ASSERT_EQ(page.size(), 4u) << "no type and an unknown word make no control";
    CControl& arrow = *page[0];
    EXPECT_EQ(arrow.kind, CControl::kArrow);
    EXPECT_EQ(arrow.layer, 4);
    // Had the single "sprite" been applied last, the place would be 1, 2.
    EXPECT_EQ(arrow.pos, (engVector{30, 40})) << "\"sprites\" sets the place after \"sprite\"";
    EXPECT_EQ(arrow.sprite, file.resources->GetSprite("pic"));
    // The list holds the names from "sprites" only; the single "sprite" adds no entry of its own.
    EXPECT_EQ(arrow.spriteNames, (std::vector<std::string>{"pic", "top"}));
    EXPECT_EQ(arrow.disabledParticle, -1) << "the first name is a sprite: no emitter";

    CControl& decoration = *page[1];
    EXPECT_TRUE(decoration.popupDialogText.empty()) << "no text without a popup name";
    EXPECT_FALSE(decoration.showMiniFrame);
    EXPECT_EQ(decoration.miniFramePos, (engVector{3, 4}));
    EXPECT_EQ(decoration.miniFrameShift, (engVector{5, 6}));
    EXPECT_EQ(decoration.miniFrameSprite, file.resources->GetSprite("pic"));
    EXPECT_EQ(page[2]->popupDialogName, "p");
    EXPECT_EQ(page[2]->popupDialogText, "t");

    // The page stores its controls by their base class, so the cast is needed to reach the
    // children.
    auto* frame = dynamic_cast<CFrameControl*>(page[3].get());
    ASSERT_NE(frame, nullptr);
    // The file lists three children; the unknown one leaves no gap, so Game(9) moves up to index
    // 1.
    ASSERT_EQ(frame->children.size(), 2u);
    EXPECT_EQ(frame->children[1]->gameNumber, 9);
    EXPECT_EQ(frame->children[1]->parent, frame);
}

TEST_F(ChapterMapFileTest, FrameSetsComeFromTheNewResourcesAndTasksStayFromTheFirstRead) {
    // The outer pieces first fill set 0 with three sprites. The first "frames" block writes set 0
    // again with one sprite, and the second block makes set 1 with three.
    const std::string frames =
        "<Frame x=\"7\" y=\"-3\"><frame_top>top</frame_top><frame_center>mid</frame_center><frame_bottom>bot</frame_bottom>"
        "<frames><frame_top>bot</frame_top></frames>"
        "<frames><frame_top>top</frame_top><frame_center>mid</frame_center><frame_bottom>bot</frame_bottom></frames></Frame>";
    // Two tasks share the pair 1 and 2, and a third is empty, to show which text wins and what is
    // counted.
    const std::string tasks =
        "<Tasks><Location name=\"a\"><task game=\"1\" number=\"2\">first</task><task game=\"1\" number=\"2\">later</task>"
        "<task game=\"1\" number=\"3\"></task></Location></Tasks>";
    ASSERT_TRUE(Load(frames + tasks));
    EXPECT_FLOAT_EQ(file.frameX, 7);
    EXPECT_FLOAT_EQ(file.frameY, -3);
    ASSERT_EQ(file.frameSets.size(), 2u);
    ASSERT_EQ(file.frameSets[0].size(), 1u) << "the first \"frames\" empties set 0 and refills it";
    EXPECT_EQ(file.frameSets[0][0], file.resources->GetSprite("bot"));
    ASSERT_EQ(file.frameSets[1].size(), 3u);
    EXPECT_EQ(file.TaskToken("a", 1, 2), "later");
    EXPECT_EQ(file.TaskToken("a", 1, 3), "") << "an empty task adds nothing";
    // One entry remains from three tasks: the later text overwrote the earlier one under the same
    // pair.
    EXPECT_EQ(file.tasks["a"].size(), 1u);

    // A second read: new resources, the frame sets made from them, the tasks of the first read.
    const ResourceManager* before = file.resources.get();
    ASSERT_TRUE(Load(frames + "<Tasks><Location name=\"a\"><task game=\"4\" number=\"4\">new</task></Location></Tasks>"));
    EXPECT_NE(file.resources.get(), nullptr);
    (void)before;
    // The sprites are compared by address with those of the current resources, so a set left over
    // from the first read would be noticed.
    for (auto& [n, set] : file.frameSets)
        for (Sprite* sprite : set) {
            bool fromNew = false;
            for (const char* name : {"top", "mid", "bot"}) fromNew = fromNew || sprite == file.resources->GetSprite(name);
            EXPECT_TRUE(fromNew) << "set " << n;
        }
    EXPECT_EQ(file.TaskToken("a", 1, 2), "later");
    // The second file's own task is not taken over: once tasks have been read, later ones are
    // ignored.
    EXPECT_EQ(file.TaskToken("a", 4, 4), "");

    // Without resources no frame sprite is read.
    Write("map/bare.xml", "<MapLevels>" + frames + "</MapLevels>");
    ASSERT_TRUE(file.LoadMapFile("map/bare.xml"));
    // The sets of the read before are gone too, so no pointer into the earlier resources stays
    // behind.
    EXPECT_TRUE(file.frameSets.empty());
    EXPECT_FLOAT_EQ(file.frameX, 7);
}

TEST_F(ChapterMapFileTest, SwitchesSoundsAndExtrasAreReadAsWritten) {
    // Only the exact words "1" and "true" switch it on; another case or another word counts as
    // off.
    struct Case {
        const char* text;
        bool unbound;
    } cases[] = {{"1", true}, {"true", true}, {"yes", false}, {"TRUE", false}, {"0", false}, {"", false}};
    // One object reads all the files in turn, so the "yes" after "true" also shows that the switch
    // is set back and not merely left alone.
    for (const Case& k : cases) {
        ASSERT_TRUE(Load(std::string("<not_binding_particle>") + k.text + "</not_binding_particle>"));
        EXPECT_EQ(file.particlesUnbound, k.unbound) << k.text;
    }
    ASSERT_TRUE(Load("<particle_hint>glow</particle_hint><extra_show> medal | coin </extra_show>"
                     "<Sound><press_arrow>click</press_arrow><show_frame>swish</show_frame></Sound>"));
    EXPECT_EQ(file.hintParticleName, "glow");
    // The bar separates the names, and the blanks around each are cut off.
    EXPECT_EQ(file.extraShowNames, (std::vector<std::string>{"medal", "coin"}));
    EXPECT_EQ(file.pressArrowSound, "click");
    EXPECT_EQ(file.showFrameSound, "swish");
}

TEST_F(ChapterMapFileTest, RefusedUnreadableAndForeignFilesReadNothing) {
    // A good read comes first, so that the checks below can tell a file that changes nothing from
    // one that empties the pages.
    ASSERT_TRUE(Load("<Location name=\"a\">" + Level(Game(1)) + "</Location>"));
    EXPECT_FALSE(file.LoadMapFile(""));
    EXPECT_FALSE(file.LoadMapFile("../outside.xml"));
    EXPECT_FALSE(file.LoadMapFile("map/missing.xml"));
    EXPECT_NE(file.FindPages("a"), nullptr) << "a file that cannot be had changes nothing";
    Write("map/other.xml", "<Other/>");
    // This file exists and parses but has the wrong root, so unlike the three before it, it gets
    // far enough to drop the pages.
    EXPECT_FALSE(file.LoadMapFile("map/other.xml"));
    EXPECT_EQ(file.FindPages("a"), nullptr) << "the pages go before the root is looked up";
    Write("map/outside.xml", "<MapLevels><resources>../../x.res</resources></MapLevels>");
    // The read itself succeeds, as only the resource script is refused; a caller has to expect
    // null resources after a true result.
    EXPECT_TRUE(file.LoadMapFile("map/outside.xml"));
    EXPECT_EQ(file.resources, nullptr) << "a resource script outside the game folder is refused";
    bool refused = false;
    // The searched text keeps its two dots, so a line about map/outside.xml cannot match it by
    // accident.
    for (const std::string& line : TakeGameLog()) refused = refused || line.find("../outside.xml") != std::string::npos;
    EXPECT_TRUE(refused);
}

TEST_F(ChapterMapFileTest, ACutFileIsRefusedWithALineNamingIt) {
    // The cut falls inside the second location's level tag. The first location is complete, which
    // makes it the one a partial read would have kept.
    Write("map/cut.xml", "<MapLevels><resources>map/map.res</resources><Location name=\"a\">" + Level(Game(1)) +
                             "</Location><Location name=\"b\"><Le");
    EXPECT_FALSE(file.LoadMapFile("map/cut.xml"));
    EXPECT_EQ(file.FindPages("a"), nullptr) << "no half of a cut file is used";
    bool named = false;
    // Both texts must stand in the same line; a file name in one and the reason in another would
    // not do.
    for (const std::string& line : TakeGameLog())
        named = named || (line.find("map/cut.xml") != std::string::npos && line.find("well-formed") != std::string::npos);
    EXPECT_TRUE(named);
}

}  // namespace
