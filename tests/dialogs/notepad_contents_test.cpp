// The notepad's contents over small files and a real profile: placeholders leaving the dossiers,
// "block_page" texts, the objects file and its found flags, the first pages taken out of the id
// lists, pages without a picture, the object sprites kept past a pages read, and the files refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameParamsGlobal.h"
#include "engine/gfx/RecordingDevice.h"
#include "tests/dialogs/NotepadFixture.h"

namespace {

using NotepadContents = NotepadFixture;

std::vector<std::string> Names(const std::vector<NotepadEntry>& entries) {
    std::vector<std::string> names;
    for (const NotepadEntry& entry : entries) names.push_back(entry.name);
    return names;
}

TEST_F(NotepadContents, PlaceholdersLeaveOnceTwoEntriesAreFoundAndTheCurrentIndexDropsByEach) {
    // The index goes down with the entry it stood on: in a, p, c, d an index of 3 is on d, and
    // taking p out of position 1 moves d to 2. An index of 0 stays at 0, as the result does not
    // fall below the first entry. With one name found nothing is removed, and the index keeps its
    // 3.
    const struct {
        const char* what;
        std::vector<std::string> found;
        int current;
        std::vector<std::string> left;
        int currentAfter;
    } cases[] = {
        {"two found: the placeholder goes, d after it moves down with the index", {"a", "c"}, 3, {"a", "c", "d"}, 2},
        {"an index on the first entry stays there", {"a", "c"}, 0, {"a", "c", "d"}, 0},
        {"one found: the placeholder stays", {"a"}, 3, {"a", "p", "c", "d"}, 3},
        {"the index on the placeholder goes to the entry before it", {"a", "c"}, 1, {"a", "c", "d"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteDossiers({"a", "p", "c", "d"});
        std::string file = "<Dossiers><resources>note/note.res</resources>";
        for (const char* name : {"a", "p", "c", "d"})
            file += std::string("<Dossier><name>") + name + "</name><block_page>" + (name[0] == 'p' ? "1" : "0") +
                    "</block_page></Dossier>";
        Write("Data/Scripts/Notepad/dossier.xml", file + "</Dossiers>");
        CGlobalHelpDialog* notepad = LoadNotepad();
        ASSERT_NE(notepad, nullptr);
        // The found names go into the save after loading and before the refresh, which counts them
        // to decide whether the placeholders leave.
        for (const std::string& name : c.found) Save().AddCounters(name, false);
        notepad->currentDossier = c.current;
        notepad->RefreshDossiers();
        EXPECT_EQ(Names(notepad->dossiers), c.left);
        EXPECT_EQ(notepad->currentDossier, c.currentAfter);
        // The next case needs a fresh save: the names found here would still count, and the case
        // with only a found would see c as well and lose its placeholder.
        Save() = TSaveLocation();
    }
}

// The index drops by one for every placeholder taken out, also one that stood after it.
TEST_F(NotepadContents, APlaceholderAfterTheCurrentEntryMovesTheIndexDownAsWell) {
    Write("Data/Scripts/Notepad/dossier.xml", "<Dossiers><Dossier><name>a</name></Dossier><Dossier><name>b</name></Dossier>"
                                              "<Dossier><name>c</name></Dossier><Dossier><name>p</name>"
                                              "<block_page>1</block_page></Dossier></Dossiers>");
    CGlobalHelpDialog* notepad = LoadNotepad();
    ASSERT_NE(notepad, nullptr);
    // One string holds two names parted by a bar, and they count as two found entries, enough for
    // the placeholder to leave.
    Save().AddCounters("a|b", false);
    // The index starts on c at 2 and ends at 1, which is b, although c has not moved. The index
    // keeps its entry only when the placeholder stood before it.
    notepad->currentDossier = 2;
    notepad->RefreshDossiers();
    EXPECT_EQ(Names(notepad->dossiers), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(notepad->currentDossier, 1);
}

TEST_F(NotepadContents, RemovingEveryEntryLeavesNoCurrentDossierAndAnIndexBelowTheFirstBecomesTheFirst) {
    // A block_page of 2 makes a placeholder just as 1 does. Both entries are also recorded as
    // found below, which does not keep them in the list.
    Write("Data/Scripts/Notepad/dossier.xml", "<Dossiers><Dossier><name>a</name><block_page>1</block_page></Dossier>"
                                              "<Dossier><name>b</name><block_page>2</block_page></Dossier></Dossiers>");
    CGlobalHelpDialog* notepad = LoadNotepad();
    Save().AddCounters("a|b", false);
    // Two removals take the index from 1 to -1, which is also the value for no current dossier
    // once the list is empty.
    notepad->currentDossier = 1;
    notepad->RefreshDossiers();
    EXPECT_TRUE(notepad->dossiers.empty());
    EXPECT_EQ(notepad->currentDossier, -1);

    Write("Data/Scripts/Notepad/dossier.xml", "<Dossiers><Dossier><name>p</name><block_page>1</block_page></Dossier>"
                                              "<Dossier><name>a</name></Dossier><Dossier><name>b</name></Dossier></Dossiers>");
    ASSERT_TRUE(notepad->LoadDossiers("Data/Scripts/Notepad/dossier.xml"));
    // The drop gives 0 - 1 = -1 here too, but a and b are left, so the index is raised to 0. A
    // list with entries must not end with -1.
    notepad->currentDossier = 0;
    notepad->RefreshDossiers();
    EXPECT_EQ(Names(notepad->dossiers), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(notepad->currentDossier, 0) << "never below the first entry";
}

TEST_F(NotepadContents, BlockPageIsADecimalNumberAndAnythingElseCountsAsZero) {
    // The number is read from the front as far as its digits go: "3x" gives 3, and " 7" gives 7
    // past the leading blank. "abc" and the empty text have no digits and give 0. What counts is
    // being different from zero, so "-2" is a placeholder too.
    const struct {
        const char* text;
        bool placeholder;
    } cases[] = {{"1", true}, {"0", false}, {"-2", true}, {"abc", false}, {"", false}, {"3x", true}, {" 7", true}};
    std::string file = "<Dossiers>";
    for (const auto& c : cases) file += std::string("<Dossier><name>n</name><block_page>") + c.text + "</block_page></Dossier>";
    Write("Data/Scripts/Notepad/dossier.xml", file + "<Dossier><name>none</name></Dossier></Dossiers>");
    CGlobalHelpDialog* notepad = LoadNotepad();
    // Seven cases and the entry without the element make eight, although seven share the name n:
    // equal names are not folded, so entry i belongs to case i. The size is asserted first because
    // the loop indexes the list.
    ASSERT_EQ(notepad->dossiers.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(notepad->dossiers[i].placeholder, cases[i].placeholder) << '"' << cases[i].text << '"';
    EXPECT_FALSE(notepad->dossiers.back().placeholder) << "no element";
}

TEST_F(NotepadContents, AnObjectFileWithoutResourcesGivesNoObjects) {
    Write("Data/Scripts/Notepad/object.xml",
          "<objects><object><subobject><name>cup</name><sprite_visible>seen</sprite_visible></subobject></object></objects>");
    CGlobalHelpDialog* notepad = LoadNotepad();
    EXPECT_TRUE(notepad->objects.empty());
    EXPECT_FALSE(notepad->LoadObjects("Data/Scripts/Notepad/object.xml"));
    // This file adds the resources element the first one lacked. It leaves out sprite_invisible
    // and y on purpose, to show what missing elements become: a null sprite and 0.
    Write("Data/Scripts/Notepad/object.xml",
          "<objects><resources>note/note.res</resources><object><subobject><name>cup</name><sprite_visible>seen"
          "</sprite_visible><x>4.5</x></subobject></object></objects>");
    ASSERT_TRUE(notepad->LoadObjects("Data/Scripts/Notepad/object.xml"));
    ASSERT_EQ(notepad->objects.size(), 1u);
    EXPECT_NE(notepad->objects[0].parts[0].visibleSprite, nullptr);
    EXPECT_EQ(notepad->objects[0].parts[0].invisibleSprite, nullptr) << "no element: no sprite";
    EXPECT_EQ(notepad->objects[0].parts[0].x, 4.5f);
    EXPECT_EQ(notepad->objects[0].parts[0].y, 0.0f);
}

// Two objects: (cup, saucer) and (cup, lid); the flags walk them in that order.
TEST_F(NotepadContents, FoundFlagsWalkTheSubobjectsInOrderAndAFoundNameMarksOnlyItsFirstSubobject) {
    Write("Data/Scripts/Notepad/object.xml",
          "<objects><resources>note/note.res</resources>"
          "<object><subobject><name>cup</name></subobject><subobject><name>saucer</name></subobject></object>"
          "<object><subobject><name>cup</name></subobject><subobject><name>lid</name></subobject></object></objects>");
    // The flags are set before loading because loading applies them; the first check below comes
    // before any call of RestoreObjectFlags.
    Save().m_srNotepadObjectFlags = "101";
    CGlobalHelpDialog* notepad = LoadNotepad();
    // Writes the flags of all parts as one text, object after object, in the order of the saved
    // string: cup, saucer, cup, lid.
    auto flags = [&] {
        std::string text;
        for (const NotepadObject& object : notepad->objects)
            for (const NotepadSubobject& part : object.parts) text += part.found ? '1' : '0';
        return text;
    };
    EXPECT_EQ(flags(), "1010") << "three characters over four: the fourth keeps its flag";
    // The saved string is still 101, so restoring once more writes the first three flags and does
    // not reach this one.
    notepad->objects[1].parts[1].found = true;
    notepad->RestoreObjectFlags();
    EXPECT_EQ(flags(), "1011") << "the fourth keeps a set flag too";

    // Marking saucer turns 1011 into 1111 and writes every flag back, so the saved string grows
    // from three characters to four.
    notepad->SetSubobjectFound("saucer");
    EXPECT_EQ(Save().m_srNotepadObjectFlags, "1111");
    Save().m_srNotepadObjectFlags = "0000";
    notepad->RestoreObjectFlags();
    notepad->SetSubobjectFound("cup");
    EXPECT_EQ(flags(), "1000") << "only the first cup";
    EXPECT_EQ(Save().m_srNotepadObjectFlags, "1000");
    notepad->SetSubobjectFound("teapot");
    notepad->SetSubobjectFound("");
    EXPECT_EQ(Save().m_srNotepadObjectFlags, "1000") << "no match, no empty name";
}

TEST_F(NotepadContents, FirstPagesLeaveBothIdListsOnlyWhereThePlayerFoundMore) {
    GameParams().pages_notebook_first = {0, 1};
    // With 0 and 1 as the first pages, a list that holds nothing beyond them stays whole, and so
    // does an empty one. Otherwise each first page is taken out once, wherever it stands: {0, 5,
    // 0, 1} loses its first 0 and its 1, and the second 0 survives in {5, 0}.
    const struct {
        std::vector<int> ids;
        std::vector<int> after;
    } cases[] = {{{0, 1}, {0, 1}}, {{0, 1, 5}, {5}}, {{1, 5, 0}, {5}}, {{0, 5, 0, 1}, {5, 0}}, {{}, {}}};
    for (const auto& c : cases) {
        TSaveLocation save;
        save.m_mapIdLists[0] = c.ids;
        save.m_mapIdLists[1] = c.ids;
        CGlobalHelpDialog::TakeOutFirstPages(save);
        EXPECT_EQ(save.m_mapIdLists[0], c.after) << "first list of " << c.ids.size();
        EXPECT_EQ(save.m_mapIdLists[1], c.after) << "second list of " << c.ids.size();
    }
}

TEST_F(NotepadContents, APageWithoutNameHasNoPictureAndNoStaticTextButItsTokens) {
    // One page has no name, one is complete, and one has a name that matches no sprite. None of
    // them is dropped, so a null sprite is a normal state for a page in the list.
    Write("Data/Scripts/Notepad/pages.xml",
          "<pages><resources>note/note.res</resources><name_button_mark>notes_btn</name_button_mark>"
          "<page><static_text><text>Hello USERNAME</text></static_text><title>t0</title><text>x0</text></page>"
          "<page><name>page_b</name><static_text><text>Hello USERNAME</text></static_text></page>"
          "<page><name>nowhere</name></page></pages>");
    CGlobalHelpDialog* notepad = LoadNotepad();
    ASSERT_EQ(notepad->GetPageCount(), 3);
    EXPECT_EQ(notepad->pages[0].sprite, nullptr);
    EXPECT_TRUE(notepad->pages[0].staticText.GetText().empty());
    EXPECT_EQ(notepad->pages[0].title, "t0");
    EXPECT_EQ(notepad->pages[0].text, "x0");
    EXPECT_NE(notepad->pages[1].sprite, nullptr);
    EXPECT_EQ(notepad->pages[1].staticText.GetText(), L"Hello Anna") << "the player's name in place";
    EXPECT_EQ(notepad->pages[2].sprite, nullptr) << "a sprite the set does not know";
    EXPECT_EQ(notepad->notesButtonName, "notes_btn");
}

// The objects are read before the pages; the pages read makes a new set of its own, and the object
// pictures must still draw from the set that resolved them (the sanitizer sees a freed one).
TEST_F(NotepadContents, ObjectPicturesStayValidAfterThePagesReplaceTheirResourceSet) {
    Write("Data/Scripts/Notepad/object.xml",
          "<objects><resources>note/note.res</resources><object><subobject><name>cup</name>"
          "<sprite_visible>seen</sprite_visible><sprite_invisible>unseen</sprite_invisible><x>30</x><y>40</y>"
          "</subobject></object></objects>");
    WritePages(1);
    Ids() = {0};
    // Loading resolves the object sprites; the extra LoadPages below then replaces the pages' set
    // while those sprites are still in use.
    CGlobalHelpDialog* notepad = LoadNotepad();
    ASSERT_EQ(notepad->objects.size(), 1u);
    ASSERT_TRUE(notepad->LoadPages("Data/Scripts/Notepad/pages.xml"));
    ASSERT_NE(notepad->pagesResources, notepad->objectsResources) << "the pages made a set of their own";
    notepad->Show();
    notepad->OpenSection(NotepadObjects);
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_TRUE(engine->Gfx_BeginScene());
    // Emptied just before the render, so that the search below sees only what the notepad itself
    // draws.
    device->draws.clear();
    notepad->Render();
    engine->Gfx_EndScene();
    // A picture placed at x 30, y 40 has a vertex exactly there. Both are whole numbers, so the
    // floats can be compared for equality.
    bool drawnAtPart = false;
    for (const RecordedDraw& d : device->draws)
        for (const auto& v : d.vertices) drawnAtPart |= v.x == 30 && v.y == 40;
    EXPECT_TRUE(drawnAtPart) << "the invisible picture of the unfound cup at its place";
}

TEST_F(NotepadContents, FilesOutsideTheGameFolderAreRefusedAndNamesFoldTheirCase) {
    WritePages(2);
    WriteDossiers({"a"});
    CGlobalHelpDialog* notepad = LoadNotepad();
    // Takes away what loading has logged, so that log[0] below is the line of the first refusal.
    TakeGameLog();
    EXPECT_FALSE(notepad->LoadPages("../pages.xml"));
    EXPECT_FALSE(notepad->LoadDossiers("/etc/passwd"));
    EXPECT_FALSE(notepad->LoadMechanisms(""));
    const std::vector<std::string> log = TakeGameLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_NE(log[0].find("../pages.xml"), std::string::npos);
    EXPECT_EQ(notepad->dossiers.size(), 1u) << "a refused dossier file leaves the list as it was";
    EXPECT_TRUE(notepad->LoadPages("data/scripts/notepad/PAGES.XML"));
    EXPECT_EQ(notepad->GetPageCount(), 2);
}

TEST_F(NotepadContents, TheMechanismReaderEmptiesItsListBeforeReading) {
    Write("Data/Scripts/Notepad/mechanism.xml",
          "<Data><name_button_mark>mech_btn</name_button_mark><Mechanism><name>gear</name><title>t</title>"
          "<block_page>1</block_page></Mechanism></Data>");
    CGlobalHelpDialog* notepad = LoadNotepad();
    // The list must hold gear once after this read; entries kept from an earlier read of the file
    // would make it gear, gear.
    ASSERT_TRUE(notepad->LoadMechanisms("Data/Scripts/Notepad/mechanism.xml"));
    ASSERT_EQ(Names(notepad->mechanisms), (std::vector<std::string>{"gear"}));
    EXPECT_TRUE(notepad->mechanisms[0].title.empty()) << "mechanisms have no tokens";
    EXPECT_FALSE(notepad->mechanisms[0].placeholder);
    EXPECT_EQ(notepad->mechanismButtonName, "mech_btn");
    EXPECT_TRUE(notepad->HasMechanism("gear"));
    // Entry names are compared with their case, unlike the file names, which open in a different
    // case.
    EXPECT_FALSE(notepad->HasMechanism("Gear"));
    EXPECT_FALSE(notepad->HasDossier("gear"));
}

}  // namespace
