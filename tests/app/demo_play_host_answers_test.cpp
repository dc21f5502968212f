// The real program on copies of the demo that use what the play host and the location play answer
// for the player, headless, in the vault (the last level): a game with "disable_hint" shows the
// hint button disabled; the in-game menu's difficulty button leads to the custom difficulty, whose
// dialog shows the profile's switches as they are set and whose OK applies them as shown; the
// developer's next-location button on the last level plays the player block's final comics
// ("comics_end") before the main menu; a mini-game with a "hint_path_name" shows its hint step, the
// menu's "button_finish_minigame" finishes it as if solved and its own "dialog_after" conversation
// plays after it. Each second start on the same player data finds what the first one left.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "player/ProfileFile.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

namespace fs = std::filesystem;

std::string HostFileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first `from` of a file of the copy by `to`; a text the file lacks fails the test.
void HostEdit(const fs::path& game, const std::string& file, const std::string& from, const std::string& to) {
    std::string text = HostFileText(game / file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " lacks " << from;
    text.replace(at, from.size(), to);
    std::ofstream(game / file, std::ios::binary | std::ios::trunc) << text;
}

void HostWrite(const fs::path& game, const std::string& file, const std::string& text) {
    fs::create_directories((game / file).parent_path());
    std::ofstream(game / file, std::ios::binary | std::ios::trunc) << text;
}

std::string HostSprites(const char* normal, const char* checked, const char* last) {
    return std::string("<sprites><spt>") + normal + "</spt><spt>" + normal + "</spt><spt>" + checked + "</spt><spt>" +
           checked + "</spt><spt>" + last + "</spt></sprites>";
}

std::string HostControl(const char* cls, const char* name, int id, int x, int y, int w, int h, const std::string& more) {
    return std::string("    <ctrl><class_name>") + cls + "</class_name><name>" + name + "</name><id>" + std::to_string(id) +
           "</id><pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><size x=\"" + std::to_string(w) +
           "\" y=\"" + std::to_string(h) + "\"/>" + more + "</ctrl>\n";
}

std::string HostWideButton(const char* name, int id, int x, int y, const std::string& more = "") {
    return HostControl("CButton", name, id, x, y, 200, 44,
                       HostSprites("spt_wide_btn", "spt_wide_btn_press", "spt_wide_btn") + more);
}

std::string HostSmallButton(const char* name, int id, int x, int y) {
    return HostControl("CButton", name, id, x, y, 96, 28, HostSprites("spt_btn_close_0", "spt_btn_close_2", "spt_btn_close_4"));
}

std::string HostBox(const char* name, int id, int x, int y) {
    return HostControl("CCheckBox", name, id, x, y, 24, 24, HostSprites("spt_task_check", "spt_task_check_on", "spt_task_check"));
}

std::string HostLayout(const char* name, const std::string& controls) {
    return std::string("<gui name=\"") + name + "\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" "
           "y=\"0\"/>\n  <ctrls>\n" + controls + "  </ctrls>\n</gui>\n";
}

std::string HostDialog(const char* cls, const char* name, int x, int y, int w, int h, const std::string& more) {
    return std::string("    <ctrl><class_name>") + cls + "</class_name><type>Dialog</type><name>" + name +
           "</name><blackout>0</blackout><pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/><size x=\"" + std::to_string(w) + "\" y=\"" + std::to_string(h) +
           "\"/><visible>0</visible><enable>0</enable>" + more + "</ctrl>\n";
}

// A copy of the demo game next to the player data, with the interface a data author adds for
// these features: the in-game menu's difficulty, next-location and finish-mini-game buttons; the
// difficulty choice "offer_dialog" with its custom button; "CustomDifficlutyDialog" with its OK and
// two of its boxes. `vaultEdits` then changes the vault's main.xml.
fs::path HostGameCopy(const DemoPlayerData& player, const std::vector<std::pair<std::string, std::string>>& vaultEdits) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    EXPECT_NE(binaryDir, nullptr);
    const fs::path copy = fs::path(player.ProfileFolder()).parent_path().parent_path() / "host_game";
    fs::remove_all(copy);
    fs::copy(fs::path(binaryDir ? binaryDir : ".") / "demo/game", copy, fs::copy_options::recursive);
    HostEdit(copy, "Data/Gui/Hiding/MenuDialog.xml", "  </ctrls>",
             HostSmallButton("button_level", 3, 8, 176) + HostSmallButton("button_next_location", 4, 112, 176) +
                 HostSmallButton("button_finish_minigame", 5, 216, 176) + "  </ctrls>");
    HostWrite(copy, "Data/Gui/Hiding/OfferDialog.xml",
              HostLayout("offer_dialog", HostWideButton("button_custom_difficulty", 1, 60, 40,
                                                        "<subsubtype>pressed</subsubtype>")));
    HostWrite(copy, "Data/Gui/Hiding/CustomDifficulty.xml",
              HostLayout("CustomDifficlutyDialog", HostWideButton("button_ok", 1, 60, 150) +
                                                       HostBox("button_tutorial", 2, 40, 40) +
                                                       HostBox("button_sparkles_on_active_areas", 3, 40, 90)));
    HostEdit(copy, "Data/Gui/Hiding/main.xml", "</ctrls>\n</gui>",
             HostDialog("CXDialog", "offer_dialog", 352, 274, 320, 220,
                        "<sprites><spt>spt_menu_panel</spt></sprites><ext_path>Data/Gui/Hiding/OfferDialog.xml</ext_path>") +
                 HostDialog("CCustomDifficultyDialog", "CustomDifficlutyDialog", 352, 274, 320, 220,
                            "<sprites><spt>spt_menu_panel</spt></sprites><ok_id>1</ok_id>"
                            "<ext_path>Data/Gui/Hiding/CustomDifficulty.xml</ext_path>") +
                 "</ctrls>\n</gui>");
    for (const auto& [from, to] : vaultEdits) HostEdit(copy, "data/Maps/vault/main.xml", from, to);
    return copy;
}

DemoShot HostPicture(const fs::path& game, const std::string& file) { return ReadDemoPicture((game / file).string()); }

// The mean difference of the colour channels between a w x h block of the shot at (x, y) and the
// picture's block at (px, py).
double HostDifference(const DemoShot& shot, int x, int y, const DemoShot& picture, int px, int py, int w, int h) {
    if (shot.width < x + w || picture.width < px + w || shot.height < y + h || picture.height < py + h) return 255;
    double sum = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            for (int c = 0; c < 3; ++c) sum += std::abs(shot.At(x + i, y + j)[c] - picture.At(px + i, py + j)[c]);
    return sum / (w * h * 3);
}

// The hint button of the right menu stands at (910, 160), 96 x 28; its left end carries no text.
bool HintButtonDisabled(const DemoShot& shot, const fs::path& game) {
    const DemoShot normal = HostPicture(game, "Data/Gui/Authorize/Buttons/close_0.png");
    const DemoShot disabled = HostPicture(game, "Data/Gui/Authorize/Buttons/close_4.png");
    EXPECT_EQ(normal.width, 96);
    return HostDifference(shot, 910, 160, disabled, 0, 0, 24, 28) < HostDifference(shot, 910, 160, normal, 0, 0, 24, 28);
}

// A box of "CustomDifficlutyDialog" (the dialog at (352, 274)) at (40, y) shows its ticked picture.
bool BoxTicked(const DemoShot& shot, const fs::path& game, int y) {
    const DemoShot off = HostPicture(game, "Data/Gui/Hiding/task_check.png");
    const DemoShot on = HostPicture(game, "Data/Gui/Hiding/task_check_on.png");
    EXPECT_EQ(on.width, 24);
    return HostDifference(shot, 392, 274 + y, on, 0, 0, 24, 24) < HostDifference(shot, 392, 274 + y, off, 0, 0, 24, 24);
}

const std::string kVaultGameZero = "<Location>1</Location>";
const std::string kVaultTokenOneGame = "<game_type>27</game_type>";

// The in-game menu (opened by "Menu" at (84, 724) or by Escape) at (352, 274): its difficulty button
// at (408, 464), next location (512, 464), finish mini-game (616, 464). "offer_dialog"'s custom
// button at (512, 336); the custom dialog's OK at (512, 446); the demo's final comic's OK at (512, 722).

TEST(DemoPlayHostAnswers, TheCustomDifficultyShowsTheProfilesSwitchesAsSetAndOkAppliesThemAsShown) {
    DemoPlayerData player("host_difficulty");
    WriteDemoSavedGame(player, "vault");
    // The profile's own custom difficulty: every switch of the dialog set apart from its neighbours.
    ProfileFileContent profile;
    profile.name = L"Player";
    profile.rank = "Recruit";
    ProfileOptions& set = profile.options;
    set.m_nDifficulty = 3;
    set.m_bTutorial = false;
    set.m_bTutorialOnlySpecial = false;
    set.m_bActiveTaskIndication = set.m_bMapHints = true;
    set.m_bSparklesOnActiveAreas = true;
    set.m_bSparklesOnHiddenObjects = false;
    set.m_bHintEnabled = true;
    set.m_fHintRechargeTime = 30;
    set.m_bSkipEnabled = false;
    set.m_fSkipRechargeTime = 60;
    set.m_bActiveMorphIndication = true;
    set.m_bChangeCursorOnActiveZone = false;
    set.m_bShowHelpOnActiveZone = true;
    const std::string profileFile = player.ProfileFolder() + "/Player.prf";
    ASSERT_TRUE(WritePlayerFile(profileFile, WriteProfileFileBytes(profile)));
    // The vault's game forbids hints.
    const fs::path game = HostGameCopy(player, {{kVaultGameZero, kVaultGameZero + "<disable_hint>1</disable_hint>"}});
    const std::vector<std::string> args = {"--game-dir", game.string()};
    std::vector<std::string> events = args;
    for (const std::string& e : DemoEvents({"70:click:512,322", "200:click:84,724", "250:click:408,464",
                                            "330:click:512,336", "370:click:393,326", "410:click:512,446"}))
        events.push_back(e);
    const std::vector<DemoShot> shots = player.Run("difficulty", {190, 360, 400, 470}, events);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    EXPECT_TRUE(HintButtonDisabled(shots[0], game)) << "a game with \"disable_hint\": the hint button is disabled";
    // The custom dialog: the tutorial box shows the profile's "off", the sparkles box its "on".
    EXPECT_FALSE(BoxTicked(shots[1], game, 40)) << "button_tutorial";
    EXPECT_TRUE(BoxTicked(shots[1], game, 90)) << "button_sparkles_on_active_areas";
    // A click on the tutorial box's rim (the dialog stands at (352, 274), not at the origin; the
    // unticked picture is clear inside, and a box without "standart" is hit on its picture) ticks it.
    EXPECT_TRUE(BoxTicked(shots[2], game, 40)) << "button_tutorial clicked";
    EXPECT_TRUE(BoxTicked(shots[2], game, 90));
    EXPECT_GT(HostDifference(shots[3], 392, 314, HostPicture(game, "Data/Gui/Hiding/task_check.png"), 0, 0, 24, 24), 20)
        << "OK closed the dialog";

    // OK applied the record the dialog showed: the profile keeps every switch as it was set, but
    // for the tutorial, ticked by the click.
    ProfileFileContent after;
    ASSERT_EQ(ReadProfileFileBytes(HostFileText(profileFile), after), ProfileFileStatus::kDone);
    const ProfileOptions& kept = after.options;
    EXPECT_EQ(kept.m_nDifficulty, 3);
    EXPECT_TRUE(kept.m_bTutorial);
    EXPECT_EQ(kept.m_bTutorialOnlySpecial, set.m_bTutorialOnlySpecial);
    EXPECT_EQ(kept.m_bActiveTaskIndication, set.m_bActiveTaskIndication);
    EXPECT_EQ(kept.m_bSparklesOnActiveAreas, set.m_bSparklesOnActiveAreas);
    EXPECT_EQ(kept.m_bSparklesOnHiddenObjects, set.m_bSparklesOnHiddenObjects);
    EXPECT_EQ(kept.m_bHintEnabled, set.m_bHintEnabled);
    EXPECT_FLOAT_EQ(kept.m_fHintRechargeTime, set.m_fHintRechargeTime);
    EXPECT_EQ(kept.m_bSkipEnabled, set.m_bSkipEnabled);
    EXPECT_FLOAT_EQ(kept.m_fSkipRechargeTime, set.m_fSkipRechargeTime);
    EXPECT_EQ(kept.m_bActiveMorphIndication, set.m_bActiveMorphIndication);
    EXPECT_EQ(kept.m_bChangeCursorOnActiveZone, set.m_bChangeCursorOnActiveZone);
    EXPECT_EQ(kept.m_bShowHelpOnActiveZone, set.m_bShowHelpOnActiveZone);

    // A second start: the vault's game still forbids hints.
    std::vector<std::string> again = args;
    for (const std::string& e : DemoEvents({"70:click:512,322"})) again.push_back(e);
    const std::vector<DemoShot> second = player.Run("difficulty_again", {190}, again);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(HintButtonDisabled(second[0], game));
    fs::remove_all(game);
}

TEST(DemoPlayHostAnswers, TheLastLevelPlaysItsFinalComicsBeforeTheMainMenu) {
    DemoPlayerData player("host_comics");
    WriteDemoSavedGame(player, "vault");
    // The player block's final comics: one page, here the mini window's back picture.
    const fs::path game =
        HostGameCopy(player, {{"<action>spt_final_comic</action>", "<action>spt_mini_back</action>"}});
    std::vector<std::string> events = {"--game-dir", game.string(), "cheats_on"};
    for (const std::string& e :
         DemoEvents({"70:click:512,322", "200:click:84,724", "250:click:512,464", "340:click:512,722"}))
        events.push_back(e);
    const std::vector<DemoShot> shots = player.Run("comics", {330, 519}, events);
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot page = HostPicture(game, "data/Maps/garden/Textures/mini_back.png");
    ASSERT_EQ(page.width, 480);
    EXPECT_LT(HostDifference(shots[0], 20, 20, page, 20, 20, 440, 440), 3.0) << "the final comics' page";
    EXPECT_GT(HostDifference(shots[1], 20, 20, page, 20, 20, 440, 440), 20.0) << "its OK led on";
    const DemoShot back = HostPicture(game, "data/Maps/vault/Textures/vault_back.png");
    EXPECT_GT(MeanDifference(shots[1], back, {500, 20, 1000, 140}), 20.0) << "the vault is left for the main menu";
    // The comics' end is kept in the saved game.
    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    EXPECT_TRUE(saved.m_bControlCentreFlag);
    fs::remove_all(game);
}

TEST(DemoPlayHostAnswers, AMiniGameShowsItsHintStepFinishesFromTheMenuAndPlaysItsOwnConversation) {
    DemoPlayerData player("host_minigame");
    WriteDemoSavedGame(player, "vault");
    // Token 1's game: its own hint behaviour (a step shown after 0.3 s that lets the menu through
    // and closes on the finish button) and the owl's conversation after it.
    const fs::path game = HostGameCopy(
        player, {{kVaultTokenOneGame, kVaultTokenOneGame +
                                          "<dialog_after>data/Maps/garden/Dialogs/owl.xml</dialog_after>"
                                          "<hint_path_name>data/Maps/vault/Hints/token_1.xml</hint_path_name>"
                                          "<hint_path_res>data/Maps/garden/Hints/hints.res</hint_path_res>"}});
    HostWrite(game, "data/Maps/vault/Hints/token_1.xml",
              "<hint_behavior><Blocks size=\"1\"><Block><steps size=\"1\"><step><name_step>finish_it</name_step>"
              "<type_action>ET_TIME</type_action><param1>0.3</param1><close_type>ET_BUTTON_CLICK</close_type>"
              "<param2>button_finish_minigame</param2><hint_desc><back_spt>spt_hint_back</back_spt>"
              "<back_positions x=\"540\" y=\"420\"/><text>HintPressHint</text><text_local_pos x=\"16\" y=\"20\"/>"
              "<allow_disabled size=\"2\"><item>ButtonMenu</item><item>button_finish_minigame</item></allow_disabled>"
              "</hint_desc></step></steps></Block></Blocks></hint_behavior>");
    std::vector<std::string> events = {"--game-dir", game.string()};
    for (const std::string& e : DemoEvents({"70:click:512,322", "200:click:120,584", "340:key:27", "390:click:616,464"}))
        events.push_back(e);
    const std::vector<DemoShot> shots = player.Run("minigame", {330, 380, 560}, events);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    // The hint step's panel at (540, 420): its picture below the text.
    const DemoShot hintBack = HostPicture(game, "data/Maps/garden/Hints/hint_back.png");
    ASSERT_EQ(hintBack.width, 320);
    EXPECT_LT(HostDifference(shots[0], 560, 470, hintBack, 20, 50, 280, 40), 3.0) << "the mini-game's hint step shows";
    // Escape opened the menu over the mini-game (its panel at (352, 274)).
    const DemoShot menu = HostPicture(game, "Data/Gui/Hiding/menu_panel.png");
    EXPECT_LT(HostDifference(shots[1], 362, 284, menu, 10, 10, 40, 150), 3.0) << "the in-game menu";
    // The finished game's own conversation: the owl's line in the conversation panel.
    const DemoShot back = HostPicture(game, "data/Maps/vault/Textures/vault_back.png");
    EXPECT_GT(MeanDifference(shots[2], back, {300, 610, 850, 685}), 20.0) << "the after-game conversation plays";
    EXPECT_GT(MeanDifference(shots[2], back, {60, 500, 210, 560}), 20.0) << "with the owl's picture";

    // A second start: token 1's game counts as done and a click on it opens nothing.
    std::vector<std::string> again = {"--game-dir", game.string()};
    for (const std::string& e : DemoEvents({"70:click:512,322", "190:click:120,584"})) again.push_back(e);
    const std::vector<DemoShot> second = player.Run("minigame_again", {180, 300}, again);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(second[0], 1)) << "finished as if solved";
    EXPECT_LT(MeanDifference(second[1], back, {360, 270, 664, 490}), 3.0) << "no window after a click on the done token";
    fs::remove_all(game);
}

}  // namespace
