// Declared movie records read from elements that name none of their keys keep the documented
// defaults: the scene's numbers, its two volume reductions, and a layer's numbers and points.
#include <gtest/gtest.h>

#include <functional>

#include "data/MovieRecords.h"
#include "tests/data/RecordTestUtil.h"

namespace {

using record_test::Read;

// One row of the defaults table. Integer, unsigned and float members are all compared as double,
// which holds 32-bit integers and floats exactly.
struct MovieDefaultCase {
    const char* what;
    // A getter rather than a stored number. The table's lambdas capture the records by reference,
    // so the records have to outlive the rows.
    std::function<double()> got;
    double expected;
};

TEST(MovieRecordDefaults, EmptyScenesAndLayersKeepTheDocumentedValues) {
    // The element has no children or attributes, so what the checks see is what a freshly
    // constructed record holds after a read that finds nothing. Read also fails the test if the
    // text does not parse.
    const TTarvexMovie scene = Read<TTarvexMovie>("<Scene/>");
    const TLayerMovie layer = Read<TLayerMovie>("<layer/>");
    // Read by itself as well as inside the scene, because the -1 speeds must hold both for a
    // standalone element and for a member whose element is absent.
    const TTarvexMovieVolumeReduce reduce = Read<TTarvexMovieVolumeReduce>("<volume_back_music_reduce/>");
    const MovieDefaultCase cases[] = {
        {"scene life_time", [&] { return scene.life_time; }, 0},
        {"scene button_skip_action", [&] { return scene.button_skip_action; }, 0},
        {"scene param_movie", [&] { return scene.param_movie; }, 0},
        {"scene start_music_after_start_fade", [&] { return scene.start_music_after_start_fade; }, -1},
        {"scene render_clip_pos.x", [&] { return scene.render_clip_pos.x; }, 9999},
        {"scene render_clip_size.y", [&] { return scene.render_clip_size.y; }, 9999},
        {"scene black_alpha_max", [&] { return scene.black_alpha_max; }, 0},
        {"scene common_alpha_coeff", [&] { return scene.common_alpha_coeff; }, -1},
        {"scene music reduction value", [&] { return scene.volume_back_music_reduce.value; }, 0},
        {"scene music reduce_speed", [&] { return scene.volume_back_music_reduce.reduce_speed; }, -1},
        {"scene sound restore_speed", [&] { return scene.volume_surround_sound_reduce.restore_speed; }, -1},
        {"reduction read alone: value", [&] { return reduce.value; }, 0},
        {"reduction read alone: reduce_speed", [&] { return reduce.reduce_speed; }, -1},
        {"reduction read alone: restore_speed", [&] { return reduce.restore_speed; }, -1},
        {"layer parent", [&] { return layer.parent; }, 0},
        {"layer enable_time", [&] { return layer.enable_time; }, 0},
        {"layer life_time", [&] { return layer.life_time; }, 0},
        {"layer alpha_enable_coeff", [&] { return layer.alpha_enable_coeff; }, 100},
        {"layer alpha_disable_coeff", [&] { return layer.alpha_disable_coeff; }, 100},
        {"layer max_alpha", [&] { return layer.max_alpha; }, 255},
        {"layer movie_avi_wait_min_limit", [&] { return layer.movie_avi_wait_min_limit; }, -1},
        {"layer movie_avi_wait_max_limit", [&] { return layer.movie_avi_wait_max_limit; }, -1},
        {"layer param_movie", [&] { return layer.param_movie; }, 4294967295.0},
        {"layer start_clip_pos.x", [&] { return layer.start_clip_pos.x; }, 9999},
        {"layer clip_param.y", [&] { return layer.clip_param.y; }, 9999},
        {"layer virtual_video_size.x", [&] { return layer.virtual_video_size.x; }, 9999},
        {"layer create_position.x", [&] { return layer.create_position.x; }, 0},
    };
    // Exact equality works because the expected numbers are whole. It also pins the type of the
    // layer's param_movie: a float would round 4294967295 to 4294967296, and a signed -1 would
    // compare as -1. EXPECT lets the remaining rows run after a mismatch.
    for (const MovieDefaultCase& c : cases) EXPECT_EQ(c.got(), c.expected) << c.what;
    // Plain copies of the flags from both records, so their order carries no meaning.
    const bool flags[] = {scene.top_video,     scene.always_play,  scene.fast_stop,     scene.cut_scene,
                          scene.continue_music, scene.block_exit,  scene.hide_frame,    scene.is_zoom_scene,
                          layer.hot_spot,       layer.anim_loop,   layer.loop,          layer.click_to_continue,
                          layer.affine_together, layer.fast_alpha, layer.resource_text_from_last_answer};
    for (bool flag : flags) EXPECT_FALSE(flag);
    EXPECT_TRUE(scene.Layers.empty());
    EXPECT_TRUE(layer.resource.empty());
}

}  // namespace
