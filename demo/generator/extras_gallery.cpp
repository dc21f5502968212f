// The demo's extras gallery: "extras_gallery", a dialog of the main menu's layer opened by the
// extras dialog's "Gallery" button (left of the action button, clear of the doors at the foot), with a wallpaper browser whose "Set" saves the shown wallpaper
// into "Exports/" of the player's data folder, a music page with a panel for each of the garden's
// two tracks, a browser of the puzzles that lists the garden's board, and a cut-scene browser whose
// "Play" shows the menu's intro movie "demo_intro" over the gallery with a "Skip" button. The steps
// extend the files of "extras", "gui_layouts" and "localization", each named after it.
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace demo {
std::string MenuCloseLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                    const std::string& name);  // buttons.cpp
}  // namespace demo

namespace {

constexpr int kGalleryW = 800, kGalleryH = 600;
const char* const kGalleryGui = "Data/Gui/Extras";

// The gallery's plate: deep blue with a silver edge and a darker band under each half.
bool WriteGalleryPlate(const std::filesystem::path& path) {
    std::vector<unsigned char> px(static_cast<size_t>(kGalleryW) * kGalleryH * 4);
    for (int y = 0; y < kGalleryH; ++y)
        for (int x = 0; x < kGalleryW; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * kGalleryW + x) * 4];
            const bool edge = x < 4 || y < 4 || x >= kGalleryW - 4 || y >= kGalleryH - 4;
            const bool rule = y == 320 && x > 20 && x < kGalleryW - 20;
            p[0] = edge || rule ? 190 : 22;
            p[1] = edge || rule ? 196 : 30;
            p[2] = edge || rule ? 210 : 62;
            p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kGalleryW, kGalleryH, 4, px.data(), kGalleryW * 4) != 0;
}

// A cut-scene's picture: a dark film strip with perforated edges and a pale frame in the middle.
bool WriteGalleryFilm(const std::filesystem::path& path) {
    constexpr int w = 360, h = 200;
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const bool hole = (y < 24 || y >= h - 24) && (y % 24) > 6 && (y % 24) < 18 && (x % 30) > 8 && (x % 30) < 22;
            const bool frame = x > 90 && x < 270 && y > 40 && y < 160;
            const int shade = hole ? 230 : frame ? 200 : 28;
            p[0] = static_cast<unsigned char>(shade);
            p[1] = static_cast<unsigned char>(frame ? 170 : shade);
            p[2] = static_cast<unsigned char>(frame ? 120 : shade);
            p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

std::string GalleryCtrl(const std::string& cls, const std::string& type, const std::string& name, int id, int x, int y, int w,
                        int h, const std::string& more) {
    return "    <ctrl>\n" + (cls.empty() ? std::string() : "      <class_name>" + cls + "</class_name>\n") + "      <type>" + type +
           "</type>\n      <name>" + name + "</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"" +
           std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>\n      <size x=\"" + std::to_string(w) + "\" y=\"" +
           std::to_string(h) + "\"/>\n" + more + "    </ctrl>\n";
}

std::string GalleryText(const std::string& name, int id, int x, int y, int w, const std::string& token, const std::string& font) {
    return GalleryCtrl("CText", "Text", name, id, x, y, w, 28,
                       "      <font_name>" + font + "</font_name>\n" +
                           (token.empty() ? "" : "      <default_text>" + token + "</default_text>\n") + "      <align>2</align>\n");
}

std::string GalleryLayout(const std::string& name, const std::string& ctrls) {
    return "<gui name=\"" + name + "\">\n  <Resources>Data/Gui/Extras/Gallery.res</Resources>\n  <ctrls>\n" + ctrls +
           "  </ctrls>\n</gui>\n";
}

// A browser's children: the picture (360 x 200), the arrows with the counter between them and the
// action button below; `prefix` names them.
std::string GalleryBrowserKids(const std::string& prefix, const std::string& actionToken) {
    return GalleryCtrl("", "BackGround", prefix + "_image", 1, 0, 0, 360, 200, "") +
           demo::MenuCloseLookButtonCtrl(2, 0, 208, "ExtraPrev", "", prefix + "_left") +
           GalleryText(prefix + "_count", 3, 100, 208, 160, "", "system") +
           demo::MenuCloseLookButtonCtrl(4, 264, 208, "ExtraNext", "", prefix + "_right") +
           demo::MenuCloseLookButtonCtrl(5, 132, 240, actionToken, "", prefix + "_action");
}

// The keys that name a browser's children.
std::string GalleryBrowserKeys(const std::string& prefix, const std::string& actionKey, const std::string& file) {
    return "      <main_image_ctrl_name>" + prefix + "_image</main_image_ctrl_name>\n      <btn_scroll_left_name>" + prefix +
           "_left</btn_scroll_left_name>\n      <btn_scroll_right_name>" + prefix + "_right</btn_scroll_right_name>\n      <" +
           actionKey + ">" + prefix + "_action</" + actionKey + ">\n      <text_counter_name>" + prefix +
           "_count</text_counter_name>\n      <ext_path>Data/Gui/Extras/" + file + "</ext_path>\n";
}

// One track's panel: its title, "Play" and "Stop" in one place, and the progress bar.
std::string GalleryTrackLayout() {
    return GalleryLayout("gallery_track",
                         GalleryText("Title", 1, 0, 0, 200, "", "system") +
                             demo::MenuCloseLookButtonCtrl(2, 220, 0, "ExtraPlay", "", "ButtonPlay") +
                             demo::MenuCloseLookButtonCtrl(3, 220, 0, "ExtraStop", "      <visible>0</visible>\n", "ButtonStop") +
                             GalleryCtrl("CStatusCheck", "StatusCheck", "music_progress_status_check", 4, 20, 34, 160, 12,
                                         "      <sprites><spt>spt_volume_fill</spt></sprites>\n"
                                         "      <back_spt>spt_volume_back</back_spt>\n"));
}

std::string GalleryMusicLayout() {
    return GalleryLayout("gallery_music", GalleryText("music_heading", 1, 0, 0, 360, "ExtraMusic", "fnt_main") +
                                              GalleryCtrl("", "BackGround", "music_element_panel", 2, 20, 60, 340, 50,
                                                          "      <visible>0</visible>\n"
                                                          "      <ext_path>Data/Gui/Extras/GalleryTrack.xml</ext_path>\n"));
}

// The dialog's children: the plate, its title, "Close" in the top left corner, the wallpapers, the
// music, the puzzles and the cut-scenes in the four quarters; last the control that draws a playing
// cut-scene over the others, and its "Skip" in the top right corner above it.
std::string GalleryDialogLayout() {
    return GalleryLayout(
        "extras_gallery",
        GalleryCtrl("", "BackGround", "gallery_plate", 1, 0, 0, kGalleryW, kGalleryH,
                    "      <sprites><spt>spt_extra_gallery_plate</spt></sprites>\n") +
            GalleryText("gallery_title", 2, 0, 10, kGalleryW, "ExtraGallery", "fnt_main") +
            GalleryCtrl("CExtraWallpapersCtrl", "BackGround", "gallery_walls", 3, 20, 50, 360, 270,
                        GalleryBrowserKeys("walls", "btn_set_wallpaper_name", "GalleryWalls.xml")) +
            GalleryCtrl("CExtraMusicCtrl", "BackGround", "gallery_music", 4, 420, 50, 360, 270,
                        "      <ext_path>Data/Gui/Extras/GalleryMusic.xml</ext_path>\n") +
            GalleryCtrl("CExtraMinigamesCtrl", "BackGround", "gallery_games", 5, 20, 330, 360, 270,
                        GalleryBrowserKeys("games", "btn_play_name", "GalleryGames.xml")) +
            GalleryCtrl("CExtraCutscenesCtrl", "BackGround", "gallery_movies", 6, 420, 330, 360, 270,
                        GalleryBrowserKeys("movies", "btn_play_cutscene_name", "GalleryMovies.xml") +
                            "      <video_render_ctrl_name>gallery_video</video_render_ctrl_name>\n"
                            "      <video_skip_ctrl_name>gallery_skip</video_skip_ctrl_name>\n") +
            demo::MenuCloseLookButtonCtrl(7, 16, 10, "ExtraClose",
                                          "      <close_dialog_by_click>extras_gallery</close_dialog_by_click>\n",
                                          "gallery_close") +
            GalleryCtrl("", "BackGround", "gallery_video", 8, 0, 0, 1, 1, "") +
            demo::MenuCloseLookButtonCtrl(9, 690, 10, "ExtraSkip", "      <visible>0</visible>\n", "gallery_skip"));
}

const char* const kGalleryDialogTemplate =
    "    <ctrl>\n      <class_name>CXDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>extras_gallery</name>\n      <pos x=\"112\" y=\"84\"/>\n      <size x=\"800\" y=\"600\"/>\n"
    "      <visible>0</visible>\n      <blackout>160</blackout>\n"
    "      <ext_path>Data/Gui/Extras/Gallery.xml</ext_path>\n    </ctrl>\n";

// The music items placed on the gallery's music page, one under the other; an item placed already
// keeps its place.
bool PlaceGalleryTrack(const std::filesystem::path& file, const std::string& music, int y) {
    std::string text;
    if (!demo::ReadText(file, text)) return false;
    const std::string anchor = "music_name=\"" + music + "\"";
    const size_t at = text.find(anchor);
    if (at == std::string::npos) return false;
    const size_t start = text.rfind('<', at), end = text.find('>', at);
    if (text.substr(start, end - start).find("pos_x") != std::string::npos) return true;
    text.insert(at + anchor.size(), " pos_x=\"20\" pos_y=\"" + std::to_string(y) + "\"");
    return demo::WriteText(file, text);
}

}  // namespace

DEMO_STEP(extras_gallery) {
    const std::filesystem::path gui = root / kGalleryGui;
    std::string res = "; The extras gallery: the extras' pictures with the form controls.\n"
                      "Include \"Data/Gui/Extras/Extras.res\"\nInclude \"Data/Gui/Authorize/Forms.res\"\n";
    res += demo::SpriteScript("spt_extra_gallery_plate", "Data/Gui/Extras/extra_gallery_plate.png", kGalleryW, kGalleryH);
    res += demo::SpriteScript("spt_extra_film", "Data/Gui/Extras/extra_film.png", 360, 200);
    const std::filesystem::path music = root / "Data/Scripts/Extra/music.xml";
    const std::filesystem::path scripts = root / "Data/Scripts/Extra";
    return WriteGalleryPlate(gui / "extra_gallery_plate.png") && WriteGalleryFilm(gui / "extra_film.png") &&
           demo::WriteText(gui / "Gallery.res", res) &&
           demo::WriteText(gui / "GalleryMovies.xml", GalleryLayout("gallery_movies", GalleryBrowserKids("movies", "ExtraPlay"))) &&
           demo::WriteText(scripts / "cutscenes.xml",
                           "<Group type=\"ET_CUTSCENES\" enabled=\"1\">\n  <element id=\"0\" enabled=\"1\" "
                           "spt_name=\"spt_extra_film\" movie_name=\"demo_intro\"/>\n</Group>\n") &&
           demo::InsertBeforeLast(scripts / "main.xml", "</ExtraGroups>", "  <Group path=\"Data/Scripts/Extra/cutscenes.xml\"/>\n") &&
           demo::WriteText(gui / "Gallery.xml", GalleryDialogLayout()) &&
           demo::WriteText(gui / "GalleryWalls.xml", GalleryLayout("gallery_walls", GalleryBrowserKids("walls", "ExtraSet"))) &&
           demo::WriteText(gui / "GalleryGames.xml", GalleryLayout("gallery_games", GalleryBrowserKids("games", "ExtraPlay"))) &&
           demo::WriteText(gui / "GalleryMusic.xml", GalleryMusicLayout()) &&
           demo::WriteText(gui / "GalleryTrack.xml", GalleryTrackLayout()) &&
           PlaceGalleryTrack(music, "garden_day_mus", 60) && PlaceGalleryTrack(music, "garden_dusk_mus", 130) &&
           demo::InsertBeforeLast(gui / "Extras.xml", "  </ctrls>",
                                  demo::MenuCloseLookButtonCtrl(90, 104, 410, "ExtraGalleryBtn",
                                                                "      <open_dialog_by_click>extras_gallery</open_dialog_by_click>\n",
                                                                "btn_gallery"));
}

DEMO_STEP(gui_layouts_extras_gallery) {
    return demo::InsertBeforeLast(root / "Data/Gui/Authorize/AuthorizeInterface.xml", "  </ctrls>", kGalleryDialogTemplate);
}

DEMO_STEP(localization_extras_gallery) {
    const char* texts[][2] = {{"ExtraGallery", "Gallery"}, {"ExtraGalleryBtn", "Gallery"}, {"ExtraSet", "Set"},
                              {"ExtraPlay", "Play"},       {"ExtraStop", "Stop"},       {"ExtraSkip", "Skip"}};
    std::string elements;
    for (const auto& text : texts)
        elements += std::string("\t<Element>\n\t\t<Token>") + text[0] + "</Token>\n\t\t<Text>" + text[1] + "</Text>\n\t</Element>\n";
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
