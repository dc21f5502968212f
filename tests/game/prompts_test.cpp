// Deferred object actions in the saved state, the prompt table and its triggers, prompts shown
// once, and the achievement triggers.
#include "tests/game/BaseGameFixture.h"

namespace {

// Checks how requests, prompts and achievements move between a game object and the saved profile.
// The static AddToNeed calls file requests in the profile's tables under a game number. Prompt and
// achievement tables are parsed from one text string, and later trigger calls pick entries from
// them, which land in pendingPrompts or in the fake's list of awards. The setup makes the profile
// current first, because without one the requests are dropped, and gives the game number 3.
struct PromptsTest : BaseGameTest {
    void SetUp() override {
        BaseGameTest::SetUp();
        profiles.current = &profile;
        game.SetDescription(&desc);
        desc.n = 3;
    }
    // Indexing creates an empty table for an unknown game, so checks that nothing was recorded
    // read the map itself instead.
    std::map<std::string, IterateRequest>& Iterate(int n) { return profile.mainRecord.m_mapNeedIterate[n]; }
    TGame desc;
    TestGame game;
};

TEST_F(PromptsTest, IterateRecordsCountAndTarget) {
    // The arguments after the name are the target, the skip flag and the process flag. With target
    // 0 each call adds one step, so three calls give 3.
    for (int i = 0; i < 3; ++i) CBaseGame::AddToNeedIterate(4, "door", 0, false, true);
    EXPECT_EQ(Iterate(4)["door"].nSecond, 3);
    EXPECT_EQ(Iterate(4)["door"].nSpec, 0);

    CBaseGame::AddToNeedIterate(5, "lamp", 0, true, false);
    CBaseGame::AddToNeedIterate(5, "lamp", 0, false, true);
    // A call with a target sets nSpec and adds no step, so the count stays at 2 from the calls
    // before. The process flag ends at this last call's value.
    CBaseGame::AddToNeedIterate(5, "lamp", 5, false, false);
    const IterateRequest& lamp = Iterate(5)["lamp"];
    EXPECT_EQ(lamp.nSecond, 2);
    EXPECT_EQ(lamp.nSpec, 5);
    EXPECT_TRUE(lamp.isSkip);  // never cleared here
    EXPECT_FALSE(lamp.isProcessIterate);

    // Here -1 is kept as the key, unlike activate and accept, which replace it with the current
    // game's number.
    CBaseGame::AddToNeedIterate(-1, "chest", 7, false, false);
    EXPECT_EQ(Iterate(-1)["chest"].nSecond, 0);
    EXPECT_EQ(Iterate(-1)["chest"].nSpec, 7);
    ASSERT_FALSE(profiles.traces.empty());
    EXPECT_EQ(profiles.traces.back(), "CBaseGame::AddToNeedIterate nG=-1, srParam=chest, nSpec=7, isSkip=0 isProcessIterate = 0");
}

// While only the main game exists, -1 resolves to its number 1; once an additional game is set, it
// resolves to 8. An explicit number such as 2 is used unchanged.
TEST_F(PromptsTest, ActivateAndAcceptUseTheCurrentGameForMinusOne) {
    TGame mainDesc, extraDesc;
    mainDesc.n = 1;
    extraDesc.n = 8;
    TestGame main, extra;
    main.SetDescription(&mainDesc);
    extra.SetDescription(&extraDesc);
    world.mainGame = &main;
    CBaseGame::AddToNeedActivate(-1, "door");
    CBaseGame::AddToNeedActivate(-1, "door");
    world.additionalGame = &extra;
    CBaseGame::AddToNeedAccept(-1, "key");
    CBaseGame::AddToNeedAccept(2, "ring");
    EXPECT_EQ(profile.mainRecord.m_mapNeedActivate[1], (std::set<std::string>{"door"}));
    EXPECT_EQ(profile.mainRecord.m_mapNeedAccept[8], (std::set<std::string>{"key"}));
    EXPECT_EQ(profile.mainRecord.m_mapNeedAccept[2], (std::set<std::string>{"ring"}));
}

TEST_F(PromptsTest, WithoutAProfileNothingIsRecorded) {
    profiles.current = nullptr;
    CBaseGame::AddToNeedActivate(1, "door");
    CBaseGame::AddToNeedAccept(1, "door");
    CBaseGame::AddToNeedIterate(1, "door", 0, false, false);
    // Even a request to create the record gives null when there is no profile to hold it.
    EXPECT_EQ(game.GetLocationGameRecord(true), nullptr);
    EXPECT_TRUE(profile.mainRecord.m_mapNeedActivate.empty());
    EXPECT_TRUE(profile.mainRecord.m_mapNeedIterate.empty());
    EXPECT_TRUE(profiles.traces.empty());
}

TEST_F(PromptsTest, LocationGameRecordIsMadeOnlyWhenAsked) {
    EXPECT_EQ(game.GetLocationGameRecord(false), nullptr);
    GameStateRecord* made = game.GetLocationGameRecord(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(game.GetLocationGameRecord(false), made);
}

TEST_F(PromptsTest, PromptTableAndItsTriggers) {
    // An entry reads kind%text#key and is stored under its key with the text and key kept
    // together. A repeated key keeps the last entry, and an unknown kind or a time entry without a
    // key is dropped.
    game.ReadPromptTable("time%hello#30|find%look#key|find%again#key|count%three#3|time%early#10|bogus%x#1|time%short");
    EXPECT_EQ(game.promptTable[kPromptTime], (std::map<std::string, std::string>{{"10", "early#10"}, {"30", "hello#30"}}));
    EXPECT_EQ(game.promptTable[kPromptFind], (std::map<std::string, std::string>{{"key", "again#key"}}));

    game.OnPromptTime(9);
    EXPECT_TRUE(game.pendingPrompts.empty());
    // At 29 only key 10 has been reached. The repeated call adds nothing, so a prompt is queued
    // once.
    game.OnPromptTime(29);
    game.OnPromptTime(29);
    EXPECT_EQ(game.pendingPrompts, (std::vector<std::string>{"early#10"}));
    game.OnPromptTime(30);
    game.OnPromptTime(30);
    game.OnPromptFind("key");
    game.OnPromptCount(2);
    game.OnPromptCount(3);
    EXPECT_EQ(game.pendingPrompts, (std::vector<std::string>{"early#10", "hello#30", "again#key", "three#3"}));
}

TEST_F(PromptsTest, ShownPromptIsNeverShownAgain) {
    CBaseGui dialog;
    dialog.SetVisible(false);
    gui.controls["promt_dialog"] = &dialog;
    game.promptKeyPrefix = "garden";
    game.promptKeyA = 2;
    game.promptKeyB = 3;
    // The wanted record is second, so it has to be found by its id.
    game.promptDialogs = {{"other", "", "", {}}, {"hint#1", "", "", {}}};
    game.ShowPrompt("hint#1");
    EXPECT_EQ(play.prompts, (std::vector<std::string>{"hint#1"}));
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_TRUE(profile.mainRecord.HasShownPrompt("garden_2_3_hint#1"));
    EXPECT_EQ(profile.saves, 1);

    // It shares nothing with the first object but the profile, so the saved record alone must stop
    // the second showing.
    TestGame again;  // a new game object of the same game
    again.promptKeyPrefix = "garden";
    again.promptKeyA = 2;
    again.promptKeyB = 3;
    again.promptDialogs = game.promptDialogs;
    again.ShowPrompt("hint#1");
    EXPECT_EQ(play.prompts.size(), 1u);
    EXPECT_EQ(profile.saves, 1);

    game.ShowPrompt("missing");  // remembered, but there is no record to show
    EXPECT_EQ(play.prompts.size(), 1u);
}

TEST_F(PromptsTest, AchievementTableReadsKindNameKeyAndValue) {
    game.ReadAchievementTable("speed$fast#60%2|attentiveness$eyes#10|end$clean|nonsense$x#1|speed$fast#60%2");
    // The text order is kind$name#key%value, but the stored pair holds the value first and then
    // the name. Missing parts become empty strings, including the key of an "end" entry.
    EXPECT_EQ(game.achievementTable[kAchievementSpeed]["60"], (std::pair<std::string, std::string>{"2", "fast"}));
    EXPECT_EQ(game.achievementTable[kAchievementAttentiveness]["10"], (std::pair<std::string, std::string>{"", "eyes"}));
    EXPECT_EQ(game.achievementTable[kAchievementEnd][""], (std::pair<std::string, std::string>{"", "clean"}));
    EXPECT_EQ(game.achievementTable.size(), 3u);
}

TEST_F(PromptsTest, AttentivenessChoosesTheLargestKeyReached) {
    game.ReadAchievementTable("attentiveness$five#5|attentiveness$ten#10|attentiveness$twenty#20");
    // With 12, the keys 5 and 10 are reached and 10 wins. Keys compare as numbers: as text, "5"
    // would come last.
    game.attentivenessCount = 12;
    game.CheckAchievements(kAchievementAttentiveness);
    game.attentivenessCount = 2;
    game.CheckAchievements(kAchievementAttentiveness);
    // An award is logged as name/kind. When entries exist but none is reached, an award with an
    // empty name is still made.
    EXPECT_EQ(play.awards, (std::vector<std::string>{"ten/3", "/3"}));
}

TEST_F(PromptsTest, EndAndSpeedNeedACleanGame) {
    game.ReadAchievementTable("end$clean|speed$quick#100%50|speed$broken#200%0|speed$slow#300%100");
    game.totalElapsed = 20;
    game.CheckAchievements(kAchievementEnd);
    game.CheckAchievements(kAchievementSpeed);  // 20 / 50 * 100 = 40 <= 50: quick
    // One false click is enough: the same entries and time now give empty names for both kinds.
    game.falseClickCount = 1;
    game.CheckAchievements(kAchievementEnd);
    game.CheckAchievements(kAchievementSpeed);
    game.CheckAchievements(kAchievementFind);  // a kind without entries awards nothing
    EXPECT_EQ(play.awards, (std::vector<std::string>{"clean/1", "quick/6", "/1", "/6"}));
}

TEST_F(PromptsTest, SpeedSkipsARateOfZero) {
    // Rates of zero and below are both passed over, leaving an empty award.
    game.ReadAchievementTable("speed$zero#100%0|speed$neg#100%-3");
    game.totalElapsed = 0;
    game.CheckAchievements(kAchievementSpeed);
    EXPECT_EQ(play.awards, (std::vector<std::string>{"/6"}));
}

TEST_F(PromptsTest, FindsAllAwardsEachTypeReachingItsKey) {
    game.ReadAchievementTable("finds_all$keys#3%key|finds_all$cups#2%cup|finds_all$rings#1%ring");
    game.foundCounts = {{"key", 1}, {"cup", 2}};
    // Finds from the saved counter and the running game are added: 2 + 1 = 3 reaches the key for
    // "keys". The cups reach 2 in this game alone, and no ring was found.
    profile.mainRecord.EnsureCounter("key", 2, false);
    game.CheckAchievements(kAchievementFindsAll);
    // Each entry reached is awarded, not just the largest, and the order follows the keys, 2
    // before 3, not the text.
    EXPECT_EQ(play.awards, (std::vector<std::string>{"cups/5", "keys/5"}));
}

// An empty table makes no award at all, not even the one with an empty name.
TEST_F(PromptsTest, NoEntriesNoAward) {
    game.CheckAchievements(kAchievementEnd);
    EXPECT_TRUE(play.awards.empty());
}

}  // namespace
