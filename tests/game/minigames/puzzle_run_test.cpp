// The first-family base's run: the first step and its snapshot, a restore that keeps its snapshot,
// the end frame (once) and the frames after it, the skip (also when its move ends the game), the
// replay's forced pass, the modal dialog that stops only the game's own rules, the help buttons,
// the reset (its order, the references it drops at once, a second initialisation), the texts
// exchanged with the saved record (those that cannot serve dropped), and the location state the
// game needs to run.
#include "tests/game/minigames/PuzzleFixture.h"

#include "player/SaveRecords.h"

namespace {

// A lid that three latches move on: conditions keep it in states 0-2, and in its state 3 it is
// the final object. The game's objects come back from its "scene file" on a reset.
struct LidPuzzleTest : PuzzleTest {
    void SetUp() override {
        PuzzleTest::SetUp();
        WriteBehavior("<conditions>" + ConditionXml("lid", 0, 2) + "</conditions>"
                      "<final_object><object>lid</object><state>3</state></final_object>"
                      "<puzzle_objects><name>lid</name></puzzle_objects>");
    }
    ScriptedPuzzle& MakeLidGame() {
        ScriptedPuzzle& game = Make<ScriptedPuzzle>();
        lid = Place(game, "lid", 5);
        game.sceneFile = [this, &game] {
            lid = Place(game, "lid", 5);
            return true;
        };
        game.Init();
        game.LoadBehavior();
        return game;
    }
    FakeWorldObject* lid = nullptr;
};

TEST_F(LidPuzzleTest, TheFirstStepSnapshotsAnnouncesInitialisesAndRestores) {
    ScriptedPuzzle& game = MakeLidGame();
    game.stateText = "at start";
    game.savedStateText = "saved";
    Frame(game);
    EXPECT_FALSE(game.startSnapshot.empty()) << "the scene as the game first started";
    EXPECT_EQ(game.startStateText, "at start");
    EXPECT_TRUE(game.started);
    EXPECT_TRUE(game.stepped);
    EXPECT_EQ(events.Ids(), (std::vector<int>{17}));
    EXPECT_EQ(game.calls, (std::vector<std::string>{"OnStartSnapshot", "InitGame", "RestoreState:saved", "UpdateGame"}));
    EXPECT_TRUE(LocationState().m_mapGameRunning.at(1));

    Frame(game);
    EXPECT_EQ(events.Ids(), (std::vector<int>{17})) << "announced once";
    EXPECT_EQ(game.Count("UpdateGame"), 2);
}

TEST_F(LidPuzzleTest, ARestoreWithItsSnapshotTakesNoNewOneAndSpawnsNothing) {
    Declare("coin");
    WriteBehavior("<conditions>" + ConditionXml("lid", 0, 2) + "</conditions>"
                  "<spawn_objects><object><name>coin</name><count>2</count></object></spawn_objects>");
    ScriptedPuzzle& game = MakeLidGame();
    Place(game, "coin");
    GameStateRecord saved;
    // With the flag and no frame shown, the scene comes from the state text.
    saved.m_srText3 = "<Scene><fields><field><index>0</index></field></fields></Scene>";
    saved.m_srText4 = "<Serialize>moves so far</Serialize>";
    saved.m_srText5 = "<Scene><fields><field><index>7</index></field></fields></Scene>";
    saved.m_srText6 = "<Serialize>the first state</Serialize>";
    ASSERT_TRUE(game.ApplyDescriptionFields(saved, true));
    Frame(game);
    EXPECT_EQ(game.startSnapshot, saved.m_srText5);
    EXPECT_EQ(CountNamed(game, "coin"), 1) << "nothing spawned again";
    EXPECT_EQ(game.Count("OnStartSnapshot"), 0);
    EXPECT_EQ(game.Count("RestoreState:<Serialize>moves so far</Serialize>"), 1);

    // Without the snapshot the first step takes one and spawns.
    ScriptedPuzzle& fresh = MakeLidGame();
    Place(fresh, "coin");
    Frame(fresh);
    EXPECT_EQ(CountNamed(fresh, "coin"), 3);
    EXPECT_EQ(fresh.Count("OnStartSnapshot"), 1);
}

TEST_F(LidPuzzleTest, TheEndFramePlaysAndAnnouncesOnceMovesTheFinalObjectAndSkipsTheRules) {
    ScriptedPuzzle& game = MakeLidGame();
    Frame(game);
    game.calls.clear();
    lid->stateIndex = 3;  // the rules moved the lid past its range
    Frame(game);
    EXPECT_EQ(SoundsPlayed("finish_mini"), 1);
    EXPECT_EQ(events.Ids(), (std::vector<int>{17, 18}));
    EXPECT_EQ(lid->iterations, (std::vector<int>{-1})) << "the final object in its state moves on";
    EXPECT_EQ(lid->GetStateIndex(), 4);
    EXPECT_EQ(game.Count("UpdateGame"), 0);
    EXPECT_FALSE(game.started);
    EXPECT_TRUE(game.startSnapshot.empty());
    EXPECT_FALSE(LocationState().m_mapGameRunning.at(1));
    EXPECT_EQ(game.GetProgressState(), 2);

    Frame(game);
    Frame(game);
    EXPECT_EQ(SoundsPlayed("finish_mini"), 1) << "later frames repeat only the flag writes";
    EXPECT_EQ(events.Ids(), (std::vector<int>{17, 18}));
    EXPECT_EQ(lid->iterations.size(), 1u);
    EXPECT_EQ(game.Count("InitGame"), 0);
}

TEST_F(LidPuzzleTest, ASkipPlaysTheSoundButSendsNoEndEvent) {
    ScriptedPuzzle& game = MakeLidGame();
    Frame(game);
    game.skipped = true;
    EXPECT_TRUE(game.Skip());
    EXPECT_FALSE(game.skipped) << "the skip request is taken";
    EXPECT_EQ(game.Count("OnSkip"), 1);
    EXPECT_EQ(SoundsPlayed("finish_mini"), 1);
    EXPECT_TRUE(lid->iterations.empty()) << "the lid is not in the final object's state";
    Frame(game);
    EXPECT_EQ(events.Ids(), (std::vector<int>{17}));
    EXPECT_TRUE(game.started) << "the conditions still hold: the game goes on";
}

// A game whose final object is its condition object standing in the final state: the skip's move
// ends the game, and the frames after it must neither play "finish_mini" again nor send the end.
TEST_F(PuzzleTest, ASkipWhoseMoveEndsTheGameIsNotEndedAgainByTheNextFrames) {
    WriteBehavior("<conditions>" + ConditionXml("seal", 0, 0) + "</conditions>"
                  "<final_object><object>seal</object><state>0</state></final_object>");
    ScriptedPuzzle& game = Make<ScriptedPuzzle>();
    FakeWorldObject* seal = Place(game, "seal", 2);
    game.Init();
    game.LoadBehavior();
    Frame(game);
    EXPECT_TRUE(game.Skip());
    EXPECT_EQ(seal->GetStateIndex(), 1);
    Frame(game);
    Frame(game);
    EXPECT_EQ(SoundsPlayed("finish_mini"), 1);
    EXPECT_EQ(events.Ids(), (std::vector<int>{17})) << "a skipped game sends no game event 18";
    EXPECT_EQ(seal->iterations.size(), 1u);
    EXPECT_EQ(game.GetProgressState(), 2) << "the flow sees it ended";
}

TEST_F(LidPuzzleTest, InReplayAGameEndedBeforeItsFirstStepPassesOnce) {
    ScriptedPuzzle& game = MakeLidGame();
    lid->stateIndex = 3;
    g_bReplayMode = true;
    game.Update(0.1f);
    EXPECT_TRUE(game.forcedPass);
    EXPECT_TRUE(game.CheckActionsDone());
    EXPECT_TRUE(events.events.empty()) << "it never started: no end event";
    EXPECT_TRUE(LocationState().m_mapGameRunning.empty()) << "the running flag is not written in replay";

    g_bReplayMode = false;
    ScriptedPuzzle& other = MakeLidGame();
    lid->stateIndex = 3;
    other.Update(0.1f);
    EXPECT_FALSE(other.forcedPass) << "outside replay there is no pass";

    // A game that ended after its first step gets no pass in replay: its end ran as usual.
    g_bReplayMode = true;
    ScriptedPuzzle& played = MakeLidGame();
    played.Update(0.1f);
    ASSERT_TRUE(played.started);
    lid->stateIndex = 3;
    played.Update(0.1f);
    EXPECT_FALSE(played.forcedPass);
    g_bReplayMode = false;
}

TEST_F(LidPuzzleTest, AModalDialogStopsTheRulesButNotTheEndTest) {
    ScriptedPuzzle& game = MakeLidGame();
    Frame(game);
    world.modal = true;
    Frame(game);
    EXPECT_EQ(game.Count("UpdateGame"), 1) << "the rules wait";
    lid->stateIndex = 3;
    Frame(game);
    EXPECT_EQ(events.Ids(), (std::vector<int>{17, 18})) << "the end is found under the dialog too";
}

TEST_F(LidPuzzleTest, WithoutItsLocationStateTheGameStaysStillButItsEndIsStillFound) {
    ScriptedPuzzle& game = MakeLidGame();
    profile.mainRecord.m_mapGames.clear();
    Frame(game);
    EXPECT_TRUE(game.calls.empty());
    EXPECT_FALSE(game.stepped);
    lid->stateIndex = 3;
    Frame(game);
    EXPECT_EQ(lid->GetStateIndex(), 4) << "the final object still moves on";

    // Played again from the extras it runs without one.
    g_bReplayMode = true;
    ScriptedPuzzle& replayed = MakeLidGame();
    profile.mainRecord.m_mapGames.clear();
    Frame(replayed);
    EXPECT_TRUE(replayed.stepped);
    EXPECT_EQ(replayed.Count("InitGame"), 1);
    g_bReplayMode = false;
}

TEST_F(LidPuzzleTest, TheSkipButtonServesWhileTheGameRunsTheHintButtonAfter) {
    ScriptedPuzzle& game = MakeLidGame();
    skip.SetVisible(false);
    skip.SetEnable(false);
    hint.SetEnable(true);
    Frame(game);  // the first step updates the buttons
    EXPECT_TRUE(skip.IsVisible());
    EXPECT_TRUE(skip.IsEnabled());
    EXPECT_FALSE(hint.IsEnabled());

    lid->stateIndex = 3;
    Frame(game);  // the end frame updates them again
    EXPECT_FALSE(skip.IsVisible());
    EXPECT_FALSE(skip.IsEnabled());
    EXPECT_TRUE(hint.IsEnabled());

    // Without a control centre, or without either button, nothing changes.
    skip.SetVisible(true);
    world.controlCentre = false;
    game.UpdateHelpButtons();
    EXPECT_TRUE(skip.IsVisible());
    world.controlCentre = true;
    gui.controls.erase("right_menu");
    game.UpdateHelpButtons();
    EXPECT_TRUE(skip.IsVisible());
}

TEST_F(LidPuzzleTest, AResetGoesBackToTheSceneFileDropsItsReferencesAtOnceAndInitialisesTwice) {
    ScriptedPuzzle& game = MakeLidGame();
    game.againInitialises = true;
    Frame(game);
    lid->stateIndex = 2;
    bool resolvedDuringReset = true;
    // A hook between the drop and the new read asks the conditions: nothing of the old objects may
    // be reached any more.
    game.onReset = [&] { resolvedDuringReset = game.FindObject("lid") != nullptr || game.finalObject; };
    game.calls.clear();
    game.startSnapshot.clear();  // no snapshot: the reset falls back to the scene file
    game.Reset();
    EXPECT_FALSE(resolvedDuringReset);
    EXPECT_TRUE(game.AreConditionsMet());
    EXPECT_EQ(game.FindObject("lid"), lid) << "resolved again, to the new object";
    EXPECT_EQ(lid->GetStateIndex(), 0);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"OnBeforeReset", "LoadSceneFile", "LoadState:", "OnReset",
                                                    "InitGame", "RestoreState:", "InitGameAgain", "InitGame"}));
    EXPECT_TRUE(game.started) << "the started flag is left as it was";

    // The request bit resets at the start of the next frame.
    game.calls.clear();
    game.RequestReset();
    Frame(game);
    EXPECT_EQ(game.calls.front(), "OnBeforeReset");
    EXPECT_EQ(game.resetRequest, 0);
}

TEST_F(LidPuzzleTest, TheGamesTextsGoIntoTheRecordAndComeBackFromIt) {
    const std::string state = "<Serialize>state</Serialize>";
    ScriptedPuzzle& game = MakeLidGame();
    game.stateText = state;
    Frame(game);
    GameStateRecord record;
    record.m_srText4 = "kept";
    ASSERT_TRUE(game.SetDescriptionFields(record));
    EXPECT_FALSE(record.m_srText1.empty()) << "the scene";
    EXPECT_EQ(record.m_srText4, state);
    EXPECT_EQ(record.m_srText5, game.startSnapshot);
    EXPECT_EQ(record.m_srText6, state);
    game.stateText.reset();
    GameStateRecord none;
    none.m_srText4 = "kept";
    game.SetDescriptionFields(none);
    EXPECT_EQ(none.m_srText4, "kept") << "a game without state leaves text 4 as it was";

    // The flow stores the scene as the state text beside the game's own texts when it saves a
    // mini-game; a restore with the flag reads it (this fixture's objects stand in no field).
    record.m_srText3 = "<Scene><fields><field><index>0</index></field></fields></Scene>";
    ScriptedPuzzle& again = MakeLidGame();
    ASSERT_TRUE(again.ApplyDescriptionFields(record, true));
    EXPECT_EQ(again.startSnapshot, record.m_srText5);
    EXPECT_EQ(again.startStateText, state);
    EXPECT_EQ(again.savedStateText, state);
    EXPECT_EQ(again.Count("LoadState:" + state), 1);

    GameStateRecord empty;
    EXPECT_FALSE(again.ApplyDescriptionFields(empty, true)) << "no scene text is no restore";
}

// Saved texts that cannot serve are not kept: a start snapshot that places nothing gives way to the
// scene as restored (the first step then lays nothing out again), state texts that do not parse
// reach neither the game nor the next save; each leaves a log line.
TEST_F(LidPuzzleTest, UnreadableSavedTextsAreDroppedWithALogLineAndTheRestoredSceneIsTheSnapshot) {
    ScriptedPuzzle& game = MakeLidGame();
    GameStateRecord saved;
    saved.m_srText3 = "<Scene><fields><field><index>0</index></field></fields></Scene>";
    saved.m_srText4 = "<Serialize>cut off";
    saved.m_srText5 = "garbage";
    saved.m_srText6 = std::string("\x01\xff<", 3);
    ASSERT_TRUE(game.ApplyDescriptionFields(saved, true));
    EXPECT_EQ(game.savedStateText, "");
    EXPECT_EQ(game.startStateText, "");
    EXPECT_EQ(game.Count("LoadState:"), 1) << "the game is given no state";
    GameStateRecord restored;
    ASSERT_TRUE(game.CObjectActionGame::SetDescriptionFields(restored));
    EXPECT_EQ(game.startSnapshot, restored.m_srText1) << "the scene as it was restored";
    EXPECT_EQ(Logged("cannot be read"), 1);
    EXPECT_EQ(Logged("does not parse"), 2);
    Frame(game);
    EXPECT_EQ(game.Count("OnStartSnapshot"), 0) << "no second lay-out";
    GameStateRecord next;
    ASSERT_TRUE(game.SetDescriptionFields(next));
    EXPECT_EQ(next.m_srText5, game.startSnapshot);
    EXPECT_EQ(next.m_srText6, "");
}

}  // namespace
