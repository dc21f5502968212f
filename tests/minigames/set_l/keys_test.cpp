// The keys (45) on the harness: the code met at the exact press, a wrong run's error second and
// the clearing after it, no code winning at the first press, a missing error picture bringing the
// error forward, a light's look stepped (and wrapped past its last picture), the keys' hover look,
// the saved positions and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_l/Keys.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
// Builds the game from a shared fixture description, drives it with presses at field positions and
// with frames, and reads its fields back. The fixture's list alternates keys and lights, key n at
// index 2n - 2 and light n at 2n - 1, with the error picture last. Two counts decide what follows
// a press: the light count, set by the description, and m_nPressCount, which is 1 before the first
// press. Once the press count reaches the light count the error begins, and a second later, about
// 60 frames, the lights, the pressed keys and the count are cleared.
constexpr int kKeysType = 45;
constexpr int kKeysErrorIndex = 6;  // the error picture's place in the fixture's list

// Keys and lights are numbered from 1, unlike the list: KeyAt(3) is 300, 40, which is Piece(4),
// and its light lies 100 below it.
engVector KeyAt(int key) { return {100.0f * static_cast<float>(key), 40}; }
engVector LightAt(int light) { return {100.0f * static_cast<float>(light), 140}; }
}  // namespace

using KeysTest = SetLGameTest<CKeys>;

TEST_F(KeysTest, TheCodeWinsAtItsLastPressAndAWrongRunShowsTheErrorForASecond) {
    struct Run {
        std::vector<int> keys;
        bool wins;
    };
    // The wrong runs press the same three keys as the code 3, 1, 2, so only their order can fail
    // them; 1, 3, 2 even ends on the right key.
    for (const Run& run : {Run{{3, 1, 2}, true}, Run{{3, 2, 1}, false}, Run{{1, 3, 2}, false}}) {
        ASSERT_TRUE(Make(kKeysType, set_l_fixture::KeysDescription()));
        EXPECT_EQ(game->m_nLightCount, 4) << "three lights and the error picture";
        EXPECT_FALSE(Piece(kKeysErrorIndex).visible) << "hidden once the description is read";
        for (size_t i = 0; i < run.keys.size(); ++i) {
            EXPECT_FALSE(Piece(kKeysErrorIndex).visible) << "before press " << i + 1;
            Press(KeyAt(run.keys[i]), true);
            const bool last = i + 1 == run.keys.size();
            EXPECT_EQ(game->completeFlag, run.wins && last) << "press " << i + 1;
            // The light goes by the number of the press, not by the key: in 3, 1, 2 the first
            // press is on key 3 and still lights light 1, at index 1.
            EXPECT_EQ(Piece(2 * static_cast<int>(i) + 1).m_nStateIndex, 1) << "press " << i + 1 << " lights light " << i + 1;
            // A winning run stops with the button down, so no release reaches the finished game
            // before its closing is checked.
            if (run.wins && last) break;
            Press(KeyAt(run.keys[i]), false);
        }
        // The count begins anew with Make; otherwise the second run would find 6 here.
        EXPECT_EQ(Count("setl_key"), 3);
        if (run.wins) {
            EXPECT_FALSE(Piece(kKeysErrorIndex).visible) << "the winning press shows no error";
            EXPECT_GE(FramesUntilClosed(*harness), 0);
            continue;
        }
        EXPECT_TRUE(Piece(kKeysErrorIndex).visible) << "the third press lights the last light";
        // 56 frames fall just short of the second and the 8 after them pass it, so the two checks
        // enclose its end with a few frames to spare.
        harness->frames(56);
        EXPECT_TRUE(Piece(kKeysErrorIndex).visible) << "still within the second";
        EXPECT_EQ(Piece(5).m_nStateIndex, 1);
        harness->frames(8);
        EXPECT_FALSE(Piece(kKeysErrorIndex).visible);
        for (int light = 1; light <= 5; light += 2) EXPECT_EQ(Piece(light).m_nStateIndex, 0) << "sprite " << light;
        EXPECT_TRUE(game->m_vPressed.empty());
        // The cleared count is 1, not 0: the three presses had taken it to 4, the light count.
        EXPECT_EQ(game->m_nPressCount, 1);
        // Cleared, the code wins from its start again.
        Click(KeyAt(3));
        Click(KeyAt(1));
        Press(KeyAt(2), true);
        EXPECT_TRUE(game->completeFlag);
    }
}

TEST_F(KeysTest, APressDuringTheErrorSecondStartsItAgain) {
    ASSERT_TRUE(Make(kKeysType, set_l_fixture::KeysDescription()));
    // Three presses of one key are a wrong run as well, and they take the count from 1 to 4, which
    // starts the error.
    for (int key : {1, 1, 1}) Click(KeyAt(key));
    harness->frames(40);
    Click(KeyAt(3));
    // The count is not held at the light count while the error shows; four presses from 1 make 5.
    EXPECT_EQ(game->m_nPressCount, 5);
    // By now some 80 frames have passed since the third press, so the picture could not still be
    // visible without a new start. The 30 frames below bring it to about 70 since the fourth
    // press, which ends it.
    harness->frames(40);
    EXPECT_TRUE(Piece(kKeysErrorIndex).visible) << "the fourth press started the second again";
    harness->frames(30);
    EXPECT_FALSE(Piece(kKeysErrorIndex).visible);
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(KeysTest, WithoutACodeTheFirstPressWinsAndAMutex100SpriteIsNoKey) {
    TWordsDesc description = set_l_fixture::KeysDescription();
    // An empty code is met by any key that counts as one, so the first accepted press wins.
    description.points.clear();
    // Entry 0 is key 1. With this value its press neither wins nor sounds, while key 2, left as it
    // was, does win.
    description.Sprites_Desc_States[0].mutex = 100;
    ASSERT_TRUE(Make(kKeysType, description));
    Click(KeyAt(1));
    EXPECT_FALSE(game->completeFlag) << "\"mutex\" 100 is not below 100";
    EXPECT_EQ(Count("setl_key"), 0);
    Press(KeyAt(2), true);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(KeysTest, WithoutTheErrorPictureTheErrorComesBeforeTheLastLight) {
    TWordsDesc description = set_l_fixture::KeysDescription();
    // The error picture is the last entry, so removing it leaves the indices of the keys and
    // lights unchanged but lowers the light count from 4 to 3.
    description.Sprites_Desc_States.pop_back();
    ASSERT_TRUE(Make(kKeysType, description));
    EXPECT_EQ(game->m_nLightCount, 3);
    EXPECT_EQ(game->m_pErrorSprite, nullptr);
    Click(KeyAt(3));
    EXPECT_EQ(game->m_dwErrorTime, 0u);
    // The count goes from 2 to 3 here and equals the light count one press early, so light 3 at
    // index 5 stays dark.
    Click(KeyAt(2));
    EXPECT_NE(game->m_dwErrorTime, 0u) << "the second press reaches the count of three";
    EXPECT_EQ(Piece(5).m_nStateIndex, 0) << "the third light is never reached";
    harness->frames(70);
    EXPECT_EQ(game->m_dwErrorTime, 0u);
    EXPECT_EQ(Piece(3).m_nStateIndex, 0);
}

TEST_F(KeysTest, ALitLightShowsItsNextPictureAndOnePastItsLastWrapsToItsFirst) {
    TWordsDesc description = set_l_fixture::KeysDescription();
    description.Sprites_Desc_States[3].States = {"spt_setl_over1"};  // light 2 has one picture
    ASSERT_TRUE(Make(kKeysType, description));
    Sprite* unlit = Image(Piece(1), TSpriteStates::kStatesList);
    Sprite* lit = Piece(1).m_vImages[TSpriteStates::kStatesList].at(1);
    Sprite* single = Image(Piece(3), TSpriteStates::kStatesList);
    harness->frame();
    EXPECT_TRUE(ShownNear(unlit, LightAt(1)));
    EXPECT_FALSE(DrawnNear(lit, LightAt(1)));
    Click(KeyAt(1));
    // The second press goes to light 2 although key 1 is pressed again. Its index steps from 0 to
    // 1, past a list of one picture, and returns to 0.
    Click(KeyAt(1));
    harness->frame();
    EXPECT_TRUE(ShownNear(lit, LightAt(1)));
    EXPECT_FALSE(DrawnNear(unlit, LightAt(1))) << "the lit light alone";
    EXPECT_TRUE(ShownNear(single, LightAt(2))) << "stepped past its only picture, it shows it again";
    EXPECT_EQ(Piece(3).m_nStateIndex, 0);
    // Two presses leave the count at 3, one short of the 4 that would show the error picture.
    EXPECT_FALSE(ShownNear(Image(Piece(kKeysErrorIndex), TSpriteStates::kStatesList), {200, 240}));
}

TEST_F(KeysTest, AKeyUnderThePointerShowsItsSecondLookAndNormalOtherwise) {
    ASSERT_TRUE(Make(kKeysType, set_l_fixture::KeysDescription()));
    // A press with the button up only moves the pointer, so the look changes without a key being
    // pressed.
    Press(KeyAt(2), false);
    EXPECT_EQ(Piece(2).m_nImage, CKeys::kLookOver);
    EXPECT_EQ(Piece(0).m_nImage, CKeys::kLookNormal);
    EXPECT_EQ(Piece(1).m_nImage, 0) << "a light of two pictures keeps its look";
    Press({0, 300}, false);
    EXPECT_EQ(Piece(2).m_nImage, CKeys::kLookNormal);
}

TEST_F(KeysTest, ThePositionsAreSavedAndTheResetClearsTheLights) {
    ASSERT_TRUE(Make(kKeysType, set_l_fixture::KeysDescription()));
    Click(KeyAt(1));
    std::string golden = "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"7\">\n";
    // The entries stand in list order, the hidden error picture included. Each holds the middle of
    // the attribute text: from 100" y="40 the part before the first quote gives x 100 and the part
    // after the last gives y 40.
    for (const char* const at : {"100\" y=\"40", "100\" y=\"140", "200\" y=\"40", "200\" y=\"140", "300\" y=\"40",
                                  "300\" y=\"140", "200\" y=\"240"}) {
        const std::string place(at);
        const std::string x = place.substr(0, place.find('"')), y = place.substr(place.rfind('"') + 1);
        golden += "\t\t<eng_vector x=\"" + place + "\">\n\t\t\t<x>" + x + "</x>\n\t\t\t<y>" + y + "</y>\n\t\t</eng_vector>\n";
    }
    EXPECT_EQ(*game->SaveState(), golden + "\t</eng_vec_array>\n</Serialize>\n") << "the lit light is not kept";
    // One entry is accepted for a list of seven pieces, and it goes to the first.
    EXPECT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"1\"><eng_vector><x>110</x><y>40</y></eng_vector>"
                                "</eng_vec_array></Serialize>"));
    EXPECT_FLOAT_EQ(Piece(0).position.x, 110.0f);
    EXPECT_FALSE(game->LoadState("garbage"));
    harness->reset();
    harness->frame();
    EXPECT_EQ(Piece(1).m_nStateIndex, 0);
    EXPECT_TRUE(game->m_vPressed.empty());
    // Had the press of key 1 outlived the reset, the keys would read 1, 3, 1, 2 and not the code
    // from its start.
    Click(KeyAt(3));
    Click(KeyAt(1));
    Press(KeyAt(2), true);
    EXPECT_TRUE(game->completeFlag);
}
