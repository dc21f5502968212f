// The extras records and files: pending ids written with their separator and read back, blanks in
// "ids", two elements of one id, the flags' readings, saved groups of unknown type, a second group
// file of an earlier type, the round trip of a saved text, failed reads of the list, and text boxes
// that the profile's copies share with the data.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/gfx/RecordingDevice.h"
#include "engine/system/Engine_Impl.h"
#include "gui/TextBox.h"
#include "meta/extras/ExtrasManager.h"
#include "player/Profile.h"
#include "tests/gui/GuiTestSupport.h"
#include "xml/XmlFiles.h"

namespace {

// Each test gets its own fixture, so the manager starts empty every time. Within one test the
// helpers share that manager: a successful Read leaves its ids in pendingNotices, and the next
// Saved writes them out again unless the test clears the map.
struct ExtrasDataTest : GuiFixture {
    // The group's saved text as the manager writes it.
    std::string Saved(const ExtraGroup& group) {
        pugi::xml_document doc;
        // WriteGroup takes the pending ids from the manager's own map, under the group's type, and
        // not from the group. The same group therefore gives a different text once pendingNotices
        // changes.
        extras.WriteGroup(group, doc);
        return SaveXmlToString(doc);
    }
    bool Read(const std::string& text, ExtraGroup& group) {
        pugi::xml_document doc;
        // False can mean two things: pugixml could not parse the text, or ReadGroup refused a
        // well-formed document. Tests of a refusal must pass well-formed XML, or they only test
        // the parser.
        return doc.load_string(text.c_str()) && extras.ReadGroup(doc, group);
    }
    void WriteMain(const std::vector<std::string>& paths) {
        // The order of the paths is the order in which the manager reads the group files. They are
        // put into the attribute unescaped, so a path must not hold a quote, an ampersand or a
        // less-than sign.
        std::string main = "<ExtraGroups>";
        for (const std::string& path : paths) main += "<Group path=\"" + path + "\"/>";
        Write("Data/Scripts/Extra/main.xml", main + "</ExtraGroups>");
    }

    ExtrasManager extras;
};

TEST_F(ExtrasDataTest, PendingIdsAreWrittenWithTheSeparatorAndReadBackInOrder) {
    ExtraGroup group;
    // The type is the key that links the group to its list in pendingNotices; the two must agree
    // for the ids to be written.
    group.type = ET_WALLPAPERS;
    group.elements.resize(1);
    extras.pendingNotices[ET_WALLPAPERS] = {5, 7};
    const std::string two = Saved(group);
    EXPECT_NE(two.find("ids=\"5 | 7\""), std::string::npos) << two;
    extras.pendingNotices[ET_WALLPAPERS] = {5};
    EXPECT_NE(Saved(group).find("ids=\"5\""), std::string::npos);
    // Besides checking the text without a list, this empties the map, so the ids found after the
    // later Read can only have come from the text kept in "two".
    extras.pendingNotices.clear();
    EXPECT_EQ(Saved(group).find("pending_opening_ids"), std::string::npos) << "no list, no element";

    ExtraGroup back;
    ASSERT_TRUE(Read(two, back));
    // operator[] adds an empty list when the type is missing, so a read that stored nothing shows
    // up as a plain mismatch.
    EXPECT_EQ(extras.pendingNotices[ET_WALLPAPERS], (std::vector<int>{5, 7}));
}

TEST_F(ExtrasDataTest, BlanksInIdsAreRemovedBeforeSplitting) {
    // With its default options pugixml turns a tab or line break inside an attribute into a space,
    // so the third text reaches ReadGroup as " 5 |7". All three must come out as 5 and 7.
    for (const char* ids : {" 5 |  7 ", "5|7", "\t5\n|7"}) {
        // Without this, ids left by the previous spelling could make a failed read look right.
        extras.pendingNotices.clear();
        ExtraGroup group;
        ASSERT_TRUE(Read(std::string("<Group type=\"ET_MUSIC\"><pending_opening_ids ids=\"") + ids + "\"/></Group>", group));
        EXPECT_EQ(extras.pendingNotices[ET_MUSIC], (std::vector<int>{5, 7})) << ids;
    }
}

TEST_F(ExtrasDataTest, FlagsTypesAndTwoElementsOfOneId) {
    ExtraGroup group;
    // The value 2 is used for both "enabled" and "enable_dialog" because the two flags read it
    // differently: the first accepts any non-zero number, the second needs exactly 1. The third
    // element carries the nested parts, with a "pos" that has no y and a "location" that is empty.
    ASSERT_TRUE(Read("<Group type=\"ET_PUZZLES\" enabled=\"2\" render_selected_element_only=\"0\" mine=\"x\">"
                     "<element id=\"3\" enabled=\"2\" enable_dialog=\"2\" game_n=\"4\"/>"
                     "<element id=\"3\" enable_dialog=\"1\" game_n=\"9\" spt_name=\"b\"/>"
                     "<element id=\"4\" enable_dialog=\"1\" location=\"\">"
                     "<open_dialog_params><open_in_scene>escAuthorizeScene</open_in_scene><image_spt_name>pic</image_spt_name>"
                     "</open_dialog_params><gui_ctrl><name>a</name><name>b</name></gui_ctrl>"
                     "<sprite><spt_name>s</spt_name><pos x=\"7\"/></sprite></element></Group>",
                     group));
    EXPECT_EQ(group.type, ET_PUZZLES);
    EXPECT_TRUE(group.enabled) << "any non-zero number opens the group";
    EXPECT_EQ(group.GetParam("mine"), "x");
    EXPECT_EQ(group.GetParam("type"), "ET_PUZZLES") << "the known attributes are params too";
    // Both elements with id 3 are kept as separate entries; reading a single group neither merges
    // nor drops duplicates.
    ASSERT_EQ(group.elements.size(), 3u);
    EXPECT_TRUE(group.elements[0].enabled);
    EXPECT_FALSE(group.elements[0].enable_dialog) << "only 1 asks for a notice";
    EXPECT_TRUE(group.elements[1].enable_dialog);
    // The addresses are compared, so FindElement has to return a pointer into the group's own list
    // and not to a copy. Such a pointer must not be kept across a change to that list.
    EXPECT_EQ(group.FindElement(3), &group.elements[0]) << "lookups take the first of an id";
    EXPECT_EQ(group.FindElement(3)->GetParam("game_n"), "4");
    const ExtraElement& third = group.elements[2];
    // GetParam returns an optional, which lets callers tell an attribute written as "" from one
    // that was never written. Code that treats the two alike would lose this difference.
    EXPECT_EQ(third.GetParam("location"), "") << "present but empty";
    EXPECT_FALSE(third.GetParam("movie_name").has_value()) << "absent";
    // The scene name in the text, escAuthorizeScene, is turned into the number 1. An element
    // without open_dialog_params, such as the first, keeps 3.
    EXPECT_EQ(third.open_in_scene, 1);
    EXPECT_EQ(third.image_spt_name, "pic");
    EXPECT_EQ(third.control_names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(third.sprites.size(), 1u);
    EXPECT_EQ(third.sprites[0].x, 7);
    EXPECT_EQ(third.sprites[0].y, 0);
    EXPECT_EQ(group.elements[0].open_in_scene, 3) << "the default: a location";

    // All three parse as XML, so the false comes from ReadGroup: no type at all, a type in the
    // wrong case, and a root that is not "Group".
    for (const char* refused : {"<Group/>", "<Group type=\"et_music\"/>", "<Other type=\"ET_MUSIC\"/>"}) {
        ExtraGroup none;
        EXPECT_FALSE(Read(refused, none)) << refused;
    }
    // Names map to the numbers 0 to 8 and are matched by exact case. An unknown name gives -1, and
    // a number past the end gives an empty name, so neither lookup needs a check before the call.
    EXPECT_EQ(extras.GetTypeByName("ET_CUTSCENES"), 8);
    EXPECT_EQ(extras.GetTypeByName("ET_Music"), -1);
    EXPECT_EQ(extras.GetTypeName(0), "ET_EXTRA_GAMEPLAY");
    EXPECT_EQ(extras.GetTypeName(9), "");
}

// Elements are matched by id when a type comes a second time. Id 1 starts as a copy of the first
// file's element, then its own attributes are laid over it: spt_name stays "one" while note goes
// from "a" to "b".
TEST_F(ExtrasDataTest, ASecondFileOfATypeReplacesTheFirstWithCopiedStartingValues) {
    Write("Data/w1.xml", "<Group type=\"ET_WALLPAPERS\" enabled=\"1\"><element id=\"1\" spt_name=\"one\" note=\"a\"/>"
                         "<element id=\"2\" spt_name=\"two\"/></Group>");
    // There is no "enabled" here, although the first file sets it to 1. The group's own flag is
    // not carried over, only the values of elements with matching ids.
    Write("Data/w2.xml", "<Group type=\"ET_WALLPAPERS\"><element id=\"1\" note=\"b\"/><element id=\"5\"/></Group>");
    Write("Data/m.xml", "<Group type=\"ET_MUSIC\" enabled=\"1\"/>");
    // The music file sits between the two wallpaper files, so the replacement has to go by type
    // and not by neighbouring entries.
    WriteMain({"Data/w1.xml", "Data/m.xml", "Data/w2.xml"});
    ASSERT_TRUE(extras.LoadMainFile(ExtrasManager::kMainFile));
    // The second argument picks the set: true gives the groups read from the data files, false
    // gives the active profile's copies in currentGroups.
    const ExtraGroup* walls = extras.GetGroup(ET_WALLPAPERS, true);
    ASSERT_NE(walls, nullptr);
    EXPECT_FALSE(walls->enabled) << "the second file's group replaces the first";
    // The two are ids 1 and 5. Id 2 exists only in the first file and is gone, so a later file
    // must list every element it wants to keep.
    ASSERT_EQ(walls->elements.size(), 2u);
    EXPECT_EQ(walls->elements[0].spt_name, "one") << "copied from the earlier element of its id";
    EXPECT_EQ(walls->elements[0].GetParam("note"), "b") << "its own attribute replaces the copied one";
    EXPECT_EQ(walls->elements[1].spt_name, "") << "an id the earlier file lacked keeps its defaults";
    EXPECT_NE(extras.GetGroup(ET_MUSIC, true), nullptr);
}

TEST_F(ExtrasDataTest, AGroupFileThatCannotBeLoadedStopsTheReadAndFailsIt) {
    Write("Data/ok.xml", "<Group type=\"ET_MUSIC\"/>");
    Write("Data/unknown.xml", "<Group type=\"ET_NOTHING\"/>");
    // The tag is never closed, so parsing fails. pugixml still keeps the part it has read, type
    // included, and the check for ET_OBJECTS below shows that this part is not stored.
    Write("Data/broken.xml", "<Group type=\"ET_OBJECTS\">");
    // This valid file has the type of the broken one, so a single null check covers both: the
    // broken text was not used and the read did not go on to this entry.
    Write("Data/late.xml", "<Group type=\"ET_OBJECTS\"/>");
    WriteMain({"Data/ok.xml", "Data/unknown.xml", "Data/broken.xml", "Data/late.xml"});
    EXPECT_FALSE(extras.LoadMainFile(ExtrasManager::kMainFile));
    EXPECT_NE(extras.GetGroup(ET_MUSIC, true), nullptr) << "the groups read so far stay";
    EXPECT_EQ(extras.GetGroup(ET_OBJECTS, true), nullptr) << "nothing after the failed file";

    for (const char* path : {"", "../outside.xml", "Data/missing.xml"}) {
        // A new manager for every path, so that groups from an earlier load cannot affect the
        // result.
        ExtrasManager fresh;
        // The valid file comes first, so each failure is due to the second path and not to a list
        // that yields no group.
        WriteMain({"Data/ok.xml", path});
        EXPECT_FALSE(fresh.LoadMainFile(ExtrasManager::kMainFile)) << path;
    }
    ExtrasManager fresh;
    // The path inside is valid; only the root's name is wrong, which is enough to fail the load.
    Write("Data/Scripts/Extra/main.xml", "<Groups><Group path=\"Data/ok.xml\"/></Groups>");
    EXPECT_FALSE(fresh.LoadMainFile(ExtrasManager::kMainFile)) << "no \"ExtraGroups\"";
    WriteMain({"Data/unknown.xml"});
    EXPECT_FALSE(fresh.LoadMainFile(ExtrasManager::kMainFile)) << "no group stored";
    // Only the presence of messages is checked, so their wording can change freely.
    const std::vector<std::string> log = TakeGameLog();
    EXPECT_FALSE(log.empty());
}

TEST_F(ExtrasDataTest, SavedTextsRebuildCompleteElementsAndDropUnknownTypes) {
    Write("Data/w.xml", "<Group type=\"ET_WALLPAPERS\" enabled=\"1\" enabled_image_spt_name=\"open\">"
                        "<element id=\"1\" spt_name=\"one\" enabled=\"1\"/><element id=\"2\" spt_name=\"two\"/></Group>");
    Write("Data/c.xml", "<Group type=\"ET_CONCEPT_ART\"><element id=\"1\" spt_name=\"art\"/></Group>");
    WriteMain({"Data/w.xml", "Data/c.xml"});
    ASSERT_TRUE(extras.LoadMainFile(ExtrasManager::kMainFile));
    // The main file was loaded by a direct call, so the test sets this flag itself before it uses
    // LoadFromProfile.
    extras.loaded = true;
    Profile profile;
    // LoadFromProfile also writes: with no saved texts it copies the data's groups and stores
    // their texts in the save location, one for each group.
    extras.LoadFromProfile(profile);
    ASSERT_EQ(profile.GetActiveSaveLocation().m_vecExtras.size(), 2u) << "an empty profile takes the data's groups";

    // A saved text round-trips: read it back and it is written the same.
    extras.GetGroup(ET_WALLPAPERS, false)->elements[1].enabled = true;
    extras.pendingNotices[ET_WALLPAPERS] = {2};
    const std::string saved = Saved(*extras.GetGroup(ET_WALLPAPERS, false));
    // The two bad texts stand before the good ones, so the count of 2 below also shows that
    // reading goes on past them. This differs from the group files, where a broken one ends the
    // read.
    profile.GetActiveSaveLocation().m_vecExtras = {"<Group type=\"ET_UNKNOWN\"/>", "<Group", saved,
                                                   Saved(*extras.GetGroup(ET_CONCEPT_ART, false))};
    extras.LoadFromProfile(profile);
    EXPECT_EQ(extras.currentGroups.size(), 2u) << "the unknown and the malformed texts are skipped";
    const ExtraGroup* walls = extras.GetGroup(ET_WALLPAPERS, false);
    ASSERT_NE(walls, nullptr);
    EXPECT_TRUE(walls->elements[1].enabled);
    EXPECT_EQ(walls->elements[1].spt_name, "two") << "the rest comes from the data element";
    EXPECT_EQ(walls->enabled_image_spt_name, "open");
    EXPECT_EQ(extras.pendingNotices[ET_WALLPAPERS], (std::vector<int>{2}));
    // Saving must not depend on whether a group came from the data or from a saved text. The whole
    // strings are compared, so even a change in the order of attributes would fail here.
    EXPECT_EQ(Saved(*walls), saved);
}

TEST_F(ExtrasDataTest, ProfileCopiesShareTheDataElementsTextBoxes) {
    const std::string texts = "<Localization><Element><Token>cap</Token><Text>Caption</Text></Element></Localization>";
    GetLocalization().LoadFromMemory(texts.data(), texts.size(), "texts.xml");
    Write("Data/w.xml", "<Group type=\"ET_WALLPAPERS\" enabled=\"1\"><element id=\"1\"><textbox><text>cap</text>"
                        "<pos x=\"10\" y=\"20\"/><size x=\"120\" y=\"30\"/></textbox></element></Group>");
    WriteMain({"Data/w.xml"});
    ASSERT_TRUE(extras.LoadMainFile(ExtrasManager::kMainFile));
    extras.loaded = true;
    // A bare pointer for comparing only; the elements hold the ownership. at(0) throws when the
    // text box was not read, instead of giving an undefined reference.
    CTextBox* box = extras.GetGroup(ET_WALLPAPERS, true)->elements[0].text_boxes.at(0).get();
    EXPECT_EQ(box->GetText(), L"Caption");
    EXPECT_EQ(box->position.x, 10);
    // The right edge is 120 and not 10 + 120 = 130: the layout bounds are relative to the box and
    // do not include its position.
    EXPECT_EQ(box->layoutBounds.right, 120);
    Profile profile;
    // The first visit starts from an empty profile and the later ones from the texts the first
    // stored, so both ways of building the copies must end with the same control.
    for (int visit = 0; visit < 3; ++visit) {
        extras.LoadFromProfile(profile);  // the profile's groups go and come back each time
        EXPECT_EQ(extras.GetGroup(ET_WALLPAPERS, false)->elements[0].text_boxes.at(0).get(), box);
    }
    // Dropping the copies releases their hold on the box. The data element still has its own,
    // which is why the pointer may be used below.
    extras.currentGroups.clear();
    EXPECT_EQ(box->GetText(), L"Caption") << "the data's control outlives every copy";
    // There is no expectation here: the call makes the control work once more after the copies are
    // gone.
    box->Render();
}

}  // namespace
