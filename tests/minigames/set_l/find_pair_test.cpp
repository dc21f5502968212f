// The pair search (15) on the harness: pairs of one secret group found for 50 points, a press on
// empty ground dropping the first pick, other groups finding nothing, decoration neither hovered nor
// picked, a held button picking once, the saved scene in the record's third text, and completion
// counted over this game's own objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "minigames/set_l/FindPairMiniGame.h"
#include "player/SaveRecords.h"
#include "tests/minigames/set_l/SetLTestSupport.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kFindPairType = 15;

struct ScreenPoint {
    float x, y;
};
constexpr ScreenPoint kShellA{224, 324}, kShellB{424, 324}, kStoneA{624, 324}, kStoneB{824, 324};
constexpr ScreenPoint kLeaf{524, 524}, kGround{100, 650};

class FindPairTest : public SetLGameTest<CFindPairMiniGame> {
protected:
    CFindPairMiniGame* MakePairs() { return MakeFrom(kFindPairType, set_l_fixture::FindPairFixture()); }
    void Hold(ScreenPoint at, bool down) {
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, down);
        harness->frame();
    }
    void ClickAt(ScreenPoint at) {
        Hold(at, true);
        Hold(at, false);
    }
    std::string NameOf(CWorldObject* object) { return object ? object->GetName() : std::string("none"); }
};
}  // namespace

TEST_F(FindPairTest, PressesMakePairsOnlyWithinOneSecretGroup) {
    struct Case {
        const char* what;
        std::vector<ScreenPoint> presses;
        int score;
        const char* firstPick;
    };
    const Case cases[] = {
        {"a pair of shells", {kShellA, kShellB}, 50, "none"},
        {"shell, ground, stone: the stone is the first pick", {kShellA, kGround, kStoneA}, 0, "stone"},
        {"shell then stone: nothing found, both released", {kShellA, kStoneA}, 0, "none"},
        {"the first pick pressed again stays picked", {kShellA, kShellA}, 0, "shell"},
        {"the leaf is not picked", {kLeaf}, 0, "none"},
        {"a press on the leaf drops the pick as empty ground does", {kShellA, kLeaf, kShellB}, 0, "shell"},
        {"both pairs", {kShellA, kShellB, kStoneB, kStoneA}, 100, "none"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(MakePairs()) << c.what;
        for (ScreenPoint at : c.presses) ClickAt(at);
        EXPECT_EQ(game->m_nScore, c.score) << c.what;
        EXPECT_EQ(NameOf(game->m_pFirstPick), c.firstPick) << c.what;
        EXPECT_EQ(game->IsComplete(), c.score == 100) << c.what;
    }
}

TEST_F(FindPairTest, AHeldButtonPicksOnlyWhatWasUnderItAtThePress) {
    ASSERT_TRUE(MakePairs());
    Hold(kShellA, true);
    Hold(kStoneA, true);
    Hold(kShellB, true);
    EXPECT_EQ(NameOf(game->m_pFirstPick), "shell");
    EXPECT_EQ(game->m_nScore, 0) << "moving over the other shell while held makes no pair";
    Hold(kShellB, false);
    EXPECT_EQ(game->m_nScore, 0);
}

TEST_F(FindPairTest, HoverAndPickAskForTheOneFrameLookAndTheLeafDoesNot) {
    ASSERT_TRUE(MakePairs());
    Hold(kLeaf, false);
    EXPECT_EQ(game->m_pHoverObject, nullptr) << "decoration is not hovered";
    Hold(kShellA, false);
    ASSERT_NE(game->m_pHoverObject, nullptr);
    auto* shell = dynamic_cast<CSpriteWorldObject*>(game->m_pHoverObject);
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->alternateLookRequested) << "asked for until the next draw";
    harness->frame();
    ClickAt(kShellA);
    Hold(kGround, false);
    EXPECT_EQ(game->m_pFirstPick, shell);
    EXPECT_TRUE(shell->alternateLookRequested) << "the pick keeps its look while the pointer is away";
}

TEST_F(FindPairTest, TheSceneIsKeptInTheThirdTextAndTheFirstIsEmptied) {
    ASSERT_TRUE(MakePairs());
    ClickAt(kShellA);
    ClickAt(kShellB);
    GameStateRecord record;
    ASSERT_TRUE(game->SetDescriptionFields(record));
    EXPECT_TRUE(record.m_srText1.empty());
    EXPECT_NE(record.m_srText3.find("stone"), std::string::npos);
    EXPECT_EQ(record.m_srText3.find("shell"), std::string::npos) << "the found pair is not saved";
    // The base's restore reads the first text and finds nothing; this game reads the third.
    ASSERT_TRUE(MakePairs());
    EXPECT_FALSE(game->CFindObject::ApplyDescriptionFields(record, false));
    EXPECT_TRUE(game->ApplyDescriptionFields(record, false));
}

// The third text is read as a "Scene" record: one that names no object is read too; one that does
// not read is written to "fields_bug.log" of the current folder (the game folder the harness runs
// in, not the logs folder) as "bad data:" and the text, an empty one is not written.
TEST_F(FindPairTest, AnUnreadableSavedSceneIsWrittenToTheFieldsLog) {
    // The harness runs the game in its game folder, the current folder while a game is made.
    auto logFile = [] { return (std::filesystem::current_path() / "fields_bug.log").string(); };
    auto logLines = [&] {
        std::vector<std::string> lines;
        std::ifstream in(logFile());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    struct Case {
        const char* text;
        bool read;
        std::vector<std::string> logged;  // what follows each line's time
    };
    const Case cases[] = {
        {"<Scene/>", true, {}},
        {"", false, {}},
        {"<Scene><field", false, {" : , bad data: ", " : , <Scene><field "}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(MakePairs()) << c.text;
        std::filesystem::create_directories(harness->input().LogsFolder());  // as the program's logs folder is
        std::filesystem::remove(logFile());
        GameStateRecord record;
        record.m_srText3 = c.text;
        EXPECT_EQ(game->ApplyDescriptionFields(record, false), c.read) << c.text;
        std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), c.logged.size()) << c.text;
        for (size_t i = 0; i < lines.size(); ++i) {
            const size_t cut = lines[i].find(" : , ");
            ASSERT_NE(cut, std::string::npos) << lines[i];
            EXPECT_EQ(lines[i].substr(cut), c.logged[i]) << c.text;
        }
        EXPECT_FALSE(std::filesystem::exists(harness->input().LogsFolder() + "fields_bug.log")) << c.text;
    }
    // Each line is formatted into 32,000 bytes: a longer text is cut to fit, its line end with it.
    const std::string longText = "<Scene>" + std::string(40000, 'x');
    std::filesystem::remove(logFile());
    GameStateRecord record;
    record.m_srText3 = longText;
    EXPECT_FALSE(game->ApplyDescriptionFields(record, false));
    std::ifstream in(logFile(), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t lineStart = written.find('\n') + 1;  // after the "bad data:" line
    ASSERT_NE(written.find("<Scene>", lineStart), std::string::npos);
    EXPECT_EQ(written.size() - lineStart, 31999u);
    EXPECT_EQ(written.back(), 'x');
}

TEST_F(FindPairTest, CompletionCountsOnlyThisGamesObjects) {
    ASSERT_TRUE(MakePairs());
    // The stones move to an entry of their own, as the objects of a location beneath this game.
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    GameEntry* own = registry.GetGameEntry(game);
    ASSERT_NE(own, nullptr);
    GameEntry* beneath = registry.RegisterGame(0, 0, 1024, 768, nullptr);
    ASSERT_NE(beneath, nullptr);
    for (CWorldObject* object : own->objects.keys())
        if (object->GetName() == "stone") {
            beneath->objects.push_back(WorldObjectRef(object));
            own->objects.remove(object);
        }
    EXPECT_FALSE(game->IsComplete());
    ClickAt(kShellA);
    ClickAt(kShellB);
    EXPECT_TRUE(game->IsComplete()) << "the stones of the other entry do not count";
    EXPECT_TRUE(game->IsFinished());
    for (CWorldObject* object : beneath->objects.keys()) {
        own->objects.push_back(WorldObjectRef(object));
        beneath->objects.remove(object);
    }
}
