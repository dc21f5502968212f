// The received-object dialog: the object's emitter it is handed (replaced, released, drawn at its
// extra scale), the OK button that hands the click to the location game, and the extras screen
// that keeps it open.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "dialogs/GetObjectDialog.h"
#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

// Drives the received-object dialog from a small generated layout with fake particles that record
// what is destroyed, drawn and scaled. SetUp loads the screen, drops the cached lookups, finds the
// dialog and publishes a location game through g_pMainGame, and TearDown takes that back. The
// tests then hand emitters to the dialog or send it a click message, and read its state and the
// particle records. The order matters: the dialog pointer belongs to the screen loaded last, so a
// test that loads another one has to look it up again.
struct GetObjectTest : DialogsFixture {
    void SetUp() override {
        DialogsFixture::SetUp();
        particles.known = {"glow"};
        WriteLayout("get.xml", Ctrl("frame", "<type>BackGround</type><size x=\"100\" y=\"80\"/>", "CBackGround") +
                                   Ctrl("ok", "<type>Button</type><id>2</id>") +
                                   Ctrl("MainImage", "<type>BackGround</type><id>3</id>", "CBackGround"));
        LoadScreen(Ctrl("Get_Object", "<type>Dialog</type><visible>0</visible><ok_id>2</ok_id><ext_path>get.xml</ext_path>",
                        "GetObjectDialog") +
                   Ctrl("extra_boudoir", "<type>BackGround</type><visible>0</visible>", "CBackGround"));
        ClearGuiObjectCache();
        dialog = Dialog<GetObjectDialog>("Get_Object");
        ASSERT_NE(dialog, nullptr);
        g_pMainGame = &location;
    }
    void TearDown() override {
        // The global points at a member of this fixture, so it is cleared before that member goes
        // away.
        g_pMainGame = nullptr;
        ClearGuiObjectCache();
        DialogsFixture::TearDown();
    }
    // No mouse is involved: the message carries the button's own address as its sender.
    void ClickOk() { GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(dialog->GetControl("ok"))); }

    CFindObject location;
    GetObjectDialog* dialog = nullptr;
};

TEST_F(GetObjectTest, ANewParticleGivesTheOldOneBackAndAReleaseTwiceIsHarmless) {
    const int first = particles.CreateEmitter("glow"), second = particles.CreateEmitter("glow");
    AttachGetObjectEmitter(dialog, first, 0);
    dialog->SetParticle(second, 0.5f);
    EXPECT_EQ(particles.destroyed, std::vector<int>{first});
    EXPECT_EQ(dialog->emitter, second);
    dialog->ReleaseParticle();
    // The emitter is already -1 here, so the second call must add nothing to the destroyed list.
    dialog->ReleaseParticle();
    EXPECT_EQ(particles.destroyed, (std::vector<int>{first, second}));
    EXPECT_EQ(dialog->emitter, -1);

    // Handed to a dialog that cannot hold it, the emitter is given back at once.
    const int stray = particles.CreateEmitter("glow");
    CXDialog plain;
    AttachGetObjectEmitter(&plain, stray, 1);
    EXPECT_EQ(particles.destroyed.back(), stray);
}

TEST_F(GetObjectTest, TheEmitterIsDrawnAtItsOwnScaleOrOneMoreThanTheExtraScale) {
    for (const float extra : {0.0f, 0.5f}) {
        SCOPED_TRACE(extra);
        const int emitter = particles.CreateEmitter("glow");
        dialog->SetParticle(emitter, extra);
        // Both records are emptied after the emitter is set, so what is read below comes from this
        // pass's drawing.
        particles.scales.clear();
        particles.rendered.clear();
        dialog->Show();
        dialog->Render();
        EXPECT_EQ(particles.rendered.back(), emitter) << "over the dialog";
        if (extra == 0)
            EXPECT_TRUE(particles.scales.empty());
        else
            EXPECT_FLOAT_EQ(particles.scales[emitter], 1.5f);
        dialog->Close(1);
    }
}

TEST_F(GetObjectTest, TheOkButtonGoesThroughTheLocationGameUnlessTheExtrasScreenIsUp) {
    dialog->Show();
    Frame(dialog, 0);
    // A dialog still opening ignores OK, as the last test shows. Without this check the click
    // below could be refused for that reason and not for the extras screen.
    ASSERT_TRUE(dialog->IsFullyShown());
    Dialog<CBaseGui>("extra_boudoir")->SetVisible(true);
    EXPECT_FALSE(dialog->AllowsOutsideClickClose());
    ClickOk();
    EXPECT_EQ(dialog->dialogState, CXDialog::Shown) << "the extras screen keeps it open";

    Dialog<CBaseGui>("extra_boudoir")->SetVisible(false);
    EXPECT_TRUE(dialog->AllowsOutsideClickClose());
    g_pMainGame = nullptr;
    ClickOk();
    EXPECT_EQ(dialog->dialogState, CXDialog::Shown) << "no location game: nobody closes it";
    g_pMainGame = &location;
    ClickOk();
    EXPECT_EQ(dialog->dialogState, CXDialog::Closed);
    EXPECT_TRUE(dialog->result);
}

TEST_F(GetObjectTest, AnOpeningDialogIsNotReadyForTheOkButton) {
    WriteLayout("get2.xml", Ctrl("ok", "<type>Button</type><id>2</id>"));
    LoadScreen(Ctrl("Get_Object", "<type>Dialog</type><visible>0</visible><ok_id>2</ok_id><effect_active>1</effect_active>"
                                  "<ext_path>get2.xml</ext_path>",
                    "GetObjectDialog"));
    // The second load replaces the screen that SetUp looked the dialog up in, so the cache and the
    // pointer are both renewed.
    ClearGuiObjectCache();
    dialog = Dialog<GetObjectDialog>("Get_Object");
    dialog->Show();
    // Only a tenth of a second passes, which leaves the opening effect enabled by effect_active
    // unfinished when the click arrives.
    Timer1(0.1f);
    dialog->UpdateInput(0.1f);
    ClickOk();
    EXPECT_EQ(dialog->dialogState, CXDialog::Opening);
}

}  // namespace
