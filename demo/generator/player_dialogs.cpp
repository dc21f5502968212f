// The main menu's player dialogs: "Players" ("ch_profile", in the menu's column under "Options") opens the profile list with New, Rename,
// Delete and OK, beside it the name dialogs, the delete question and the two notices; "Options"
// opens the settings dialog (music, sound and effects sliders with percentages, full screen, OK
// and Cancel). A first start asks for the player's name with "Player" offered.
#include <string>

#include "DemoStep.h"

namespace demo {
// The default for extra belongs to this declaration, so calls in this file may leave it out, as
// PlayersButton does. The parameter list has to stay the same as that of the definition, or the
// call no longer links.
std::string MenuLookButtonCtrl(const std::string& look, int ctrlId, int x, int y, int w, int h, const std::string& token,
                               const std::string& name, const std::string& extra = "");  // buttons.cpp
}  // namespace demo

namespace {

// Closes what PlayersLayoutHead opens. Each layout function below starts with the one and ends
// with the other, so a change to the nesting has to be made in both.
const char* const kPlayersLayoutTail = "  </ctrls>\n</gui>\n";

// The name goes into the XML as it is, unescaped. The dialogs' layouts pass the same name here
// that their control carries in PlayerDialogCtrls. The resource file is the one the player_dialogs
// step writes, shared by all these layouts.
std::string PlayersLayoutHead(const std::string& name) {
    return "<gui name=\"" + name + "\">\n  <Resources>Data/Gui/Authorize/PlayerDialogs.res</Resources>\n  <ctrls>\n";
}

std::string PlayersText(const std::string& name, int x, int y, int w, const std::string& token, int align = 0) {
    return "    <ctrl><class_name>CText</class_name><type>Text</type><name>" + name + "</name><pos x=\"" +
           std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><size x=\"" + std::to_string(w) +
           "\" y=\"24\"/><font_name>system</font_name>" + (token.empty() ? "" : "<default_text>" + token + "</default_text>") +
           "<align>" + std::to_string(align) + "</align></ctrl>\n";
}

// All the dialogs' buttons are 96 x 28, so positions can be worked out from that: the list's
// buttons at x 40, 152 and 264 are 112 apart, which leaves gaps of 16. The id is what the owning
// dialog's ok_id or cancel_id refers to.
std::string PlayersButton(const std::string& name, int id, int x, int y, const std::string& token) {
    return demo::MenuLookButtonCtrl("close", id, x, y, 96, 28, token, name);
}

// A dialog of the menu's layer: hidden, its children from its own file, OK and Cancel by id.
std::string PlayersDialog(const std::string& name, const std::string& cls, int x, int y, int w, int h,
                          const std::string& sprite, const std::string& file, int okId, int cancelId, int priority) {
    // The control starts with visible and enable at 0, so it stays out of the way until something
    // opens it. The file is a bare name under Data/Gui/Authorize and must be one that the
    // player_dialogs step writes there.
    std::string ctrl = "    <ctrl>\n      <class_name>" + cls + "</class_name>\n      <type>Dialog</type>\n      <name>" + name +
                       "</name>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>\n      <size x=\"" +
                       std::to_string(w) + "\" y=\"" + std::to_string(h) +
                       "\"/>\n      <visible>0</visible>\n      <enable>0</enable>\n      <sprites><spt>" + sprite +
                       "</spt></sprites>\n      <render_priority>" + std::to_string(priority) +
                       "</render_priority>\n      <ext_path>Data/Gui/Authorize/" + file + "</ext_path>\n";
    // An id of 0 means that the dialog has no such button, and the element is left out. Buttons
    // are therefore numbered from 1.
    if (okId) ctrl += "      <ok_id>" + std::to_string(okId) + "</ok_id>\n";
    if (cancelId) ctrl += "      <cancel_id>" + std::to_string(cancelId) + "</cancel_id>\n";
    return ctrl + "    </ctrl>\n";
}

// text_id 1 and edit_id 2 are the ids of the two controls in ProfileListRows.xml, so both files
// change together. The buttons go on from 3, and OK is 6, the ok_id given in PlayerDialogCtrls.
// There is no Cancel, hence the 0 there.
std::string ProfileListLayout() {
    return PlayersLayoutHead("profile_dialog") + PlayersText("profiles_title", 0, 16, 400, "Players", 2) +
           "    <ctrl><class_name>CBaseListBox</class_name><type>ListBox</type><name>list_profiles</name><pos x=\"80\" y=\"50\"/>"
           "<size x=\"240\" y=\"150\"/><sprites><spt>spt_players_list_panel</spt></sprites><text_id>1</text_id>"
           "<edit_id>2</edit_id><height_step>24</height_step>"
           "<ext_path>Data/Gui/Authorize/ProfileListRows.xml</ext_path></ctrl>\n" +
           PlayersButton("button_new", 3, 40, 214, "New") + PlayersButton("button_rename", 4, 152, 214, "Rename") +
           PlayersButton("button_delete", 5, 264, 214, "Delete") + PlayersButton("button_ok", 6, 152, 256, "OK") +
           kPlayersLayoutTail;
}

// The players' rows: the chosen player's name (the one "Rename" and "Delete" act on, the current
// player when the list opens) is written in gold, the others in the system font's grey.
std::string ProfileListRowsLayout() {
    // The edit field has the same position and size as the text, so a name being edited stands
    // where it was shown. With y 10, height 20 and the list's step of 24, a sixth row ends at 10 +
    // 5 * 24 + 20 = 150, the list box's height. The 16 characters and the allowed set repeat those
    // of NameDialogLayout; keep them equal, so that a name is held to the same limits wherever it
    // is typed.
    return PlayersLayoutHead("profile_rows") +
           "    <ctrl><class_name>CText</class_name><type>Text</type><name>profile_row</name><id>1</id><pos x=\"14\" y=\"10\"/>"
           "<size x=\"210\" y=\"20\"/><font_name>fnt_system</font_name><second_font_name>system_gold</second_font_name></ctrl>\n"
           "    <ctrl><class_name>CEditField</class_name><type>Edit</type><name>profile_row_edit</name><id>2</id><pos x=\"14\" y=\"10\"/>"
           "<size x=\"210\" y=\"20\"/><font_name>fnt_system</font_name><char_count>16</char_count>"
           "<available_chars>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 </available_chars></ctrl>\n" +
           kPlayersLayoutTail;
}

// The new-profile and rename dialogs share their contents: the question, the name field, OK, Cancel.
std::string NameDialogLayout(const std::string& name, const std::string& question) {
    // Ids are 1 for the field, 2 for OK and 3 for Cancel, and PlayerDialogCtrls passes 2 and 3 for
    // both name dialogs. In the 256 width the buttons cover 24 to 120 and 136 to 232, leaving 24
    // at either side.
    return PlayersLayoutHead(name) + PlayersText("name_question", 0, 20, 256, question, 2) +
           "    <ctrl><class_name>CEditField</class_name><type>Edit</type><name>edit_profile</name><id>1</id>"
           "<pos x=\"28\" y=\"60\"/><size x=\"200\" y=\"32\"/><sprites><spt>spt_name_field</spt></sprites>"
           "<font_name>system</font_name><second_font_name>fnt_system</second_font_name><text_dx>10</text_dx>"
           "<text_dy>7</text_dy><char_count>16</char_count>"
           "<available_chars>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 </available_chars></ctrl>\n" +
           PlayersButton("button_ok", 2, 24, 116, "OK") + PlayersButton("button_cancel", 3, 136, 116, "Cancel") +
           kPlayersLayoutTail;
}

// A question or notice: a line of text, OK (and Cancel for a question).
std::string NoticeLayout(const std::string& name, const std::string& line, bool question) {
    // A lone OK is centred: (256 - 96) / 2 = 80. With a Cancel it moves to 24 to make room. The
    // flag has to agree with PlayerDialogCtrls, where the question has cancel id 2 and the notices
    // have 0.
    return PlayersLayoutHead(name) + PlayersText("notice_text", 0, 40, 256, line, 2) +
           PlayersButton("button_ok", 1, question ? 24 : 80, 110, "OK") +
           (question ? PlayersButton("button_cancel", 2, 136, 110, "Cancel") : std::string()) + kPlayersLayoutTail;
}

// percentage is the name of a text control that receives the slider's number; when it is empty the
// element is left out. The sliders share VolumeKnob.xml, which this step does not write.
std::string SettingSlider(const std::string& name, int y, const std::string& percentage) {
    return "    <ctrl><class_name>CStatusCheck</class_name><type>StatusCheck</type><name>" + name + "</name><pos x=\"120\" y=\"" + std::to_string(y) +
           "\"/><size x=\"160\" y=\"12\"/><sprites><spt>spt_volume_fill</spt></sprites><back_spt>spt_volume_back</back_spt>"
           "<act_but_id>1</act_but_id><cur_pos_per>80</cur_pos_per>" +
           (percentage.empty() ? "" : "<percentage_text>" + percentage + "</percentage_text>") +
           "<ext_path>Data/Gui/Authorize/Forms/VolumeKnob.xml</ext_path></ctrl>\n";
}

// OK is 1 and Cancel 2, as PlayerDialogCtrls passes them.
std::string SettingLayout() {
    // Rows are 40 apart, and each slider's y is its label's plus 6, because a 12-high bar centred
    // on a 24-high text starts (24 - 12) / 2 lower: the label at 60 goes with the slider at 66.
    return PlayersLayoutHead("setting_dialog") + PlayersText("settings_title", 0, 16, 400, "Options", 2) +
           PlayersText("music_label", 30, 60, 90, "Music") + SettingSlider("music_status_check", 66, "") +
           PlayersText("music_perc", 300, 60, 70, "") + PlayersText("sound_label", 30, 100, 90, "Sound") +
           SettingSlider("sound_status_check", 106, "") + PlayersText("sound_perc", 300, 100, 70, "") +
           PlayersText("effects_label", 30, 140, 90, "Effects") +
           SettingSlider("sound_effects_status_check", 146, "effects_perc") +
           // The effects slider writes its bare number into the text it names; a percent sign of
           // its own follows it, the number standing right-aligned before it, so that the row reads
           // as the two above it, whose texts the dialog writes as percentages.
           "    <ctrl><class_name>CText</class_name><type>Text</type><name>effects_perc</name><pos x=\"300\" y=\"140\"/>"
           "<size x=\"16\" y=\"24\"/><font_name>system</font_name><default_text>__SOUND__</default_text>"
           "<align>1</align></ctrl>\n" +
           PlayersText("effects_percent_sign", 316, 140, 20, "%") +
           "    <ctrl><class_name>CCheckBox</class_name><type>CheckBox</type><name>ch_fullscreen</name><pos x=\"120\" y=\"184\"/><size x=\"24\" y=\"24\"/>"
           "<sprites><spt>spt_check_off</spt><spt>spt_check_off_over</spt><spt>spt_check_on</spt><spt>spt_check_on_over</spt>"
           "<spt>spt_check_disabled</spt></sprites><standart>1</standart></ctrl>\n" +
           PlayersText("fullscreen_label", 154, 184, 200, "Full screen") + PlayersButton("button_ok", 1, 88, 250, "OK") +
           PlayersButton("button_cancel", 2, 216, 250, "Cancel") + kPlayersLayoutTail;
}

// The menu's layer gains the dialogs, in front of everything else the menu shows.
std::string PlayerDialogCtrls() {
    // The last three arguments are OK id, Cancel id and priority. The list and the settings have
    // 4, the name dialogs and the delete question 5, and the notices 6, so that each can stand in
    // front of the dialog it follows. Both sizes share one centre: 312 + 400 / 2 = 384 + 256 / 2 =
    // 512 across, and 234 + 300 / 2 = 304 + 160 / 2 = 384 down.
    return PlayersDialog("profile_dialog", "CProfileDialog", 312, 234, 400, 300, "spt_menu_frame", "ProfileDialog.xml", 6, 0, 4) +
           PlayersDialog("new_profile_dialog", "CNewProfileDialog", 384, 304, 256, 160, "spt_menu_panel",
                         "NewProfileDialog.xml", 2, 3, 5) +
           PlayersDialog("edit_profile_dialog", "CEditProfileDialog", 384, 304, 256, 160, "spt_menu_panel",
                         "EditProfileDialog.xml", 2, 3, 5) +
           PlayersDialog("delete_profile_confirm_dialog", "CXDialog", 384, 304, 256, 160, "spt_menu_panel",
                         "DeleteProfileDialog.xml", 1, 2, 5) +
           PlayersDialog("profile_already_exist_dialog", "CXDialog", 384, 304, 256, 160, "spt_menu_panel",
                         "ProfileExistsDialog.xml", 1, 0, 6) +
           PlayersDialog("max_profile_dialog", "CXDialog", 384, 304, 256, 160, "spt_menu_panel", "MaxProfilesDialog.xml", 1,
                         0, 6) +
           PlayersDialog("setting_dialog", "CSettingDialog", 312, 234, 400, 300, "spt_menu_frame", "SettingDialog.xml", 1, 2, 4);
}

// The tokens must match, letter for letter, those passed to NameDialogLayout and NoticeLayout in
// the step below. The text begins directly with a tab and ends with a newline, so it fits in front
// of the closing tag without a blank line.
const char* const kPlayersTexts = R"(	<Element>
		<Token>DemoNewProfileQuestion</Token>
		<Text>What is your name?</Text>
	</Element>
	<Element>
		<Token>DemoRenameQuestion</Token>
		<Text>The player's new name:</Text>
	</Element>
	<Element>
		<Token>DemoDeleteQuestion</Token>
		<Text>Delete this player?</Text>
	</Element>
	<Element>
		<Token>DemoProfileExists</Token>
		<Text>That name is taken.</Text>
	</Element>
	<Element>
		<Token>DemoMaxProfiles</Token>
		<Text>No room for more players.</Text>
	</Element>
)";

}  // namespace

// Besides writing its own files, this step inserts into AuthorizeInterface.xml, MenuButtons.xml,
// Game_Param.xml and Localization.xml, so it has to run after those exist.
DEMO_STEP(player_dialogs) {
    const auto dir = root / "Data/Gui/Authorize";
    // This file only includes two others, which lets the layouts name a single resource file and
    // still use sprites and fonts from both.
    const std::string res = "; The player dialogs' looks: the menu's buttons and form controls.\n"
                            "Include \"Data/Gui/Authorize/Authorize.res\"\nInclude \"Data/Gui/Authorize/Forms.res\"\n";
    // The element passed as extra opens the dialog by name, so profile_dialog must stay the name
    // used in PlayerDialogCtrls.
    const std::string playersButton = demo::MenuLookButtonCtrl("players", 8, 432, 430, 160, 36, "Players", "ch_profile",
                                                               "      <open_dialog_by_click>profile_dialog</open_dialog_by_click>\n");
    // The chain stops at the first failure and the step returns false; files written before that
    // remain. The dialogs' own files come first, so the menu is not made to refer to them unless
    // all were written.
    return demo::WriteText(dir / "PlayerDialogs.res", res) && demo::WriteText(dir / "ProfileDialog.xml", ProfileListLayout()) &&
           demo::WriteText(dir / "ProfileListRows.xml", ProfileListRowsLayout()) &&
           demo::WriteText(dir / "NewProfileDialog.xml", NameDialogLayout("new_profile_dialog", "DemoNewProfileQuestion")) &&
           demo::WriteText(dir / "EditProfileDialog.xml", NameDialogLayout("edit_profile_dialog", "DemoRenameQuestion")) &&
           demo::WriteText(dir / "DeleteProfileDialog.xml", NoticeLayout("delete_profile_confirm_dialog", "DemoDeleteQuestion", true)) &&
           demo::WriteText(dir / "ProfileExistsDialog.xml", NoticeLayout("profile_already_exist_dialog", "DemoProfileExists", false)) &&
           demo::WriteText(dir / "MaxProfilesDialog.xml", NoticeLayout("max_profile_dialog", "DemoMaxProfiles", false)) &&
           demo::WriteText(dir / "SettingDialog.xml", SettingLayout()) &&
           demo::InsertBeforeLast(dir / "AuthorizeInterface.xml", "  </ctrls>", PlayerDialogCtrls()) &&
           demo::InsertBeforeLast(dir / "MenuButtons.xml", "  </ctrls>", playersButton) &&
           demo::InsertAfterFirst(root / "Data/Game_Param.xml", "<Game_Params>\n",
                                  "  <authorize_menu_behavior>1</authorize_menu_behavior>\n") &&
           demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", kPlayersTexts);
}
