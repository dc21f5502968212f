// Pictures saved for the player from the extras: the wallpaper and concept-art browsers and the
// extras menu copy the shown item's texture file, byte for byte, into "Exports/" of the player's
// data folder (a scratch XDG_DATA_HOME); a confirmation dialog, when there is one, decides; a
// "save_filename" that would leave the folder, or a missing or linked sub-folder, writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/files/SafeFile.h"
#include "meta/extras/ExtraDialog.h"
#include "meta/extras/ExtrasBrowser.h"
#include "meta/extras/ExtrasExport.h"
#include "tests/meta/ExtrasFixture.h"
#include "tests/support/FileStepKill.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, just like an empty file, so a comparison
// with the result proves that the file exists only when the expected text is not empty.
std::string ExportFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below a folder, as paths relative to it.
std::vector<std::string> ExportFilesBelow(const fs::path& folder) {
    std::vector<std::string> found;
    // A folder that was never made counts as empty. The directory iterator would throw on a
    // missing path, and some tests ask about the export folder before anything has created it.
    if (!fs::exists(folder)) return found;
    // The iterator does not enter linked folders by default, and is_directory follows a link, so a
    // link to a folder is neither entered nor listed. The order of the result is unspecified, so
    // the tests compare the names only where one file is expected.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) found.push_back(fs::relative(entry.path(), folder).string());
    return found;
}

// The values go into the XML unescaped, so they must not contain quotes, ampersands or angle
// brackets.
std::string ExportItem(int id, const std::string& saveName, const std::string& sprite = "wide") {
    return "<element id=\"" + std::to_string(id) + "\" enabled=\"1\" spt_name=\"" + sprite + "\" save_filename=\"" + saveName +
           "\"/>";
}

// The action argument is the tag that names the action button, since each browser class reads that
// button's name from a tag of its own. Both browsers load the same child layout, so the tag's
// content is "act" for both.
std::string ExportBrowser(int id, const std::string& name, const std::string& cls, const std::string& action,
                          const std::string& more = "") {
    return Ctrl(name,
                "<type>BackGround</type><id>" + std::to_string(id) +
                    "</id><ext_path>export_kids.xml</ext_path><main_image_ctrl_name>pic</main_image_ctrl_name>"
                    "<btn_scroll_right_name>right</btn_scroll_right_name><" + action + ">act</" + action + ">" + more,
                cls);
}

struct ExtrasExportTest : ExtrasFixture {
    void SetUp() override {
        ExtrasFixture::SetUp();
        WritePng("pics/wide.png", 40, 20, 0xFF3366CCu);
        // The sprite "bare" refers to a texture that this resource file does not define. The item
        // that uses it can be shown in a browser but has no file to copy.
        Write("gui.res", "Texture wide_t { filename = \"pics/wide.png\" }\nSprite wide { texture = wide_t rect = 0, 0, 40, 20 }\n"
                         "Sprite bare { texture = missing_t rect = 0, 0, 4, 4 }\n");
        // The wallpapers stand at positions 0, 1 and 2, which the tests reach with ShowNext: a
        // plain name, a name in a sub-folder, and an item without a texture.
        WriteGroups({"<Group type=\"ET_WALLPAPERS\" enabled=\"1\">" + ExportItem(0, "meadow.png") + ExportItem(1, "sub/deep.png") +
                         ExportItem(2, "fine.png", "bare") + "</Group>",
                     "<Group type=\"ET_CONCEPT_ART\" enabled=\"1\">" + ExportItem(0, "study.jpg") + "</Group>"});
        // The names "pic", "right" and "act" must match the ones ExportBrowser puts into the
        // parameters.
        WriteLayout("export_kids.xml", Ctrl("pic", "<type>BackGround</type><id>1</id><size x=\"40\" y=\"20\"/>") +
                                           Ctrl("right", "<type>Button</type><id>2</id>") +
                                           Ctrl("act", "<type>Button</type><id>3</id>"));
        WriteLayout("gallery_kids.xml",
                    ExportBrowser(1, "walls", "CExtraWallpapersCtrl", "btn_set_wallpaper_name") +
                        ExportBrowser(2, "art", "CExtraConceptArtCtrl", "btn_save_concept_name",
                                      "<save_concept_confirm_dialog_name>ask</save_concept_confirm_dialog_name>"));
        StartExtras(Ctrl("ask", "<type>Dialog</type><visible>0</visible>", "TestDialog") +
                    Ctrl("gallery", "<type>Dialog</type><visible>0</visible><ext_path>gallery_kids.xml</ext_path>", "TestDialog"));
        Player(L"Anna");
        gallery = dynamic_cast<CXDialog*>(Top(2, "gallery"));
        // A failed assertion here ends SetUp before the null pointer is used below.
        ASSERT_NE(gallery, nullptr);
        GetGuiManager().currentLayer = 2;
        for (const char* name : {"walls", "art"}) gallery->GetControl(name)->LoadParams();
        gallery->Show();
        exports = fs::path(ExtrasExportFolder());
        texture = ExportFileText(root / "pics/wide.png");
        // ExportFileText returns an empty string for a missing file, so an empty reference would
        // let every comparison with a picture that was never written pass.
        ASSERT_FALSE(texture.empty());
    }
    template <class T>
    T* Browser(const char* name) {
        return dynamic_cast<T*>(gallery->GetControl(name));
    }
    // Sends the click message with the button as its sender, without any mouse input. The tests
    // look at the result on the next line, so they rely on the message being handled within this
    // call.
    static void Click(CBaseGui* button) { GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(button)); }

    CXDialog* gallery = nullptr;
    fs::path exports;
    std::string texture;
};

TEST_F(ExtrasExportTest, SetCopiesTheTextureFileIntoExportsAndASecondSetOverwrites) {
    // Path equality counts a trailing slash as an empty last element, so the folder string must
    // end in a slash for this to hold.
    EXPECT_EQ(exports, (root / "home") / "Pub/Co/Game/Exports/") << "the player's data folder, not the game folder";
    auto* walls = Browser<CExtraWallpapersCtrl>("walls");
    fs::create_directories(exports);
    // The unnamed stream is destroyed at the end of the statement, so the old copy is flushed and
    // closed before the click overwrites it.
    std::ofstream(exports / "meadow.png") << "an older copy that is longer than the picture itself, surely";
    Click(walls->btnAction);
    EXPECT_EQ(ExportFileText(exports / "meadow.png"), texture) << "the bytes of the texture file, nothing converted";
    Click(walls->btnAction);
    EXPECT_EQ(ExportFileText(exports / "meadow.png"), texture);
    EXPECT_EQ(ExportFilesBelow(exports), std::vector<std::string>{"meadow.png"}) << "no temporary file left";
    EXPECT_EQ(ExportFilesBelow(root / "pics").size(), 1u) << "nothing written into the game folder";
}

TEST_F(ExtrasExportTest, TheExportFolderIsMadeButASubFolderOfTheNameMustBeThere) {
    auto* walls = Browser<CExtraWallpapersCtrl>("walls");
    // Moves from "meadow.png" to the item named "sub/deep.png".
    walls->ShowNext();
    ASSERT_EQ(walls->currentIndex, 1);
    EXPECT_FALSE(walls->SavePicture());
    EXPECT_TRUE(fs::is_directory(exports)) << "the folder itself is made";
    EXPECT_TRUE(ExportFilesBelow(exports).empty());
    // Only the missing sub-folder stood in the way: once it is there, the same item saves under
    // the same name.
    fs::create_directories(exports / "sub");
    EXPECT_TRUE(walls->SavePicture());
    EXPECT_EQ(ExportFileText(exports / "sub/deep.png"), texture);

    walls->ShowNext();  // a sprite without a texture: nothing to copy, one line says so
    // Drops what the earlier saves logged, so that the count below covers the next save alone.
    TakeGameLog();
    EXPECT_FALSE(walls->SavePicture());
    const std::vector<std::string> lines = TakeGameLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bare"), std::string::npos);
}

TEST_F(ExtrasExportTest, WithAConfirmationTheClickOnlyAsksAndACancelSavesNothing) {
    auto* art = Browser<CExtraConceptArtCtrl>("art");
    auto* ask = dynamic_cast<CXDialog*>(Top(2, "ask"));
    // The dialog named in the browser's parameters has been resolved to the object itself by
    // LoadParams during set-up, before any click.
    ASSERT_EQ(art->confirmDialog, ask);
    Click(art->btnAction);
    EXPECT_TRUE(ask->IsVisible());
    EXPECT_FALSE(fs::exists(exports / "study.jpg"));
    // Closing with 0 is a cancel and with 1 a confirmation. A cancel ends the request, so saving
    // needs a new click before the second close.
    ask->Close(0);
    EXPECT_FALSE(fs::exists(exports / "study.jpg")) << "cancelled";
    Click(art->btnAction);
    ask->Close(1);
    EXPECT_EQ(ExportFileText(exports / "study.jpg"), texture) << "a PNG stays a PNG whatever the name says";
}

// Names from the data that must not write anything anywhere.
TEST_F(ExtrasExportTest, RefusedNamesWriteNothingAnywhereWithOneLineEach) {
    const std::string outside = (root / "outside.png").string();
    // Covers an empty name, parent steps, an absolute path, a backslash, a "." part, empty parts
    // in the middle and at the end, and control characters. In "tab\there" the escape is a tab
    // followed by "here".
    const char* const refused[] = {"", "../x.jpg", "/tmp/x", "a/../../b", "a\\b", "./x.png", "a//b", "x/", "tab\there",
                                   "bell\x07"};
    for (const char* name : refused) {
        // A new string for each name, so that a reason left from the name before cannot satisfy
        // the check.
        std::string reason;
        EXPECT_FALSE(IsSafeExportName(name, &reason)) << name;
        EXPECT_FALSE(reason.empty());
        // Anything the check above logged is thrown away, which leaves the one line of
        // WriteExportFile to be counted.
        TakeGameLog();
        EXPECT_FALSE(WriteExportFile(ExtrasExportFolder(), name, "bytes")) << name;
        EXPECT_EQ(TakeGameLog().size(), 1u) << name;
    }
    // The two lengths fix the limit from both sides: 255 characters pass and 256 do not.
    EXPECT_FALSE(IsSafeExportName(std::string(256, 'n')));
    EXPECT_TRUE(IsSafeExportName(std::string(255, 'n')));
    EXPECT_FALSE(IsSafeExportName(outside));
    // Dots are refused only as a whole part of the path, so "..x" and "x.." are ordinary names.
    // "sub/x.jpg" passes although no such folder exists here: this check looks at the form of the
    // name, and the folder is WriteExportFile's concern.
    for (const char* name : {"x.jpg", "sub/x.jpg", "..x", "x..", "a.b.c", "spaced name.png"}) EXPECT_TRUE(IsSafeExportName(name)) << name;
    EXPECT_TRUE(ExportFilesBelow(exports).empty());
    EXPECT_FALSE(fs::exists(root / "x.jpg"));
    EXPECT_FALSE(fs::exists((root / "home") / "Pub/Co/x.jpg"));
}

TEST_F(ExtrasExportTest, ALinkedSubFolderOrLinkedTemporaryNameIsNotWrittenThrough) {
    fs::create_directories(exports);
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    // The link leads to a real folder, so the path would work if it were followed. The refusal can
    // only come from "sub" being a link.
    fs::create_directory_symlink(elsewhere, exports / "sub");
    EXPECT_FALSE(WriteExportFile(ExtrasExportFolder(), "sub/deep.png", "bytes"));
    // The writer puts its bytes into the name plus ".tmp" first. This link points at a file that
    // does not exist, so opening it for writing would create "victim" outside the export folder.
    fs::create_symlink(elsewhere / "victim", exports / "x.png.tmp");
    EXPECT_FALSE(WriteExportFile(ExtrasExportFolder(), "x.png", "bytes"));
    EXPECT_TRUE(ExportFilesBelow(elsewhere).empty());
    // A link at the name itself is replaced, never followed.
    fs::create_symlink(elsewhere / "target", exports / "y.png");
    EXPECT_TRUE(WriteExportFile(ExtrasExportFolder(), "y.png", "bytes"));
    EXPECT_FALSE(fs::is_symlink(exports / "y.png"));
    EXPECT_TRUE(ExportFilesBelow(elsewhere).empty());
}

TEST_F(ExtrasExportTest, TheExtrasMenuSavesTheItemAtItsPositionOfTheShownCategoryOnly) {
    CExtraDialog dialog;
    // The dialog is made directly, not from a layout, so it is handed the layer's resources, where
    // the sprites of the items are defined.
    dialog.resources = Layer(2)->resources;
    ASSERT_NE(dialog.resources, nullptr);
    dialog.currentCategory = ET_CONCEPT_ART;
    dialog.currentPosition = 0;
    dialog.SetWallpaper();  // the wallpapers are not shown
    EXPECT_TRUE(ExportFilesBelow(exports).empty());
    dialog.SaveConceptArt();
    EXPECT_EQ(ExportFileText(exports / "study.jpg"), texture);
    dialog.currentCategory = ET_WALLPAPERS;
    // The group has three wallpapers at positions 0 to 2, so 3 is the first position without an
    // item.
    dialog.currentPosition = 3;  // past the end
    dialog.SetWallpaper();
    dialog.currentPosition = 0;
    dialog.SetWallpaper();
    // One concept art and one wallpaper: the call at position 3 added nothing.
    EXPECT_EQ(ExportFilesBelow(exports).size(), 2u);
    EXPECT_EQ(ExportFileText(exports / "meadow.png"), texture);
    // The menu's own buttons: each acts only in its category and, with no confirmation dialog in
    // the layout, saves at once.
    fs::remove(exports / "meadow.png");
    dialog.OnSaveClicked();  // the concept art is not shown
    EXPECT_FALSE(fs::exists(exports / "meadow.png"));
    dialog.OnSetClicked();
    EXPECT_EQ(ExportFileText(exports / "meadow.png"), texture);
}

// A kill at any file step of an export leaves the old copy or the new one; what it left half
// written is removed by the next start's sweep, which takes only temporary files of regular kind,
// in real sub-folders (a linked folder is not entered).
TEST_F(ExtrasExportTest, AKillWhileAnExportIsWrittenLeavesNoTemporaryAfterTheNextStart) {
    fs::create_directories(exports / "sub");
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "kept.tmp") << "not ours";
    fs::create_directory_symlink(elsewhere, exports / "linked");
    // The number of file steps is not fixed here. Each round kills one step later, and the loop
    // ends with the first round whose write completes. With five steps, rounds 1 to 5 would be
    // killed and round 6 would be the last.
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        // The old copy is put back each round, because a kill late in the round before may already
        // have left the new one.
        std::ofstream(exports / "sub/deep.png", std::ios::binary | std::ios::trunc) << "old";
        int step = 0;
        KillAtFileStep(killAt, step);
        bool killed = false;
        try {
            WriteExportFile(ExtrasExportFolder(), "sub/deep.png", "the new copy");
        } catch (const KilledAtFileStep&) {
            killed = true;
        }
        // Normal file operations must be back before the sweep, otherwise the sweep could be
        // killed as well.
        ResetFileOperations();
        RemoveExportTemporaries(ExtrasExportFolder());
        const std::string text = ExportFileText(exports / "sub/deep.png");
        EXPECT_TRUE(text == "old" || text == "the new copy") << text;
        EXPECT_EQ(ExportFilesBelow(exports), std::vector<std::string>{"sub/deep.png"});
        // Leaves only after the checks, so the round that was not killed is checked too.
        if (!killed) break;
    }
    // The file has the ending of a temporary and can be reached only through the linked folder, so
    // it survives only if the sweep does not enter links.
    EXPECT_TRUE(fs::exists(elsewhere / "kept.tmp"));
}

}  // namespace
