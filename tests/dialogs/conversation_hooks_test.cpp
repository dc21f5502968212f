// What the game flow asks of the conversation dialog by name: the phase conversations before and
// after a game and whether they were played, the darkened starts of object conversations with a
// new name and without the fade from black, the direct continuation after a conversation whose
// last scene has no darkening, the pointer over its buttons and the save-blocking closing test.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "dialogs/ConversationHooks.h"
#include "flow/GuiLookup.h"
#include "gui/Button.h"
#include "tests/dialogs/ConversationFixture.h"

namespace {

using ConversationHooksTest = ConversationFixture;

// Two conversations are followed here: one played through to its close, and one whose file does
// not exist. Being started and being played are told apart by two calls, StartPhaseConversation
// and PhaseConversationFinished.
TEST_F(ConversationHooksTest, APhaseConversationStartsByItsKindAndCountsAsPlayedOnlyOnceFinished) {
    EXPECT_FALSE(StartPhaseConversation("talk/conv.xml", true)) << "no dialog";
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line(0, 1)}, "<no_black_blender>1</no_black_blender>")}));
    // The call above looked for the dialog before it was loaded, so the lookup cache is emptied
    // before the next call has to find it.
    ClearGuiObjectCache();
    EXPECT_FALSE(StartPhaseConversation("", true)) << "no conversation";
    ASSERT_TRUE(StartPhaseConversation("talk/conv.xml", false));
    EXPECT_TRUE(talk->startPending) << "after a game: darkening first";
    // This start comes while the darkening of the one before is still pending and takes its place:
    // the line is shown without a step in between.
    ASSERT_TRUE(StartPhaseConversation("talk/conv.xml", true));
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown) << "before a game: at once";
    EXPECT_FALSE(PhaseConversationFinished());
    // The flow asks while it hears of the close (the dialog's closed notifications 9 and 10).
    static bool finishedWhenClosed;
    // The listener is a lambda without captures, so it writes to a static. A static is initialised
    // once per process, hence the explicit reset. Its address also serves as the listeners' owner,
    // so one RemoveListenersOf call takes off both.
    finishedWhenClosed = false;
    for (int code : {CXDialog::kDialogClosedWithResult, CXDialog::kDialogClosedWithoutResult})
        GetEventManager().AddListener(0, code, reinterpret_cast<EventSender>(talk), reinterpret_cast<uintptr_t>(&finishedWhenClosed),
                                      [](EventSender, uintptr_t) { finishedWhenClosed = PhaseConversationFinished(); });
    // Line(0, 1) lasts one second: 1.01 runs past it, and the short second step brings the close.
    Step(talk, 1.01f);
    Step(talk, 0.01f);
    EXPECT_TRUE(finishedWhenClosed);
    EXPECT_TRUE(PhaseConversationFinished());
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(&finishedWhenClosed));
    EXPECT_TRUE(ConversationContinuesDirectly(talk)) << "kept past the end, when the scenes are gone";

    // True says that the dialog took the start, not that anything will play. The failed read must
    // also wipe the finished and direct-continuation answers left by the conversation before.
    EXPECT_TRUE(StartPhaseConversation("talk/none.xml", true));
    EXPECT_FALSE(PhaseConversationFinished()) << "a file that could not be read was not played";
    EXPECT_FALSE(ConversationContinuesDirectly(talk));
}

// Starting from inside the close is the delicate case: whatever the finishing conversation still
// clears afterwards must not touch the name, state or scenes of the new one.
TEST_F(ConversationHooksTest, AConversationStartedWhileThePreviousOneClosesPlays) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line(0, 1)}, "<no_black_blender>1</no_black_blender>")}));
    Write("talk/next.xml", Conversation({Scene({Line(1, 7)})}));
    ClearGuiObjectCache();
    static CDialogsDialog* next;
    next = talk;
    GetEventManager().AddListener(0, CXDialog::kDialogClosedWithResult, reinterpret_cast<EventSender>(talk),
                                  reinterpret_cast<uintptr_t>(&next), [](EventSender, uintptr_t) {
                                      if (next) StartPhaseConversation("talk/next.xml", true);
                                      // Nulling the pointer makes the listener work once;
                                      // otherwise the close of the second conversation would start
                                      // it again.
                                      next = nullptr;
                                  });
    talk->StartConversation(true);
    Step(talk, 1.01f);
    Step(talk, 0.01f);  // the end: the listener starts the next one inside the close
    EXPECT_EQ(talk->conversationName, "talk/next.xml");
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown);
    EXPECT_EQ(talk->dialogIndex, 0);
    ASSERT_EQ(talk->conversation.Dialogs.size(), 1u) << "not cleared by the finish of the one before";
    EXPECT_TRUE(talk->IsVisible());
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(&next));
}

TEST_F(ConversationHooksTest, AnObjectConversationDarkensFirstTakesANewNameAndCanSkipTheFadeFromBlack) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line()})}));
    Write("talk/other.xml", Conversation({Scene({Line(1, 7)})}));
    StartDialogConversation(talk, "", false);
    EXPECT_TRUE(talk->startPending);
    EXPECT_EQ(talk->conversationName, "talk/conv.xml") << "an empty name keeps the conversation";
    // The second start arrives while the first is still pending and replaces its name. The last
    // argument, true, is what turns fadeInAtStart off.
    StartDialogConversation(talk, "talk/other.xml", true);
    EXPECT_EQ(talk->conversationName, "talk/other.xml");
    EXPECT_FALSE(talk->fadeInAtStart);
    // Of the 1.5 seconds stepped, the line loses 0.5 (7 to 6.5); the other second goes by before
    // it begins. These values are exact in binary, so the timer can be compared with EXPECT_EQ.
    Steps(talk, 0.5f, 3);
    EXPECT_EQ(talk->state, CDialogsDialog::LineShown);
    EXPECT_EQ(talk->lineTimer, 7 - 0.5f) << "the new conversation's line";
    EXPECT_TRUE(talk->fadeInAtStart) << "back once it began";
}

TEST_F(ConversationHooksTest, ThePointerStaysThePlainArrowUnlessAButtonOfTheConversationIsUnderIt) {
    EXPECT_TRUE(ConversationButtonHovered()) << "no conversation dialog: nothing to ask";
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line()})}, "<Show_button_dialog>2</Show_button_dialog>"));
    EXPECT_FALSE(ConversationButtonHovered());
    talk->ShowButtons(2);
    // The state is set directly instead of moving a pointer over the button, so the question is
    // answered from the button's state.
    dynamic_cast<CButton*>(talk->buttonSkip)->SetButtonState(CButton::PressedHover);
    EXPECT_TRUE(ConversationButtonHovered());
}

TEST_F(ConversationHooksTest, AListedDialogBlocksTheSaveWhileItIsClosingAndVisible) {
    CDialogsDialog* talk = LoadTalk(Conversation({Scene({Line()})}));
    ClearGuiObjectCache();
    ASSERT_EQ(SaveSuppressingDialogs(), std::vector<std::string>{"dialog_dialogs"});
    EXPECT_FALSE(SaveBlockingDialogClosing()) << "hidden";
    talk->StartConversation(true);
    EXPECT_FALSE(SaveBlockingDialogClosing()) << "open, not closing";
    // Setting the state by hand holds the dialog in its closing phase with no frames run, so
    // visibility and the list can be varied one at a time.
    talk->dialogState = CXDialog::Closing;
    EXPECT_TRUE(SaveBlockingDialogClosing());
    talk->SetVisible(false);
    EXPECT_FALSE(SaveBlockingDialogClosing()) << "closing but neither visible nor busy";
    ClearSaveSuppressingDialogs();
    // Visible again and still in the Closing state, the dialog meets the conditions that blocked
    // the save above, which leaves the emptied list as the reason for false.
    talk->SetVisible(true);
    EXPECT_FALSE(SaveBlockingDialogClosing()) << "not listed";
}

}  // namespace
