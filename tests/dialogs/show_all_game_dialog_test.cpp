// The developer game selector over a small sub-location: the quests and their games as listed, a
// quest's game the sub-location lacks reported through the flow's error box, the cells under the
// pointer, a game handed to the running main game, a mini-game started as an additional game, and
// the close that waits for OK or a start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "dialogs/ShowAllGameDialog.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/ProfileQueries.h"
#include "tests/dialogs/PlayerDialogsFixture.h"
#include "tests/support/FakeGame.h"

namespace {

// Collects the error boxes as "caption: text" lines instead of showing them, so a test can compare
// the whole list.
struct SelectorPlayHost : NullPlayHost {
    void ShowErrorBox(const std::string& caption, const std::string& text) override { boxes.push_back(caption + ": " + text); }
    std::vector<std::string> boxes;
};

// The profile manager's current profile, with the save trace the additional game's start writes.
struct SelectorQueries : ProfileQueries {
    // Registers itself for as long as it lives. A test that needs profile queries declares one as
    // a local, and its destructor unregisters it when the test ends.
    SelectorQueries() { SetProfileQueries(this); }
    ~SelectorQueries() override { SetProfileQueries(nullptr); }
    SaveLocationOwner* CurrentProfile() override { return GetProfileManager().GetCurrentProfile(); }
    void WriteSaveTrace(const std::string& text) override { traces.push_back(text); }
    std::vector<std::string> traces;
};

// Builds a game record; each pair in blocks becomes one sub-game, its number first and then
// whether it is a mini window. The order given is kept.
TGame SelectorGame(int n, const char* name, int type, std::vector<std::pair<int, bool>> blocks = {}) {
    TGame game;
    game.n = n;
    game.game_name = name;
    game.game_type = type;
    for (const auto& [number, mini] : blocks) {
        TSubGameDesc block;
        block.game = number;
        block.mini_window = mini;
        game.subgames.push_back(block);
    }
    return game;
}

// Accepts both states, because a dialog that was told to close may still be on its way to Closed.
bool SelectorClosing(const CXDialog* dialog) {
    return dialog->dialogState == CXDialog::Closing || dialog->dialogState == CXDialog::Closed;
}

// The fixture owns the location and the play host, while the program reaches them through globals.
// TearDown clears those globals before the members are destroyed, so a new global set here needs a
// line there too.
struct SelectorTest : PlayerDialogsFixture {
    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        SetPlayHost(&play);
        profile = GetProfileManager().AddProfile(L"Anna", "Recruit");
        ASSERT_NE(profile, nullptr);
        GetProfileManager().SelectProfile(L"Anna");
        // Quest 5 "Garden" lists a hidden-object game 6, a mini-game 7, the quest 2, a
        // game 3 the sub-location lacks and a game 40 past its game count.
        TSubLocation sub;
        sub.n = 0;
        // The second value marks a mini window, so 7 is the only one. Type 2 makes a game a quest:
        // 5 and 2 appear in the left column, the other types do not.
        sub.Games.push_back(SelectorGame(5, "Garden", 2, {{6, false}, {7, true}, {2, false}, {3, false}, {40, false}}));
        sub.Games.push_back(SelectorGame(6, "Pond", 0));
        sub.Games.push_back(SelectorGame(7, "Puzzle", 50));
        sub.Games.push_back(SelectorGame(2, "Shed", 2, {{1, false}}));
        sub.Games.push_back(SelectorGame(1, "Gate", 1));
        // Games are checked only below the game count (8 here): 40 is past it.
        for (int n : {0, 4, 8}) sub.Games.push_back(SelectorGame(n, "Plain", 1));
        // The sub-location is copied into the vector, so tests that change or point to it use
        // location.Location[0].
        location.Location.push_back(sub);
        g_pLoadedLocation = &location;
        m_nCurrentSubLocation = -1;
        WritePng("sel/back.png", 8, 8);
        // The list area comes from the sprite's 600 x 300 rect, not from the 8 x 8 texture. With
        // the dialog at (100, 50) and the backdrop at (10, 10) in it, the area starts at (110, 60)
        // on the screen.
        Write("gui.res", "Texture tex_back { filename = \"sel/back.png\" }\nSprite spt_back { texture = tex_back rect = 0, 0, 600, 300 }\n");
        Write("sel_kids.xml", "<gui name=\"k\"><Resources>gui.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>" +
                                  Ctrl("BgBackGround", "<type>BackGround</type><id>1</id><pos x=\"10\" y=\"10\"/><size x=\"600\" y=\"300\"/><sprites><spt>spt_back</spt></sprites>",
                                       "CBackGround") +
                                  Ctrl("button_ok", "<type>Button</type><id>2</id>", "CButton") + "</ctrls></gui>");
        LoadScreen(Ctrl("show_all_game_dialog",
                        "<type>Dialog</type><visible>0</visible><pos x=\"100\" y=\"50\"/><blackout>0</blackout>"
                        "<ext_path>sel_kids.xml</ext_path>",
                        "CShowAllGameDialog"));
        selector = Dialog<CShowAllGameDialog>("show_all_game_dialog");
        ASSERT_NE(selector, nullptr);
        // No list font in the test's resources: rows of 20.
        selector->rowHeight = 20;
    }
    void TearDown() override {
        g_pLoadedLocation = nullptr;
        g_pMainGame = nullptr;
        g_pMainGameDesc = nullptr;
        g_pCurrentSubLocation = nullptr;
        m_nCurrentSubLocation = -1;
        SetPlayHost(nullptr);
        PlayerDialogsFixture::TearDown();
    }
    // A press at the cell: columns of 300 from x 110, rows of 20 from y 60.
    void PressCell(int column, int row) {
        // The extra 5 puts the pointer inside the cell, off its border: column 1, row 2 is pressed
        // at (415, 105).
        host.mouseX = 110 + 300.0f * static_cast<float>(column) + 5;
        host.mouseY = 60 + 20.0f * static_cast<float>(row) + 5;
        host.pressed = true;
        Frame(selector, 0.01f);
        host.pressed = false;
    }
    // Drops the row keys and the numbers stored with the lines. The map is ordered by row, so the
    // texts come out from top to bottom.
    std::vector<std::wstring> Texts(const std::map<int, std::pair<int, std::wstring>>& lines) {
        std::vector<std::wstring> texts;
        for (const auto& [row, line] : lines) texts.push_back(line.second);
        return texts;
    }

    SelectorPlayHost play;
    Profile* profile = nullptr;
    TLocation location;
    CShowAllGameDialog* selector = nullptr;
};

TEST_F(SelectorTest, TheQuestsAndTheirGamesAreListedAndAMissingGameGoesToTheErrorBox) {
    EXPECT_EQ(selector->GetRenderPriority(), 50);
    selector->Show();
    EXPECT_EQ(selector->listArea.right, 600) << "the list area is the backdrop's sprite";
    EXPECT_EQ(selector->listArea.bottom, 300);
    EXPECT_FLOAT_EQ(selector->leftMargin, 20);
    EXPECT_FLOAT_EQ(selector->topMargin, 8);
    // Empties the log, so what is read below comes from this one build. The boxes are not emptied:
    // a single entry there also shows that Show reported nothing.
    TakeGameLog();
    selector->BuildGameList();
    // Of the two numbers without a game only 3 is reported, since it is below the count of 8 and
    // 40 is not.
    EXPECT_EQ(play.boxes, (std::vector<std::string>{"Error: Can't find game with n=3"}));
    const std::vector<std::string> log = TakeGameLog();
    ASSERT_EQ(log.size(), 1u) << "logged before the box";
    EXPECT_NE(log[0].find("Can't find game with n=3"), std::string::npos);
    // The quests are sorted by number, although the location holds 5 before 2.
    EXPECT_EQ(Texts(selector->leftLines), (std::vector<std::wstring>{L"Quest Game 2(Shed)", L"Quest Game 5(Garden)"}));

    // Row 1 is quest 5. Its games are sorted by number as well, with the quest itself among them,
    // which puts game 6 in row 2 and game 7 in row 3. The tests below press those rows.
    PressCell(0, 1);
    EXPECT_EQ(Texts(selector->rightLines),
              (std::vector<std::wstring>{L" 3()", L"QuestGame 5(Garden)", L"HiddenGame 6(Pond)", L"MiniGame 7(Puzzle)", L" 40()"}))
        << "another quest leaves the list; a missing game keeps its empty name and type";
    // Row 7 is still inside the list area, but there are only two quests, so the right column
    // keeps its five lines.
    PressCell(0, 7);
    EXPECT_EQ(selector->rightLines.size(), 5u) << "a row without a quest changes nothing";
}

TEST_F(SelectorTest, TheCellUnderThePointerNeedsTheBackdropAndARowHeight) {
    selector->Show();
    struct Case {
        float x, y;
        int column, row;
    };
    // The area covers x 110 to 709 and y 60 to 359, with the far edges left out. Inside it the
    // offset is divided and cut to a whole number: (709 - 110) / 300 gives column 1 and (359 - 60)
    // / 20 gives row 14.
    for (const Case& c : {Case{110, 60, 0, 0}, Case{409, 99, 0, 1}, Case{410, 60, 1, 0}, Case{709, 359, 1, 14}, Case{109, 60, -1, -1},
                          Case{710, 60, -1, -1}, Case{200, 360, -1, -1}}) {
        host.mouseX = c.x;
        host.mouseY = c.y;
        EXPECT_EQ(selector->HitCell(), std::make_pair(c.column, c.row)) << c.x << "," << c.y;
    }
    host.mouseX = 150;
    host.mouseY = 70;
    // The pointer is over the list here, so only the row height of 0 can make the answer (-1, -1).
    selector->rowHeight = 0;
    EXPECT_EQ(selector->HitCell(), std::make_pair(-1, -1)) << "no font: no row";
}

TEST_F(SelectorTest, ACloseBeforeOkOrAStartIsIgnored) {
    selector->Show();
    selector->Close(1);
    EXPECT_FALSE(SelectorClosing(selector));
    // The button is known by its address, which is passed as the sender of the message. The click
    // allows the close and then carries it out.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(selector->GetControl("button_ok")));
    EXPECT_TRUE(SelectorClosing(selector));
    EXPECT_TRUE(selector->closeAllowed);
}

TEST_F(SelectorTest, AGameLineHandsItsNumberToTheRunningMainGame) {
    selector->BuildGameList();
    selector->Show();
    PressCell(0, 1);
    // Game 6 is pressed with no main game running. The dialog stays open with its lines in place,
    // so the same cell can be pressed again below.
    PressCell(1, 2);
    EXPECT_FALSE(SelectorClosing(selector)) << "no main game: nothing";
    FakeGame main;
    g_pMainGame = &main;
    PressCell(1, 2);
    EXPECT_EQ(main.mapReturn, 6);
    EXPECT_TRUE(SelectorClosing(selector));
}

TEST_F(SelectorTest, AMiniGameLineForgetsItsTextsAndStartsItAsAnAdditionalGame) {
    SelectorQueries queries;
    CGameControlCenter centre;
    g_pCurrentSubLocation = &location.Location[0];
    // A copy of quest 5, the first game in the sub-location, plays the part of the main game's
    // description.
    TGame mainDesc = location.Location[0].Games[0];
    g_pMainGameDesc = &mainDesc;
    GameStateRecord& record = profile->GetActiveSaveLocation().m_mapGames[0];  // the sub-location 0 stands for the index -1
    // Game 7 has a text in both maps and game 6 in one, so the test sees that the start erases the
    // texts of the chosen game and leaves the others.
    record.m_mapTexts1[7] = "kept 1";
    record.m_mapTexts2[7] = "kept 2";
    record.m_mapTexts1[6] = "other";
    selector->BuildGameList();
    selector->Show();
    PressCell(0, 1);
    PressCell(1, 3);
    EXPECT_EQ(record.m_mapTexts1.count(7), 0u);
    EXPECT_EQ(record.m_mapTexts2.count(7), 0u);
    EXPECT_EQ(record.m_mapTexts1.count(6), 1u);
    EXPECT_TRUE(SelectorClosing(selector));
    // Searches the traces instead of comparing the whole list, as the start may write others
    // besides this one.
    EXPECT_NE(std::find(queries.traces.begin(), queries.traces.end(), "CGameControlCenter::PlayAddlyGame game_n=7"),
              queries.traces.end());
    // mainDesc is a local and ends with this test, before TearDown runs, so the global is cleared
    // here already.
    g_pMainGameDesc = nullptr;
    g_pCurrentSubLocation = nullptr;
}

TEST_F(SelectorTest, WithoutAProfileARightColumnClickDoesNothing) {
    selector->BuildGameList();
    selector->Show();
    PressCell(0, 1);
    FakeGame main;
    g_pMainGame = &main;
    // The profile goes last, when the list is built, the quest chosen and a main game is running,
    // so its absence is the one thing that can stop the click.
    GetProfileManager().Reset();
    PressCell(1, 2);
    // -1 is what the fake game holds when no number was handed to it.
    EXPECT_EQ(main.mapReturn, -1);
    EXPECT_FALSE(SelectorClosing(selector));
}

}  // namespace
