// The interface's profile hooks of the installed services: the current profile's hint and skip
// options, the counters (with its twin's), saved inventory, text colour reset set and palette data
// of its active save location, and the "no profile" answers before one exists.
#include <gtest/gtest.h>

#include "../player/ProfileFixture.h"
#include "app/GameServices.h"
#include "player/ItemList.h"

namespace {

// Checks what the service hooks answer from the player's saved data. The tests write straight into
// the current profile's options or active save record, then ask through the services, so each
// expectation compares a hook with data the test knows. The services object is used without being
// installed and finds the profile through the manager that M() returns, so adding or selecting a
// profile is enough to change the answers. Order matters: the no-profile case needs a manager with
// no current profile, and the other tests add one first.
class GameServicesProfileTest : public ProfileFixture {
protected:
    // Dereferences the current profile without a check, so call it only after AddProfile or
    // SelectProfile has made one current.
    TSaveLocation& Record() { return M().GetCurrentProfile()->GetActiveSaveLocation(); }
    GameServices services;
};

TEST_F(GameServicesProfileTest, WithoutAProfileEveryHookAnswersNoProfileAndChangesNothing) {
    ASSERT_EQ(M().GetCurrentProfile(), nullptr);
    // The values -1 and {9} are marks: a hook that fails must leave its output alone, so finding
    // them unchanged at the end proves nothing was written.
    float seconds = -1;
    int value = -1;
    IGuiHost::PaletteState palette;
    palette.brushes = {9};
    EXPECT_FALSE(services.ProfileHintChargeTime(&seconds));
    EXPECT_FALSE(services.ProfileHintsAllowed());
    EXPECT_FALSE(services.ProfileSkipAllowed());
    EXPECT_FALSE(services.ProfileCounter("gold", false, &value));
    EXPECT_EQ(services.SavedCounter("gold"), 0);
    // These two return nothing; the check is that they can be called with no profile to write to.
    services.AddSavedCounter("gold");
    services.SetPaletteSeen();
    EXPECT_FALSE(services.SavedInventoryHasItem("key"));
    EXPECT_FALSE(services.ColourResetHolds("title"));
    EXPECT_FALSE(services.GetPaletteState(&palette));
    EXPECT_EQ(seconds, -1);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(palette.brushes, std::vector<int>{9}) << "the output stays untouched";
}

TEST_F(GameServicesProfileTest, HintAndSkipOptionsComeFromTheCurrentProfile) {
    M().AddProfile(L"Anna", "Recruit");
    // A reference to the live options, so the changes in the loop below are seen only if the hooks
    // read the profile on every call.
    ProfileOptions& options = M().GetCurrentProfile()->m_Options;
    float seconds = 0;
    ASSERT_TRUE(services.ProfileHintChargeTime(&seconds));
    EXPECT_EQ(seconds, 30.0f) << "a new profile takes the game's hint charge time";

    struct Case {
        bool hint, skip;
        float charge;
    };
    // The two flags are opposite in both rows, so a hook that read the other one's option would
    // fail.
    for (const Case& c : {Case{true, false, 12.5f}, Case{false, true, 90.0f}}) {
        options.m_bHintEnabled = c.hint;
        options.m_bSkipEnabled = c.skip;
        options.m_fHintRechargeTime = c.charge;
        EXPECT_EQ(services.ProfileHintsAllowed(), c.hint);
        EXPECT_EQ(services.ProfileSkipAllowed(), c.skip);
        ASSERT_TRUE(services.ProfileHintChargeTime(&seconds));
        EXPECT_EQ(seconds, c.charge);
    }
}

TEST_F(GameServicesProfileTest, CountersAreTheActiveRecordsAndAddingOneCountsUp) {
    M().AddProfile(L"Anna", "Recruit");
    services.AddSavedCounter("gold");
    services.AddSavedCounter("gold");
    EXPECT_EQ(services.SavedCounter("gold"), 2);
    // Spending lowers the count but not the total: two added and one spent leaves count 1 and
    // total 2.
    Record().SpendCounter("gold", 1, false);
    int count = 0, total = 0;
    ASSERT_TRUE(services.ProfileCounter("gold", false, &count));
    ASSERT_TRUE(services.ProfileCounter("gold", true, &total));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(total, 2) << "the total keeps what was spent";
    EXPECT_EQ(services.SavedCounter("gold"), 1);
    // Count still holds 1 from above, so the 0 that follows shows the hook wrote it.
    EXPECT_TRUE(services.ProfileCounter("silver", false, &count)) << "an unknown counter is a zero";
    EXPECT_EQ(count, 0);

    // The bonus-chapter twin's counters count with the main profile's.
    Profile* twin = M().AddProfile(L"Anna.extra", "Recruit");
    ASSERT_NE(twin, nullptr);
    M().SelectProfile(L"Anna");
    // Anna's own count of 1 plus the twin's 4 gives 5, and her total of 2 plus 4 gives 6.
    twin->GetActiveSaveLocation().AddCounters("gold:4", false);
    EXPECT_EQ(services.SavedCounter("gold"), 5);
    ASSERT_TRUE(services.ProfileCounter("gold", true, &total));
    EXPECT_EQ(total, 6);
    // Emptied so that the last check, back on Anna, sees her own 1 and not 5.
    twin->GetActiveSaveLocation().m_mapCounters.clear();

    // Another profile selected: its own record answers.
    M().AddProfile(L"Boris", "Recruit");
    M().SelectProfile(L"Boris");
    EXPECT_EQ(services.SavedCounter("gold"), 0);
    M().SelectProfile(L"Anna");
    EXPECT_EQ(services.SavedCounter("gold"), 1);
}

TEST_F(GameServicesProfileTest, TheSavedInventoryIsTheActiveCharactersAndAskingAddsNoRecord) {
    M().AddProfile(L"Anna", "Recruit");
    TSaveLocation& record = Record();
    // Starts from an empty map, so any record that the question below adds would show.
    record.m_mapLocations.clear();
    EXPECT_FALSE(services.SavedInventoryHasItem("key"));
    EXPECT_TRUE(record.m_mapLocations.empty()) << "a question made a character record";

    AddItem(record.GetLocationState(1).items, "key", -1, 1, 0, 0, 1, "");
    AddItem(record.GetLocationState(0).items, "lamp", -1, 1, 0, 0, 1, "");
    EXPECT_TRUE(services.SavedInventoryHasItem("lamp"));
    EXPECT_FALSE(services.SavedInventoryHasItem("key")) << "character 1's item while 0 plays";
    EXPECT_FALSE(services.SavedInventoryHasItem("Lamp")) << "names match with case";
    // Only the active part changes and no item moves, yet both answers flip.
    record.m_nActivePart = 1;
    EXPECT_TRUE(services.SavedInventoryHasItem("key"));
    EXPECT_FALSE(services.SavedInventoryHasItem("lamp"));
}

TEST_F(GameServicesProfileTest, TheColourResetSetIsTheActiveRecordsAndReplayHasItsOwn) {
    Profile* anna = M().AddProfile(L"Anna", "Recruit");
    anna->m_SaveLocation.m_setFlaggedTextKeys = {"title"};
    anna->m_ReplaySaveLocation.m_setFlaggedTextKeys = {"replay_title"};
    EXPECT_TRUE(services.ColourResetHolds("title"));
    EXPECT_FALSE(services.ColourResetHolds("Title")) << "names match with case";
    EXPECT_FALSE(services.ColourResetHolds("replay_title"));
    EXPECT_FALSE(services.ColourResetHolds(""));
    ReplayMode = true;
    // Both answers are taken into locals so that the flag is off again before they are checked.
    const bool replayHolds = services.ColourResetHolds("replay_title");
    const bool normalHolds = services.ColourResetHolds("title");
    ReplayMode = false;
    EXPECT_TRUE(replayHolds) << "replay play answers from the replay record";
    EXPECT_FALSE(normalHolds);
}

TEST_F(GameServicesProfileTest, ThePaletteStateIsTheRecordsAndSeenIsWrittenBack) {
    M().AddProfile(L"Anna", "Recruit");
    TSaveLocation& record = Record();
    record.m_bPaletteOn = true;
    // Out of numeric order on purpose of the comparison: the hook must hand the ids over in their
    // stored order.
    record.m_vecPaletteIds = {3, 1};
    record.m_vecPaletteIds2 = {7};
    IGuiHost::PaletteState state;
    ASSERT_TRUE(services.GetPaletteState(&state));
    EXPECT_TRUE(state.on);
    EXPECT_FALSE(state.seen);
    EXPECT_EQ(state.brushes, (std::vector<int>{3, 1}));
    EXPECT_EQ(state.paints, std::vector<int>{7});

    services.SetPaletteSeen();
    EXPECT_TRUE(record.m_bPaletteFlag2);
    ASSERT_TRUE(services.GetPaletteState(&state));
    EXPECT_TRUE(state.seen);
    // The seen flag goes into the saved game with the rest of the record.
    M().GetCurrentProfile()->SaveGame();
    // The record reference dates from before the restart, so the checks below ask the services
    // instead.
    Restart();
    M().SelectProfile(L"Anna");
    ASSERT_NE(M().GetCurrentProfile(), nullptr);
    ASSERT_TRUE(services.GetPaletteState(&state));
    EXPECT_TRUE(state.seen);
    EXPECT_EQ(state.brushes, (std::vector<int>{3, 1}));
}

}  // namespace
