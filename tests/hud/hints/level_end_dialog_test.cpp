// The level end and the found-piece dialogs with a real profile: the texts with separators and the
// clock, the circles within the current fifth (and the levels the fifths leave over), the OK
// button following the bonus button, the play host's two hooks, and the piece's picture drawn
// again over the dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "hud/hints/LevelEndDialog.h"
#include "player/Profile.h"
#include "scenes/WorldLevels.h"
#include "tests/hud/hints/HintFixture.h"
#include "tests/support/ScratchPlayerData.h"

namespace {

// Exercises the dialog that closes a level and the one for a found piece, both built from layouts
// written to disk for each test. The tests fill the global level list, the level choice or a
// profile, call Show or Update, and read the outcome from the child controls or from the recorded
// quads. The level list and the choice are shared by the whole program, so SetUp keeps a copy and
// TearDown puts it back. No profile is made until a test calls MakeProfile, so one test can check
// the texts both with and without it.
struct LevelEndDialogTest : HintFixture {
    void SetUp() override {
        HintFixture::SetUp();
        playerData.Enter(root / "home");
        GameParams().default_continue_pos = {10, 11};
        GameParams().bonus_continue_pos = {20, 21};
        // The circles borrow the fixture's pointer picture. The entry has to be in the host's
        // table before the dialog looks the sprite up, or no circle would be drawn.
        host.resourceSprites["spt_circle"] = SpriteOf("spt_pointer");
        WriteLayout("end_kids.xml", Ctrl("scores", "<type>Text</type><id>1</id>", "CTextBox") +
                                        Ctrl("bonus", "<type>Text</type><id>2</id>", "CTextBox") +
                                        Ctrl("game_score", "<type>Text</type><id>3</id>", "CTextBox") +
                                        Ctrl("rank", "<type>Text</type><id>4</id>", "CTextBox") +
                                        Ctrl("time_btn_int", "<type>Text</type><id>5</id>", "CTextBox") +
                                        Ctrl("button_ok", "<type>Button</type><id>6</id>", "CButton") +
                                        Ctrl("button_bonus", "<type>Button</type><id>7</id>", "CButton"));
        WriteLayout("piece_kids.xml", Ctrl("Data_Spt", "<type>BackGround</type><id>1</id><pos x=\"7\" y=\"8\"/>"
                                                       "<visible>0</visible>", "CBackGround"));
        WriteLayout("end.xml", Ctrl("exit_splash", "<type>Dialog</type><pos x=\"100\" y=\"200\"/><visible>0</visible>"
                                                   "<ext_path>end_kids.xml</ext_path>", "CLevelEndDialog") +
                                   Ctrl("find_global_obj_dialog", "<type>Dialog</type><pos x=\"300\" y=\"40\"/>"
                                                                  "<visible>0</visible><ext_path>piece_kids.xml</ext_path>",
                                        "CGlobalObjectFindDialog"));
        // Both children's files must be on disk by now, because the dialogs in end.xml name them
        // in ext_path.
        ASSERT_TRUE(Load(2, "end.xml"));
        end = dynamic_cast<CLevelEndDialog*>(Top(2, "exit_splash"));
        ASSERT_NE(end, nullptr);
        savedLevels = WorldLevels();
    }
    void TearDown() override {
        WorldLevels() = savedLevels;
        // The choice holds a pointer into the level list, so it must not outlive the list that a
        // test filled.
        WorldChoice() = WorldLevelChoice{};
        playerData.Leave();
        HintFixture::TearDown();
    }
    Profile* MakeProfile(int points) {
        Profile* player = GetProfileManager().AddProfile(L"Ann", "Seeker");
        EXPECT_NE(player, nullptr);
        GetProfileManager().SelectProfile(L"Ann");
        player->m_nGlobalObjectPoints = points;
        return player;
    }
    std::wstring Text(const char* name) { return end->GetControl(name)->GetText(); }
    // The circles drawn: quads of the circle's size on the row below the dialog's top.
    int DrawnCircles() {
        // The dialog stands at (100, 200), so the first circle is expected at x 248, y 325 and the
        // next ones at 278, 308 and so on. The expected x moves on only after a match, so a gap in
        // the row or circles drawn out of order end the count early.
        int circles = 0;
        for (const HintQuad& quad : DrawQuads(end))
            if (quad.y == 200 + 125 && quad.x == 100 + 148 + 30 * circles) ++circles;
        return circles;
    }

    ScratchPlayerData playerData;
    CLevelEndDialog* end = nullptr;
    std::vector<WorldLevel> savedLevels;
};

TEST_F(LevelEndDialogTest, TheCirclesCountTheCurrentFifth) {
    struct CircleCase {
        int counted, current, circles;
    };
    // The expected numbers agree with 14 * (place in the fifth, from 1) / (levels in a fifth), cut
    // to a whole number. With 25 levels a fifth has 5: level 7 is third in 5 to 9, so 14 * 3 / 5 =
    // 8.4 gives 8, and level 10 starts a new fifth with 2. With 27 levels, 25 and 26 lie past the
    // five fifths and give the full 14. Fewer than 5 levels give 0.
    for (const CircleCase& c : {CircleCase{25, 7, 8}, CircleCase{25, 9, 14}, CircleCase{25, 10, 2}, CircleCase{25, 0, 2},
                                CircleCase{25, 24, 14}, CircleCase{27, 25, 14}, CircleCase{27, 26, 14},
                                CircleCase{5, 0, 14}, CircleCase{4, 0, 0}, CircleCase{0, 0, 0}})
        EXPECT_EQ(CLevelEndDialog::CircleCount(c.counted, c.current), c.circles) << c.counted << " " << c.current;

    // Through Show: 25 numbered levels and a group level among them; the 8th numbered one is current.
    std::vector<WorldLevel>& levels = WorldLevels();
    levels.assign(26, WorldLevel{});
    levels[3].group = true;
    // Index 8 has eight numbered levels up to and including itself, as index 3 is the group.
    // Counted from zero that is level 7, hence 8 circles. The pointer stays good because the list
    // does not grow after assign.
    WorldChoice().current = &levels[8];
    end->Show();
    EXPECT_EQ(end->circles, 8);
    EXPECT_EQ(DrawnCircles(), 8);
    WorldChoice().current = &levels[3];  // the group level: the numbered ones before it, minus one
    end->Show();
    EXPECT_EQ(end->circles, CLevelEndDialog::CircleCount(25, 2));
    WorldChoice().current = nullptr;
    end->circles = 5;
    end->Show();
    EXPECT_EQ(end->circles, 5) << "without a current level nothing changes";
    host.resourceSprites.clear();
    // LoadParams makes the dialog look its sprite up again, now in an emptied table. The count was
    // 5 a moment ago, so the missing sprite is what is tested.
    end->LoadParams();
    EXPECT_EQ(DrawnCircles(), 0) << "no circle sprite draws none";
}

TEST_F(LevelEndDialogTest, TheTextsAddTheLevelToTheProfilesTotalAndShowTheClock) {
    end->GetControl("scores")->SetText(L"layout");
    end->levelPoints = 1500;
    end->bonus = 250;
    end->time = 3725.9f;
    end->Show();
    EXPECT_EQ(Text("scores"), L"layout") << "without a profile the layout's texts stay";
    // Ends the first showing, transition included, before the profile exists, so the next Show
    // fills the texts from a fresh opening.
    end->Close(0);
    end->UpdateTransition(0);

    MakeProfile(1000000);
    end->Show();
    // 1,000,000 from the profile + 1,500 for the level + 250 bonus.
    EXPECT_EQ(Text("game_score"), L"1,001,750");
    EXPECT_EQ(Text("bonus"), L"250");
    EXPECT_EQ(Text("scores"), L"1,500");
    EXPECT_EQ(Text("rank"), L"Seeker");
    // 3725.9 s is 1 h 2 min 5.9 s, which leaves 02:05.
    EXPECT_EQ(Text("time_btn_int"), L"02:05") << "hours drop out, seconds are cut";

    // The play host's hooks: the control centre's results and the level map's scores.
    SetExitSplashResults(30, 900, 61);
    EXPECT_EQ(end->bonus, 30);
    EXPECT_EQ(end->levelPoints, 900);
    EXPECT_FLOAT_EQ(end->time, 61);
    SetExitSplashScores(end, 400, 0);
    EXPECT_EQ(end->levelPoints, 400);
    EXPECT_EQ(end->bonus, 0);
    EXPECT_FLOAT_EQ(end->time, 61) << "the level map leaves the time";
    // A null dialog must be ignored; reaching the end of the test is the check.
    SetExitSplashScores(nullptr, 1, 1);
}

TEST_F(LevelEndDialogTest, TheOkButtonFollowsTheBonusButton) {
    CBaseGui* ok = end->GetControl("button_ok");
    CBaseGui* bonus = end->GetControl("button_bonus");
    // The third pass proves that the button also moves back: Update places it anew from the bonus
    // button's visibility and not just on the first change.
    for (bool shown : {true, false, true}) {
        bonus->SetVisible(shown);
        end->Update(0);
        EXPECT_EQ(ok->position, shown ? (engVector{10, 11}) : (engVector{20, 21})) << shown;
    }
}

TEST_F(LevelEndDialogTest, TheFoundPiecesPictureIsDrawnOnceMoreOverTheDialog) {
    auto* found = dynamic_cast<CGlobalObjectFindDialog*>(Top(2, "find_global_obj_dialog"));
    ASSERT_NE(found, nullptr);
    CBaseGui* picture = found->GetControl("Data_Spt");
    // The layout gives the picture no sprite and hides it, so both must be set before there is a
    // quad to count.
    picture->SetSprite(SpriteOf("spt_pointer"));
    picture->SetVisible(true);
    found->Show();
    found->UpdateTransition(0);
    int drawn = 0;
    // Dialog (300, 40) plus picture (7, 8) gives (307, 48); each quad at that spot adds one.
    for (const HintQuad& quad : DrawQuads(found)) drawn += quad.x == 307 && quad.y == 48;
    EXPECT_EQ(drawn, 2) << "by the children's pass, then once more over the dialog";
    EXPECT_EQ(picture->position, (engVector{7, 8})) << "its own place is unchanged";
}

}  // namespace
