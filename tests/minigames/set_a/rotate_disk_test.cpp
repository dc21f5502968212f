// The rotating disk with slots (532) on the harness: reading the slots and parts, the fit of pins
// and holes, the nearest slot in reach, the carry with its drop, return flight and reset beyond the
// borders, the turn of slots, sides and lying parts, the deactivated part, the save that settles
// first, the state text and its restore, the skip, and the carried part drawn over the interface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/RotateDisk.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

constexpr int kDiskType = 532;
// Frames that carry a new or restored game past the fixture's gate, before which the tests do not
// click.
constexpr int kDiskPastGate = 45;
// A quarter turn, positive for clockwise. The buttons' 90 degrees arrive in the game as this angle
// in radians.
constexpr float kDiskHalfPi = 3.1415927f / 2.0f;
const engVector kDiskPartA{320, 500}, kDiskPartB{380, 500}, kDiskPartC{440, 500};
// The disk's centre is (400, 300) and y grows downwards, so slot 1 lies 50 to the left, slot 2 50
// to the right and slot 3 50 below. A clockwise quarter turn takes them to the top (400, 250), the
// bottom (400, 350) and the left (350, 300).
const engVector kDiskSlot1{350, 300}, kDiskSlot2{450, 300}, kDiskSlot3{400, 350};
const engVector kDiskClockwise{560, 500}, kDiskCounter{620, 500};

CRotateDisk_02* DiskGame(MiniGameHarness& harness) { return dynamic_cast<CRotateDisk_02*>(harness.game()); }

// Null if the harness cannot make the game or it is of another class, so callers assert on the
// result before using it.
CRotateDisk_02* MakeDisk(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kDiskType, fixture)) return nullptr;
    harness.frames(kDiskPastGate);
    return DiskGame(harness);
}

// A reference to the shared fixture; tests that need other values change a copy through
// DiskFixtureWith.
const MiniGameFixture& DiskFixture() { return *FindContractFixture(kDiskType); }

// The fixture whose behaviour file has its text `from` replaced by `to`.
MiniGameFixture DiskFixtureWith(const std::string& from, const std::string& to) {
    MiniGameFixture f = DiskFixture();
    std::string& text = f.files[set_fixtures::kBehaviorPath];
    const size_t at = text.find(from);
    // A text that is not found leaves the copy unchanged, so `from` has to match the behaviour
    // file to the letter. Only its first occurrence is replaced.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return f;
}

void DiskClick(MiniGameHarness& harness, engVector at) { harness.click(at.x, at.y); }

// Picks the part at `from` up and drops it at `to`, then lets a return flight end.
void DiskCarry(MiniGameHarness& harness, engVector from, engVector to) {
    // Carrying takes two clicks, one to pick up and one to drop, with no button held in between.
    // The twelve frames are enough for a return flight; a drop into a slot is finished at its
    // click.
    DiskClick(harness, from);
    harness.move(to.x, to.y);
    DiskClick(harness, to);
    harness.frames(12);
}

// Compares each axis on its own, so a point half a pixel off in both x and y still counts as near.
bool DiskNear(const engVector& a, const engVector& b, float tolerance = 0.5f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// A part on the disk keeps its position relative to the disk, so the tests compare world
// positions, which mean the same for loose and lying parts.
engVector DiskWorld(const DiskObjectRecord& record) { return record.object->GetWorldPosition(); }

class RotateDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(RotateDiskTest, ReadsTheSlotsAboutTheDiskThePartsButtonsAndBordersAndLaysTheDeactivatedPart) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->disk, nullptr);
    EXPECT_EQ(game->leftLimit, 300);
    EXPECT_EQ(game->rightLimit, 700);
    EXPECT_EQ(game->buttons[0].object, game->FindObject("disk_cw"));
    // Milliseconds for the whole turn; the tests then run four or six frames to see it finished.
    EXPECT_EQ(game->buttons[0].durationMs, 60);
    EXPECT_NEAR(game->buttons[1].angle, -kDiskHalfPi, 1e-5f);
    ASSERT_EQ(game->slots.size(), 3u);
    // The file gives offsets from the disk's centre, while the game holds points in the scene:
    // (-50, 0) about (400, 300) becomes (350, 300).
    EXPECT_TRUE(DiskNear(game->slots[0].point, kDiskSlot1));
    EXPECT_TRUE(DiskNear(game->slots[2].point, kDiskSlot3));
    // A slot's list holds the id of the neighbouring slot at each side, 0 for none. The sides go
    // clockwise from the right: right, bottom, left, top. Slot 1 has slot 2 on its right.
    EXPECT_EQ(game->slots[0].sides, (std::vector<int>{2, 0, 0, 0}));
    EXPECT_FLOAT_EQ(game->slots[1].reach, 30.0f);
    ASSERT_EQ(game->records.size(), 3u);
    // A part's list uses the same order of sides, with 1 for a pin, -1 for a hole and 0 for a flat
    // side: part b has its hole on the left.
    EXPECT_EQ(game->records[1].sides, (std::vector<int>{0, 0, -1, 0}));
    EXPECT_EQ(game->records[1].correct, (std::vector<int>{2}));
    const DiskObjectRecord& c = game->records[2];
    // Slot and part point at each other, and both links must be kept in step. They are addresses
    // of vector elements, so neither vector may grow or be reordered once the links are set.
    EXPECT_EQ(c.slot, &game->slots[2]);
    EXPECT_EQ(game->slots[2].occupant, &c);
    EXPECT_EQ(c.object->GetParent(), game->disk) << "a lying part hangs under the disk";
    EXPECT_TRUE(DiskNear(DiskWorld(c), kDiskSlot3));
    EXPECT_FALSE(c.object->active);
    EXPECT_EQ(c.object->GetStateIndex(), 1) << "in its correct slot";
    EXPECT_EQ(game->records[0].object->GetStateIndex(), 0);
    EXPECT_EQ(game->phase, CRotateDisk_02::kIdle);
}

// Sets sides and occupants by hand and asks CanPlace directly, with no clicks or frames, so each
// rule of the fit is tested by itself.
TEST_F(RotateDiskTest, PinsNeedANeighbourAndAHoleFacingThemAndHolesTakeTheNeighboursPins) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
    ASSERT_NE(game, nullptr);
    DiskObjectRecord& a = game->records[0];  // a pin on its right
    DiskObjectRecord& b = game->records[1];  // a hole on its left
    SlotRecord& one = game->slots[0];
    SlotRecord& two = game->slots[1];
    struct Case {
        const char* what;
        DiskObjectRecord* part;
        SlotRecord* slot;
        DiskObjectRecord* lying;  // lies in the other of slots 1 and 2 first
        std::vector<int> lyingSides, partSides, slotOneSides;
        bool fits;
    };
    // Side i of a part faces side (i + 2) % 4 of its neighbour. With b lying in slot 2, a's pin on
    // the right (0) in slot 1 meets b's left (2): a hole there fits, while a flat side or another
    // pin does not. A part with two sides has nothing at index 2, so a neighbour's pin there does
    // not stop it. An occupied neighbour must also name the slot in its own list, or the part is
    // refused.
    const Case cases[] = {
        {"a pin at a side without a neighbour", &a, &two, nullptr, {}, {1, 0, 0, 0}, {2, 0, 0, 0}, false},
        {"a pin at a free neighbour", &a, &one, nullptr, {}, {1, 0, 0, 0}, {2, 0, 0, 0}, true},
        {"a pin at an occupied neighbour with a hole", &a, &one, &b, {0, 0, -1, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, true},
        {"a pin at an occupied neighbour without a hole", &a, &one, &b, {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0},
         false},
        {"a pin at an occupied neighbour with a pin", &a, &one, &b, {0, 0, 1, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, false},
        {"a neighbour's pin facing a hole", &b, &two, &a, {1, 0, 0, 0}, {0, 0, -1, 0}, {2, 0, 0, 0}, true},
        {"a neighbour's pin facing a flat side", &b, &two, &a, {1, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, false},
        {"a neighbour's pin facing no side of the part", &b, &two, &a, {1, 0, 0, 0}, {0, 0}, {2, 0, 0, 0}, true},
        {"an occupied neighbour that does not name the slot", &b, &two, &a, {0, 0, 0, 0}, {0, 0, -1, 0},
         {0, 0, 0, 0}, false},
        {"an occupied slot", &b, &one, &a, {0, 0, 0, 0}, {0, 0, -1, 0}, {2, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with slots 1 and 2 empty, since the case before may have left a part
        // there. Slot 2 keeps the fixture's sides throughout, with slot 1 on its left.
        for (SlotRecord* slot : {&one, &two}) slot->occupant = nullptr;
        a.slot = b.slot = nullptr;
        one.sides = c.slotOneSides;
        c.part->sides = c.partSides;
        if (c.lying) {
            // The lying part goes into the slot that is not being tried, except in the last case,
            // where it has to fill the very slot under test.
            SlotRecord& other = c.slot == &one && std::string(c.what) != "an occupied slot" ? two : one;
            c.lying->sides = c.lyingSides;
            other.occupant = c.lying;
            c.lying->slot = &other;
        }
        EXPECT_EQ(game->CanPlace(*c.part, *c.slot), c.fits);
    }
}

TEST_F(RotateDiskTest, TheNearestSlotInReachIsTakenAndNoneBeyondEveryReach) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
    ASSERT_NE(game, nullptr);
    struct Case {
        engVector at;
        int slot;  // 0: none
    };
    // The reach of 30 includes its edge: (380, 300) is exactly 30 from slot 1 and finds it, (381,
    // 300) is 31 away and finds nothing. (400, 320) is 30 above slot 3 and about 54 from the other
    // two.
    const Case cases[] = {{{350, 300}, 1}, {{380, 300}, 1}, {{381, 300}, 0}, {{420, 300}, 2},
                          {{400, 320}, 3}, {{500, 200}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        SlotRecord* found = game->FindSlotNear(c.at);
        // Slot ids start at 1, so 0 can stand for a null result.
        EXPECT_EQ(found ? found->id : 0, c.slot);
    }
}

TEST_F(RotateDiskTest, PartsInTheirSlotsSolveWhileTheDeactivatedOneCannotBeTaken) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
    ASSERT_NE(game, nullptr);
    // Part c lies in slot 3 from the start and is deactivated, so this click hits a part and must
    // still leave the game idle.
    DiskClick(harness, kDiskSlot3);
    EXPECT_EQ(game->phase, CRotateDisk_02::kIdle) << "the deactivated part is not taken";
    DiskClick(harness, kDiskPartA);
    ASSERT_EQ(game->phase, CRotateDisk_02::kCarrying);
    EXPECT_EQ(game->carried, &game->records[0]);
    EXPECT_FALSE(game->records[0].object->IsVisible()) << "drawn after the interface instead";
    // Ten pixels beside the slot's point but within its reach, so the drop has to move the part
    // onto the exact point.
    harness.move(kDiskSlot1.x + 10, kDiskSlot1.y);
    harness.frame();
    EXPECT_TRUE(DiskNear(*game->records[0].object->GetPosition(), {360, 300})) << "it follows the pointer";
    DiskClick(harness, {kDiskSlot1.x + 10, kDiskSlot1.y});
    EXPECT_EQ(game->records[0].slot, &game->slots[0]);
    EXPECT_EQ(game->records[0].object->GetParent(), game->disk);
    EXPECT_TRUE(DiskNear(DiskWorld(game->records[0]), kDiskSlot1)) << "laid on the slot's point";
    EXPECT_EQ(game->records[0].object->GetStateIndex(), 1);
    EXPECT_EQ(game->phase, CRotateDisk_02::kIdle);
    // Part b is still loose. Part c has been right since the start, so b is the last one needed.
    EXPECT_FALSE(game->solved);
    // a's pin points right into slot 2 and b has its hole on the left, so b fits, and with it all
    // three parts lie in their correct slots.
    DiskCarry(harness, kDiskPartB, kDiskSlot2);
    EXPECT_TRUE(game->solved);
    EXPECT_TRUE(game->finalMoved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(RotateDiskTest, ARefusedDropFliesBackAndADropFarFromEverySlotLeavesTheFormerSlotFree) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
    ASSERT_NE(game, nullptr);
    DiskObjectRecord& a = game->records[0];
    DiskClick(harness, kDiskPartA);
    harness.move(kDiskSlot2.x, kDiskSlot2.y);
    DiskClick(harness, kDiskSlot2);  // its pin would face no neighbour
    EXPECT_EQ(game->phase, CRotateDisk_02::kReturning);
    harness.frames(12);
    EXPECT_EQ(game->phase, CRotateDisk_02::kIdle);
    EXPECT_EQ(a.slot, nullptr);
    // Hidden while carried, the part must be visible again once the flight is over.
    EXPECT_TRUE(a.object->IsVisible());
    EXPECT_TRUE(DiskNear(DiskWorld(a), kDiskPartA));
    EXPECT_NE(a.object->GetParent(), game->disk);

    DiskObjectRecord& b = game->records[1];
    // A hole may face a side without a neighbour, where a pin may not. So b fits into slot 1
    // although slot 2 is its correct one.
    DiskCarry(harness, kDiskPartB, kDiskSlot1);  // wrong, but it fits
    ASSERT_EQ(b.slot, &game->slots[0]);
    // The point is more than 100 away from every slot, so the drop finds none and the part flies
    // back. Being picked up has already freed slot 1.
    DiskCarry(harness, kDiskSlot1, {500, 200});
    EXPECT_EQ(game->phase, CRotateDisk_02::kIdle);
    EXPECT_EQ(b.slot, nullptr) << "not back into the slot it left";
    EXPECT_EQ(game->slots[0].occupant, nullptr);
    // Afterwards b is in slot 1's place and under the disk, yet linked to no slot. Position alone
    // therefore does not tell whether a part lies in a slot.
    EXPECT_EQ(b.object->GetParent(), game->disk) << "it flew back to where it was taken";
    EXPECT_TRUE(DiskNear(DiskWorld(b), kDiskSlot1));
    // Without a slot it does not show the state of a part that lies right.
    EXPECT_EQ(b.object->GetStateIndex(), 0);
}

TEST_F(RotateDiskTest, ADropBeyondEitherBorderStartsThePartOver) {
    struct Case {
        float x;
        bool startsOver;
    };
    // The borders 300 and 700 themselves still belong to the field; one pixel further starts the
    // part over.
    const Case cases[] = {{300, false}, {299, true}, {700, false}, {701, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        MiniGameHarness harness;
        CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
        ASSERT_NE(game, nullptr);
        DiskObjectRecord& b = game->records[1];
        DiskCarry(harness, kDiskPartB, kDiskSlot1);
        // The turn gives b an angle and shifted sides, so that starting over has something to
        // undo. Its hole goes from the left (2) to the top (3).
        DiskClick(harness, kDiskClockwise);
        harness.frames(6);
        ASSERT_NEAR(b.carriedAngle, kDiskHalfPi, 1e-4f);
        ASSERT_EQ(b.sides, (std::vector<int>{0, 0, 0, -1}));
        // Copied before the carry, because the part's position changes with it. Slot 1 is now at
        // the top, so this is (400, 250).
        const engVector taken = DiskWorld(b);
        // At y = 180 neither x is within reach of a slot, so the border alone decides between
        // starting over and flying back.
        DiskCarry(harness, taken, {c.x, 180});
        EXPECT_EQ(game->phase, CRotateDisk_02::kIdle);
        EXPECT_EQ(b.slot, nullptr);
        if (c.startsOver) {
            EXPECT_TRUE(DiskNear(DiskWorld(b), kDiskPartB));
            EXPECT_NE(b.object->GetParent(), game->disk);
            EXPECT_FLOAT_EQ(b.object->GetRotation(), 0.0f);
            EXPECT_FLOAT_EQ(b.carriedAngle, 0.0f);
            // Starting over restores the place, parent, rotation, angle, sides and state together.
            // Leaving one out would give a part that looks fresh but fits as if it were still
            // turned.
            EXPECT_EQ(b.sides, b.startSides);
            EXPECT_EQ(b.object->GetStateIndex(), 0);
        } else {
            EXPECT_TRUE(DiskNear(DiskWorld(b), taken));
            EXPECT_EQ(b.object->GetParent(), game->disk);
            // A plain return flight keeps the turn the part has made with the disk.
            EXPECT_NEAR(b.carriedAngle, kDiskHalfPi, 1e-4f);
        }
    }
}

TEST_F(RotateDiskTest, ATurnMovesSlotsSidesAndLyingPartsByOnePlaceAndIgnoresClicksMeanwhile) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
    ASSERT_NE(game, nullptr);
    DiskCarry(harness, kDiskPartA, kDiskSlot1);
    DiskClick(harness, kDiskClockwise);
    EXPECT_EQ(game->phase, CRotateDisk_02::kTurning);
    DiskClick(harness, kDiskPartB);
    // Four frames are enough to end the 60 ms turn, so by now a click that had been accepted would
    // show in `carried`.
    harness.frames(4);
    EXPECT_EQ(game->phase, CRotateDisk_02::kIdle);
    EXPECT_EQ(game->carried, nullptr) << "the click during the turn was ignored";
    EXPECT_NEAR(game->disk->GetRotation(), kDiskHalfPi, 1e-4f);
    EXPECT_TRUE(DiskNear(game->slots[0].point, {400, 250}));
    EXPECT_TRUE(DiskNear(game->slots[1].point, {400, 350}));
    EXPECT_TRUE(DiskNear(game->slots[2].point, {350, 300}));
    // A neighbour's id moves one place on with the quarter turn: slot 2 was to the right of slot 1
    // (index 0) and is now below it (index 1).
    EXPECT_EQ(game->slots[0].sides, (std::vector<int>{0, 2, 0, 0}));
    EXPECT_EQ(game->slots[1].sides, (std::vector<int>{0, 0, 0, 1}));
    const DiskObjectRecord& a = game->records[0];
    // The lying part's sides move along with the slot's, so the fit of the parts to each other is
    // the same before and after a turn.
    EXPECT_EQ(a.sides, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_NEAR(a.carriedAngle, kDiskHalfPi, 1e-4f);
    EXPECT_TRUE(DiskNear(DiskWorld(a), {400, 250})) << "the lying part turned with the disk";
    EXPECT_TRUE(DiskNear(DiskWorld(game->records[2]), {350, 300}));
    EXPECT_EQ(game->records[1].sides, (std::vector<int>{0, 0, -1, 0})) << "a loose part keeps its sides";
    DiskClick(harness, kDiskCounter);
    harness.frames(6);
    DiskClick(harness, kDiskCounter);
    harness.frames(6);
    // From 90 degrees two turns back give -90, which is stored as 270.
    EXPECT_NEAR(game->disk->GetRotation(), 3 * kDiskHalfPi, 1e-4f) << "kept in [0, 2 pi)";
    // One place back from the right (0) wraps round to the top (3).
    EXPECT_EQ(a.sides, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_TRUE(DiskNear(game->slots[0].point, {400, 350}));
    // Turned back, b's hole faces a's pin again.
    DiskClick(harness, kDiskClockwise);
    harness.frames(6);
    // 270 and 90 make 360, which comes out as 0 again.
    EXPECT_NEAR(game->disk->GetRotation(), 0.0f, 1e-4f);
    DiskCarry(harness, kDiskPartB, kDiskSlot2);
    EXPECT_TRUE(game->solved);
}

// The button still starts a turn and ends it. With no angle the lists must not move by a place, or
// they would no longer match the slots' unchanged points.
TEST_F(RotateDiskTest, ATurnOfNoAngleLeavesTheSideListsAsTheyAre) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixtureWith("<value4>90</value4>", "<value4>0</value4>"));
    ASSERT_NE(game, nullptr);
    DiskClick(harness, kDiskClockwise);
    harness.frames(6);
    EXPECT_EQ(game->phase, CRotateDisk_02::kIdle);
    EXPECT_EQ(game->slots[0].sides, (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(game->records[2].sides, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(DiskNear(game->slots[0].point, kDiskSlot1));
}

TEST_F(RotateDiskTest, ASaveWhileCarryingOrTurningSettlesFirst) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
    ASSERT_NE(game, nullptr);
    DiskClick(harness, kDiskPartA);
    harness.move(500, 200);
    harness.frame();
    ASSERT_EQ(game->phase, CRotateDisk_02::kCarrying);
    // No frame runs between this call and the checks below, so SaveState itself has to bring the
    // carried part home.
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(game->phase, CRotateDisk_02::kIdle);
    EXPECT_EQ(game->carried, nullptr);
    EXPECT_TRUE(game->records[0].object->IsVisible());
    EXPECT_TRUE(DiskNear(DiskWorld(game->records[0]), kDiskPartA)) << "the return flight ended";
    // The text is written after settling: it holds the start position's 320 and not the pointer's
    // 500.
    EXPECT_NE(text->find("<x>320</x>"), std::string::npos) << *text;

    DiskClick(harness, kDiskClockwise);
    ASSERT_EQ(game->phase, CRotateDisk_02::kTurning);
    // Called for its effect on the turn, which it plays to the end: angle, slot points and side
    // lists are final when it returns.
    game->SaveState();
    EXPECT_EQ(game->phase, CRotateDisk_02::kIdle);
    EXPECT_NEAR(game->disk->GetRotation(), kDiskHalfPi, 1e-4f);
    // Part c has four flat sides, so moving them on by one place gives the same list.
    EXPECT_EQ(game->records[2].sides, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(DiskNear(game->slots[0].point, {400, 250}));
}

TEST_F(RotateDiskTest, ASaveDuringTheSkipPlaysItToItsEnd) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
    ASSERT_NE(game, nullptr);
    // False means that the skip is not done yet and goes on over the coming frames.
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->skipping);
    // Parts and buttons take no clicks while the skip plays, so the player cannot change the
    // arrangement it is building. The end of the skip turns them on again.
    EXPECT_FALSE(game->records[0].object->hitTest);
    EXPECT_FALSE(game->buttons[1].object->hitTest);
    game->SaveState();
    EXPECT_EQ(game->phase, CRotateDisk_02::kSolved);
    EXPECT_EQ(game->records[0].slot, &game->slots[0]);
    EXPECT_EQ(game->records[1].slot, &game->slots[1]);
    EXPECT_NEAR(game->disk->GetRotation(), 0.0f, 1e-4f) << "turned both ways";
    EXPECT_TRUE(game->records[0].object->hitTest);
}

TEST_F(RotateDiskTest, ASaveDuringASkipOfMinutesPlaysItToItsEnd) {
    // Half a minute between the skip's four steps: two minutes of play before the skip ends.
    MiniGameHarness harness;
    // The value is the pause between two steps in seconds.
    CRotateDisk_02* game = MakeDisk(harness, DiskFixtureWith("<value>0.05</value>", "<value>30</value>"));
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Skip());
    const size_t before = harness.log().size();
    game->SaveState();
    EXPECT_EQ(game->phase, CRotateDisk_02::kSolved);
    EXPECT_EQ(game->records[0].slot, &game->slots[0]);
    EXPECT_EQ(game->records[1].slot, &game->slots[1]);
    // Two minutes stay below the limit of ten after which settling is given up, so nothing is
    // logged.
    EXPECT_EQ(harness.log().size(), before);
}

TEST_F(RotateDiskTest, ASaveThatCannotSettleWritesWhatStandsAfterTenMinutesWithOneLogLine) {
    MiniGameHarness harness;
    // The value is the turn's duration in milliseconds: 10000000 are 10000 seconds, far more than
    // the 600 that settling plays at most.
    CRotateDisk_02* game = MakeDisk(harness, DiskFixtureWith("<value3>60</value3>", "<value3>10000000</value3>"));
    ASSERT_NE(game, nullptr);
    DiskClick(harness, kDiskClockwise);
    ASSERT_EQ(game->phase, CRotateDisk_02::kTurning);
    const size_t before = harness.log().size();
    EXPECT_TRUE(game->SaveState().has_value());
    // The turn is left as it stands instead of being forced to its end, and the text is written
    // all the same.
    EXPECT_EQ(game->phase, CRotateDisk_02::kTurning);
    EXPECT_EQ(harness.log().size(), before + 1);
}

// One slot (id 1, sides 2 and 0) on the disk at (400, 300); "peg" (sides 1 and -1, states up to 3)
// starts deactivated in it and shows state 3 there.
MiniGameFixture DiskGoldenFixture() {
    MiniGameFixture f;
    set_fixtures::UseFrameworkWindow(f);
    set_fixtures::AddCentredSprite(f, "spt_golden_disk", 120, 120, 0xFF806040);
    set_fixtures::AddCentredSprite(f, "spt_golden_peg", 30, 30, 0xFFC0C0C0);
    const std::string peg = MiniGameFixture::State("spt_golden_peg", "Wait");
    f.Object("disk", MiniGameFixture::State("spt_golden_disk", "Wait"));
    // Four states, so that index 3, which the peg shows in its slot, exists.
    f.Object("peg", peg + peg + peg + peg);
    // The peg's place in the scene becomes its start position in the saved text, although the part
    // lies on the disk from the beginning.
    std::vector<MiniGameFixture::Placed> placed = {{"disk", 400, 300}, {"peg", 600, 500}};
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    set_fixtures::ParamGroup diskGroup{"rotate_object"}, slots{"Slots"}, parts{"Objects"}, off{"DeactivatedObjects"};
    diskGroup.Text("value", "disk");
    set_fixtures::ParamGroup slot{"slot"}, part{"object"};
    // The slot gets no offset, and the saved text shows it at the disk's centre, (400, 300).
    slot.Text("value", "1").Text("value2", "2,0");
    slots.params = {slot};
    part.Text("value", "peg").Text("value2", "1,-1").Text("value3", "1").Text("value4", "2").Text("value5", "3");
    parts.params = {part};
    off.actions = {"peg"};
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior({"disk", "peg"}, {diskGroup, slots, parts, off}));
    f.game.path = set_fixtures::kScenePath;
    f.game.path_behavior = set_fixtures::kBehaviorPath;
    return f;
}

TEST_F(RotateDiskTest, SaveRestoreSaveGivesTheGoldenArrangement) {
    // The exact text, with its tabs and order of elements. The peg's position is relative to its
    // parent, so (0, 0) is the disk's centre, while its start position and the slot's point are
    // scene coordinates. Any change to the format shows up here.
    const std::string golden =
        "<?xml version=\"1.0\"?>\n"
        "<Serialize>\n"
        "\t<objs_params size=\"1\">\n"
        "\t\t<object>\n"
        "\t\t\t<config size=\"2\">\n"
        "\t\t\t\t<param>1</param>\n"
        "\t\t\t\t<param>-1</param>\n"
        "\t\t\t</config>\n"
        "\t\t\t<drag_rot>0</drag_rot>\n"
        "\t\t\t<name>peg</name>\n"
        "\t\t\t<parent>1</parent>\n"
        "\t\t\t<parent_name>disk</parent_name>\n"
        "\t\t\t<pos x=\"0\" y=\"0\">\n"
        "\t\t\t\t<x>0</x>\n"
        "\t\t\t\t<y>0</y>\n"
        "\t\t\t</pos>\n"
        "\t\t\t<rot>0</rot>\n"
        "\t\t\t<start_pos x=\"600\" y=\"500\">\n"
        "\t\t\t\t<x>600</x>\n"
        "\t\t\t\t<y>500</y>\n"
        "\t\t\t</start_pos>\n"
        "\t\t\t<state>3</state>\n"
        "\t\t</object>\n"
        "\t</objs_params>\n"
        "\t<rot>0</rot>\n"
        "\t<slots_params size=\"1\">\n"
        "\t\t<object>\n"
        "\t\t\t<config size=\"2\">\n"
        "\t\t\t\t<param>2</param>\n"
        "\t\t\t\t<param>0</param>\n"
        "\t\t\t</config>\n"
        "\t\t\t<id>1</id>\n"
        "\t\t\t<pos x=\"400\" y=\"300\">\n"
        "\t\t\t\t<x>400</x>\n"
        "\t\t\t\t<y>300</y>\n"
        "\t\t\t</pos>\n"
        "\t\t</object>\n"
        "\t</slots_params>\n"
        "</Serialize>\n";
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskGoldenFixture());
    ASSERT_NE(game, nullptr);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2], golden);
    auto* restored = dynamic_cast<CRotateDisk_02*>(harness.restore(saved));
    ASSERT_NE(restored, nullptr);
    harness.frames(2);
    // Compared with the literal and not with the first save, so the restored game has to write the
    // very same text.
    EXPECT_EQ(harness.save().texts[2], golden);
}

TEST_F(RotateDiskTest, ARestoreInMidGameKeepsTheTurnedDiskAndTheLyingPartsAndPlaysOn) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
    ASSERT_NE(game, nullptr);
    DiskCarry(harness, kDiskPartA, kDiskSlot1);
    DiskClick(harness, kDiskClockwise);
    harness.frames(6);
    const MiniGameTexts saved = harness.save();
    auto* restored = dynamic_cast<CRotateDisk_02*>(harness.restore(saved));
    ASSERT_NE(restored, nullptr);
    // The restored game gets the same frames as a new one before it is checked and clicked.
    harness.frames(kDiskPastGate);
    EXPECT_NEAR(restored->disk->GetRotation(), kDiskHalfPi, 1e-4f);
    const DiskObjectRecord& a = restored->records[0];
    // The saved text names no slot for a part, as the golden text shows, so the links between part
    // and slot have to be set up anew on restore.
    EXPECT_EQ(a.slot, &restored->slots[0]);
    EXPECT_EQ(restored->slots[0].occupant, &a);
    EXPECT_EQ(a.object->GetParent(), restored->disk);
    EXPECT_TRUE(DiskNear(DiskWorld(a), {400, 250}));
    EXPECT_EQ(a.sides, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_NEAR(a.carriedAngle, kDiskHalfPi, 1e-4f);
    EXPECT_TRUE(DiskNear(restored->slots[1].point, {400, 350}));
    // Saving again gives all texts unchanged, so neither the restore nor the frames after it have
    // altered the arrangement.
    EXPECT_EQ(harness.save(), saved);
    // Slot 2 is at the bottom now. A loose part does not turn with the disk, so b still has its
    // hole on the left and a flat top under a's pin, and is refused.
    DiskCarry(harness, kDiskPartB, {400, 350});
    EXPECT_EQ(restored->records[1].slot, nullptr) << "a's pin faces slot 2's top, b's hole its left";
    // Turning back brings a's pin to the right again, where b's hole meets it.
    DiskClick(harness, kDiskCounter);
    harness.frames(6);
    DiskCarry(harness, kDiskPartB, kDiskSlot2);
    EXPECT_TRUE(restored->solved);
}

TEST_F(RotateDiskTest, TheSkipTurnsBothWaysLaysThePartsAndEnds) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
    ASSERT_NE(game, nullptr);
    // Puts b into a wrong slot that the skip needs for part a.
    DiskCarry(harness, kDiskPartB, kDiskSlot1);  // undone by the skip's rebuild
    EXPECT_FALSE(game->Skip());
    // Checked before any frame has run: Skip() has already taken b out of the slot.
    ASSERT_EQ(game->records[1].slot, nullptr);
    // The limit of 120 frames turns a skip that never ends into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 120 && game->phase != CRotateDisk_02::kSolved; ++frame) harness.frame();
    ASSERT_EQ(game->phase, CRotateDisk_02::kSolved);
    for (const DiskObjectRecord& record : game->records) {
        SCOPED_TRACE(record.object->GetName());
        ASSERT_NE(record.slot, nullptr);
        // A part may have several correct slots in its list; the skip uses the first.
        EXPECT_EQ(record.slot->id, record.correct.front());
        EXPECT_EQ(record.object->GetStateIndex(), 1) << "every laid part shows it lies right";
    }
    EXPECT_NEAR(game->disk->GetRotation(), 0.0f, 1e-4f) << "turned both ways";
    EXPECT_TRUE(game->records[0].object->hitTest) << "the parts take clicks again";
    // `solved` is looked at one frame after the phase has reached kSolved.
    harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(RotateDiskTest, WithoutADiskTheButtonsDoNothingAndTheSkipStillEnds) {
    MiniGameHarness harness;
    CRotateDisk_02* game =
        MakeDisk(harness, DiskFixtureWith("<name>rotate_object</name><value>disk</value>",
                                          "<name>rotate_object</name><value>no_disk</value>"));
    ASSERT_NE(game, nullptr);
    // The name is found nowhere in the scene, which leaves the pointer null while the rest of the
    // game is still set up.
    ASSERT_EQ(game->disk, nullptr);
    EXPECT_TRUE(DiskNear(game->slots[0].point, {-50, 0})) << "points are absolute without a disk";
    DiskClick(harness, kDiskClockwise);
    EXPECT_EQ(game->phase, CRotateDisk_02::kIdle);
    // The skip includes turns of the disk, and it must get past them with no disk to turn.
    EXPECT_GE(harness.skip(), 0);
}

TEST_F(RotateDiskTest, TheCarriedPartIsDrawnAfterTheInterfaceAtThePointer) {
    MiniGameHarness harness;
    CRotateDisk_02* game = MakeDisk(harness, DiskFixture());
    ASSERT_NE(game, nullptr);
    DiskClick(harness, kDiskPartA);
    harness.move(500, 200);
    harness.frame();
    ASSERT_FALSE(game->records[0].object->IsVisible());
    // The part's sprite is 30 by 30 and centred on the pointer at (500, 200), which gives the
    // corners (485, 185) and (515, 215).
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 485, 185, 515, 215));
    // Records the draws of this one call, which shows that the quad comes from RenderAfterGui and
    // not from the normal drawing of the hidden object.
    const std::vector<RecordedDraw> afterGui = harness.drawn([game] { game->RenderAfterGui(0); });
    EXPECT_TRUE(DrawnQuadAt(afterGui, 485, 185, 515, 215));
    EXPECT_FALSE(game->records[0].object->IsVisible()) << "hidden again after the draw";
    // No slot is in reach and the point is between the borders, so the part flies back and nothing
    // may be drawn at the pointer any more.
    DiskClick(harness, {500, 200});
    harness.frames(12);
    EXPECT_FALSE(DrawnQuadAt(harness.lastFrameDraws(), 485, 185, 515, 215));
}

}  // namespace
