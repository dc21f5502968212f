// The garden's notepad: the letter, flying to "Notes", adds notes page 0 (a picture of the letter
// with "Dear <player>," over it, a title and a text); "Notes" opens "notepad_dialog" of the game
// screen with a book opening, shows the found pages with "Prev", "Next", a "1 / 1" counter and
// "OK", and has a dossiers section of two entries: the gardener, found through the demo's default
// resources, and the owl, still blocked. Each step extends the file of the step its name follows.
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

// The 600 by 460 size is repeated as literals in kNotepadDialog, and the coordinates in
// NotepadLayout are set against it: a 96-wide button at x 480 ends at 576, 24 short of the right
// edge. Change all three together.
constexpr int kNotepadWidth = 600, kNotepadHeight = 460;
// The letter and the portraits share this size because they are shown in the same MainBackGround
// control. Placed at x 24 it ends at 284, short of the spine drawn from column 297.
constexpr int kPictureWidth = 260, kPictureHeight = 200;
// The size is that of one frame. The frames lie side by side in one picture, so the written strip
// is 240 * 6 = 1440 pixels wide and 180 high.
constexpr int kBookWidth = 240, kBookHeight = 180, kBookFrames = 6;

using Pixels = std::vector<unsigned char>;

// Writes one opaque pixel without a bounds check, so x and y must lie inside the buffer. `width`
// is the row length of the whole picture, which for the book is the strip and not one frame.
void NotepadPut(Pixels& px, int width, int x, int y, int r, int g, int b) {
    unsigned char* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g), p[2] = static_cast<unsigned char>(b);
    p[3] = 255;
}

// `px` must hold width * height * 4 bytes, in rows without padding. The directory is created first
// because stb does not create it; a zero result from stb becomes false, which stops the calling
// step.
bool WriteNotepadPng(const std::filesystem::path& path, int width, int height, const Pixels& px) {
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), width, height, 4, px.data(), width * 4) != 0;
}

// A leather cover with a cream page inside it.
bool WriteNotepadBack(const std::filesystem::path& path) {
    Pixels px(static_cast<size_t>(kNotepadWidth) * kNotepadHeight * 4);
    for (int y = 0; y < kNotepadHeight; ++y)
        for (int x = 0; x < kNotepadWidth; ++x) {
            // The cover is tested before the spine, so the 12-pixel border runs unbroken across
            // the spine's top and bottom ends.
            const bool cover = x < 12 || y < 12 || x >= kNotepadWidth - 12 || y >= kNotepadHeight - 12;
            // Six columns round the middle: 600 / 2 = 300 gives 297 to 302.
            const bool spine = x >= kNotepadWidth / 2 - 3 && x < kNotepadWidth / 2 + 3;
            if (cover) NotepadPut(px, kNotepadWidth, x, y, 110, 60, 30);
            else if (spine) NotepadPut(px, kNotepadWidth, x, y, 180, 160, 120);
            else NotepadPut(px, kNotepadWidth, x, y, 236, 226, 196);
        }
    return WriteNotepadPng(path, kNotepadWidth, kNotepadHeight, px);
}

// The letter: white paper with blue rules and a red seal in its lower right.
bool WriteLetterPage(const std::filesystem::path& path) {
    Pixels px(static_cast<size_t>(kPictureWidth) * kPictureHeight * 4);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            // The seal is a disc round (210, 160). The strict comparison with 22 * 22 lets it
            // reach 21 pixels each way, columns 189 to 231 and rows 139 to 181, so it stays inside
            // the 260 x 200 picture.
            const int dx = x - 210, dy = y - 160;
            // The seal is tested first so that it covers the rules crossing it at rows 154 and
            // 176.
            if (dx * dx + dy * dy < 22 * 22) NotepadPut(px, kPictureWidth, x, y, 200, 30, 40);
            else if (y > 40 && y % 22 == 0 && x > 16 && x < kPictureWidth - 16) NotepadPut(px, kPictureWidth, x, y, 120, 150, 220);
            else NotepadPut(px, kPictureWidth, x, y, 250, 250, 242);
        }
    return WriteNotepadPng(path, kPictureWidth, kPictureHeight, px);
}

// A portrait: a head and shoulders in `r, g, b` on a pale ground; blocked, all in dark grey.
bool WritePortrait(const std::filesystem::path& path, int r, int g, int b) {
    Pixels px(static_cast<size_t>(kPictureWidth) * kPictureHeight * 4);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            // The head is a circle round (130, 70); the shoulders are an ellipse round (130, 200),
            // one row below the picture, so that only its upper half is seen.
            const int hx = x - 130, hy = y - 70, bx = x - 130, by = y - 200;
            const bool head = hx * hx + hy * hy < 40 * 40;
            // Dividing the squared x by 4 doubles the half-width to 160 against a half-height of
            // 80. The shoulders begin at row 121 and are cut off by the picture's sides from about
            // row 154 down.
            const bool body = bx * bx / 4 + by * by < 80 * 80;
            if (head || body) NotepadPut(px, kPictureWidth, x, y, r, g, b);
            else NotepadPut(px, kPictureWidth, x, y, 228, 222, 206);
        }
    return WriteNotepadPng(path, kPictureWidth, kPictureHeight, px);
}

// The book opening: its page widens from the spine in six frames.
bool WriteBookFrames(const std::filesystem::path& path) {
    const int width = kBookWidth * kBookFrames;
    // The vector starts zeroed, which is fully transparent. The loop below relies on this: pixels
    // beyond the cover are never written and stay clear.
    Pixels px(static_cast<size_t>(width) * kBookHeight * 4);
    for (int frame = 0; frame < kBookFrames; ++frame) {
        // Half the page's width in this frame. Multiplying before dividing keeps the integer steps
        // exact: 120 * 1 / 6 = 20 in the first frame, then 40, 60, 80, 100 and 120. It is never 0,
        // so the first frame already shows a narrow page.
        const int open = kBookWidth / 2 * (frame + 1) / kBookFrames;
        for (int y = 0; y < kBookHeight; ++y)
            for (int x = 0; x < kBookWidth; ++x) {
                const int fromSpine = x - kBookWidth / 2;
                // Both bounds are strict, so the first frame's page spans -19 to 19 from the
                // spine, 39 columns, and rows 9 to 171.
                const bool page = fromSpine > -open && fromSpine < open && y > 8 && y < kBookHeight - 8;
                // The cover reaches 8 pixels further out than the page and has no vertical limit,
                // so it also shows above and below the page. In the last frame its reach of 128
                // exceeds the half frame of 120; the loop over x keeps it from spilling into a
                // neighbouring frame.
                const bool cover = std::abs(fromSpine) < open + 8;
                // frame * kBookWidth moves the pixel into its own cell of the strip: frame 2
                // starts at column 480. The page is tested before the cover, which would otherwise
                // paint over it.
                if (page) NotepadPut(px, width, frame * kBookWidth + x, y, 236, 226, 196);
                else if (cover) NotepadPut(px, width, frame * kBookWidth + x, y, 110, 60, 30);
            }
    }
    return WriteNotepadPng(path, width, kBookHeight, px);
}

// Returns a texture and a sprite that shows all of it, so `w` and `h` must be the size of the
// picture written to `file`. The texture's name is derived from the sprite's: "spt_page_letter"
// uses "tex_spt_page_letter".
std::string NotepadSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

// The file names here must match those garden_objects_notepad writes under root, and the sprite
// names those used in kPagesFile and kDossierFile. Both dossiers share the one blocked portrait.
std::string NotepadResources() {
    const std::string dir = "Data/Scripts/Notepad/";
    return "; The notepad's pictures.\n" + NotepadSprite("spt_page_letter", dir + "letter_page.png", kPictureWidth, kPictureHeight) +
           NotepadSprite("spt_dossier_gardener", dir + "gardener.png", kPictureWidth, kPictureHeight) +
           NotepadSprite("spt_dossier_owl", dir + "owl.png", kPictureWidth, kPictureHeight) +
           NotepadSprite("spt_dossier_blocked", dir + "blocked.png", kPictureWidth, kPictureHeight);
}

// The name is a sprite from notepad.res, the mark is a button of NotepadLayout, and the title and
// text are tokens added by localization_notepad. Renaming any of them means changing both places.
const char* const kPagesFile =
    "<pages>\n  <resources>Data/Scripts/Notepad/notepad.res</resources>\n"
    "  <name_button_mark>button_notes</name_button_mark>\n"
    "  <page>\n    <name>spt_page_letter</name>\n"
    "    <static_text><text>#FF503020*Dear USERNAME,*</text><font>system</font><pos><x>40</x><y>92</y></pos>"
    "<size><x>220</x><y>20</y></size></static_text>\n"
    "    <title>NotepadLetterTitle</title>\n    <text>NotepadLetterText</text>\n  </page>\n</pages>\n";

// An entry's name is what ties it to the game's parameters: game_params_notepad lists
// "dossier_gardener" among the default resources but not "dossier_owl", so only the gardener
// starts out found.
const char* const kDossierFile =
    "<Dossiers>\n  <resources>Data/Scripts/Notepad/notepad.res</resources>\n"
    "  <name_button_mark>button_dossiers</name_button_mark>\n"
    "  <Dossier><name>dossier_gardener</name><sprite_block>spt_dossier_blocked</sprite_block>"
    "<sprite_active>spt_dossier_gardener</sprite_active><title>DossierGardenerTitle</title>"
    "<text>DossierGardenerText</text></Dossier>\n"
    "  <Dossier><name>dossier_owl</name><sprite_block>spt_dossier_blocked</sprite_block>"
    "<sprite_active>spt_dossier_owl</sprite_active><title>DossierOwlTitle</title><text>DossierOwlText</text></Dossier>\n"
    "</Dossiers>\n";

// The notepad reads these too; the demo has no mechanism and no object of its own.
const char* const kMechanismFile = "<Data>\n  <resources>Data/Scripts/Notepad/notepad.res</resources>\n</Data>\n";
const char* const kObjectFile = "<objects>\n  <resources>Data/Scripts/Notepad/notepad.res</resources>\n</objects>\n";

// The arguments are joined into the XML unescaped, so a name or token must not contain characters
// such as "<" or "&". The same holds for the two helpers below.
std::string NotepadButton(const char* name, int id, int x, int y, const char* token) {
    return std::string("    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>") + name +
           "</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) +
           "\"/>\n      <size x=\"96\" y=\"28\"/>\n"
           "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
           "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
           "      <tutorial_ignore>1</tutorial_ignore>\n"
           "      <btn_text token=\"" +
           token +
           "\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
           "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
           "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";
}

// `extra` is raw XML placed just before the control's end, so it must be complete elements with
// their own line breaks. The counter uses it for its default text.
std::string NotepadText(const char* name, int id, int x, int y, int w, const std::string& extra = "") {
    return std::string("    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>") + name +
           "</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\"/>\n      <size x=\"" + std::to_string(w) +
           "\" y=\"24\"/>\n      <font_name>fnt_system</font_name>\n" + extra + "    </ctrl>\n";
}

// A null `sprite` leaves the sprites element out, as for the picture area, whose picture depends
// on the page shown. The null test is needed because joining a null pointer to a string is
// undefined.
std::string NotepadBackground(const char* name, int id, int x, int y, int w, int h, const char* sprite) {
    return std::string("    <ctrl>\n      <class_name>CBackGround</class_name>\n      <type>BackGround</type>\n      <name>") +
           name + "</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\"/>\n      <size x=\"" + std::to_string(w) + "\" y=\"" + std::to_string(h) + "\"/>\n" +
           (sprite ? std::string("      <sprites><spt>") + sprite + "</spt></sprites>\n" : std::string()) + "    </ctrl>\n";
}

// The notepad at (212, 134): section buttons and OK along its top, the picture on the left page,
// title and text on the right page, and Prev, the counter and Next along its bottom.
std::string NotepadLayout() {
    // Ids run from 1 to 12 without repeats. The notes and dossier texts stand at the same two
    // places, (316, 90) and (316, 130), as separate controls, since kNotepadDialog names a title
    // and a text for each section. The counter spans 250 to 350, centred on the spine, and its two
    // %d are the places for its numbers.
    return "<gui name=\"notepad_dialog\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
           "  <ctrls>\n" +
           NotepadBackground("BgBackGround", 1, 0, 0, kNotepadWidth, kNotepadHeight, "spt_notepad_back") +
           NotepadBackground("MainBackGround", 2, 24, 80, kPictureWidth, kPictureHeight, nullptr) +
           NotepadButton("button_notes", 3, 24, 24, "Notes") + NotepadButton("button_dossiers", 4, 130, 24, "Dossiers") +
           NotepadButton("button_ok", 5, 480, 24, "OK") + NotepadText("notes_title", 6, 316, 90, 260) +
           NotepadText("notes_text", 7, 316, 130, 260) + NotepadText("dossier_title", 8, 316, 90, 260) +
           NotepadText("dossier_text", 9, 316, 130, 260) + NotepadButton("button_prev", 10, 24, 408, "Prev") +
           NotepadButton("button_next", 11, 480, 408, "Next") +
           NotepadText("Text_Field", 12, 250, 410, 100, "      <default_text>#FF4A2A10*%d / %d*</default_text>\n") +
           "  </ctrls>\n</gui>\n";
}

// The four title and text elements refer to controls by the names given in NotepadLayout, and
// ext_path is the file game_screen_notepad writes that layout to. The dialog starts hidden and
// disabled.
const char* const kNotepadDialog =
    "    <ctrl>\n      <class_name>CGlobalHelpDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>notepad_dialog</name>\n      <pos x=\"212\" y=\"134\"/>\n      <size x=\"600\" y=\"460\"/>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n      <blackout>96</blackout>\n"
    "      <title_notepad>notes_title</title_notepad>\n      <text_notepad>notes_text</text_notepad>\n"
    "      <title_dossier>dossier_title</title_dossier>\n      <text_dossier>dossier_text</text_dossier>\n"
    "      <ext_path>Data/Gui/Hiding/Notepad.xml</ext_path>\n    </ctrl>\n";

// Opening and closing share the picture and the frame settings and differ only in mode, so closing
// needs no frames of its own. The rect is one 240 x 180 frame, not the strip; six frames at 12 a
// second last half a second.
std::string BookAnimationScript() {
    const std::string frames = "  texture = tex_notepad_book\n  rect = 0, 0, " + std::to_string(kBookWidth) + ", " +
                               std::to_string(kBookHeight) + "\n  hotspot = " + std::to_string(kBookWidth / 2) + ", " +
                               std::to_string(kBookHeight / 2) + "\n  frames = " + std::to_string(kBookFrames) +
                               "\n  fps = 12\n";
    // Both animations name tex_notepad_book, so the texture is declared ahead of them. Its path
    // must be that of the strip written by WriteBookFrames.
    return "; The notepad's book opening and closing.\nTexture tex_notepad_book\n{\n"
           "  filename = \"data/Scripts/Animations/notepad_book.png\"\n}\n"
           "Animation anim_notepad_open\n{\n" + frames + "  mode = FORWARD\n}\n"
           "Animation anim_notepad_close\n{\n" + frames + "  mode = REVERSE\n}\n";
}

// `part` must be the name of an Animation declared in BookAnimationScript, as that is the resource
// file this one points to.
std::string BookAnimationFile(const char* part) {
    return std::string("<Animation>\n  <Resource path=\"data/Scripts/Animations/notepad_book.res\">\n    <part><name>") +
           part + "</name></part>\n  </Resource>\n</Animation>\n";
}

// The text goes in unescaped too, so it must not contain "<" or "&".
std::string LocalizationElement(const char* token, const char* text) {
    return std::string("\t<Element>\n\t\t<Token>") + token + "</Token>\n\t\t<Text>" + text + "</Text>\n\t</Element>\n";
}

}  // namespace

// The && chain stops at the first failure and leaves the files already written in place. The edit
// of letter.xml comes last and needs the letter already written with its AddToNotepad mode, hence
// a name that sorts after "garden_objects".
DEMO_STEP(garden_objects_notepad) {
    const std::filesystem::path notepad = root / "Data/Scripts/Notepad";
    return WriteLetterPage(notepad / "letter_page.png") && WritePortrait(notepad / "gardener.png", 60, 140, 60) &&
           WritePortrait(notepad / "owl.png", 150, 110, 70) && WritePortrait(notepad / "blocked.png", 70, 70, 70) &&
           demo::WriteText(notepad / "notepad.res", NotepadResources()) &&
           demo::WriteText(notepad / "pages.xml", kPagesFile) && demo::WriteText(notepad / "dossier.xml", kDossierFile) &&
           demo::WriteText(notepad / "mechanism.xml", kMechanismFile) &&
           demo::WriteText(notepad / "object.xml", kObjectFile) &&
           // The letter's state that flies to the notepad adds notes page 0.
           demo::ReplaceFirst(root / "data/Maps/garden/Objects/letter.xml", "<mode>AddToNotepad</mode>",
                              "<mode>AddToNotepad</mode><iterate_notebook>1</iterate_notebook>");
}

DEMO_STEP(game_screen_notepad) {
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    std::string guiRes;
    // main.res is read whole, extended in memory and written back, because WriteText is given the
    // full text. If it can't be read, the step ends before writing anything.
    if (!demo::ReadText(hiding / "main.res", guiRes)) return false;
    // The back's sprite belongs in main.res because NotepadLayout names that file as its
    // resources.
    guiRes += "\n; The notepad.\n" + NotepadSprite("spt_notepad_back", "Data/Gui/Hiding/notepad_back.png", kNotepadWidth,
                                                   kNotepadHeight);
    return WriteNotepadBack(hiding / "notepad_back.png") && demo::WriteText(hiding / "main.res", guiRes) &&
           demo::WriteText(hiding / "Notepad.xml", NotepadLayout()) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", kNotepadDialog);
}

// The animations' position (512, 364) is the middle of the dialog: 212 + 600 / 2 and 134 + 460 /
// 2. With the hotspot at the middle of a frame, the book is centred where the notepad appears, so
// moving the dialog means changing both positions.
DEMO_STEP(game_params_notepad) {
    const std::filesystem::path params = root / "Data/Game_Param.xml";
    // The searched text spans two lines, so its line break and three-space indent must be exactly
    // as in the file. The size attribute goes from 1 to 2 along with the added action, to keep the
    // count equal to the list.
    return demo::ReplaceFirst(params, "<default_resources size=\"1\">\n   <action>demo_coins:5</action>",
                              "<default_resources size=\"2\">\n   <action>demo_coins:5</action>\n"
                              "   <action>dossier_gardener</action>") &&
           demo::InsertBeforeLast(params, "</Game_Params>",
                                  "  <animation_open_notepad>notepad_open</animation_open_notepad>\n"
                                  "  <animation_open_notepad_pos><x>512</x><y>364</y></animation_open_notepad_pos>\n"
                                  "  <animation_close_notepad>notepad_close</animation_close_notepad>\n"
                                  "  <animation_close_notepad_pos><x>512</x><y>364</y></animation_close_notepad_pos>\n");
}

// A name is resolved through several files: "notepad_open" in the game's parameters is an entry of
// Animations.xml, whose path leads to notepad_open.xml, whose part "anim_notepad_open" is declared
// in notepad_book.res, which loads the strip. A rename has to follow that whole path.
DEMO_STEP(scenes_animations_notepad) {
    const std::filesystem::path animations = root / "data/Scripts/Animations";
    return WriteBookFrames(animations / "notepad_book.png") &&
           demo::WriteText(animations / "notepad_book.res", BookAnimationScript()) &&
           demo::WriteText(animations / "notepad_open.xml", BookAnimationFile("anim_notepad_open")) &&
           demo::WriteText(animations / "notepad_close.xml", BookAnimationFile("anim_notepad_close")) &&
           demo::InsertBeforeLast(animations / "Animations.xml", "</Animations>",
                                  "  <Animation><name>notepad_open</name>"
                                  "<path>data/Scripts/Animations/notepad_open.xml</path></Animation>\n"
                                  "  <Animation><name>notepad_close</name>"
                                  "<path>data/Scripts/Animations/notepad_close.xml</path></Animation>\n");
}

// These tokens are the titles and texts named in kPagesFile and kDossierFile. The elements go in
// before the closing tag, so those already in the file stay ahead of them.
DEMO_STEP(localization_notepad) {
    return demo::InsertBeforeLast(
        root / "Data/Scripts/System/Localization.xml", "</Localization>",
        LocalizationElement("NotepadLetterTitle", "#FF4A2A10*A letter in the grass*") +
            LocalizationElement("NotepadLetterText", "#FF4A2A10*Someone waits by the old lamp.*") +
            LocalizationElement("DossierGardenerTitle", "#FF4A2A10*The gardener*") +
            LocalizationElement("DossierGardenerText", "#FF4A2A10*Keeps the lamp and the roses.*") +
            LocalizationElement("DossierOwlTitle", "#FF4A2A10*The owl*") + LocalizationElement("DossierOwlText", "#FF4A2A10*Not met yet.*"));
}

// Gives the notebook_pages sound the existing click. The searched text includes the line break
// after the opening tag, so the new item starts on a line of its own at the head of the list.
DEMO_STEP(sounds_notepad) {
    return demo::InsertAfterFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                                  "  <Item>\n    <Name>notebook_pages</Name>\n"
                                  "    <Value>Data/Sounds/click.wav</Value>\n  </Item>\n");
}
