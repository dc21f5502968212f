// The slider search's layers and saved slider values, and the pair search's pairs, played through
// the flow by the mini-game harness.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "flow/GuiLookup.h"
#include "game/hidden/FindCrossObject.h"
#include "game/hidden/FindPairObject.h"
#include "game/hidden/HiddenShared.h"
#include "gui/StatusCheck.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

using Fixture = MiniGameFixture;

// The layer moves with factor 0.5 over 500 units; it is in place at (300, 300) within 5 units.
Fixture SliderWith(const std::string& start, const std::string& needed = "300x300") {
    // The fixture is copied, so the edits below stay with this test. The pointer is dereferenced
    // unchecked: a fixture for 2010 must exist.
    Fixture f = *FindContractFixture(2010);
    // The assignment replaces the whole parameter list. With factor 0.5 and a range of 500, full
    // slider travel is 250 units, so one slider point moves the layer by 2.5.
    f.game.game_params = {"gametype_2010_slider_x:xo_slider", "gametype_2010_max_x:500",
                          "gametype_2010_movecheck_trashhold:5", "gametype_2010_slider_x_proc:" + start, "finds:ring#1"};
    f.Object("layer",
             Fixture::State("spt_layer", "Wait",
                            "<gametype_2010_moveable>0.5</gametype_2010_moveable>"
                            "<gametype_2010_need_pos>" + needed + "</gametype_2010_need_pos>"
                            "<gametype_2010_visible_objs>ring | spare</gametype_2010_visible_objs>"),
             10);
    return f;
}

// Gives null when the made game is of another class, so callers assert the result before use. Two
// frames run first, and the tests read the slider and the layer after them.
CFindCrossObject* MakeSlider(MiniGameHarness& harness, const Fixture& f) {
    auto* game = dynamic_cast<CFindCrossObject*>(harness.make(2010, f));
    if (game) harness.frames(2);
    return game;
}

// The lookup is limited to the given game's objects. Most callers assert the result, since a
// missing name would otherwise be dereferenced.
CWorldObject* Named(CBaseGame* game, const char* name) { return GetWorldObjectRegistry().FindObjectInGame(name, game); }

// The slider's value changes as a drag would change it: the value, then its event.
void Slide(CFindCrossObject* game, float value) {
    game->m_pSliderX->SetValue(value);
    // The tests read the layer right after this call without running a frame, so the move has to
    // happen while the event is handled. The new value must therefore be set before the event is
    // sent.
    game->m_pSliderX->SendGuiMessage(kStatusNoteValueChanged);
}

TEST(SliderSearch, SliderTravelMovesTheLayerByItsShare) {
    MiniGameHarness harness;
    CFindCrossObject* game = MakeSlider(harness, SliderWith("40"));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->m_pSliderX, nullptr);
    CWorldObject* layer = Named(game, "layer");
    ASSERT_NE(layer, nullptr);
    // The layout puts the layer at x 100; a start value of 40 adds 0.4 * 250 = 100, giving 200.
    EXPECT_FLOAT_EQ(layer->GetPosition()->x, 100 + 0.4f * 0.5f * 500) << "from the layout to the slider's place";
    Slide(game, 60);
    // From 40 to 60 is 20 points, so 20 * 2.5 = 50 units on top of 200.
    EXPECT_FLOAT_EQ(layer->GetPosition()->x, 200 + 50);
    // Two changes in one frame add up.
    Slide(game, 70);
    // No frame runs between the two calls: 70 brings the layer to 275 and 80 to 300. Losing either
    // step would leave it 25 units short.
    Slide(game, 80);
    EXPECT_FLOAT_EQ(layer->GetPosition()->x, 250 + 50);
    EXPECT_EQ(hidden::SavedTexts(game, false)->at("gametype_2010_slider_pos_x"), "80");
}

// In place at exactly the threshold distance, not one unit further; only a change of that shows or
// hides the listed objects.
TEST(SliderSearch, ThresholdDistanceCountsAndOnlyAChangeAppliesTheLists) {
    MiniGameHarness harness;
    // At 80 the layer stands at 100 + 200 = 300; needed 305: exactly 5 away.
    CFindCrossObject* game = MakeSlider(harness, SliderWith("80", "305x300"));
    ASSERT_NE(game, nullptr);
    CWorldObject* layer = Named(game, "layer");
    CWorldObject* ring = Named(game, "ring");
    ASSERT_TRUE(layer && ring);
    EXPECT_EQ(game->m_mapInPlace[layer], CFindCrossObject::kInPlace);
    EXPECT_TRUE(ring->IsVisible());
    // 0.4 points less is 0.4 * 2.5 = 1 unit: the layer stands at 299, 6 away from 305 and past the
    // threshold of 5.
    Slide(game, 79.6f);  // one unit further away
    EXPECT_EQ(game->m_mapInPlace[layer], CFindCrossObject::kNotInPlace);
    EXPECT_FALSE(ring->IsVisible());
    // Shown by hand as a marker: if the lists were applied again on the next move, the ring would
    // be hidden.
    ring->SetVisible(true);
    Slide(game, 79.2f);  // still out of place: the lists are left alone
    EXPECT_TRUE(ring->IsVisible());
    Slide(game, 80.4f);  // 4 units away
    EXPECT_EQ(game->m_mapInPlace[layer], CFindCrossObject::kInPlace);
    EXPECT_TRUE(ring->IsVisible());
}

TEST(SliderSearch, SavedSliderValuePutsTheLayerBackAndTheStartIsStoredOnce) {
    MiniGameHarness harness;
    CFindCrossObject* game = MakeSlider(harness, SliderWith("20"));
    ASSERT_NE(game, nullptr);
    // No slide has happened yet, so this value was written while the game started.
    EXPECT_EQ(hidden::SavedTexts(game, false)->at("gametype_2010_slider_pos_x"), "20") << "the start, stored";
    Slide(game, 50);
    const MiniGameTexts saved = harness.save();
    auto* again = dynamic_cast<CFindCrossObject*>(harness.restore(saved));
    ASSERT_NE(again, nullptr);
    // The restored game does not come through MakeSlider, so its two frames are run here.
    harness.frames(2);
    ASSERT_NE(again->m_pSliderX, nullptr);
    EXPECT_FLOAT_EQ(again->m_pSliderX->GetValue(), 50);
    CWorldObject* layer = Named(again, "layer");
    ASSERT_NE(layer, nullptr);
    // Half of 250 added to the layout's 100 gives 225. The shift is counted from the layout, not
    // from where the layer stood when saved.
    EXPECT_FLOAT_EQ(layer->GetPosition()->x, 100 + 0.5f * 0.5f * 500);
    EXPECT_EQ(hidden::SavedTexts(again, false)->at("gametype_2010_slider_pos_x"), "50");
}

// Loading a save point replaces the saved state's records: the slider's value goes into the records
// in place at the time of the move.
TEST(SliderSearch, SliderValueGoesToTheRecordsInPlaceAfterAReload) {
    MiniGameHarness harness;
    CFindCrossObject* game = MakeSlider(harness, SliderWith("20"));
    ASSERT_NE(game, nullptr);
    Profile* profile = GetProfileManager().GetCurrentProfile();
    ASSERT_NE(profile, nullptr);
    TSaveLocation& save = profile->GetActiveSaveLocation();
    // Emptying the map destroys its records, so a pointer to them kept since the start would now
    // dangle. The game has to look its record up again when the slider moves.
    save.m_mapGameValues = {};  // the records the game started with are gone
    save.m_mapGameValues["other"][3]["kept"] = "1";
    Slide(game, 60);
    EXPECT_EQ(hidden::SavedTexts(game, false)->at("gametype_2010_slider_pos_x"), "60");
    // An unrelated record must survive: the slider's value is added to the new map without
    // replacing it.
    EXPECT_EQ(save.m_mapGameValues["other"][3]["kept"], "1");
}

// ---- the pair search ----

Fixture PairsWith(int shells) {
    // Shells stand 120 apart from x 100, so three are at 100, 220 and 340. Up to five stay clear
    // of the stone; a sixth would land on it at 700.
    Fixture f = *FindContractFixture(7);
    std::vector<Fixture::Placed> placed = {{"stone", 700, 300}};
    for (int i = 0; i < shells; ++i) placed.push_back({"shell", 100.0f + 120 * i, 300});
    f.File("data/Maps/harness/Subs/hidden.xml", Fixture::Scene(placed));
    return f;
}

std::vector<CWorldObject*> Shells(CBaseGame* game) {
    std::vector<CWorldObject*> out;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName("shell", out, game);
    return out;
}

TEST(PairSearch, ANameCountsWhenTwoOrMoreObjectsBearIt) {
    MiniGameHarness harness;
    auto* game = dynamic_cast<CFindPairObject*>(harness.make(7, PairsWith(3)));
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->HasObjectsNamed("stone")) << "one stone is not a pair";
    EXPECT_EQ(game->m_mapPairs.count("stone"), 0u);
    EXPECT_TRUE(game->HasObjectsNamed("shell"));
    EXPECT_EQ(game->m_mapPairs["shell"].size(), 3u);
    // Starts at -1, a value no count gives, so the checks below prove that the call wrote its
    // result.
    int pairs = -1;
    EXPECT_TRUE(game->CountPairs(Named(game, "shell")->GetDescription(), pairs));
    // Three shells make one whole pair; the odd one is left over.
    EXPECT_EQ(pairs, 1);
    EXPECT_FALSE(game->CountPairs(nullptr, pairs));
    // Without a description the call fails but still sets the count to 0, so the earlier 1 does
    // not linger.
    EXPECT_EQ(pairs, 0);
}

TEST(PairSearch, TwoClicksOfOneTypeMakeAPair) {
    MiniGameHarness harness;
    auto* game = dynamic_cast<CFindPairObject*>(harness.make(7, PairsWith(2)));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    const std::vector<CWorldObject*> shells = Shells(game);
    ASSERT_EQ(shells.size(), 2u);
    CWorldObject* stone = Named(game, "stone");
    // A first click returns false because it only selects; true is kept for the click that
    // completes a pair.
    EXPECT_FALSE(game->OnPairClick(shells[0]));
    EXPECT_EQ(game->m_pSelected, shells[0]);
    EXPECT_FALSE(game->OnPairClick(shells[0])) << "the same object twice";
    EXPECT_EQ(game->m_pSelected, shells[0]);
    EXPECT_EQ(game->GetPartner(), shells[1]);
    EXPECT_FALSE(game->OnPairClick(stone)) << "another type keeps the first";
    EXPECT_EQ(game->m_pSelected, shells[0]);
    EXPECT_TRUE(game->OnPairClick(shells[1]));
    // Completing the pair clears the selection, and with nothing selected there is no partner
    // either.
    EXPECT_EQ(game->m_pSelected, nullptr);
    EXPECT_EQ(game->GetPartner(), nullptr);
    // Finds count by type, without money.
    game->RecordFoundObject(shells[1]);
    // The count is 1 after this single call, so the clicks above added nothing to it themselves.
    EXPECT_EQ(game->foundCounts["shell"], 1);
}

TEST(PairSearch, AFindItemWithoutATypeNeverMatches) {
    MiniGameHarness harness;
    auto* game = dynamic_cast<CFindPairObject*>(harness.make(7, PairsWith(2)));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    CWorldObject* shell = Shells(game).front();
    THidingObjectDesc* desc = shell->GetDescription();
    // The type is copied before it is cleared, because desc points at the object's own description
    // and the text must be put back at the end.
    const std::string type = desc->type;
    desc->type.clear();
    EXPECT_FALSE(game->OnPairClick(shell));
    // An empty type is refused already at the first click, so nothing stays selected for a later
    // click to match.
    EXPECT_EQ(game->m_pSelected, nullptr);
    desc->type = type;
}

}  // namespace
