// The demo's extras: "Data/Scripts/Extra/main.xml" with six groups (two wallpapers, the first open
// and the second opened when the garden's door turns, announced in the main menu; one picture of
// concept art; the garden's two tracks; the garden as a free-search scene, opened when it is won;
// the garden's board as a puzzle and the bonus chapter, both closed), their generated pictures, the
// main menu's "Extra" button and its "extra_dialog", and the notice "ExtraContentOpenedDialog" in
// the menu's and the game screen's layers (it takes the first click, whatever it lands on, to close,
// and its last line says so). The steps extend the files of "buttons",
// "game_screen", "garden_objects", "gui_layouts" and "localization", each named after it.
#include <stb_image_write.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace demo {
// These three builders are declared by hand, so each signature has to match its definition
// exactly; a difference in parameter types only shows up when linking. The last three arguments
// are all strings, in the order token, extra, name, so a swapped pair compiles without complaint.
std::string MenuCloseLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                    const std::string& name);  // buttons.cpp
std::string MenuRowLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                  const std::string& name);  // buttons.cpp
std::string MenuSideButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                               const std::string& name);  // buttons.cpp
}  // namespace demo

namespace {

// The picture is 40 in from both sides of the plate: 40 + 520 + 40 = 600. The plate and notice
// sizes are repeated as plain numbers in the layout and template strings below, so a change here
// has to be made there too.
constexpr int kExtrasPictureW = 520, kExtrasPictureH = 300;
constexpr int kExtrasPlateW = 600, kExtrasPlateH = 560;
constexpr int kNoticeW = 300, kNoticeH = 120;
// Both folders are relative: the steps join them to root to write files, and put them unjoined
// into the texture and group paths. The layout strings spell out the Data/Gui/Extras folder again
// by hand.
const char* const kExtrasGui = "Data/Gui/Extras";
const char* const kExtrasScripts = "Data/Scripts/Extra";

using ExtrasPixel = std::function<void(int x, int y, unsigned char* rgba)>;

// Paints a picture by calling pixel once for each position, row by row, then saves it as RGBA.
// False means the PNG could not be written; a folder that cannot be created throws instead.
bool WriteExtrasPicture(const std::filesystem::path& path, int w, int h, const ExtrasPixel& pixel) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Opaque alpha is set before the painter runs, so the painters only have to give red,
            // green and blue.
            p[3] = 255;
            pixel(x, y, p);
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// Writes three channels and leaves alpha alone. The casts wrap instead of clamping, so 256 would
// become 0, and painters must keep their sums within 0 to 255. Returning void lets a painter write
// "return ExtrasSet(...)" to paint and leave in one line.
void ExtrasSet(unsigned char* p, int r, int g, int b) {
    p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g), p[2] = static_cast<unsigned char>(b);
}

// A meadow under a blue sky with a yellow sun.
void MeadowPixel(int x, int y, unsigned char* p) {
    // The sun has to be tested before the sky: its disc of radius 36 around (400, 70) lies wholly
    // above the horizon at 190 and would otherwise be painted over as sky.
    const bool sun = std::hypot(x - 400, y - 70) < 36;
    if (sun) return ExtrasSet(p, 250, 220, 60);
    if (y < 190) return ExtrasSet(p, 90 + y / 4, 150 + y / 4, 230);
    // The remainder gives green a slanting ripple from 150 to 189. For example, x = 10, y = 200
    // gives 670 % 40 = 30, so green is 180.
    ExtrasSet(p, 60, 150 + (x * 7 + y * 3) % 40, 50);
}

// The garden at dusk: an orange sky over a purple hill.
void DuskPixel(int x, int y, unsigned char* p) {
    // The hill's edge swings between rows 160 and 240. Dividing by 80.0 rather than 80 keeps the
    // fraction; whole-number division would turn the curve into steps 80 pixels wide. Sky green
    // stays in range, at most 130 + 239 / 3 = 209.
    const double hill = 200 + 40 * std::sin(x / 80.0);
    if (y < hill) return ExtrasSet(p, 240, 130 + y / 3, 60);
    ExtrasSet(p, 90, 40, 110);
}

// A closed item: dark grey with a padlock in the middle.
void LockedPixel(int x, int y, unsigned char* p, int w, int h) {
    // The padlock is placed from the centre, at (260, 150) for a 520 x 300 picture, but its own
    // size is fixed in pixels and does not scale with w and h.
    const int cx = w / 2, cy = h / 2;
    const bool body = std::abs(x - cx) < 40 && y > cy - 10 && y < cy + 50;
    const double ring = std::hypot(x - cx, y - (cy - 10));
    // Only the part of the ring above the body's top is kept, which makes the shackle an arch 24
    // to 34 pixels from its centre.
    const bool shackle = y < cy - 10 && ring > 24 && ring < 34;
    if (body || shackle) return ExtrasSet(p, 200, 200, 210);
    ExtrasSet(p, 50, 50, 58);
}

// A pencil study of the lamp: sepia paper with dark strokes.
void ConceptPixel(int x, int y, unsigned char* p) {
    // Three shapes share one test: a column hatched by slanting lines, two pixels in every seven,
    // a thin circle of radius 40 around (260, 60), and a flat base in rows 201 to 205.
    const bool stroke = (std::abs(x - 260) < 30 && y > 60 && y < 200 && (x + y) % 7 < 2) ||
                        (std::abs(std::hypot(x - 260, y - 60) - 40) < 2) || (y > 200 && y < 206 && std::abs(x - 260) < 60);
    if (stroke) return ExtrasSet(p, 80, 60, 40);
    ExtrasSet(p, 232, 214, 176);
}

// The garden as a scene: grass with a brown path.
void ScenePixel(int x, int y, unsigned char* p) {
    // The path's middle moves right one pixel for every two rows down: x = 185 at the top row, 260
    // at row 150 and 334 at row 299. The path is 59 pixels wide throughout.
    if (std::abs(x - 260 - (y - 150) / 2) < 30) return ExtrasSet(p, 150, 110, 70);
    ExtrasSet(p, 70, 140, 60);
}

// The dialog's plate: deep green with a golden edge.
void PlatePixel(int x, int y, unsigned char* p, int w, int h) {
    // The size is passed in because the right and bottom edges depend on it; the same painter
    // serves the 600 x 560 dialog and the 300 x 120 notice.
    const bool edge = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
    if (edge) return ExtrasSet(p, 210, 170, 80);
    ExtrasSet(p, 24, 52, 44);
}

// Builds a texture and a sprite covering the whole picture. The groups and layouts refer to the
// sprite by its prefixed name, so "extra_dusk" is used there as "spt_extra_dusk"; renaming a
// picture means changing those references as well.
std::string ExtrasSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite spt_" + name + "\n{\n  texture = tex_" + name +
           "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

// The name serves three times: as the PNG's file name, in the texture's name and in the sprite's
// name.
struct ExtrasPicture {
    const char* name;
    int w, h;
    ExtrasPixel pixel;
};

std::vector<ExtrasPicture> ExtrasPictures() {
    const int pw = kExtrasPictureW, ph = kExtrasPictureH;
    // The small dusk picture reuses the large one's painter, taking every fifth pixel: 104 * 5 =
    // 520 and 60 * 5 = 300, so it shows the whole view. The lambdas around LockedPixel and
    // PlatePixel supply the size, which ExtrasPixel has no room for.
    return {{"extra_meadow", pw, ph, MeadowPixel},
            {"extra_dusk", pw, ph, DuskPixel},
            {"extra_dusk_small", 104, 60, [](int x, int y, unsigned char* p) { DuskPixel(x * 5, y * 5, p); }},
            {"extra_locked", pw, ph, [](int x, int y, unsigned char* p) { LockedPixel(x, y, p, kExtrasPictureW, kExtrasPictureH); }},
            {"extra_concept", pw, ph, ConceptPixel},
            {"extra_scene", pw, ph, ScenePixel},
            {"extra_plate", kExtrasPlateW, kExtrasPlateH,
             [](int x, int y, unsigned char* p) { PlatePixel(x, y, p, kExtrasPlateW, kExtrasPlateH); }},
            {"extra_notice", kNoticeW, kNoticeH, [](int x, int y, unsigned char* p) { PlatePixel(x, y, p, kNoticeW, kNoticeH); }}};
}

// The groups, each a file of its own.
struct ExtrasGroupFile {
    // The file name is relative to the scripts folder, and text is the file's entire content.
    const char* file;
    const char* text;
};
// The order here is the order of the entries in main.xml. The second wallpaper starts closed, and
// its group type and id are what the door step names as "ET_WALLPAPERS:2". Titles and the notice
// text are localization tokens, so each needs an entry in the localization step.
const ExtrasGroupFile kExtrasGroups[] = {
    {"wallpapers.xml",
     "<Group type=\"ET_WALLPAPERS\" enabled=\"1\" disabled_image_spt_name=\"spt_extra_locked\">\n"
     "  <element id=\"1\" enabled=\"1\" spt_name=\"spt_extra_meadow\" spt_name_disabled=\"spt_extra_locked\" "
     "save_filename=\"meadow.png\"/>\n"
     "  <element id=\"2\" enabled=\"0\" enable_dialog=\"1\" spt_name=\"spt_extra_dusk\" spt_name_disabled=\"spt_extra_locked\" "
     "save_filename=\"dusk.png\" on_enable_dialog_text=\"ExtraNoticeDusk\">\n"
     "    <open_dialog_params><open_in_scene>escAuthorizeScene</open_in_scene>"
     "<image_spt_name>spt_extra_dusk_small</image_spt_name></open_dialog_params>\n"
     "  </element>\n</Group>\n"},
    {"concept_art.xml",
     "<Group type=\"ET_CONCEPT_ART\" enabled=\"1\">\n"
     "  <element id=\"1\" enabled=\"1\" spt_name=\"spt_extra_concept\" save_filename=\"lamp_study.png\"/>\n</Group>\n"},
    {"music.xml",
     "<Group type=\"ET_MUSIC\" enabled=\"1\">\n"
     "  <element id=\"0\" enabled=\"1\" music_name=\"garden_day_mus\" title=\"ExtraTrackDay\"/>\n"
     "  <element id=\"1\" enabled=\"1\" music_name=\"garden_dusk_mus\" title=\"ExtraTrackDusk\"/>\n</Group>\n"},
    {"free_search.xml",
     "<Group type=\"ET_FREE_SEARCH\" enabled=\"1\" disabled_image_spt_name=\"spt_extra_locked\">\n"
     "  <element id=\"1\" enabled=\"0\" spt_name=\"spt_extra_scene\" spt_name_disabled=\"spt_extra_locked\" "
     "location=\"garden\" sublocation=\"0\" game_n=\"0\"/>\n</Group>\n"},
    {"puzzles.xml",
     "<Group type=\"ET_PUZZLES\" enabled=\"0\" disabled_image_spt_name=\"spt_extra_locked\">\n"
     "  <element id=\"1\" enabled=\"0\" spt_name_disabled=\"spt_extra_locked\" location=\"garden\" sublocation=\"0\" "
     "game_n=\"2\" parent_game=\"0\"/>\n</Group>\n"},
    {"extra_gameplay.xml",
     "<Group type=\"ET_EXTRA_GAMEPLAY\" enabled=\"0\" disabled_image_spt_name=\"spt_extra_locked\">\n"
     "  <element id=\"1\" enabled=\"0\" location=\"garden\"/>\n</Group>\n"},
};

// An empty token leaves out the default_text element altogether, as the counters need. The
// parentheses around the choice matter, since + binds tighter than the conditional operator.
std::string ExtrasText(const std::string& name, int id, int x, int y, int w, int h, const std::string& token,
                       const std::string& font = "fnt_main") {
    return "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>" + name + "</name>\n      <id>" +
           std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/>\n      <size x=\"" + std::to_string(w) + "\" y=\"" + std::to_string(h) + "\"/>\n      <font_name>" + font +
           "</font_name>\n" + (token.empty() ? "" : "      <default_text>" + token + "</default_text>\n") +
           "      <align>2</align>\n    </ctrl>\n";
}

// With an empty sprite name the sprites element is left out, so the control has a place and a size
// but no picture of its own; the dialog's "image" frame is made this way.
std::string ExtrasBackGround(const std::string& name, int id, int x, int y, int w, int h, const std::string& sprite) {
    return "    <ctrl>\n      <type>BackGround</type>\n      <name>" + name + "</name>\n      <id>" + std::to_string(id) +
           "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>\n      <size x=\"" +
           std::to_string(w) + "\" y=\"" + std::to_string(h) + "\"/>\n" +
           (sprite.empty() ? "" : "      <sprites><spt>" + sprite + "</spt></sprites>\n") + "    </ctrl>\n";
}

// The extras dialog's children (positions in the dialog): the plate, a title per category, the
// picture frame, the arrows with the counters between them, the action buttons, a row of category
// buttons and "Close".
std::string ExtrasDialogLayout() {
    std::string ctrls = ExtrasBackGround("extra_plate", 1, 0, 0, kExtrasPlateW, kExtrasPlateH, "spt_extra_plate");
    // Ids are handed out in order of creation: titles 2 to 9, image 10, arrows 11 and 12, counters
    // 13 to 18, actions 19 to 23, categories 24 to 29 and Close 30. A control added in the middle
    // shifts the ids after it.
    int id = 2;
    // All eight titles are laid on the same spot and differ by name and text. The mosaic and
    // object titles have neither a group file nor a category button here.
    const char* titles[][2] = {{"title_wallpapers", "ExtraWallpapers"}, {"title_concept_art", "ExtraConceptArt"},
                               {"title_music", "ExtraMusic"},           {"title_free_search", "ExtraScenes"},
                               {"title_puzzles", "ExtraPuzzles"},       {"title_extra_gameplay", "ExtraChapter"},
                               {"title_mosaic_image", "ExtraMosaic"},   {"title_object", "ExtraObjects"}};
    for (const auto& title : titles) ctrls += ExtrasText(title[0], id++, 0, 14, kExtrasPlateW, 30, title[1]);
    ctrls += ExtrasBackGround("image", id++, 40, 56, kExtrasPictureW, kExtrasPictureH, "");
    ctrls += demo::MenuCloseLookButtonCtrl(id++, 40, 370, "ExtraPrev", "", "btn_left");
    ctrls += demo::MenuCloseLookButtonCtrl(id++, 464, 370, "ExtraNext", "", "btn_right");
    for (const char* counter : {"wallpapers_text_count", "concept_text_count", "hidden_text_count", "minigame_text_count",
                                "mosaica_text_count", "objects_text_count"})
        ctrls += ExtrasText(counter, id++, 200, 370, 200, 28, "", "system");
    // The five action buttons share one position and one caption, so they start hidden; shown
    // together they would cover each other.
    for (const char* action : {"btn_set", "btn_save", "btn_play_freeSearch", "btn_play_puzzle", "btn_play_extraGameplay"})
        ctrls += demo::MenuCloseLookButtonCtrl(id++, 252, 410, "ExtraAction", "      <visible>0</visible>\n", action);
    const char* categories[][2] = {{"btn_wallpapers", "ExtraWallsBtn"}, {"btn_concept_art", "ExtraArtBtn"},
                                   {"btn_music", "ExtraMusicBtn"},      {"btn_free_search", "ExtraScenesBtn"},
                                   {"btn_puzzles", "ExtraPuzzlesBtn"},  {"btn_extra_gameplay", "ExtraChapterBtn"}};
    // Six buttons at a step of 96 start at 16, 112, 208, 304, 400 and 496. A seventh would start
    // at 592, almost wholly outside the 600-wide plate.
    int x = 16;
    for (const auto& category : categories) {
        ctrls += demo::MenuRowLookButtonCtrl(id++, x, 456, category[1], "", category[0]);
        x += 96;
    }
    // The name in close_dialog_by_click has to stay equal to the dialog's name in
    // kExtrasDialogTemplate.
    ctrls += demo::MenuRowLookButtonCtrl(id++, 256, 510, "ExtraClose",
                                           "      <close_dialog_by_click>extra_dialog</close_dialog_by_click>\n",
                                           "btn_extra_close");
    return "<gui name=\"extras_screen\">\n  <Resources>Data/Gui/Extras/Extras.res</Resources>\n  <ctrls>\n" + ctrls +
           "  </ctrls>\n</gui>\n";
}

// The picture slot is 104 x 60, the size of the small dusk picture, and like the description it
// has no content of its own here. The slot ends at 14 + 104 = 118, and the texts run from 126 to
// 292, inside the 300-wide plate.
const char* const kExtrasNoticeLayout =
    "<gui name=\"extras_notice\">\n  <Resources>Data/Gui/Extras/Extras.res</Resources>\n  <ctrls>\n"
    "    <ctrl>\n      <type>BackGround</type>\n      <name>notice_plate</name>\n      <id>1</id>\n"
    "      <pos x=\"0\" y=\"0\"/>\n      <size x=\"300\" y=\"120\"/>\n      <sprites><spt>spt_extra_notice</spt></sprites>\n"
    "    </ctrl>\n"
    "    <ctrl>\n      <type>BackGround</type>\n      <name>screen_image</name>\n      <id>2</id>\n"
    "      <pos x=\"14\" y=\"30\"/>\n      <size x=\"104\" y=\"60\"/>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>notice_title</name>\n"
    "      <id>3</id>\n      <pos x=\"0\" y=\"6\"/>\n      <size x=\"300\" y=\"22\"/>\n      <font_name>system</font_name>\n"
    "      <default_text>ExtraNoticeTitle</default_text>\n      <align>2</align>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>text_desc</name>\n"
    "      <id>4</id>\n      <pos x=\"126\" y=\"44\"/>\n      <size x=\"166\" y=\"30\"/>\n      <font_name>system</font_name>\n"
    "    </ctrl>\n"
    "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>notice_close</name>\n"
    "      <id>5</id>\n      <pos x=\"126\" y=\"90\"/>\n      <size x=\"166\" y=\"22\"/>\n      <font_name>system</font_name>\n"
    "      <default_text>ExtraNoticeClose</default_text>\n    </ctrl>\n"
    "  </ctrls>\n</gui>\n";

// The notice, for a layer's top-level controls: at the top middle, closed by any click.
const char* const kExtrasNoticeTemplate =
    "    <ctrl>\n      <class_name>CExtraContentOpenedDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>ExtraContentOpenedDialog</name>\n      <pos x=\"362\" y=\"96\"/>\n      <size x=\"300\" y=\"120\"/>\n"
    "      <visible>0</visible>\n      <blackout>0</blackout>\n      <render_priority>7</render_priority>\n"
    "      <close_on_any_click>1</close_on_any_click>\n"
    "      <ext_path>Data/Gui/Extras/Notice.xml</ext_path>\n    </ctrl>\n";

// The position centres the dialog in an area of 1024 x 768: 212 + 600 + 212 and 104 + 560 + 104. A
// new plate size therefore needs a new position as well as a new size here.
const char* const kExtrasDialogTemplate =
    "    <ctrl>\n      <class_name>CExtraDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>extra_dialog</name>\n      <pos x=\"212\" y=\"104\"/>\n      <size x=\"600\" y=\"560\"/>\n"
    "      <visible>0</visible>\n      <blackout>128</blackout>\n      <marker>WALLPAPERS</marker>\n"
    "      <ext_path>Data/Gui/Extras/Extras.xml</ext_path>\n    </ctrl>\n";

}  // namespace

DEMO_STEP(extras) {
    // The include comes first because the dialog's buttons and texts use the menu's looks and
    // fonts, while its layout names only this one resource file.
    std::string res = "; The extras' pictures, with the menu's buttons and fonts.\nInclude \"Data/Gui/Authorize/Authorize.res\"\n";
    bool ok = true;
    for (const ExtrasPicture& picture : ExtrasPictures()) {
        const std::string file = std::string(kExtrasGui) + "/" + picture.name + ".png";
        // Testing ok first means that after one failure no further picture is written, though the
        // loop still runs to its end.
        ok = ok && WriteExtrasPicture(root / file, picture.w, picture.h, picture.pixel);
        res += ExtrasSprite(picture.name, file, picture.w, picture.h);
    }
    std::string main = "<ExtraGroups>\n";
    for (const ExtrasGroupFile& group : kExtrasGroups) {
        const std::string path = std::string(kExtrasScripts) + "/" + group.file;
        ok = ok && demo::WriteText(root / path, group.text);
        main += "  <Group path=\"" + path + "\"/>\n";
    }
    const std::filesystem::path gui = root / kExtrasGui;
    // The index and the layouts are written only once every picture and group file has succeeded,
    // so a failed run does not leave a new main.xml naming groups it could not write.
    return ok && demo::WriteText(root / kExtrasScripts / "main.xml", main + "</ExtraGroups>\n") &&
           demo::WriteText(gui / "Extras.res", res) && demo::WriteText(gui / "Extras.xml", ExtrasDialogLayout()) &&
           demo::WriteText(gui / "Notice.xml", kExtrasNoticeLayout);
}

// The main menu's "Extra", above "Exit".
DEMO_STEP(buttons_extras) {
    return demo::InsertBeforeLast(root / "Data/Gui/Authorize/MenuButtons.xml", "  </ctrls>",
                                  demo::MenuSideButtonCtrl(11, 580, 470, "ExtraMenuBtn", "", "Extra"));
}

// The game screen gets only the notice, not the extras dialog. The notice text is shared with the
// menu's step, so an edit to the template changes both screens.
DEMO_STEP(game_screen_extras) {
    return demo::InsertBeforeLast(root / "Data/Gui/Hiding/main.xml", "</ctrls>", kExtrasNoticeTemplate);
}

DEMO_STEP(gui_layouts_extras) {
    return demo::InsertBeforeLast(root / "Data/Gui/Authorize/AuthorizeInterface.xml", "  </ctrls>",
                                  std::string(kExtrasDialogTemplate) + kExtrasNoticeTemplate);
}

// The door, leaving its closed state when the lamp is lit, opens the second wallpaper.
DEMO_STEP(garden_objects_extras) {
    // The old element is repeated at the start of the replacement, so the door keeps its lamp
    // condition and gains the new element right after it. The number after the colon is the
    // element id in wallpapers.xml, not a position in the list.
    return demo::ReplaceFirst(root / "data/Maps/garden/Objects/door.xml", "<event_parameters>lamp|1</event_parameters>",
                              "<event_parameters>lamp|1</event_parameters><extra_content_open>ET_WALLPAPERS:2"
                              "</extra_content_open>");
}

DEMO_STEP(localization_extras) {
    // The texts go into the XML exactly as they stand, which is why the arrows are written as &lt;
    // and &gt;. A new text holding <, > or & has to be escaped the same way.
    const char* texts[][2] = {{"ExtraWallpapers", "Wallpapers"},   {"ExtraConceptArt", "Concept art"},
                              {"ExtraMusic", "Music"},             {"ExtraScenes", "Hidden-object scenes"},
                              {"ExtraPuzzles", "Puzzles"},         {"ExtraChapter", "Bonus chapter"},
                              {"ExtraMosaic", "Mosaic"},           {"ExtraObjects", "Collected objects"},
                              {"ExtraPrev", "&lt;"},               {"ExtraNext", "&gt;"},
                              {"ExtraAction", "Use"},              {"ExtraWallsBtn", "Walls"},
                              {"ExtraArtBtn", "Art"},              {"ExtraMusicBtn", "Music"},
                              {"ExtraScenesBtn", "Scenes"},        {"ExtraPuzzlesBtn", "Puzzles"},
                              {"ExtraChapterBtn", "Chapter"},      {"ExtraClose", "Close"},
                              {"ExtraMenuBtn", "Extra"},           {"ExtraNoticeTitle", "Extra opened"},
                              {"ExtraNoticeDusk", "Dusk wallpaper"}, {"ExtraNoticeClose", "A click closes this"},
                              {"ExtraTrackDay", "Garden by day"},
                              {"ExtraTrackDusk", "Garden at dusk"}};
    std::string elements;
    for (const auto& text : texts)
        elements += std::string("\t<Element>\n\t\t<Token>") + text[0] + "</Token>\n\t\t<Text>" + text[1] + "</Text>\n\t</Element>\n";
    // All the entries are gathered first, so the localization file needs a single insertion, just
    // before its closing tag.
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
