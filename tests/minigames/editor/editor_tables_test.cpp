// The editor's texture and sprite tables, their dialogs and the export of both as a resource
// script, played on the editor in the harness (textures are the fixture's pictures).
#include "tests/minigames/editor/EditorTestFixture.h"

#include <fstream>
#include <sstream>

#include "core/CoreEngine.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "game/editor/EditorDialogs.h"
#include "game/editor/EditorExport.h"
#include "game/editor/EditorTables.h"
#include "player/ProfileManager.h"

namespace {

// The sizes noted beside these paths come back in the expectations: the barrel's 50 and 70 are
// what the sprite dialogs show as width and height, and the exported script has rect=0,0,50,70.
// Changing a picture changes those results.
const char* const kCratePicture = "data/Maps/harness/Textures/spt_crate.png";    // 80 x 60
const char* const kBarrelPicture = "data/Maps/harness/Textures/spt_barrel.png";  // 50 x 70

// Adds to the editor fixture a texture loader, a way through the new-texture dialog and a file
// reader. The tests use the dialogs by control number: SetText fills a field, Choose picks a list
// entry and Press acts as a click, while Update lets an ended dialog go.
class EditorTablesTest : public EditorFixture {
protected:
    HTEXTURE Load(const char* path) { return GetCoreEngine()->Texture_Load(path); }
    // The new-texture dialog a sprite dialog opened, filled and confirmed.
    void AddTextureThroughDialog(const std::string& name, const std::string& path) {
        EditorDialog* dialog = editor->panel->Top();
        ASSERT_EQ(dialog->templateNumber, 104);
        dialog->SetText(1013, name);
        dialog->SetText(1014, path);
        dialog->Press(1016);
        editor->panel->Update(0);  // the ended dialog leaves the stack
    }
    // Reads the bytes as they are on disk, without line-end translation, because the export is
    // compared character by character. A file that is empty or can't be opened gives an empty
    // string.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Both seeds go in first because the rows play one record against the other. "tex_b" with "a.png"
// matches the second record by name and the first by path, and the path message shows that the
// search stops at the earlier record.
TEST_F(EditorTablesTest, AnAddedTextureIsRefusedByTheFirstRecordWhoseNameOrPathMatches) {
    EditorTextureTable& table = EditorTextureTable::Get();
    ASSERT_TRUE(table.Add("tex_a", "a.png", Load(kCratePicture)));
    ASSERT_TRUE(table.Add("tex_b", "b.png", Load(kBarrelPicture)));
    const struct {
        const char* name;
        const char* path;
        const char* message;  // null: added
    } cases[] = {
        {"tex_b", "b.png", editor_text::kTextureNameExists},  // name and path of one record
        {"tex_b", "a.png", editor_text::kTexturePathLoaded},  // the path matches an earlier record
        {"tex_c", "b.png", editor_text::kTexturePathLoaded},
        {"tex_c", "c.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.path);
        // Emptied for each row, since the row that is added expects an empty line and would
        // otherwise see the refusal of the row before it.
        EditorMessageLine().clear();
        const size_t before = table.Records().size();
        // The crate picture is loaded for every row, whatever the path says, so a row's result
        // depends on the name and path strings and not on the picture.
        EXPECT_EQ(table.Add(c.name, c.path, Load(kCratePicture)), c.message == nullptr);
        EXPECT_EQ(EditorMessageLine(), c.message ? c.message : "");
        EXPECT_EQ(table.Records().size(), before + (c.message ? 0 : 1));
    }
    // A refusal is also written to the log, with the prefix "Scene editor: " before the same
    // message.
    const std::vector<std::string> log = harness.log();
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("Scene editor: ") + editor_text::kTexturePathLoaded),
              log.end());
}

// One dialog stays open through every bad row: a refusal sets the message, adds no record and
// leaves the dialog open for another try. The same dialog then succeeds with a picture chosen from
// the list.
TEST_F(EditorTablesTest, TheNewTextureDialogChecksItsNameAndOpensOnlyPathsInsideTheGameFolder) {
    editor->panel->OpenNewTexture();
    EditorDialog* dialog = editor->panel->Top();
    EXPECT_EQ(dialog->Text(1013), "tex_");
    const struct {
        const char* name;
        const char* path;
        const char* message;
    } cases[] = {{"", kCratePicture, editor_text::kEnterName},
                 {"tex_x", "../outside.png", editor_text::kTextureNotLoaded},
                 {"tex_x", "/etc/passwd", editor_text::kTextureNotLoaded},
                 {"tex_x", "data/none.png", editor_text::kTextureNotLoaded},
                 {"tex_x", "", editor_text::kTextureNotLoaded}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        dialog->SetText(1013, c.name);
        dialog->SetText(1014, c.path);
        dialog->Press(1016);
        EXPECT_EQ(EditorMessageLine(), c.message);
        EXPECT_FALSE(dialog->Ended());
        EXPECT_TRUE(EditorTextureTable::Get().Records().empty());
    }
    // The message line says the same for a refused path and for a missing file; the log tells them
    // apart by naming the refused path.
    const std::vector<std::string> log = harness.log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("'../outside.png' refused") != std::string::npos;
    }));
    // Browse lists the game folder's pictures, sorted; a chosen one becomes the path.
    dialog->Press(1018);
    EditorList* files = dialog->List(NewTextureDialog::kFiles);
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(std::is_sorted(files->items.begin(), files->items.end()));
    ASSERT_TRUE(dialog->Choose(NewTextureDialog::kFiles, kCratePicture));
    EXPECT_EQ(dialog->Text(1014), kCratePicture);
    dialog->SetText(1013, "tex_crate");
    dialog->Press(1016);
    EXPECT_TRUE(dialog->Ended());
    ASSERT_NE(EditorTextureTable::Get().Find("tex_crate"), nullptr);
    EXPECT_EQ(EditorTextureTable::Get().Find("tex_crate")->path, kCratePicture);
}

// The new-texture dialog is stacked above the sprite dialog, which stays alive underneath, so the
// pointer taken at the start is still good when the upper one has left. The new texture is then
// already selected and its size filled in.
TEST_F(EditorTablesTest, ATextureAddedFromTheSpriteDialogIsSelectedWithItsSize) {
    editor->RunCommand(CEditor::kNewSprite, {});
    EditorDialog* sprite = editor->panel->Top();
    ASSERT_EQ(sprite->templateNumber, 103);
    EXPECT_EQ(sprite->Text(1007), "spt_");
    EXPECT_EQ(sprite->Text(1010), "0.0");
    sprite->Press(1002);
    ASSERT_NE(editor->panel->Top(), sprite);
    AddTextureThroughDialog("tex_barrel", kBarrelPicture);
    ASSERT_EQ(editor->panel->Top(), sprite);
    EXPECT_EQ(sprite->Text(1001), "tex_barrel");
    EXPECT_EQ(sprite->Text(1019), kBarrelPicture);
    // The rectangle starts as the whole picture: 50 x 70 from the corner 0, 0, with the hot spot
    // at zero.
    EXPECT_EQ(sprite->Text(1021), "Width=50, Height=70");
    EXPECT_EQ(sprite->Text(1003), "50");
    EXPECT_EQ(sprite->Text(1004), "70");
    EXPECT_EQ(sprite->Text(1008), "0");
    EXPECT_EQ(sprite->Text(1013), "0");
    EXPECT_EQ(sprite->Text(1011), "0.0");
    // The panel uses this name to tell the sprite dialog which texture was added. It has to be
    // empty once the texture is selected.
    EXPECT_TRUE(editor->panel->lastTextureName.empty());
}

// Each press fails one check later than the press before. With neither name nor texture the name
// is asked for, with a name the texture is, and a taken name is reported when both are given.
TEST_F(EditorTablesTest, CreatingASpriteChecksNameTextureAndDuplicatesInThatOrder) {
    editor->RunCommand(CEditor::kNewSprite, {});
    EditorDialog* dialog = editor->panel->Top();
    // The dialog opens with "spt_" in this field, so it must be emptied to reach the check for a
    // missing name.
    dialog->SetText(1007, "");
    dialog->Press(1012);
    EXPECT_EQ(EditorMessageLine(), editor_text::kEnterSpriteName);
    dialog->SetText(1007, "spt_lid");
    dialog->Press(1012);
    EXPECT_EQ(EditorMessageLine(), editor_text::kChooseTexture);
    dialog->Press(1002);
    AddTextureThroughDialog("tex_crate", kCratePicture);
    // The fields are the rectangle's x (1008), y (1013), width (1003) and height (1004), then the
    // hot spot's x (1010) and y (1011). They are set after the texture was added because selecting
    // a texture overwrites them with the whole picture.
    dialog->SetText(1008, "10");
    dialog->SetText(1013, "5");
    dialog->SetText(1003, "40");
    dialog->SetText(1004, "30");
    dialog->SetText(1010, "12");
    dialog->SetText(1011, "7.5");
    dialog->Press(1012);
    ASSERT_TRUE(dialog->Ended());
    EditorSprite* made = EditorSpriteTable::Get().Find("spt_lid");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->textureName, "tex_crate");
    EXPECT_FLOAT_EQ(made->sprite->texX, 10);
    EXPECT_FLOAT_EQ(made->sprite->height, 30);
    EXPECT_FLOAT_EQ(made->sprite->hotY, 7.5f);
    editor->panel->Update(0);
    editor->RunCommand(CEditor::kNewSprite, {});
    dialog = editor->panel->Top();
    dialog->SetText(1007, "spt_lid");
    // Without a texture the dialog would stop at the earlier texture check and never get to the
    // duplicate name.
    ASSERT_TRUE(dialog->Choose(1001, "tex_crate"));
    dialog->Press(1012);
    EXPECT_EQ(EditorMessageLine(), editor_text::kSpriteExists);
    EXPECT_FALSE(dialog->Ended());
}

TEST_F(EditorTablesTest, EditingASpriteAppliesItsValuesRenamesItAndMovesItToAnotherTexture) {
    EditorTextureTable& textures = EditorTextureTable::Get();
    ASSERT_TRUE(textures.Add("tex_crate", kCratePicture, Load(kCratePicture)));
    ASSERT_TRUE(textures.Add("tex_barrel", kBarrelPicture, Load(kBarrelPicture)));
    EditorSpriteTable& sprites = EditorSpriteTable::Get();
    // Added in the order b, a, while the dialog has to list them as a, b. Their rectangles differ,
    // so the values shown for "spt_a" can't come from the other record.
    sprites.Add("spt_b", "tex_crate", std::make_unique<Sprite>(textures.Find("tex_crate")->texture, 0, 0, 8, 8));
    sprites.Add("spt_a", "tex_crate", std::make_unique<Sprite>(textures.Find("tex_crate")->texture, 4, 6, 20, 10));
    editor->RunCommand(CEditor::kEditSprite, {});
    EditorDialog* dialog = editor->panel->Top();
    ASSERT_EQ(dialog->templateNumber, 113);
    EXPECT_EQ(dialog->List(1007)->items, (std::vector<std::string>{"spt_a", "spt_b"}));
    // No sprite is chosen yet, so the dialog asks for one and doesn't put its question.
    dialog->Press(1014);
    EXPECT_EQ(EditorMessageLine(), editor_text::kChooseSprite);
    ASSERT_TRUE(dialog->Choose(1007, "spt_a"));
    EXPECT_EQ(dialog->Text(1021), "Width=20, Height=10");
    EXPECT_EQ(dialog->Text(1008), "4");
    EXPECT_EQ(dialog->Text(1013), "6");
    EXPECT_EQ(dialog->Text(1001), "tex_crate");
    EXPECT_EQ(dialog->Text(1019), kCratePicture);

    // Its own name: the keys stay, the values change after the question's Yes.
    dialog->SetText(1008, "2");
    dialog->SetText(1010, "3.5");
    dialog->Press(1014);
    EXPECT_EQ(EditorMessageLine(), editor_text::kChangeSprite);
    EXPECT_FLOAT_EQ(sprites.Find("spt_a")->sprite->texX, 4);  // not before the answer
    dialog->Press(EditorDialog::kYes);
    EXPECT_EQ(sprites.Records().size(), 2u);
    EXPECT_FLOAT_EQ(sprites.Find("spt_a")->sprite->texX, 2);
    EXPECT_FLOAT_EQ(sprites.Find("spt_a")->sprite->hotX, 3.5f);

    // Another texture (its whole picture) and name: the record moves and the export names the new
    // texture; No changes nothing.
    ASSERT_TRUE(dialog->Choose(1007, "spt_a"));
    ASSERT_TRUE(dialog->Choose(1001, "tex_barrel"));
    EXPECT_EQ(dialog->Text(1003), "50");
    // The combo box has a list choice and a text of its own, kComboText away from its number.
    // Typing here leaves "spt_a" as the sprite being edited and gives it the new name "spt_c".
    dialog->SetText(1007 + EditorDialog::kComboText, "spt_c");
    dialog->Press(1014);
    dialog->Press(EditorDialog::kNo);
    EXPECT_NE(sprites.Find("spt_a"), nullptr);
    // The answer No keeps the typed name and the chosen texture in the fields, so pressing again
    // puts the same change to the question.
    dialog->Press(1014);
    dialog->Press(EditorDialog::kYes);
    EXPECT_EQ(sprites.Find("spt_a"), nullptr);
    ASSERT_NE(sprites.Find("spt_c"), nullptr);
    EXPECT_EQ(dialog->Text(1007), "spt_c");
    // The hot spot x of 3.5 set earlier is gone: choosing the other texture put the rectangle and
    // the hot spot back to those of a whole picture.
    EXPECT_NE(EditorResourceScript("").find("Sprite spt_c\n{\n\trect=0,0,50,70\n\thotspot=0,0\n\tresgroup=1\n"
                                             "\ttexture=tex_barrel\n}\n"),
              std::string::npos);
    // An empty name is refused.
    dialog->SetText(1007 + EditorDialog::kComboText, "");
    dialog->Press(1014);
    EXPECT_EQ(EditorMessageLine(), editor_text::kNameEmpty);
    dialog->Press(1020);
    EXPECT_TRUE(dialog->Ended());
    // The panel must not keep a pointer to the edited record after the dialog has closed.
    EXPECT_EQ(editor->panel->editedRecord, nullptr);
}

TEST_F(EditorTablesTest, TheChooserSelectsTheFirstObjectOfAName) {
    CWorldObject* first = editor->MakeNewObject({100, 100});
    CWorldObject* second = editor->MakeNewObject({300, 100});
    // The chooser works by name, so two objects are given the same one. The list still shows both,
    // after the scene's own two.
    second->GetDescription()->name = first->GetName();
    editor->RunCommand(CEditor::kChooseObject, {});
    EditorDialog* chooser = editor->panel->Top();
    ASSERT_EQ(chooser->templateNumber, 112);
    EXPECT_EQ(chooser->List(1007)->items,
              (std::vector<std::string>{"crate", "barrel", first->GetName(), first->GetName()}));
    // Set by index, counted from 0, because choosing by text couldn't tell the equal names apart.
    // The press then reports the choice as a click in the list would.
    chooser->List(1007)->selected = 3;  // the second of the two equal names
    chooser->Press(1007);
    EXPECT_EQ(CEditor::SelectedObject(), first);
    chooser->Press(1016);
    EXPECT_TRUE(chooser->Ended());
}

// The additions run against the alphabet in both tables: textures keep the order z, a, while the
// sprites m, b come out as b, m.
TEST_F(EditorTablesTest, TheScriptListsTexturesInOrderAddedAndSpritesByNameWithTheirHotSpots) {
    EXPECT_EQ(EditorResourceScript("/games/adventure"), "");
    EditorTextureTable& textures = EditorTextureTable::Get();
    // One path is relative with backslashes, the other absolute below the root given to the
    // script. Both are written relative to the root, with forward slashes.
    ASSERT_TRUE(textures.Add("tex_z", "Data\\Sprites\\box.png", Load(kCratePicture)));
    ASSERT_TRUE(textures.Add("tex_a", "/games/adventure/Data/Sprites/b.png", Load(kBarrelPicture)));
    EditorSpriteTable& sprites = EditorSpriteTable::Get();
    // The sprites have no texture handle. The script takes the texture's name from the sprite's
    // record, so none is needed.
    auto at = [](float x, float y) {
        auto sprite = std::make_unique<Sprite>(nullptr, 1, 2, 30, 40);
        sprite->SetHotSpot(x, y);
        return sprite;
    };
    sprites.Add("spt_m", "tex_z", at(12, 7.5f));
    sprites.Add("spt_b", "tex_a", at(0, 0));
    // A hot spot of zero is written as 0,0, and another one with a decimal in both numbers: 12 and
    // 7.5 become 12.0,7.5.
    EXPECT_EQ(EditorResourceScript("/games/adventure/"),
              "Texture tex_z\n{\n\tfilename=Data/Sprites/box.png\n\tresgroup=1\n}\n\n"
              "Texture tex_a\n{\n\tfilename=Data/Sprites/b.png\n\tresgroup=1\n}\n\n"
              "Sprite spt_b\n{\n\trect=1,2,30,40\n\thotspot=0,0\n\tresgroup=1\n\ttexture=tex_a\n}\n\n"
              "Sprite spt_m\n{\n\trect=1,2,30,40\n\thotspot=12.0,7.5\n\tresgroup=1\n\ttexture=tex_z\n}\n\n");
}

TEST_F(EditorTablesTest, TheExportGoesIntoThePlayerDataFolderNeverIntoTheGameFolder) {
    ASSERT_TRUE(EditorTextureTable::Get().Add("tex_crate", kCratePicture, Load(kCratePicture)));
    editor->RunCommand(CEditor::kExport, {});
    const std::filesystem::path folder = std::filesystem::path(GetGamePath()) / "ExportEditor";
    EXPECT_EQ(ReadFile(folder / "Object.res"),
              std::string("Texture tex_crate\n{\n\tfilename=") + kCratePicture + "\n\tresgroup=1\n}\n\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Object"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Localization.xml"));
    EXPECT_FALSE(std::filesystem::exists(harness.gameFolder() / "ExportEditor"));
    const std::filesystem::path game = std::filesystem::weakly_canonical(harness.gameFolder());
    // rfind from position 0 gives 0 exactly when the export folder's path begins with the game
    // folder's. Both are made canonical first, so a link or ".." can't hide that one lies inside
    // the other.
    EXPECT_NE(std::filesystem::weakly_canonical(folder).string().rfind(game.string(), 0), 0u);
    // Empty tables write an empty script over the old one.
    EditorTextureTable::Get().Clear();
    // The second export has to replace the text of the first; anything left over would show in the
    // comparison.
    editor->RunCommand(CEditor::kExport, {});
    EXPECT_EQ(ReadFile(folder / "Object.res"), "");
}

}  // namespace
