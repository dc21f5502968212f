// The render-target list: reading "RTList.xml", asking by name, device loss and restore.
#include <gtest/gtest.h>

#include "engine/gfx/Sprite.h"
#include "engine/resources/RenderTargetManager.h"
#include "tests/media/res_test_fixture.h"

namespace {

// Exercises RenderTargetManager against a live engine and renderer, which the fixture starts
// before each test. Lists are written below the fixture's fresh current directory and loaded by
// relative path, while other entries are made directly by name. Tests that check the log call
// TakeLog before loading, because it also empties the file and so leaves just the lines of the
// load itself.
struct TargetList : ResFixture {};

TEST_F(TargetList, LoadsItemsSkippingIncompleteOnes) {
    // Of the five items, "zero" is dropped for its width and the third for its missing name. The
    // two called "twice" share one entry, so the size is 2.
    Write("Data/Scripts/System/RenderTargets/RTList.xml",
          "<Targets><Item name=\"LevelBlur\" Width=\"1024\" Height=\"512\" Original=\"1\"/>"
          "<Item name=\"zero\" Width=\"0\" Height=\"64\"/><Item Width=\"8\" Height=\"8\"/>"
          "<Item name=\"twice\" Width=\"8\" Height=\"8\"/><Item name=\"twice\" Width=\"16\" Height=\"4\"/></Targets>");
    TakeLog();
    RenderTargetManager m;
    ASSERT_TRUE(m.Load());
    // Skipped and repeated items are silent: they add no line to the engine log.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
    EXPECT_EQ(m.Size(), 2u);
    RenderTargetEntry* blur = m.GetTarget("LevelBlur");
    ASSERT_NE(blur, nullptr);
    EXPECT_TRUE(blur->screenFormat);
    ASSERT_NE(blur->target, nullptr);
    EXPECT_EQ(blur->sprite->GetWidth(), 1024);
    EXPECT_EQ(blur->sprite->GetTexture(), engine->Target_GetTexture(blur->target));
    // The later duplicate wins: 16x4 replaces 8x8.
    EXPECT_EQ(m.GetTarget("twice")->width, 16);
    EXPECT_EQ(m.GetTarget("zero"), nullptr);
    EXPECT_EQ(m.GetTarget(nullptr), nullptr);
    EXPECT_EQ(m.FindByTarget(blur->target), blur);
    EXPECT_EQ(m.FindByTarget(nullptr), nullptr);

    // A listed name answers the listed target at its listed size.
    EXPECT_EQ(m.GetOrCreateTarget("LevelBlur", 64, 64), blur);
    EXPECT_EQ(blur->width, 1024);
    // An unlisted name gets a new entry at the requested 32x16, which raises the size from 2 to 3.
    RenderTargetEntry* fresh = m.GetOrCreateTarget("screen_save_rt", 32, 16);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->height, 16);
    EXPECT_EQ(m.Size(), 3u);
    m.Remove(fresh);
    EXPECT_EQ(m.GetTarget("screen_save_rt"), nullptr);
    m.Remove(nullptr);
    EXPECT_EQ(m.Size(), 2u);
}

// A list that is not XML, or has no root, makes no target and says so once, naming the file and
// where the text breaks.
TEST_F(TargetList, ABrokenListIsReportedWithItsLineAndColumn) {
    const std::string path = "Data/Scripts/System/RenderTargets/RTList.xml";
    // The text breaks off inside an attribute on its third line. The complete LevelBlur item
    // before it is dropped too, so the size is 0.
    Write(path, "<Targets>\n  <Item name=\"LevelBlur\" Width=\"1024\" Height=\"1024\"/>\n  <Item name=");
    TakeLog();
    {
        RenderTargetManager m;
        // True here does not mean that any target exists: malformed XML still returns true, while
        // a missing root returns false.
        EXPECT_TRUE(m.Load());
        EXPECT_EQ(m.Size(), 0u);
        const std::vector<std::string> lines = TakeLog();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Render target list " + path + " is not valid XML: "), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(" at line 3, column "), std::string::npos) << lines[0];
    }
    Write(path, "<List/>");
    RenderTargetManager m;
    EXPECT_FALSE(m.Load());
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Render target list " + path + " has no 'Targets' element."});
}

TEST_F(TargetList, ReleaseAndRecreateKeepEntriesAndSizes) {
    RenderTargetManager m;
    RenderTargetEntry* e = m.GetOrCreateTarget("a", 32, 16);
    ASSERT_NE(e, nullptr);
    // Releasing clears the target and sprite but keeps the entry, so a held pointer stays valid
    // and its 32x16 size is there for RecreateAll.
    m.ReleaseAll();
    EXPECT_EQ(e->target, nullptr);
    EXPECT_EQ(e->sprite, nullptr);
    EXPECT_EQ(m.GetTarget("a"), e);
    m.RecreateAll();
    ASSERT_NE(e->target, nullptr);
    EXPECT_EQ(engine->Texture_GetWidth(engine->Target_GetTexture(e->target)), 32);
    EXPECT_EQ(e->sprite->GetHeight(), 16);
}

TEST_F(TargetList, UnreadableOrWrongFiles) {
    RenderTargetManager m;
    EXPECT_FALSE(m.Load("none.xml"));
    Write("wrong.xml", "<List/>");
    EXPECT_FALSE(m.Load("wrong.xml"));
    Write("broken.xml", "<Targets><Item name=");
    EXPECT_TRUE(m.Load("broken.xml"));
    EXPECT_EQ(m.Size(), 0u);
}

}  // namespace
