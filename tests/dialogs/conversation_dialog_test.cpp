// The conversation dialog over small conversation files: the buttons of each mode after the skip
// delay, clicks anywhere and on the skip button, the fade between lines and the scenes without it,
// the line times, the darkened and direct ends with their level blur, the darkened and immediate
// starts, a static movie's timed layers, the pictures' fades as drawn, the developer's skip key,
// the files and media it cannot use, and the sounds with and without a player.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "gui/Button.h"
#include "gui/Text.h"
#include "tests/dialogs/ConversationFixture.h"

namespace {

using ConversationTest = ConversationFixture;

const std::string kTwoLines = ConversationFixture::Conversation(
    {ConversationFixture::Scene({ConversationFixture::Line(), ConversationFixture::Line()}),
     ConversationFixture::Scene({ConversationFixture::Line()})});

TEST_F(ConversationTest, EachModeShowsItsButtonsOnceTheDelayHasPassedInTheLine) {
    // One row for each value of Show_button_dialog. In every row clickAnywhere goes with the skip
    // button, so mode 1, with the OK button alone, does not take clicks elsewhere.
    struct Case {
        int mode;
        bool ok, skip, clickAnywhere;
    } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, true},
                 {3, true, true, true},    {4, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The line is of type 0 and lasts nine seconds, so it cannot end by its own time while the
        // buttons are awaited.
        CDialogsDialog* talk = LoadTalk(ConversationFixture::Conversation(
            {Scene({Line(0, 9), Line()})}, "<Show_button_dialog>" + std::to_string(c.mode) + "</Show_button_dialog>"));
        ASSERT_NE(talk, nullptr);
        talk->StartConversation(true);
        // 0.5 + 0.25 + 0.25 is exactly one second, but the delay is tested against the time before
        // the current update is added. The buttons therefore come one update after the second is
        // full.
        Step(talk, 0.5f);
        Step(talk, 0.25f);
        Step(talk, 0.25f);
        EXPECT_FALSE(talk->buttonSkip->IsVisible() || talk->buttonOk->IsVisible()) << "one second spent, not yet seen";
        Step(talk, 0.01f);  // this update sees the timer at exactly one second
        EXPECT_EQ(Shown(talk->buttonOk), c.ok);
        EXPECT_EQ(Shown(talk->buttonSkip), c.skip);
        EXPECT_EQ(talk->clickAnywhere, c.clickAnywhere);
    }
}

TEST_F(ConversationTest, WithTheSkipButtonAClickElsewhereFadesToTheNextLineAndAClickOnItChangesAtOnce) {
    CDialogsDialog* talk =
        LoadTalk(Conversation({Scene({Line(0, 9), Line(0, 9), Line(0, 9)}), Scene({Line()})}, "<Show_button_dialog>2</Show_button_dialog>"));
    talk->StartConversation(true);
    // The three updates see 0, 0.5 and 1 second in turn, so the third one shows the button.
    Steps(talk, 0.5f, 3);
    ASSERT_TRUE(Shown(talk->buttonSkip));

    PressAt(900, 660);  // on the skip button: the click-anywhere test leaves it out
    Step(talk, 0.01f);
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown);
    // Outside the button's rectangle, so this press counts as a click anywhere and starts the
    // fade. The line itself changes only when the screen is black.
    PressAt(400, 300);
    Step(talk, 0.01f);
    EXPECT_EQ(talk->state, CDialogsDialog::LineFading) << "a line of a scene with the fade";
    EXPECT_EQ(talk->lineIndex, 0);
    // 0.5 * 300 = 150 exactly, so the update that took the press added nothing to the overlay.
    Step(talk, 0.5f);
    EXPECT_EQ(talk->lineFadeAlpha, 150) << "300 per second";
    EXPECT_EQ(talk->lineIndex, 0);
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    // Zeroed first, so that the 150 read after the frame can only come from this Render.
    FrameBlackout() = 0;
    ASSERT_TRUE(engine->Gfx_BeginScene());
    device->draws.clear();
    talk->Render();
    engine->Gfx_EndScene();
    const std::vector<uint32_t> colours = guitest::QuadColours(*device);
    // 0x96 is 150 in the alpha byte, over a black colour of zero.
    EXPECT_NE(std::find(colours.begin(), colours.end(), 0x96000000u), colours.end()) << "the black overlay at 150";
    EXPECT_EQ(FrameBlackout(), 150);
    // 150 + 150 passes 255, so the overlay is full. This update only marks the next line as due,
    // and the one after it changes the index, so the swap happens under black.
    Step(talk, 0.5f);  // black: the next line is due, and the overlay starts to clear
    EXPECT_EQ(talk->state, CDialogsDialog::NextLineDue);
    Step(talk, 0.1f);
    EXPECT_EQ(talk->lineIndex, 1);
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown);
    EXPECT_LT(talk->lineFadeAlpha, 255) << "the overlay clears again";

    // Sent as the button's own message, without a step afterwards. The line changes inside the
    // handler, although this scene would fade for a click elsewhere.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(talk->buttonSkip));
    EXPECT_EQ(talk->lineIndex, 2) << "the skip button changes the line at once";
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown);
}

// The presses come in pairs one pixel apart across each edge, with the other coordinate well
// inside, so each pair tests one edge alone: 880 + 96 = 976 is the first x outside, 646 + 28 = 674
// the first y.
TEST_F(ConversationTest, APressCountsEverywhereButInsideTheSkipButtonsRectangle) {
    // The skip button at (880, 646), 96 x 28: its left and top edges are inside, right and bottom out.
    const struct {
        float x, y;
        bool counts;
    } presses[] = {{879, 660, true},  {880, 660, false}, {975, 660, false}, {976, 660, true},
                   {900, 645, true},  {900, 646, false}, {900, 673, false}, {900, 674, true}};
    for (const auto& press : presses) {
        SCOPED_TRACE(testing::Message() << press.x << ", " << press.y);
        // Loaded afresh for each press, so that a fade begun by one press cannot count for the
        // next.
        CDialogsDialog* talk = LoadTalk(
            Conversation({Scene({Line(0, 9), Line(0, 9)}), Scene({Line()})}, "<Show_button_dialog>2</Show_button_dialog>"));
        talk->StartConversation(true);
        Steps(talk, 0.5f, 3);
        PressAt(press.x, press.y);
        Step(talk, 0.01f);
        EXPECT_EQ(talk->state, press.counts ? CDialogsDialog::LineFading : CDialogsDialog::LineShown);
    }
}

TEST_F(ConversationTest, WithOnlyTheOkButtonClicksElsewhereDoNothingAndLinesEndByTheirTime) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line(0, 2), Line(0, 2)}), Scene({Line()})},
                                                 "<Show_button_dialog>1</Show_button_dialog>"));
    talk->StartConversation(true);
    // Leaves half a second of the line's two, with the OK button already in view.
    Steps(talk, 0.5f, 3);
    ASSERT_TRUE(Shown(talk->buttonOk));
    PressAt(400, 300);
    Step(talk, 0.25f);
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown);
    // 1.5 + 0.25 + 0.25 = 2 seconds. A line ends only once its time is exceeded, so the timer at
    // exactly zero still keeps it.
    Step(talk, 0.25f);
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown) << "exactly its two seconds";
    Step(talk, 0.01f);
    EXPECT_EQ(talk->state, CDialogsDialog::LineFading) << "the line's time is up";
}

// A line fades out only in a scene that is not the last and has no no_black_blender. In the other
// cases the state goes straight to NextLineDue, and the following update changes the line.
TEST_F(ConversationTest, LinesOfASceneWithoutTheFadeAndOfTheLastSceneChangeDirectly) {
    struct Case {
        const char* what;
        std::string file;
        bool fade;
    } cases[] = {
        {"a plain scene before the last", Conversation({Scene({Line(0, 1), Line()}), Scene({Line()})}), true},
        {"a scene with no_black_blender",
         Conversation({Scene({Line(0, 1), Line()}, "<no_black_blender>1</no_black_blender>"), Scene({Line()})}), false},
        {"the last scene", Conversation({Scene({Line(0, 1), Line()})}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDialogsDialog* talk = LoadTalk(c.file);
        talk->StartConversation(true);
        // Just over the line's one second, as exactly one second would not end it yet.
        Step(talk, 1.01f);
        EXPECT_EQ(talk->state, c.fade ? CDialogsDialog::LineFading : CDialogsDialog::NextLineDue);
    }
}

TEST_F(ConversationTest, ALineOfTimeZeroOutlivesTheImmediateStartsUpdateAndEndsAtTheFirstPositiveOne) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line(0, 0), Line(0, 5)})}));
    // An immediate start runs one update with no time in it. The timer is then at zero but not
    // below, so even a line of time 0 is shown.
    talk->StartConversation(true);
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown) << "the update with dt 0 after the start";
    EXPECT_EQ(talk->lineIndex, 0);
    Step(talk, 0.001f);
    EXPECT_EQ(talk->state, CDialogsDialog::NextLineDue);
    Step(talk, 0.001f);
    EXPECT_EQ(talk->lineIndex, 1);
}

// Type 1 goes to allText, type 0 to persText and type 2 to neither. The control that is not used
// must be hidden with each change, or the previous line would stay in view.
TEST_F(ConversationTest, EachTypeGoesToItsTextControlAndTypeTwoShowsNoTextButLastsItsTime) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line(1, 3), Line(0, 3), Line(2, 3)})}));
    talk->StartConversation(true);
    EXPECT_TRUE(talk->allText->IsVisible());
    EXPECT_FALSE(talk->persText->IsVisible());
    EXPECT_EQ(talk->allText->text, L"token");
    EXPECT_EQ(talk->allText->position, (engVector{30, 40})) << "moved to talk_pos";
    EXPECT_EQ(dynamic_cast<CText*>(talk->allText)->align, 2);
    // Called directly, to change the line without waiting for its time.
    talk->NextLine();
    EXPECT_FALSE(talk->allText->IsVisible());
    EXPECT_TRUE(talk->persText->IsVisible());
    EXPECT_EQ(talk->persText->text, L"token");
    talk->NextLine();
    EXPECT_FALSE(talk->allText->IsVisible() || talk->persText->IsVisible()) << "type 2";
    // The text is emptied as well as hidden, so nothing of the previous line is left in the
    // control.
    EXPECT_EQ(talk->persText->text, L"");
    EXPECT_EQ(talk->lineTimer, 3);
    Step(talk, 2.9f);
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown);
}

TEST_F(ConversationTest, TheLastSceneDecidesWhetherTheEndDarkensAndWhichLevelBlurFollows) {
    struct Case {
        const char* keys;
        bool darkens;
        float blur;
    } cases[] = {{"<no_black_blender>1</no_black_blender>", false, 0}, {"", true, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.darkens);
        CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line(0, 1)}, c.keys)}));
        talk->StartConversation(true);
        // The end takes two updates: this one uses up the line's time, and the next finds no line
        // or scene after it and closes.
        Step(talk, 1.01f);  // the time is up: next line due
        Step(talk, 0.01f);  // past the last scene: the end
        EXPECT_EQ(talk->state, CDialogsDialog::Closing);
        // With no_black_blender in the last scene the close finishes within the same update: the
        // index is back at -1, the blur is 0 and no fade has begun.
        if (!c.darkens) {
            EXPECT_EQ(talk->dialogIndex, -1) << "finished inside the close";
            EXPECT_NE(talk->blender.state, CBlackBlender::Darkening);
            EXPECT_EQ(LevelBlur(), 0);
            EXPECT_TRUE(talk->playedToEnd);
            continue;
        }
        EXPECT_EQ(talk->blender.state, CBlackBlender::Darkening);
        // 0.8 * 300 = 240, under 255. The two steps of 0.1 s add 60, which passes black, and only
        // then is the conversation finished and the level blur set to 255.
        Steps(talk, 0.4f, 2);
        EXPECT_NE(talk->dialogIndex, -1) << "0.8 s at 300 per second: not black yet";
        Steps(talk, 0.1f, 2);
        EXPECT_EQ(talk->dialogIndex, -1) << "the dark event finished it";
        EXPECT_EQ(LevelBlur(), 255);
        EXPECT_FALSE(talk->IsVisible()) << "the dialog closes";
    }
}

TEST_F(ConversationTest, ADarkenedStartWaitsForTheDarkUnlessTheFirstSceneHasNoBlackStart) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line()}), Scene({Line()})}));
    talk->StartConversation(false);
    // While this is set the first scene has not begun. The sound and the darkening start now, and
    // the state stays Idle until black.
    EXPECT_TRUE(talk->startPending);
    EXPECT_EQ(Started("pers_dialog_active"), 1);
    EXPECT_EQ(talk->state, CDialogsDialog::Idle);
    // One second is worth 300 units, more than the 255 to black. The short step after it leaves an
    // update for the dark event.
    Steps(talk, 0.5f, 2);
    Step(talk, 0.01f);
    EXPECT_FALSE(talk->startPending);
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown) << "the dark event began the first scene";
    EXPECT_EQ(talk->blender.state, CBlackBlender::Brightening) << "then the fade from black";

    // Forgets the sound of the first half, so that the count of 0 below belongs to the second
    // start.
    sounds.started.clear();
    talk = LoadTalk(Conversation({Scene({Line()}, "<no_black_start>1</no_black_start>"), Scene({Line()})}));
    // Stands for darkness left over from an earlier fade. The start must not wipe it but let it
    // run out: at 10000 per second 90 units last 0.009 s.
    talk->blender.alpha = 90;
    talk->StartConversation(false);
    EXPECT_FALSE(talk->startPending);
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown) << "started at once, though darkening was asked";
    EXPECT_EQ(Started("pers_dialog_active"), 0);
    EXPECT_EQ(talk->blender.alpha, 90) << "the darkness left goes at 10000 per second";
    EXPECT_EQ(talk->blender.speed, CDialogsDialog::kNoBlackStartSpeed);
}

TEST_F(ConversationTest, ACallerCanSkipTheFadeFromBlackOfOneStart) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line()}), Scene({Line()})}));
    // Holds for one start only: StartConversation uses it up and sets it to true again, so a
    // caller has to clear it before each start that should not fade.
    talk->fadeInAtStart = false;
    talk->StartConversation(true);
    EXPECT_EQ(talk->blender.state, CBlackBlender::Idle) << "no blend";
    EXPECT_TRUE(talk->fadeInAtStart) << "back for the next conversation";
}

TEST_F(ConversationTest, AStaticMovieTakesClicksForItsTimedLayersAndOnceFinishedPassesALinePerUpdate) {
    CDialogsDialog* talk = LoadTalk(Conversation(
        {Scene({Line(0, 9), Line(0, 9)}, "<no_black_blender>1</no_black_blender>"), Scene({Line(0, 9), Line(0, 9)})},
        "<Show_button_dialog>2</Show_button_dialog><Static_Movies size=\"1\"><image><sprite>reel</sprite></image>"
        "</Static_Movies>"));
    talk->StartConversation(true);
    ASSERT_EQ(talk->staticMovies.size(), 1u);
    // Players are added in the order they are made, so the newest is at the back.
    TimedMoviePlayer* reel = timedMovies.players.back().get();
    // Four seconds left in the movie, a value unlike the line's nine, so the check of lineTimer
    // shows which of the two it took.
    reel->left = 4;
    // With a static movie the skip click goes to the movie's next layer instead of the next line,
    // and the line is given the time the movie still has.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(talk->buttonSkip));
    EXPECT_EQ(reel->nextLayers, 1);
    EXPECT_EQ(talk->lineIndex, 0) << "the line stays";
    EXPECT_EQ(talk->lineTimer, 4) << "until the movie's end";

    reel->finished = true;
    Step(talk, 0.01f);
    EXPECT_EQ(talk->lineIndex, 1);
    Step(talk, 0.01f);
    EXPECT_EQ(talk->dialogIndex, 1);
    EXPECT_EQ(talk->lineIndex, 0);
    Step(talk, 0.01f);
    EXPECT_EQ(talk->lineIndex, 1);
    Step(talk, 0.01f);
    EXPECT_EQ(talk->state, CDialogsDialog::Closing) << "past the last line";
    EXPECT_EQ(reel->nextLayers, 1);
    // 1.5 seconds, well beyond the 0.85 s that the darkening of the last scene needs.
    Steps(talk, 0.25f, 6);
    EXPECT_EQ(talk->dialogIndex, -1) << "the finished movie does not hold the close back";

    // With a second static movie a finished one passes no line.
    talk = LoadTalk(Conversation({Scene({Line(0, 9), Line(0, 9)})},
                                 "<Static_Movies size=\"2\"><image><sprite>reel</sprite></image><image><sprite>reel</sprite>"
                                 "</image></Static_Movies>"));
    talk->StartConversation(true);
    ASSERT_EQ(talk->staticMovies.size(), 2u);
    // The first of the two players just made. With more than one static movie, a finished one must
    // not drive the lines.
    timedMovies.players[timedMovies.players.size() - 2]->finished = true;
    Steps(talk, 0.01f, 3);
    EXPECT_EQ(talk->lineIndex, 0);
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown);
}

TEST_F(ConversationTest, APictureWithoutStartTimeShowsWithTheTextsAlphaAndOneWithIsDrawnLaterFadingIn) {
    // The line's own image has no start time. The one in the Images list waits one second and then
    // gains 100 alpha units a second.
    const std::string pictures =
        "<image><sprite>face</sprite><pos x=\"10\" y=\"20\"/></image>"
        "<Images size=\"2\"><image><sprite>face</sprite><draw_layer>1</draw_layer><start_time>1</start_time>"
        "<coeff_int>100</coeff_int></image><image><sprite>missing</sprite></image></Images>";
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line(0, 9, "", pictures)})}));
    talk->StartConversation(true);
    ASSERT_EQ(talk->dialogImages.size(), 2u) << "the undeclared sprite is left out";
    // A value other than 255, so that an alpha taken from the text can be told from a picture
    // drawn at full strength.
    talk->persText->SetAlpha(200);
    EXPECT_EQ(DrawnAlphas(talk), std::vector<int>{200}) << "from the first frame, with pers_text's alpha";
    // After one second the second picture joins the draw with alpha 0, as its fade counts from its
    // start time and not from the line's start. The next half second gives 0.5 * 100 = 50.
    Step(talk, 0.5f);
    Step(talk, 0.5f);
    EXPECT_EQ(DrawnAlphas(talk), (std::vector<int>{200, 0})) << "in view after one second, still clear";
    Step(talk, 0.5f);
    EXPECT_EQ(DrawnAlphas(talk), (std::vector<int>{200, 50})) << "100 per second";
}

TEST_F(ConversationTest, NothingIsDrawnWhileAGameIsBeingStarted) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line(0, 9, "", "<image><sprite>face</sprite></image>")})}));
    talk->StartConversation(true);
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    // The hold comes first and is off in the second pass, which proves that the same line does
    // draw without it and leaves the flag cleared.
    for (bool hold : {true, false}) {
        GameStartHold() = hold;
        ASSERT_TRUE(engine->Gfx_BeginScene());
        device->draws.clear();
        talk->Render();
        engine->Gfx_EndScene();
        EXPECT_EQ(device->draws.empty(), hold);
    }
}

TEST_F(ConversationTest, MediaAreDrawnByAscendingLayerAtTheirPlaces) {
    // The layers are 3, -1 and 3 for the animations, handled as 1, 2 and 3, and 5 for the
    // particles. Sorted upwards, animation 2 leads, and 1 stays before 3 because equal layers keep
    // their order.
    const std::string media =
        "<Particles size=\"1\"><image><sprite>spark</sprite><draw_layer>5</draw_layer><pos x=\"7\" y=\"8\"/></image>"
        "</Particles><Animations size=\"3\"><image><sprite>blink</sprite><draw_layer>3</draw_layer></image>"
        "<image><sprite>blink</sprite><draw_layer>-1</draw_layer></image>"
        "<image><sprite>blink</sprite><draw_layer>3</draw_layer></image></Animations>";
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line(0, 9, "", media)})}));
    talk->StartConversation(true);
    // Drops the calls made while the conversation started, so that only the drawing is compared.
    animations.calls.clear();
    talk->RenderMedia();
    EXPECT_EQ(animations.calls, (std::vector<std::string>{"render 2", "render 1", "render 3"}))
        << "the under layer first, equal layers in their order";
    ASSERT_EQ(particles.rendered.size(), 1u) << "its emitter made at the first draw";
    EXPECT_EQ(particles.positions[particles.rendered[0]], (engVector{7, 8}));
    // The order list is emptied again after a draw, so nothing from one frame is carried into the
    // next.
    EXPECT_TRUE(talk->drawOrder.empty());
}

TEST_F(ConversationTest, HoldingTheDeveloperSkipKeyEndsTheConversation) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line(0, 9)}), Scene({Line(0, 9)})}));
    talk->StartConversation(true);
    // One update with this flag goes straight to Closing, although the line has nine seconds left
    // and a second scene follows.
    host.endObjectMovies = true;
    Step(talk, 0.01f);
    EXPECT_EQ(talk->state, CDialogsDialog::Closing);
    host.endObjectMovies = false;
}

TEST_F(ConversationTest, AConversationWithNothingToSayFinishesAtOnceWithTheFullBlur) {
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {{"no name", ""},
                 {"missing", ""},
                 {"not XML", "<PersDialogs><Dialogs"},
                 {"no scene", Conversation({})},
                 {"a first scene without lines", Conversation({Scene({}), Scene({Line()})})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDialogsDialog* talk = LoadTalk(c.file);
        // Both cases with an empty file get their name here: one an empty name, the other a path
        // where nothing was written.
        if (c.file.empty()) talk->SetConversationName(std::string(c.what) == "no name" ? "" : "talk/none.xml");
        // Blur and log are cleared before the start, so that the 255 and the single log line can
        // only come from it.
        LevelBlur() = 0;
        TakeGameLog();
        // A darkened start is asked for, yet nothing may stay pending: no fade is awaited when
        // there is nothing to say. playedToEnd stays false, unlike after a conversation that ran
        // out of lines.
        talk->StartConversation(false);
        EXPECT_EQ(talk->state, CDialogsDialog::Idle);
        EXPECT_FALSE(talk->startPending);
        EXPECT_EQ(LevelBlur(), 255);
        EXPECT_FALSE(talk->playedToEnd);
        EXPECT_TRUE(talk->dialogState == CXDialog::Closing || talk->dialogState == CXDialog::Closed);
        EXPECT_EQ(TakeGameLog().size(), 1u) << "one line names the file";
    }
}

TEST_F(ConversationTest, MediaThatCannotBeMadeAreLeftOutOrKeptWithoutAHandle) {
    const std::string media =
        "<Particles size=\"1\"><image><sprite>nothing</sprite></image></Particles>"
        "<Animations size=\"2\"><image><sprite>nothing</sprite></image><image><sprite>blink</sprite></image></Animations>"
        "<Movies size=\"1\"><image><sprite>nothing</sprite></image></Movies>";
    CDialogsDialog* talk = LoadTalk(Conversation(
        {Scene({Line(0, 9, "", media)})},
        "<Static_Images size=\"1\"><image><sprite>nothing</sprite></image></Static_Images>"
        "<Static_Particles size=\"2\"><image><sprite>nothing</sprite></image><image><sprite>spark</sprite></image>"
        "</Static_Particles><Static_Animations size=\"1\"><image><sprite>nothing</sprite></image></Static_Animations>"
        "<Static_Movies size=\"1\"><image><sprite>nothing</sprite></image></Static_Movies>"));
    talk->StartConversation(true);
    // Static images, particles and animations that cannot be made are dropped from their lists.
    // Movies, and all the media of a line, keep their entry with a null player or a handle of -1,
    // so code that walks those lists must test for it.
    EXPECT_TRUE(talk->staticImages.empty());
    EXPECT_EQ(talk->staticParticles.size(), 1u);
    EXPECT_TRUE(talk->staticAnimations.empty());
    ASSERT_EQ(talk->staticMovies.size(), 1u) << "kept without a player";
    EXPECT_EQ(talk->staticMovies[0].movie, nullptr);
    ASSERT_EQ(talk->dialogAnimations.size(), 2u);
    EXPECT_EQ(talk->dialogAnimations[0].animation, -1);
    ASSERT_EQ(talk->dialogMovies.size(), 1u);
    EXPECT_EQ(talk->dialogMovies[0].movie, nullptr);
    // Drawn twice, because a missing emitter is asked for at every draw and must come through as
    // -1 each time.
    talk->RenderMedia();
    talk->RenderMedia();
    EXPECT_EQ(talk->dialogParticles[0].emitter, -1) << "asked again at every draw";
    Step(talk, 0.1f);  // nothing updates or draws what was not made
}

// A line's emitter, made at its first draw, starts once its start time has passed and is not
// started again while it runs (each start would play its sound again).
TEST_F(ConversationTest, ALinesEmitterStartsOnceItsTimeHasCome) {
    CDialogsDialog* talk = LoadTalk(Conversation(
        {Scene({Line(0, 9, "", "<Particles size=\"1\"><image><sprite>spark</sprite><start_time>0.2</start_time></image>"
                               "</Particles>")})}));
    talk->StartConversation(true);
    // The first draw makes the emitter. Without it the handle would still be -1, and there would
    // be nothing to count starts for.
    talk->RenderMedia();
    ASSERT_EQ(talk->dialogParticles.size(), 1u);
    const int emitter = talk->dialogParticles[0].emitter;
    ASSERT_NE(emitter, -1);
    Steps(talk, 0.1f, 1);
    EXPECT_EQ(particles.starts[emitter], 0) << "before its start time";
    // Brings the line to 0.6 seconds, so several updates follow the one that starts the emitter at
    // 0.2. The count must stay at 1.
    Steps(talk, 0.1f, 5);
    EXPECT_EQ(particles.starts[emitter], 1);
    EXPECT_TRUE(particles.IsWorking(emitter));
}

TEST_F(ConversationTest, StaticEmittersStartWithTheConversationAndRunUntilItEnds) {
    CDialogsDialog* talk = LoadTalk(Conversation(
        {Scene({Line(0, 9)})}, "<Static_Particles size=\"1\"><image><sprite>spark</sprite></image></Static_Particles>"));
    talk->StartConversation(true);
    ASSERT_EQ(talk->staticParticles.size(), 1u);
    const int emitter = talk->staticParticles[0].emitter;
    // Unlike a line's emitter, a static one is made and started by StartConversation itself,
    // before any draw.
    EXPECT_EQ(particles.starts[emitter], 1);
    EXPECT_TRUE(particles.IsWorking(emitter));
    // Read after the start, which runs an update of its own and may already have advanced the
    // emitter.
    const int before = particles.steps[emitter];
    Steps(talk, 0.1f, 3);
    EXPECT_EQ(particles.steps[emitter], before + 3) << "advanced in every update";
    talk->Close(1);
    // 1.5 seconds covers the fade to black that ends the conversation. The emitter appears once in
    // the list, so it is destroyed exactly once.
    Steps(talk, 0.5f, 3);
    EXPECT_EQ(particles.destroyed, std::vector<int>{emitter}) << "given back when the conversation ends";
}

TEST_F(ConversationTest, WithoutAPlayerOnlyTheSceneSoundsPlay) {
    const std::string file = Conversation({Scene({Line(0, 9, "voice_a"), Line(0, 9, "voice_b")}, "<sound>birds</sound>")},
                                          "<Static_Sound size=\"2\"><action>wind</action><action>rain</action></Static_Sound>");
    // The pass without a player comes first, as nothing in the loop takes the selection back.
    for (bool player : {false, true}) {
        SCOPED_TRACE(player);
        if (player) SelectPlayer();
        sounds.started.clear();
        CDialogsDialog* talk = LoadTalk(file);
        talk->StartConversation(true);
        EXPECT_EQ(Started("birds"), 1);
        EXPECT_EQ(Started("wind") + Started("rain"), player ? 2 : 0);
        EXPECT_EQ(Started("voice_a"), player ? 1 : 0);
        EXPECT_EQ(Started("voice_b"), 0) << "the voice of the line shown only";
        // The scene's sound is started again for the new line, which makes two. Voices and static
        // sounds need the selected player and stay silent without one.
        talk->NextLine();
        EXPECT_EQ(Started("voice_b"), player ? 1 : 0);
        EXPECT_EQ(Started("birds"), 2) << "again with each line";
    }
}

TEST_F(ConversationTest, TheEndStopsEveryKeptChannelAndHandsTheBlurToTheFlow) {
    // With a player selected the voice, the scene's sound and the static sound are all started, so
    // there are channels of each kind to stop.
    SelectPlayer();
    CDialogsDialog* talk = LoadTalk(
        Conversation({Scene({Line(0, 9, "voice_a")}, "<sound>birds</sound><no_black_blender>1</no_black_blender>")},
                     "<Static_Sound size=\"1\"><action>wind</action></Static_Sound>"));
    talk->StartConversation(true);
    // The scene is the last and has no_black_blender, so the conversation finishes inside this
    // call and no step is needed before the checks.
    talk->Close(1);
    for (const auto& channel : sounds.channels) EXPECT_FALSE(channel->playing) << channel->name;
    // Everything loaded for the conversation goes with it, so resources, images and scenes must
    // not be used once it has ended.
    EXPECT_EQ(talk->resources, nullptr);
    EXPECT_TRUE(talk->dialogImages.empty() && talk->conversation.Dialogs.empty());
}

TEST_F(ConversationTest, FilesAndResourceScriptsOutsideTheGameFolderAreRefused) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line()})}));
    // A path that climbs out with ".." is refused: the conversation ends at once and the log has a
    // line about it.
    talk->SetConversationName("../talk/conv.xml");
    talk->StartConversation(true);
    EXPECT_EQ(talk->state, CDialogsDialog::Idle) << "finished at once";
    EXPECT_FALSE(TakeGameLog().empty());

    // Here the conversation file is accepted and only its resource script, an absolute path, is
    // refused. The lines still play, with resources left null.
    Write("talk/conv.xml", "<PersDialogs><Resources>/etc/talk.res</Resources><Dialogs size=\"1\">" + Scene({Line()}) +
                               "</Dialogs></PersDialogs>");
    talk->SetConversationName("talk/conv.xml");
    // The same dialog starts again after the refused name, so a failed start must leave it ready
    // for another.
    talk->StartConversation(true);
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown);
    EXPECT_EQ(talk->resources, nullptr);
    bool named = false;
    for (const std::string& line : TakeGameLog()) named = named || line.find("/etc/talk.res") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(ConversationTest, TheButtonsUnderTheMouseKeepThePointerCursor) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line(0, 9)})}, "<Show_button_dialog>2</Show_button_dialog>"
                                                                        "<Static_Movies size=\"1\"><image><sprite>reel</sprite>"
                                                                        "</image></Static_Movies>"));
    talk->StartConversation(true);
    auto* skip = dynamic_cast<CButton*>(talk->buttonSkip);
    // The state is forced by hand while the button is still hidden, to show that hovering alone is
    // not enough.
    skip->SetButtonState(CButton::Hover);
    EXPECT_FALSE(talk->IsButtonHovered()) << "hidden before the delay";
    // The updates see 0, 0.6 and 1.2 seconds, so the third is the first past the delay and shows
    // the button.
    Steps(talk, 0.6f, 3);
    skip->SetButtonState(CButton::Hover);
    EXPECT_TRUE(talk->IsButtonHovered());
    skip->SetButtonState(CButton::Normal);
    EXPECT_FALSE(talk->IsButtonHovered());
    // The dialog's own button is back to Normal, so the answer can only come from the movie's skip
    // button.
    timedMovies.players.back()->skipHovered = true;
    EXPECT_TRUE(talk->IsButtonHovered()) << "the static movie's own skip button";
}

}  // namespace
