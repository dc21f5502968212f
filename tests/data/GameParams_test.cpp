/*
 * Checks how the XML settings record is filled, both from a string through the shared Read helper
 * and from disk through LoadGameParams. The broad checks flatten the record with NonZeroValues
 * into a map from member path to text and compare it with one table of defaults, so a member that
 * changes unexpectedly fails the test even when no assertion names it. Tests that need real files
 * take them from a fixture with its own temporary folder. The table has to follow the record: a
 * new member whose construction value is not zero needs a row there.
 */
#include "data/GameParams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "data/GameParamsGlobal.h"
#include "tests/data/RecordTestUtil.h"

namespace {

using record_test::NonZeroValues;
using record_test::Read;
using record_test::ValueMap;

// Every construction value of the settings that is not zero, false or empty.
const ValueMap kGameParamsDefaults = {
    {"global_map", "1"},
    {"black_alpha", "128"},
    {"black_alpha_frames", "128"},
    {"mainmenu_backmusic_start_delay", "-1"},
    {"object_to_inventory_speed", "1.3"},
    {"click_anim_alpha_change_factor", "300"},
    {"coeff_speed_dialog_open", "250"},
    {"finding_with_lantern_alpha", "255"},
    {"mini_window_coeff_open", "200"},
    {"particle_get_hint_speed", "200"},
    {"dialog_timeByText_coeff", "0.1"},
    {"norm_level_skip_coeff", "1"},
    {"norm_level_hint_coeff", "1"},
    {"alpha_word", "128"},
    {"fallen_counters_coeff", "1"},
    {"achiev_dlg_y_offset", "10"},
    {"achiev_dlg_life_time", "4"},
    {"achiev_max_visible_on_screen", "2"},
    {"pause_between_sound", "30"},
    {"remove_findobject_list", "1"},
    {"scene_max_scale", "1.5"},
    {"scene_speed_scale", "100"},
    {"camel_caps", "1"},
};

TEST(GameParams, EmptyRootGivesTheWholeDefaultTable) {
    const TGameParams params = Read<TGameParams>("<Game_Params/>");
    EXPECT_EQ(NonZeroValues(params), kGameParamsDefaults);
    // Zero members have no row in the flattened map, so their values are spelled out one by one.
    EXPECT_EQ(params.default_window_width, 0);
    EXPECT_EQ(params.default_window_height, 0);
    EXPECT_EQ(params.particle_menu_pos, engVector{});
    EXPECT_EQ(params.particle_get_hint_pos, engVector{});
    EXPECT_EQ(params.window_width_f, 0.0f);
    // A record that was constructed and not read gives the same table, so the defaults belong to
    // construction and not to the reader.
    EXPECT_EQ(NonZeroValues(TGameParams{}), kGameParamsDefaults);
}

TEST(GameParams, KeysTheFileGivesReplaceOnlyThemselves) {
    const TGameParams params = Read<TGameParams>(
        "<Game_Params>"
        "<default_window_width>1280</default_window_width>"
        "<global_map>0</global_map>"
        "<camel_caps>maybe</camel_caps>"
        "<debug_info><font>f</font><mode>2</mode></debug_info>"
        "<sound_environment_volume>40</sound_environment_volume>"
        "<default_settings><sound_envirinment_volume>70</sound_envirinment_volume></default_settings>"
        "<Cursors_Anims size='9'><action>a</action><action>b</action><action>c</action></Cursors_Anims>"
        "<save_points/>"
        "<frame_hint_exit_points><hint_exit_point><frame_type>4</frame_type></hint_exit_point>"
        "</frame_hint_exit_points>"
        "<achiev_dlg_y_offset></achiev_dlg_y_offset>"
        "</Game_Params>");
    EXPECT_EQ(params.default_window_width, 1280);
    EXPECT_FALSE(params.global_map);
    EXPECT_FALSE(params.camel_caps);  // only "1", "true" and "yes" are true
    EXPECT_EQ(params.default_settings.sound_envirinment_volume, 70);
    // The list declares size='9' but holds three items; the length comes from the items present.
    EXPECT_EQ(params.Cursors_Anims, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(params.save_points.empty());
    ASSERT_EQ(params.frame_hint_exit_points.size(), 1u);
    EXPECT_EQ(params.frame_hint_exit_points[0].frame_type, 4);
    // The item gives just frame_type, so its other two members show their own construction value
    // of 1.
    EXPECT_EQ(params.frame_hint_exit_points[0].point_type, 1);
    EXPECT_EQ(params.frame_hint_exit_points[0].frame_side, 1);
    EXPECT_EQ(params.achiev_dlg_y_offset, 10);  // an empty element keeps the value

    // What the file changed, and nothing else ("debug_info" and the misspelt volume match no member).
    ValueMap expected = kGameParamsDefaults;
    // A flag that turns false disappears from the flattened map, so its row is erased here and not
    // set to "0".
    expected.erase("global_map");
    expected.erase("camel_caps");
    expected["default_window_width"] = "1280";
    // Paths of nested members are joined with a slash, and a list item adds its element name but
    // no index.
    expected["default_settings/sound_envirinment_volume"] = "70";
    expected["Cursors_Anims/action"] = "c";  // the last of three items under one path
    expected["frame_hint_exit_points/hint_exit_point/frame_type"] = "4";
    expected["frame_hint_exit_points/hint_exit_point/point_type"] = "1";
    expected["frame_hint_exit_points/hint_exit_point/frame_side"] = "1";
    EXPECT_EQ(NonZeroValues(params), expected);
}

// Reading into a filled record treats a nested record as a whole: when its element is present, the
// nested record is reset before its children are applied.
TEST(GameParams, NestedRecordElementStartsFromItsDefaults) {
    TGameParams params;
    // Both values differ from their defaults and are absent from the XML below, so merging into
    // the old nested record would leave them visible.
    params.edge_field_mask.camera_coeff = 3.0f;
    params.edge_field_mask.use = true;
    ASSERT_TRUE(record_test::ReadFrom(
        "<Game_Params><edge_field_mask><left_spt>l</left_spt></edge_field_mask></Game_Params>", params));
    EXPECT_EQ(params.edge_field_mask.left_spt, "l");
    EXPECT_FALSE(params.edge_field_mask.use);
    EXPECT_EQ(params.edge_field_mask.camera_coeff, 0.0f);
}

class GameParamsFile : public testing::Test {
protected:
    // The process id keeps test programs running at the same time apart. Tests within one process
    // reuse the same folder name, which works because TearDown removes the folder after each of
    // them.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("corvane_game_params_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Write(const char* name, const char* text) {
        const std::filesystem::path path = folder_ / name;
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and the file closed before the path is handed out.
        std::ofstream(path) << text;
        return path.string();
    }
    std::filesystem::path folder_;
};

TEST_F(GameParamsFile, LoadsOverTheDefaults) {
    const std::string path = Write("Game_Param.xml",
                                   "<?xml version='1.0'?>\n<Game_Params>\n"
                                   "  <game_tech_name>Demo</game_tech_name>\n"
                                   "  <max_list_profiles>3</max_list_profiles>\n"
                                   "</Game_Params>\n");
    TGameParams params;
    ASSERT_TRUE(LoadGameParams(params, path.c_str()));
    EXPECT_EQ(params.game_tech_name, "Demo");
    EXPECT_EQ(params.max_list_profiles, 3);
    EXPECT_TRUE(params.global_map);
    EXPECT_EQ(params.achiev_max_visible_on_screen, 2);
    EXPECT_EQ(params.default_window_width, 0);  // 0 stays 0: the start-up applies 1024 x 768
}

TEST_F(GameParamsFile, BadFilesKeepEveryValue) {
    // A file that does not exist, a root left unclosed and a root of another name. The last two
    // carry a global_map of 0, so a partly applied read would show.
    const std::string cases[] = {
        (folder_ / "missing.xml").string(),
        Write("broken.xml", "<Game_Params><global_map>0</global_map>"),
        Write("other_root.xml", "<Settings><global_map>0</global_map></Settings>"),
    };
    for (const std::string& path : cases) {
        TGameParams params;
        params.game_name = "kept";
        EXPECT_FALSE(LoadGameParams(params, path.c_str())) << path;
        EXPECT_EQ(params.game_name, "kept") << path;
        // The one extra row is game_name, set above. Had global_map been taken from the file, its
        // row would be gone and the count one short.
        EXPECT_EQ(NonZeroValues(params).size(), kGameParamsDefaults.size() + 1) << path;
    }
}

TEST(GameParams, GlobalRecordIsOneInstanceWithDefaults) {
    EXPECT_EQ(&GameParams(), &GameParams());
    EXPECT_TRUE(GameParams().global_map);
}

}  // namespace
