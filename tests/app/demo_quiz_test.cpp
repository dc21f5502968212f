// The real program on the demo data, headless: the shop's "Quiz" opens the quiz over the shop (a
// teal plate); "Morning" and then "Moon" give each result one vote, and the day's
// result, whose priority is higher, opens on its golden plate; its "Close" closes it and the quiz,
// and the shop is there again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

bool QuizTeal(const unsigned char* p) { return p[0] < 50 && p[1] > 90 && p[1] < 130 && p[2] > 90 && p[2] < 130; }
bool QuizGold(const unsigned char* p) { return p[0] > 170 && p[1] > 130 && p[1] < 170 && p[2] < 60; }
bool QuizPurple(const unsigned char* p) { return p[0] > 50 && p[0] < 90 && p[1] < 45 && p[2] > 80; }

// A point of the quiz's plate (over the shop's) and one of the result's plate.
constexpr int kQuizPlateX = 330, kQuizPlateY = 420, kQuizResultX = 364, kQuizResultY = 262;

// "Extra", "Shop", "Quiz"; the first answer of the first question, the second of the second; the
// result's "Close".
const std::vector<std::string> kQuizEvents = DemoEvents({"60:click:648,482", "170:click:364,628", "270:click:512,374",
                                                         "370:click:440,354", "440:click:584,354", "560:click:512,364"});

}  // namespace

TEST(DemoQuiz, TwoAnswersOpenTheDaysResultAndItsCloseLeavesTheShop) {
    const std::vector<DemoShot> shots = RunDemoScreenshots("quiz", {360, 430, 530, 660}, kQuizEvents);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &asking = shots[0], &second = shots[1], &result = shots[2], &after = shots[3];
    EXPECT_TRUE(QuizTeal(asking.At(kQuizPlateX, kQuizPlateY))) << "the quiz is open over the shop";
    EXPECT_GT(MeanDifference(second, asking, DemoRect{312, 264, 712, 300}), 4.0) << "the second question is asked";
    EXPECT_FALSE(QuizGold(second.At(kQuizResultX, kQuizResultY)));
    EXPECT_TRUE(QuizGold(result.At(kQuizResultX, kQuizResultY))) << "the result opened";
    EXPECT_FALSE(QuizGold(after.At(kQuizResultX, kQuizResultY))) << "the result closed";
    EXPECT_FALSE(QuizTeal(after.At(kQuizPlateX, kQuizPlateY))) << "and the quiz with it";
    EXPECT_TRUE(QuizPurple(after.At(kQuizPlateX, kQuizPlateY))) << "the shop is there again";
}
