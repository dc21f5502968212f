// The real program on the demo data, headless: the extras' "Gallery" opens the gallery dialog
// with the wallpapers, the garden's two tracks and the puzzles; its "Set" saves the first wallpaper
// into "Exports/" of the player's data folder (the picture file's very bytes, and nothing else is
// written there); closed and opened again, "Play" on the first track turns into its "Stop"; the
// cut-scenes' "Play" shows the intro movie over the gallery with "Skip", which gives it back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The gallery's plate (800 x 600 from (112, 84)) is deep blue; its first wallpaper (360 x 200
// from (132, 134)) shows the meadow's blue sky at (300, 150).
bool GalleryPlateShown(const DemoShot& shot) {
    const unsigned char* p = shot.At(120, 400);
    return p[2] > 50 && p[2] < 80 && p[0] < 40;
}
bool GallerySky(const unsigned char* p) { return p[2] > 200 && p[0] < 160 && p[1] > 140; }
// The first track's "Play" / "Stop" button (96 x 28 from (772, 194)); the cut-scenes' "Skip"
// (96 x 28 from (802, 94)), hidden while no movie plays.
constexpr DemoRect kGalleryTrackButton{776, 196, 866, 220};
constexpr DemoRect kGallerySkipButton{806, 96, 896, 120};

// "Extra"; "Gallery"; "Set" of the wallpapers; "Close"; "Gallery" again; "Play" of the first track;
// "Play" of the cut-scenes; "Skip".
const std::vector<std::string> kGalleryPresses = {"60:click:648,482",  "170:click:364,528", "260:click:312,388",
                                                  "300:click:176,108", "360:click:364,528", "450:click:820,208",
                                                  "520:click:712,668", "600:click:850,108"};

TEST(DemoExtrasGallery, SetSavesTheWallpaperIntoExportsAndPlayTurnsIntoStop) {
    DemoPlayerData player("extras_gallery");
    const std::vector<DemoShot> shots =
        player.Run("extras_gallery", {250, 350, 440, 500, 560, 640}, DemoEvents(kGalleryPresses));
    ASSERT_EQ(shots.size(), 6u);
    const DemoShot &first = shots[0], &closed = shots[1], &again = shots[2], &playing = shots[3], &movie = shots[4],
                   &skipped = shots[5];
    ASSERT_EQ(first.width, 1024);
    EXPECT_TRUE(GalleryPlateShown(first)) << "the gallery is open";
    EXPECT_TRUE(GallerySky(first.At(300, 150))) << "on the first wallpaper";
    EXPECT_FALSE(GalleryPlateShown(closed)) << "closed";
    EXPECT_TRUE(GalleryPlateShown(again)) << "open again";
    EXPECT_GT(MeanDifference(again, playing, kGalleryTrackButton), 8.0) << "\"Play\" became \"Stop\"";
    EXPECT_FALSE(GalleryPlateShown(movie)) << "the movie's backdrop darkens the gallery";
    EXPECT_GT(MeanDifference(playing, movie, kGallerySkipButton), 8.0) << "\"Skip\" shows";
    EXPECT_TRUE(GalleryPlateShown(skipped)) << "skipped: the gallery is back";
    EXPECT_LT(MeanDifference(playing, skipped, kGallerySkipButton), 4.0) << "and \"Skip\" is hidden again";

    player.ExpectOnlyExport("meadow.png", "Data/Gui/Extras/extra_meadow.png");
}

}  // namespace
