// The door of slots (26) on the harness: clicks on the release after 700 ms, the allowed pairs with
// and without "points", the swap landing at once with "type_no_demo", the group kept by the slot,
// the in-place overlay, the hover sound, the turn of a disc and of its linked discs, the save during
// a swap and the restore of the slots; the connection test of "CheckButtonNeed".
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/set_l/OpenDoorGame.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
// Drives the door game through simulated pointer input and reads its public fields back after each
// step. Most tests edit the shared description, build the game with Make, choose pieces with
// Choose and let the motion end with Settle before they look at slots, looks, sounds or the
// completion flag. A piece is addressed by its slot, so after a swap the same index gives another
// record, and Numbers tells which record stands where. The last two tests need no clicks: they
// wire the pieces into a network with DoorNetwork and call IsSolved directly.
constexpr int kOpenDoorType = 26;
const engVector kDoorSlot[] = {{100, 40}, {200, 40}, {300, 40}};
const engVector kDoorAway{500, 300};
// A quarter turn in radians, the unit of the disc angles below.
constexpr float kDoorHalfPi = 3.1415927f / 2;
}  // namespace

class OpenDoorTest : public SetLGameTest<COpenDoorGame> {
protected:
    // The pointer comes onto the slot, then the button goes down and up there.
    void Choose(int slot) {
        // The frame with the pointer away from the slots makes each choice start from outside,
        // even when the same slot is chosen twice in a row.
        Press(kDoorAway, false);
        Click(kDoorSlot[slot]);
    }
    void Settle() {
        // The bound of 200 frames turns a motion that never ends into a failure instead of a hang.
        // The ASSERT below leaves only this helper, so the calling test still runs on after it
        // fails.
        for (int frame = 0; frame < 200 && game->m_nMode != COpenDoorGame::kIdle; ++frame) harness->frame();
        ASSERT_EQ(game->m_nMode, COpenDoorGame::kIdle);
    }
    // The running numbers of the records slot by slot.
    std::vector<int> Numbers() {
        // Read from the game's own description, in its present slot order. The list has four
        // entries: the three pieces and the decoration in slot 3.
        std::vector<int> numbers;
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States) numbers.push_back(sprite.m_nRunningNumber);
        return numbers;
    }
};

TEST_F(OpenDoorTest, AClickCountsOnItsReleaseOnceTheGateIsOpen) {
    // The old harness is destroyed before the new one is built; a plain assignment would construct
    // the second while the first still lives. The game pointer comes from the harness, so it has
    // to be fetched again afterwards.
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kOpenDoorType, set_l_fixture::Fixture(set_l_fixture::DoorDescription())));
    game = dynamic_cast<COpenDoorGame*>(harness->game());
    ASSERT_TRUE(game);
    // The frames are counted from the creation of the game, so frames added before this point
    // would move the first click past the gate.
    harness->frames(38);
    Click(kDoorSlot[0]);  // ends before 700 ms
    EXPECT_EQ(game->m_pSwap1, nullptr) << "before the gate";
    harness->frames(4);
    Press(kDoorSlot[0], true);
    EXPECT_EQ(game->m_pSwap1, nullptr) << "the press alone";
    Press(kDoorSlot[0], false);
    EXPECT_EQ(game->m_pSwap1, &Piece(0)) << "the release";
    EXPECT_EQ(Piece(0).m_nImage, COpenDoorGame::kLookChosen);
    EXPECT_EQ(Count("setl_click"), 1);
    // Decoration takes no click.
    Click({200, 200});
    // The first choice is already held here, so a decoration that took clicks would show up as the
    // second one.
    EXPECT_EQ(game->m_pSwap2, nullptr);
}

// A slot's "first_state" is the safe's, not the door's: the piece is hit on the image it shows, not
// on the image at that state.
TEST_F(OpenDoorTest, APieceIsHitOnTheImageItShowsWhateverItsFirstState) {
    TWordsDesc description = set_l_fixture::DoorDescription();
    TSpriteStates& piece = description.Sprites_Desc_States[0];
    piece.States.back() = "spt_setl_core";  // a small picture at state 5
    piece.first_state = 5;
    ASSERT_TRUE(Make(kOpenDoorType, description));
    // This point separates the two pictures: a hit test on the image at state 5 would miss here
    // and leave the first choice empty.
    const engVector nearTheEdge = kDoorSlot[0] + engVector{14, 14};  // on the piece, off the core
    Press(kDoorAway, false);
    Click(nearTheEdge);
    EXPECT_EQ(game->m_pSwap1, &Piece(0));
    EXPECT_EQ(Count("setl_click"), 1);
}

TEST_F(OpenDoorTest, ThePairsThatMaySwap) {
    struct Case {
        const char* what;
        std::vector<engVector> points;
        // The groups of slots 0, 1 and 2, written to "sequence" below.
        int sequences[3];
        int first, second;
        bool swaps;
    };
    // With an empty list, equal groups may swap. With a list, only the listed pairs may, in either
    // order, and equality alone no longer counts: groups 1 and 1 are refused under (1, 2) and
    // accepted once (1, 1) is listed too.
    const Case cases[] = {
        {"the same piece twice", {}, {0, 0, 0}, 0, 0, false},
        {"two pieces of one group", {}, {4, 4, 0}, 0, 1, true},
        {"two groups without points", {}, {1, 2, 0}, 0, 1, false},
        {"(1, 2) listed: 2 then 1", {{1, 2}}, {2, 1, 0}, 0, 1, true},
        {"(1, 2) listed: 1 then 2", {{1, 2}}, {1, 2, 0}, 0, 1, true},
        {"(1, 2) listed: 1 and 1", {{1, 2}}, {1, 1, 0}, 0, 1, false},
        {"(1, 1) listed: 1 and 1", {{1, 2}, {1, 1}}, {1, 1, 0}, 0, 1, true},
    };
    for (const Case& c : cases) {
        TWordsDesc description = set_l_fixture::DoorDescription();
        // Here "points" holds pairs of group numbers in x and y, not places on the screen.
        description.points = c.points;
        for (int i = 0; i < 3; ++i) description.Sprites_Desc_States[static_cast<size_t>(i)].sequence = c.sequences[i];
        ASSERT_TRUE(Make(kOpenDoorType, description));
        Choose(c.first);
        Choose(c.second);
        EXPECT_EQ(game->m_nMode == COpenDoorGame::kSwapping, c.swaps) << c.what;
        if (!c.swaps) {
            EXPECT_EQ(game->m_pSwap1, nullptr) << c.what << ": the refused pair is dropped";
            EXPECT_EQ(Piece(c.first).m_nImage, 0) << c.what;
            // The sound counts have to start afresh with each Make: the third case expects 0 right
            // after a case that played the sound once.
            EXPECT_EQ(Count("setl_swap"), 0);
            continue;
        }
        EXPECT_EQ(Count("setl_swap"), 1) << c.what;
        Settle();
        // Numbers 1 and 0 in the first two slots mean that the records themselves traded indexes,
        // while the positions checked below stay with the slots.
        EXPECT_EQ(Numbers(), (std::vector<int>{1, 0, 2, 3})) << c.what << ": the records changed slots";
        EXPECT_EQ(Piece(0).position, kDoorSlot[0]) << "a slot keeps its place";
        EXPECT_EQ(Piece(1).position, kDoorSlot[1]);
        // Example with (1, 2) listed and groups 2 and 1: after the swap slot 0 holds record 1 but
        // still has group 2. Without a list the group travels with its record.
        EXPECT_EQ(Piece(0).sequence, c.points.empty() ? c.sequences[1] : c.sequences[0])
            << c.what << ": the group stays with the slot only under \"points\"";
    }
}

TEST_F(OpenDoorTest, TheSwapGlidesAtItsStepOrLandsAtOnceAndSolvesTheDoor) {
    for (const bool noDemo : {false, true}) {
        TWordsDesc description = set_l_fixture::DoorDescription();
        description.type_no_demo = noDemo;
        ASSERT_TRUE(Make(kOpenDoorType, description));
        Choose(0);
        // The swap begins on the release, so the frame run next is the first one in which the
        // pieces can move.
        Press(kDoorSlot[1], true);
        Press(kDoorSlot[1], false);
        if (noDemo) {
            EXPECT_EQ(game->m_nMode, COpenDoorGame::kSwapping);
            harness->frame();
            EXPECT_EQ(game->m_nMode, COpenDoorGame::kIdle) << "landed in the update after the choice";
        } else {
            harness->frame();
            // Step 0 counts as 1: 333 units a second.
            EXPECT_NEAR(Piece(0).position.x, 100.0f + 333.0f * MiniGameHarness::kFrame, 0.5f);
            // The slots are 100 units apart, so at this rate the glide lasts about 0.3 s, well
            // beyond the single frame checked above.
            Settle();
        }
        EXPECT_EQ(Count("setl_place"), 1) << "a piece landed in its slot";
        EXPECT_TRUE(game->completeFlag) << noDemo;
        EXPECT_GE(FramesUntilClosed(*harness), 0);
    }
}

TEST_F(OpenDoorTest, APieceInItsSlotShowsItsOverlayAndTheHoverSoundPlaysOnce) {
    TWordsDesc description = set_l_fixture::DoorDescription();
    // Piece 2 stands in its needed slot from the start, so it shows the in-place look without a
    // move.
    description.Sprites_Desc_States[2].States_Over = {"spt_setl_over2"};
    ASSERT_TRUE(Make(kOpenDoorType, description));
    harness->frame();
    EXPECT_EQ(Piece(2).m_nImage, COpenDoorGame::kLookInPlace);
    // The overlay has a place of its own, 100 units below the slot at (300, 40).
    EXPECT_TRUE(ShownNear(Image(Piece(2), TSpriteStates::kOverList), {300, 140})) << "the overlay at \"need_position2\"";
    EXPECT_EQ(Piece(0).m_nImage, COpenDoorGame::kLookNormalSlot);
    // The sound is counted from here, so whatever played while the game was being built does not
    // matter.
    const int before = Count("setl_hover");
    for (int frame = 0; frame < 5; ++frame) Press(kDoorSlot[0], false);
    EXPECT_EQ(Count("setl_hover"), before + 1) << "once as the pointer comes on";
    EXPECT_EQ(Piece(0).m_nImage, COpenDoorGame::kLookHover);
    // The pointer goes straight from one piece to the other with no frame outside, and this still
    // counts as coming onto a new piece.
    Press(kDoorSlot[2], false);
    Press(kDoorSlot[2], false);
    EXPECT_EQ(Piece(2).m_nImage, COpenDoorGame::kLookHoverInPlace);
    EXPECT_EQ(Count("setl_hover"), before + 2);
}

TEST_F(OpenDoorTest, ADiscTurnsItsStepInItsDirectionWithItsLinkedDiscs) {
    TWordsDesc description = set_l_fixture::DoorDescription();
    // With this flag a single click turns a disc; no second choice is needed.
    description.blink_mg_objects_particle = true;
    std::vector<TSpriteStates>& discs = description.Sprites_Desc_States;
    // The number of values sets the step, a full turn divided by the count: four values give 90
    // degrees, two give 180. The sign of "parent" gives the direction, here backwards.
    discs[0].movie = "1|2|3|4";
    discs[0].parent = -1;
    // The list names linked discs by "id". Only 7 finds one to turn. The clicked disc has id 0
    // itself, yet the 0 must not turn it again: it ends at -90 degrees, not at -180. The 99
    // matches nothing and is passed over.
    discs[0].need_states = "7|0|99";
    discs[1].id = 7;
    discs[1].movie = "5|6";
    discs[2].movie = "";  // no number: it does not turn
    ASSERT_TRUE(Make(kOpenDoorType, description));
    Choose(0);
    EXPECT_EQ(game->m_nMode, COpenDoorGame::kTurning);
    EXPECT_NEAR(Piece(0).m_fTargetAngle, -kDoorHalfPi, 1e-5f) << "four values: 90 degrees back";
    EXPECT_EQ(Piece(0).movie, "2|3|4|1") << "the values one place toward the front";
    // A linked disc turns by its own value count and direction, not by those of the clicked disc.
    EXPECT_NEAR(Piece(1).m_fTargetAngle, 2 * kDoorHalfPi, 1e-5f) << "the linked disc: its own 180 degrees";
    EXPECT_EQ(Piece(1).movie, "6|5");
    // A click made while the discs are turning must not shift their targets; the angles below are
    // still those of the first click.
    Choose(2);
    Settle();
    EXPECT_NEAR(Piece(0).m_fAngle, -kDoorHalfPi, 0.011f);
    EXPECT_NEAR(Piece(1).m_fAngle, 2 * kDoorHalfPi, 0.011f);
    Choose(2);
    EXPECT_EQ(Piece(2).m_fTargetAngle, Piece(2).m_fAngle) << "an empty value list turns nothing";
    Settle();
    EXPECT_EQ(Piece(2).m_fAngle, 0.0f);
}

TEST_F(OpenDoorTest, ASaveDuringASwapKeepsTheStartPlacesAndTheRestorePutsTheSlotsBack) {
    TWordsDesc description = set_l_fixture::DoorDescription();
    // Slots 0 and 2 get the same group, which lets them swap below.
    description.Sprites_Desc_States[0].sequence = 3;
    description.Sprites_Desc_States[2].sequence = 3;
    description.Sprites_Desc_States[2].need_state = 0;
    description.Sprites_Desc_States[0].need_state = 2;
    ASSERT_TRUE(Make(kOpenDoorType, description));
    const MiniGameTexts start = harness->save();
    // Per slot (slot, "sequence"), the position, (running number, "id").
    std::string golden;
    // One row per slot, the decoration included: four rows of three vectors make the twelve in the
    // text. The third row reads as slot 2 of group 3, at (300, 40), holding record 2 with "id" 0.
    const int triples[][6] = {{0, 3, 100, 40, 0, 0}, {1, 0, 200, 40, 1, 0}, {2, 3, 300, 40, 2, 0}, {3, 0, 200, 200, 3, 0}};
    for (const auto& t : triples)
        for (int v = 0; v < 6; v += 2) {
            const std::string x = std::to_string(t[v]), y = std::to_string(t[v + 1]);
            golden += "<eng_vector x=\"" + x + "\" y=\"" + y + "\"><x>" + x + "</x><y>" + y + "</y></eng_vector>";
        }
    EXPECT_EQ(RawStateText(start.texts[0]), "<Serialize><eng_vec_array size=\"12\">" + golden + "</eng_vec_array></Serialize>");
    Choose(0);
    Choose(2);
    harness->frames(5);
    // Guards the comparison below: if the glide had already ended, the save would no longer be
    // taken in mid-swap.
    ASSERT_EQ(game->m_nMode, COpenDoorGame::kSwapping);
    const MiniGameTexts during = harness->save();
    // The text equals the one from before the clicks, so restoring it brings back the unswapped
    // door and never a piece halfway between slots.
    EXPECT_EQ(during.texts[0], start.texts[0]) << "both pieces saved at their start places";
    Settle();
    EXPECT_EQ(Numbers(), (std::vector<int>{2, 1, 0, 3}));
    const MiniGameTexts swapped = harness->save();
    EXPECT_NE(swapped.texts[0], start.texts[0]);
    // The reset puts the records back in their first order, so the order seen after the load can
    // only come from the text.
    harness->reset();
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(game->LoadState(RawStateText(swapped.texts[0]).c_str()));
    EXPECT_EQ(Numbers(), (std::vector<int>{2, 1, 0, 3}));
    EXPECT_EQ(Piece(0).position, kDoorSlot[0]);
    EXPECT_EQ(Piece(0).sequence, 3);
    // A slot the list does not have is passed over; the other triple still lands.
    EXPECT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"6\"><param x=\"9\" y=\"0\"/><param x=\"0\" y=\"0\"/>"
                                "<param x=\"1\" y=\"0\"/><param x=\"3\" y=\"0\"/><param x=\"200\" y=\"200\"/>"
                                "<param x=\"3\" y=\"0\"/></eng_vec_array></Serialize>"));
    // The six vectors are two triples. The first names slot 9 and is skipped; the second puts
    // record 3 into slot 3 at (200, 200). The elements are called "param" here and "eng_vector" in
    // the game's own text, and both are read.
    EXPECT_EQ(Piece(3).m_nRunningNumber, 3);
    // The load empties the slots before it fills them, so a short list does not leave old records
    // standing.
    EXPECT_EQ(Piece(0).m_nRunningNumber, -1) << "a slot no triple names is left empty";
    EXPECT_FALSE(game->LoadState("garbage"));
}

// ---- the connection test ----

namespace {
// Start 1 (colour "paint"), pieces 2 and 3 of "mutex" 50, end 9; the sides given per piece.
TWordsDesc DoorNetwork(int paint, const std::string& start, const std::string& startLinks, const std::string& b,
                       const std::string& bLinks, const std::string& c, const std::string& cLinks) {
    TWordsDesc description = set_l_fixture::DoorDescription();
    description.CheckButtonNeed = true;
    // The text reads starts, a colon, then ends; the blanks around the ids have to be tolerated.
    description.words = " 1 : 9 ";
    std::vector<TSpriteStates>& sprites = description.Sprites_Desc_States;
    // Holds pointers to the caller's strings, which is enough because they are used only within
    // this call.
    const struct {
        int id;
        const std::string *values, *links;
    } sides[] = {{1, &start, &startLinks}, {2, &b, &bLinks}, {3, &c, &cLinks}};
    for (size_t i = 0; i < 3; ++i) {
        sprites[i].mutex = COpenDoorGame::kLinked;
        sprites[i].id = sides[i].id;
        // The two "|" lists run in parallel: entry n of "movie" is the colour of a side and entry
        // n of "movie2" the id of the piece that side faces. So "1|1" with "1|3" has two sides of
        // colour 1, one toward piece 1 and one toward piece 3.
        sprites[i].movie = *sides[i].values;
        sprites[i].movie2 = *sides[i].links;
        sprites[i].States_Error = sprites[i].States;
        sprites[i].States_Press = sprites[i].States;
    }
    sprites[0].paint = paint;
    sprites[3].id = 9;  // the end, a decoration
    return description;
}
}  // namespace

TEST_F(OpenDoorTest, AConnectionNeedsBothSidesInTheStartsColourAndLightsItsLayer) {
    struct Case {
        const char* what;
        int paint;
        std::string start, startLinks, b, bLinks, c, cLinks;
        bool solved, bLit, cLit;
    };
    // In the first case the start's side to 2 has colour 2, but the side facing back has colour 3,
    // so nothing joins. In the third the walk goes 1, 2, 3, 9 and reaches the end. In the fourth,
    // piece 3 faces only back to 2, so the walk has to stop there, with both pieces lit and the
    // door unsolved.
    const Case cases[] = {
        {"start - B, one-sided", 2, "2", "2", "3", "1", "", "", false, false, false},
        {"start - B, both sides", 2, "2", "2", "2", "1", "", "", false, true, false},
        {"start - B - C - end", 1, "1", "2", "1|1", "1|3", "1|1", "2|9", true, true, true},
        {"a loop B - C - B ends", 3, "3", "2", "3|3", "1|3", "3", "2", false, true, true},
        {"a colour the start does not follow", 1, "2", "2", "2", "1", "", "", false, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Make(kOpenDoorType, DoorNetwork(c.paint, c.start, c.startLinks, c.b, c.bLinks, c.c, c.cLinks)));
        EXPECT_EQ(game->IsSolved(), c.solved) << c.what;
        // The start's colour picks the layer that lights up: 1, 2 and 3 give layers 0, 1 and 2.
        const int layer = c.paint == 1 ? 0 : c.paint == 2 ? 1 : 2;
        // Each layer keeps its lit mark in a different field. Layer 0 also replaces the first
        // picture of the states list by the one at index 4, so both are compared.
        auto lit = [&](const TSpriteStates& piece) {
            return layer == 0 ? piece.m_nImage == 4 && piece.m_vImages[TSpriteStates::kStatesList][0] == piece.m_vImages[TSpriteStates::kStatesList][4]
                 : layer == 1 ? piece.brush == 4
                              : piece.m_nLook == 4;
        };
        EXPECT_EQ(lit(Piece(1)), c.bLit) << c.what;
        EXPECT_EQ(lit(Piece(2)), c.cLit) << c.what;
        EXPECT_FALSE(lit(Piece(0))) << c.what << ": the start is not lit by its own trace";
        EXPECT_NE(Piece(3).m_nImage, 4) << "the end is not lit";
        // The walk leaves its path empty, so the next call does not begin with pieces visited by
        // this one.
        EXPECT_TRUE(game->m_vTracePath.empty());
    }
}

TEST_F(OpenDoorTest, TwoStartsMustBothReachAnEndAndAShortWordsTextIsLogged) {
    TWordsDesc description = DoorNetwork(1, "1", "9", "2", "9", "", "");
    description.words = "1|2:9";
    // Each start follows its own "paint", so the two walks can use different colours to the same
    // end.
    description.Sprites_Desc_States[1].paint = 2;
    ASSERT_TRUE(Make(kOpenDoorType, description));
    EXPECT_TRUE(game->IsSolved()) << "1 by colour 1 and 2 by colour 2, each straight to the end";
    // Edits the running game's description. The sides are read again on each IsSolved, so the
    // change counts at once.
    game->words.Sprites_Desc_States[1].movie = "1";
    EXPECT_FALSE(game->IsSolved()) << "the second start's side no longer carries its colour";
    game->words.words = "1|2";
    // Unlike the sides, the ids are kept in parsed lists, so a new text counts only after this
    // call. Without a colon the numbers are still taken as starts and the list of ends stays
    // empty.
    game->ReadStartAndEndIds();
    EXPECT_EQ(game->m_vStartIds, (std::vector<int>{1, 2}));
    EXPECT_TRUE(game->m_vEndIds.empty());
    bool logged = false;
    for (const std::string& line : harness->log()) logged = logged || line.find("starts:ends") != std::string::npos;
    EXPECT_TRUE(logged);
    game->words.words = "";
    game->ReadStartAndEndIds();
    EXPECT_TRUE(game->IsSolved()) << "no start: solved";
    // Even a text the game has just saved itself is refused in this mode.
    EXPECT_FALSE(game->LoadState(harness->save().texts[0].c_str())) << "no restore with \"CheckButtonNeed\"";
}
