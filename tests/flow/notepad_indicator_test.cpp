// The notepad indicator over the journal button, the global-object search list with its saved
// counts, the saved game's looping sounds, the merge of named counters and the release of the
// shared sprites.
#include <gtest/gtest.h>

#include "data/MovieRecords.h"
#include "engine/resources/ResourceManager.h"
#include "tests/flow/ScreenHandlerFixture.h"
#include "world/SharedSprites.h"
#include "tests/support/NullPlayHost.h"

namespace {

// Counts the requests to open the notes, which is how a test sees that a finished entry led on to
// the journal.
struct NotepadHost : NullPlayHost {
    void OpenNotepadNotes(CBaseGui*) override { ++notesOpened; }
    int notesOpened = 0;
};

struct NotepadIndicatorTest : ScreenHandlerFixture {
    void SetUp() override {
        ScreenHandlerFixture::SetUp();
        // The indicator reaches the journal through the play host, so the counting one is put in
        // before anything can run.
        SetPlayHost(&host);
        LoadScreen(Control("NotepadBtn", "CCheckBox") + Dialog("notepad_dialog"));
        // These are the names for which an animation can be made. "nb_missing" is left out on
        // purpose, so the second item below gets none.
        animations.known = {"nb_add", "nb_add2", "nb_open", "nb_close", "nb_dossier"};
        // Four items: entries 1 to 4; the second names no animation.
        for (const char* name : {"nb_add", "nb_missing", "nb_open", "nb_close"}) {
            CAnimation item;
            item.anim_name = name;
            item.anim_pos = {40, 50};
            GameParams().animation_notebook.push_back(item);
        }
        // SetUp makes the entries from animation_notebook, so the items have to be there first;
        // BindButton then ties the indicator to the button of the loaded screen. Item 0 becomes
        // entry 1, and item 3 becomes entry 4.
        indicator().SetUp();
        indicator().BindButton();
    }
    NotepadIndicator& indicator() { return centre.m_NotepadIndicator; }
    // Looked up afresh on every call. It gives null when the screen has no such check box, and
    // ButtonShown does not test for that.
    CCheckBox* Button() { return dynamic_cast<CCheckBox*>(FindGuiObject("NotepadBtn")); }
    bool ButtonShown() { return Button()->IsVisible() && Button()->IsEnabled(); }
    // Runs the update until the running entry ends.
    void EndRunningEntry() {
        // Needs a running entry, since type picks the animation that is to end. The mark takes
        // effect in the update that follows.
        animations.endNext.insert(indicator().entries[indicator().type].animation);
        centre.UpdateNotepadIndicator(0.1f);
    }

    NotepadHost host;
};

TEST_F(NotepadIndicatorTest, EntriesWithoutAnAnimationNeverStart) {
    EXPECT_EQ(indicator().button, Button());
    EXPECT_TRUE(indicator().flag) << "an unticked button";
    EXPECT_NE(indicator().entries[1].animation, -1);
    // -1 stands for no animation. Entry 2 has an item whose name is unknown, while entry 5 has no
    // item at all; both end up the same.
    EXPECT_EQ(indicator().entries[2].animation, -1);
    EXPECT_EQ(indicator().entries[5].animation, -1) << "only four items";
    // Covers an entry with an unknown animation, numbers past the last item, and 0, which means
    // that nothing runs. A refused start must not hide the button or leave a sound waiting,
    // because no end would come to undo it.
    for (int type : {2, 5, 6, 0}) {
        indicator().Start(type);
        EXPECT_EQ(indicator().type, 0) << type;
        EXPECT_TRUE(ButtonShown()) << type;
        EXPECT_FALSE(indicator().soundPending) << type;
    }
}

TEST_F(NotepadIndicatorTest, AnEntryHidesTheButtonPlaysItsSoundOnceAndDrawsAtItsPlace) {
    centre.ToggleNotepadIndicator();  // the flag is set: entry 1
    ASSERT_EQ(indicator().type, 1);
    EXPECT_FALSE(ButtonShown());
    // The hook draws the entry after the button's own drawing. It is called by hand here, as the
    // test does not render the screen.
    Button()->postDrawHook(Button());
    ASSERT_FALSE(animations.calls.empty());
    EXPECT_EQ(animations.calls.back(), "render " + std::to_string(indicator().entries[1].animation));
    // Two updates are run so that a sound started anew in every update would be counted twice.
    centre.UpdateNotepadIndicator(0.1f);
    centre.UpdateNotepadIndicator(0.1f);
    EXPECT_EQ(sounds.Playing("add_to_notebook"), 1);
    EXPECT_EQ(indicator().type, 1) << "still playing";

    // The flag set while the entry plays keeps the button hidden until the entry ends.
    indicator().SetFlag(true);
    EXPECT_FALSE(ButtonShown());
    EndRunningEntry();
    EXPECT_EQ(indicator().type, 0);
    // The notes open when entry 1 ends and not when it starts, and the button returns in the same
    // update.
    EXPECT_EQ(host.notesOpened, 1);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(NotepadIndicatorTest, OpeningTheJournalAndClosingTheHelp) {
    // A cleared flag goes with a ticked button, so the tick seen after entry 4 agrees with it.
    indicator().flag = false;
    centre.OnNotepadOpening();
    EXPECT_EQ(indicator().type, 3);
    EXPECT_FALSE(ButtonShown());
    // Entry 3 is still running at this point; closing the help replaces it with entry 4 without
    // waiting for its end.
    centre.OnHelpDialogClosed();  // entry 4 exists: it plays
    EXPECT_EQ(indicator().type, 4);
    EndRunningEntry();
    EXPECT_FALSE(indicator().flag);
    EXPECT_TRUE(Button()->GetCheck());
    EXPECT_TRUE(ButtonShown());

    // Without an entry 4 the button comes back at once, ticked.
    Button()->SetCheck(false);
    // The button is made unticked and hidden beforehand, so the tick and the visibility checked
    // below must come from OnHelpDialogClosed itself.
    Button()->SetVisible(false);
    animations.ReleaseAnimation(indicator().entries[4].animation, true);
    centre.OnHelpDialogClosed();
    EXPECT_EQ(indicator().type, 0);
    EXPECT_TRUE(Button()->GetCheck());
    EXPECT_TRUE(ButtonShown());

    // The dossier indicator needs a visible journal button.
    Button()->SetVisible(false);
    centre.PlayDossierIndicator();
    EXPECT_EQ(indicator().type, 0);
}

TEST_F(NotepadIndicatorTest, ResettingKeepsTheEntriesAndClearingReleasesThem) {
    // Four items less the one with the unknown name leave three animations.
    EXPECT_EQ(animations.live.size(), 3u);
    centre.ToggleNotepadIndicator();
    ASSERT_FALSE(ButtonShown());
    // Stops the running entry without ending it the normal way and keeps the animations, so the
    // next toggle can start entry 1 again.
    centre.ResetNotepadIndicator();  // a new main game: nothing runs, the button is back
    EXPECT_EQ(indicator().type, 0);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(animations.live.size(), 3u);
    centre.ToggleNotepadIndicator();
    EXPECT_EQ(indicator().type, 1) << "the entries still play";

    // Clearing goes further than resetting: the animations, the button pointer and the draw hook
    // all go. A hook left on the button would go on calling into an indicator with nothing to
    // draw.
    indicator().Clear();
    EXPECT_TRUE(animations.live.empty());
    EXPECT_EQ(indicator().button, nullptr);
    EXPECT_FALSE(Button()->postDrawHook);
}

struct LocationExtrasTest : ScreenHandlerFixture {};

TEST_F(LocationExtrasTest, TheSearchListSkipsIncompleteObjectsAndTakesTheSavedCounts) {
    Write("fonts/find.fnt", "font");
    // Three of the six objects are kept: vase, lamp and clock. The others lack a font, have an
    // empty text or name a font file that does not exist.
    Write("find.xml",
          "<Global_Objects>"
          "<Object><name>vase</name><name_render>Vase</name_render><font>fonts/find.fnt</font>"
          "<pos_x>10.5</pos_x><pos_y>20</pos_y></Object>"
          "<Object><name>nofont</name><name_render>No font</name_render></Object>"
          "<Object><name>notext</name><name_render></name_render><font>fonts/find.fnt</font></Object>"
          "<Object><name>lostfont</name><name_render>Lost</name_render><font>fonts/none.fnt</font></Object>"
          "<Object><name>lamp</name><name_render>Lamp</name_render><font>fonts/find.fnt</font></Object>"
          "<Object><name>clock</name><name_render>Clock</name_render><font>fonts/find.fnt</font></Object>"
          "</Global_Objects>");
    // Counts are matched by place among the objects that were kept, not by place in the file: vase
    // takes 3, lamp takes 0, and clock finds nothing after the last bar and starts at 0.
    profile.GetActiveSaveLocation().m_srControlCentreNumbers = "3|0|";
    centre.LoadGlobalObjectFindList("find.xml");
    ASSERT_EQ(centre.m_GlobalObjectFind.size(), 3u);
    EXPECT_EQ(centre.m_GlobalObjectFind[0].object, "vase");
    EXPECT_FLOAT_EQ(centre.m_GlobalObjectFind[0].x, 10.5f);
    EXPECT_EQ(centre.m_GlobalObjectFind[2].object, "clock");
    std::vector<int> counts;
    for (const auto& entry : centre.m_GlobalObjectFind) counts.push_back(entry.found);
    EXPECT_EQ(counts, (std::vector<int>{3, 0, 0}));

    // A count after the last "|" is not used; a file that cannot be read leaves the list empty.
    profile.GetActiveSaveLocation().m_srControlCentreNumbers = "1|2|7";
    centre.LoadGlobalObjectFindList("find.xml");
    // In "1|2|7" the bars close 1 for vase and 2 for lamp; the 7 has no closing bar, so clock
    // stays at 0.
    EXPECT_EQ(centre.m_GlobalObjectFind[2].found, 0);
    EXPECT_EQ(centre.m_GlobalObjectFind[1].found, 2);
    centre.LoadGlobalObjectFindList("missing.xml");
    EXPECT_TRUE(centre.m_GlobalObjectFind.empty());
    // The list was just emptied, so one entry is put in to tell a list left alone from a list
    // cleared.
    centre.m_GlobalObjectFind.resize(1);
    centre.LoadGlobalObjectFindList(nullptr);
    EXPECT_EQ(centre.m_GlobalObjectFind.size(), 1u) << "a null path changes nothing";
}

TEST_F(LocationExtrasTest, ALoopingSoundStartedTwicePlaysOnceAndStopsByName) {
    centre.StartProfileSound("rain");
    centre.StartProfileSound("rain");
    EXPECT_EQ(sounds.Playing("rain"), 1);
    // The second start must not even make a channel, which the count of playing sounds alone would
    // not prove.
    ASSERT_EQ(sounds.channels.size(), 1u);
    EXPECT_TRUE(sounds.channels[0]->loop);
    centre.StopProfileSound("rain");
    EXPECT_EQ(sounds.Playing("rain"), 0);
    EXPECT_TRUE(profile.GetActiveSaveLocation().m_mapProfileSounds.empty());
    centre.StartProfileSound("");
    // The profile is taken away after the last check that reads from it. The expected count stays
    // 1 because the stopped "rain" channel is still in the record.
    profiles.current = nullptr;
    centre.StartProfileSound("wind");
    EXPECT_EQ(sounds.channels.size(), 1u) << "no name, no profile: nothing";
}

TEST_F(LocationExtrasTest, MergedCountersAreAddedOnceThenCounted) {
    auto& named = profile.GetActiveSaveLocation().m_mapNamedValues;
    named = {{"bells", 5}};
    // "bells" is known already, so the incoming 9 is ignored and 5 goes up by one to 6. "keys" is
    // new and comes in with its 4, without the extra one.
    centre.MergeNamedCounters({{"bells", 9}, {"keys", 4}});
    EXPECT_EQ(named, (std::map<std::string, int>{{"bells", 6}, {"keys", 4}}));
}

TEST_F(LocationExtrasTest, ReleasingTheCachedSpritesEmptiesTheSharedTable) {
    WritePng("Textures/t.png", 8, 8);
    Write("shared.res", "Texture tex { filename = \"Textures/t.png\" }\nSprite spt_a { texture = tex rect = 0, 0, 4, 4 }\n");
    ResourceManager* resources = new ResourceManager("shared.res");
    // The address of the local pointer is handed over, not the manager itself, so this variable
    // has to live until the table is detached below.
    SetSharedSpriteResources(&resources);
    Sprite* first = nullptr;
    Sprite* second = nullptr;
    ASSERT_TRUE(CreateSpriteFromResource("spt_a", &first, 0, false));
    ASSERT_TRUE(CreateSpriteFromResource("spt_a", &second, 0, false));
    // Both requests name the same sprite and share one entry in the table, which counts two uses.
    EXPECT_EQ(SharedSpriteUseCount("spt_a"), 2);
    // One call drops both uses together, so first and second are not touched after it.
    centre.ReleaseCachedSprites();
    EXPECT_EQ(SharedSpriteUseCount("spt_a"), 0);
    // Detached before the delete, so that the table is not left referring to a manager that is
    // gone.
    SetSharedSpriteResources(nullptr);
    delete resources;
}

}  // namespace
