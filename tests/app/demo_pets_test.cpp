// The real program on the demo data, headless: the winch's star is taken first; lighting the lamp
// then finds the ladybird, and its purple popup slides in. The popup's "Pets" button opens the pets
// screen with the ladybird in its strip; clicking it offers it for a star, "Buy" pays the winch's
// star and the ladybird revives into the meadow, where a click shows its information dialog. The
// lamp put out and lit again announces the ladybird a second time, and the screen opens again with
// the ladybird at rest and the strip empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

bool PetsPurple(const unsigned char* p) { return p[0] > 70 && p[2] > 80 && p[1] < 60; }
bool PetsRed(const unsigned char* p) { return p[0] > 180 && p[1] < 80 && p[2] < 80; }
bool PetsMeadow(const unsigned char* p) { return p[1] > 130 && p[0] < 120 && p[2] < 100; }
bool PetsStripGreen(const unsigned char* p) { return p[1] > 85 && p[1] < 120 && p[0] < 75 && p[2] < 60; }
bool PetsBark(const unsigned char* p) { return p[0] > 55 && p[0] < 90 && p[0] > p[1] && p[1] > p[2]; }
bool PetsWood(const unsigned char* p) { return p[0] > 95 && p[0] < 125 && p[1] > 55 && p[1] < 85 && p[2] > 25 && p[2] < 50; }
bool PetsCream(const unsigned char* p) { return p[0] > 220 && p[1] > 210 && p[2] > 180; }

// The popup's plate from (362, 12) and its icon's shell left of the seam.
constexpr int kPetsPlateX = 366, kPetsPlateY = 48, kPetsIconX = 388, kPetsIconY = 54;
// The strip's first pet (48 x 48 from (162, 536)) and the meadow's spot (96 x 96 from (464, 300)).
constexpr int kPetsStripX = 196, kPetsStripY = 566, kPetsMeadowX = 490, kPetsMeadowY = 360;

// "Play", the tutorial's "Skip", the crank dropped on the winch, the star's "Album" and its "Close";
// the lamp lit; "Pets", the strip's ladybird, "Buy"; the ladybird at rest, the information's "OK",
// the screen's "Close"; the lamp put out and lit again, "Pets"; the ladybird at rest once more.
const std::vector<std::string> kPetsRun = {
    "--event", "70:click:512,322",  "--event", "190:click:802,510",  "--event", "210:click:474,324",
    "--event", "240:click:744,344", "--event", "660:click:602,48",   "--event", "760:click:690,184",
    "--event", "800:click:324,444", "--event", "850:click:602,48",   "--event", "900:click:186,560",
    "--event", "950:click:512,438", "--event", "1100:click:512,348", "--event", "1150:click:512,448",
    "--event", "1180:click:840,130", "--event", "1220:click:324,444", "--event", "1250:click:324,444",
    "--event", "1300:click:602,48", "--event", "1370:click:512,348", "cheats_on"};

TEST(DemoPets, TheLampFindsTheLadybirdAndTheWinchsStarRevivesItInThePetsScreenEachTimeItOpens) {
    DemoPlayerData player("pets");
    const std::vector<DemoShot> shots = player.Run("pets", {830, 880, 930, 1080, 1130, 1280, 1340, 1400}, kPetsRun);
    ASSERT_EQ(shots.size(), 8u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &popup = shots[0], &strip = shots[1], &buy = shots[2], &revived = shots[3], &info = shots[4],
                   &popupAgain = shots[5], &screenAgain = shots[6], &infoAgain = shots[7];
    EXPECT_TRUE(PetsPurple(popup.At(kPetsPlateX, kPetsPlateY))) << "the pet popup";
    EXPECT_TRUE(PetsRed(popup.At(kPetsIconX, kPetsIconY))) << "with the ladybird's icon";
    EXPECT_TRUE(PetsMeadow(strip.At(300, 300))) << "the pets screen";
    EXPECT_TRUE(PetsWood(strip.At(116, 300))) << "in its wooden frame";
    EXPECT_TRUE(PetsRed(strip.At(kPetsStripX, kPetsStripY))) << "the ladybird waits in the strip";
    EXPECT_FALSE(PetsRed(strip.At(kPetsMeadowX, kPetsMeadowY))) << "not yet in the meadow";
    EXPECT_FALSE(PetsPurple(strip.At(kPetsPlateX, kPetsPlateY))) << "the popup went with its button";
    EXPECT_TRUE(PetsBark(buy.At(370, 470))) << "the confirmation";
    EXPECT_TRUE(PetsRed(revived.At(kPetsMeadowX, kPetsMeadowY))) << "revived into the meadow";
    EXPECT_TRUE(PetsStripGreen(revived.At(kPetsStripX, kPetsStripY))) << "and gone from the strip";
    EXPECT_TRUE(PetsCream(info.At(370, 270))) << "its information dialog";
    EXPECT_TRUE(PetsPurple(popupAgain.At(kPetsPlateX, kPetsPlateY))) << "announced again";
    EXPECT_FALSE(PetsWood(popupAgain.At(116, 300))) << "the pets screen is closed";
    EXPECT_TRUE(PetsRed(screenAgain.At(kPetsMeadowX, kPetsMeadowY))) << "the screen opens again at rest";
    EXPECT_TRUE(PetsStripGreen(screenAgain.At(kPetsStripX, kPetsStripY)));
    EXPECT_TRUE(PetsCream(infoAgain.At(370, 270))) << "its information dialog again";
}

// Without a star the confirmation cannot buy; it still closes, by its "Close" and by Escape, back to
// the pets screen (the meadow where the confirmation stood, the screen's wooden frame).
TEST(DemoPets, TheConfirmationClosesByItsCloseAndByEscapeWithoutAStar) {
    struct Way {
        const char* tag;
        const char* close;
    };
    for (const Way& way : {Way{"close", "360:click:616,438"}, Way{"escape", "360:key:27"}}) {
        SCOPED_TRACE(way.tag);
        // "Play", the tutorial's "Skip", the lamp (the ladybird), "Pets", the strip's ladybird.
        const std::vector<DemoShot> shots = RunDemoScreenshots(
            std::string("pets_no_star_") + way.tag, {350, 410},
            DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:324,444", "260:click:602,48",
                        "310:click:186,560", way.close}));
        ASSERT_EQ(shots.size(), 2u);
        ASSERT_EQ(shots[0].width, 1024);
        ASSERT_EQ(shots[1].width, 1024);
        EXPECT_TRUE(PetsBark(shots[0].At(370, 470))) << "the confirmation";
        EXPECT_FALSE(PetsBark(shots[1].At(370, 470))) << "closed";
        EXPECT_TRUE(PetsMeadow(shots[1].At(370, 470))) << "the pets screen's meadow under it";
        EXPECT_TRUE(PetsWood(shots[1].At(116, 300))) << "the pets screen stays";
    }
}

}  // namespace
