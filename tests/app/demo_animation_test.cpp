// The real program on the demo data, headless: the main menu's decor plays the spinning coin from
// the animation list. Screenshots at two moments show the coin where the decor places it, each in
// one of its frame colours, and different frames at the two moments.
#include <gtest/gtest.h>

#include "tests/support/DemoScreenshot.h"

namespace {

// The coin's frame colours as the demo generator paints them, frame 0 first.
constexpr unsigned kCoinFrameColours[8] = {0xFFD700, 0xFF8C00, 0xE03C31, 0xC040C0,
                                           0x3C64F0, 0x20C8C8, 0x50D020, 0xF0F0A0};

// The colour (RGB) at the coin's centre (960, 60) of a 1024x768 picture; -1 for any other picture.
long CoinCentre(const DemoShot& shot) {
    if (shot.width != 1024 || shot.height != 768) return -1;
    const unsigned char* p = shot.At(960, 60);
    return (long(p[0]) << 16) | (long(p[1]) << 8) | p[2];
}

int CoinFrameOf(long colour) {
    for (int i = 0; i < 8; ++i)
        if (colour == long(kCoinFrameColours[i])) return i;
    return -1;
}

TEST(DemoAnimation, TheMainMenuDecorSpinsTheCoin) {
    const std::vector<DemoShot> shots = RunDemoScreenshots("anim", {150, 165});
    const long early = CoinCentre(shots[0]), later = CoinCentre(shots[1]);
    const int earlyFrame = CoinFrameOf(early), laterFrame = CoinFrameOf(later);
    EXPECT_NE(earlyFrame, -1) << std::hex << early;
    EXPECT_NE(laterFrame, -1) << std::hex << later;
    EXPECT_NE(earlyFrame, laterFrame) << "a quarter second later the coin shows another frame";
}

}  // namespace
