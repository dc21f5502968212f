// A control's skin switch, its handling of the named messages and the GUI-state record the saved
// game keeps for listed controls.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/GameParamsGlobal.h"
#include "data/InterfaceRecords.h"
#include "gui/BaseGui.h"
#include "gui/GuiMessages.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGuiHost.h"

namespace {

// Hands out the saved-state records the tests inspect. An entry comes into being on the first
// request for a name, so an empty map shows that none was asked for. The map keeps each entry at
// its address when others are added, so a returned pointer holds until the entry is erased.
struct StateHost : FakeGuiHost {
    CPropertyGuiControl* GuiStateEntry(const std::string& controlName) override {
        // This must come before the index below, which would insert a record and spoil the checks
        // for an empty map.
        if (!profile) return nullptr;
        CPropertyGuiControl& e = entries[controlName];
        e.name = controlName;
        return &e;
    }
    bool profile = true;
    std::map<std::string, CPropertyGuiControl> entries;
};

Msg Coded(int code, int int1 = 0, const std::string& s1 = "", const std::string& s2 = "", const std::string& s3 = "") {
    Msg m = Msg::InitWithInts(code, int1, 0);
    m.str1 = s1;
    m.str2 = s2;
    m.str3 = s3;
    return m;
}

// Gives each test a control called "panel" with three skins, listed for saving. The host is a
// member, so it outlives the control that TearDown deletes.
class SkinMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        control = new CBaseGui();
        control->name = "panel";
        // skins without pictures: the switch keeps the control's looks and changes the number
        control->skins = {{0, {}}, {1, {}}, {2, {}}};
        // The name has to equal the control's name, which is also the key the tests read in
        // host.entries. The list is global, so TearDown empties it again for the next test.
        GameParams().save_gui_objects = {"panel"};
    }
    void TearDown() override {
        GameParams().save_gui_objects.clear();
        CBaseGui::DeleteControl(control);
    }
    StateHost host;
    CBaseGui* control = nullptr;
};

TEST_F(SkinMessageTest, SkinRangeAndWrap) {
    // Code 29 takes the skin number from int1. With three skins the range is 0 to 2, so 3 and -1
    // are refused and the current skin stays 0.
    EXPECT_FALSE(control->OnMessage(Coded(29, 3)));
    EXPECT_FALSE(control->OnMessage(Coded(29, -1)));
    EXPECT_EQ(control->currentSkin, 0);
    EXPECT_TRUE(control->OnMessage(Coded(29, 2)));
    EXPECT_EQ(control->currentSkin, 2);
    EXPECT_EQ(host.entries["panel"].skin, 2);
    EXPECT_TRUE(control->OnMessage(Coded(30)));  // past the last skin: back to 0
    EXPECT_EQ(control->currentSkin, 0);
    EXPECT_TRUE(control->OnMessage(Coded(30)));
    EXPECT_EQ(control->currentSkin, 1);
    // The direct call checks the range as the message does: 7 is refused and skin 1 stays.
    EXPECT_FALSE(control->SetSubState(7, false));
    EXPECT_EQ(control->currentSkin, 1);
}

TEST_F(SkinMessageTest, VisibilityAndEnableAreRecordedForListedControlsOnly) {
    EXPECT_TRUE(control->OnMessage(Coded(14)));
    EXPECT_FALSE(control->IsVisible());
    EXPECT_TRUE(control->OnMessage(Coded(16)));
    EXPECT_FALSE(control->IsEnabled());
    // Both flags live in one record, so recording the disable must not undo the hide recorded
    // before it.
    EXPECT_FALSE(host.entries["panel"].visible);
    EXPECT_FALSE(host.entries["panel"].enable);
    EXPECT_TRUE(control->OnMessage(Coded(13)));
    EXPECT_TRUE(control->OnMessage(Coded(15)));
    EXPECT_TRUE(host.entries["panel"].visible && host.entries["panel"].enable);

    GameParams().save_gui_objects = {"Panel"};  // exact names only
    // The earlier messages left a record for "panel"; it has to go before an empty map can prove
    // anything.
    host.entries.clear();
    control->OnMessage(Coded(14));
    EXPECT_TRUE(host.entries.empty());
    GameParams().save_gui_objects = {"panel"};
    // Without a profile the host answers null, and the message must get through that without
    // leaving a record.
    host.profile = false;
    control->OnMessage(Coded(14));
    EXPECT_TRUE(host.entries.empty());
}

TEST_F(SkinMessageTest, CommandTexts) {
    CParticleRef sparkle;
    sparkle.emitterName = "sparkle";
    control->particlesManual.push_back(sparkle);
    // Code 35 joins its three texts with "|" behind a prefix: SetSkin, skin and 2 become
    // "action_param:SetSkin|skin|2".
    control->OnMessage(Coded(35, 0, "SetSkin", "skin", "2"));
    control->OnMessage(Coded(40, 0, "sparkle"));
    control->OnMessage(Coded(40, 0, "unknown"));  // no such particle: nothing recorded
    control->OnMessage(Coded(40, 0, ""));
    // Comparing the whole list checks the order as well, and that neither the unknown nor the
    // empty particle name added a command.
    EXPECT_EQ(host.entries["panel"].commands,
              (std::vector<std::string>{"action_param:SetSkin|skin|2", "particle_instance_manual:sparkle"}));
}

TEST_F(SkinMessageTest, ShowingRestartsAutoPlayParticlesOnlyFromHidden) {
    CParticleRef autoPlay, manual;
    autoPlay.emitterName = "glow";
    autoPlay.autoPlayOnParentVisible = true;
    manual.emitterName = "dust";
    // The two particles differ in the auto-play flag, so a start of "dust" would show that the
    // flag was ignored.
    control->particlesManual = {autoPlay, manual};
    control->OnMessage(Coded(13));  // already shown: no start
    EXPECT_TRUE(host.entries["panel"].commands.empty());
    control->OnMessage(Coded(14));
    control->OnMessage(Coded(13));
    EXPECT_EQ(host.entries["panel"].commands, std::vector<std::string>{"particle_instance_manual:glow"});
}

TEST_F(SkinMessageTest, UnknownCodesChangeNothing) {
    // int1 is 1, a valid skin number, so a code wrongly taken for a skin switch would show up as
    // currentSkin 1.
    for (int code : {0, 1, 20, 43, 76, 999}) EXPECT_FALSE(control->OnMessage(Coded(code, 1))) << code;
    EXPECT_TRUE(control->IsVisible());
    EXPECT_EQ(control->currentSkin, 0);
    EXPECT_TRUE(host.entries.empty());
}

TEST_F(SkinMessageTest, PlayedMovieHidesOwnMoviesUntilStoppedAndLeavesThePosition) {
    guitest::FakeMovies movies;
    movies.known = {{"own", 1}, {"flash", 1}};
    auto own = std::make_unique<GuiMovieEntry>();
    own->ref.SetPlayer(movies.CreateMovie("own"));
    own->ref.player->SetEnabled(true);
    // Taken before the entry is moved into the control. The move hands over the pointer, not the
    // object, so the player can still be watched through it.
    IMoviePlayer* ownPlayer = own->ref.player;
    control->ownMovies.push_back(std::move(own));
    control->SetPosition(5, 6);

    EXPECT_FALSE(control->OnMessage(Coded(36, 0, "")));
    Msg play = Coded(36, 1, "flash", "hide_all", "stop");
    play.float1 = 3;
    EXPECT_TRUE(control->OnMessage(play));
    ASSERT_EQ(control->playedMovies.size(), 1u);
    EXPECT_TRUE(control->playedMovies[0]->beforeDraw);
    EXPECT_EQ(control->FindPlayedMovie("flash"), control->playedMovies[0].get());
    EXPECT_EQ(control->FindPlayedMovie("own"), nullptr) << "only the played movies";
    EXPECT_EQ(control->FindPlayedMovie("Flash"), nullptr);
    EXPECT_FALSE(ownPlayer->IsEnabled());
    // The control remembers which player did the hiding, so that stopping this movie can bring the
    // own movies back.
    EXPECT_EQ(control->hidingMovie, control->playedMovies[0]->ref.player);

    // The stop returns false although it takes effect, as the next checks show; the result does
    // not tell whether a movie was stopped.
    EXPECT_FALSE(control->OnMessage(Coded(37, 0, "flash")));
    EXPECT_EQ(control->hidingMovie, nullptr);
    EXPECT_TRUE(ownPlayer->IsEnabled());
    EXPECT_EQ(control->GetPosition()->x, 5);
    EXPECT_EQ(control->GetPosition()->y, 6);
    // The movies object ends with this test body, before TearDown deletes the control, so the
    // control has to let go of its players here.
    control->ClearPlayedMovies();
    for (auto& entry : control->ownMovies) entry->ref.Detach();
}

}  // namespace

namespace {

// "PlayMovie" and "StopMovie" actions reach a control as its movie messages; the running count
// keeps "movies_max_count"; "SetSkin" switches the control itself, not its children.
TEST_F(SkinMessageTest, MovieAndSkinActionsReachTheControl) {
    guitest::FakeMovies movies;
    movies.known = {{"flash", 1}};
    TAction play;
    play.event = "Click";
    play.type = "PlayMovie";
    // All values are texts. With a maximum of "1" the first click finds 0 running and plays; the
    // second finds 1 and adds nothing.
    play.params = {{"movie_name", "flash"}, {"movies_max_count", "1"}, {"movie_pos_offset_x", "10"},
                   {"movie_pos_offset_y", "-5"}, {"before_draw", "1"}, {"hide_other_movies", "hide_all"}};
    control->actions.push_back(play);
    control->FireTrigger(TriggerClick);
    control->FireTrigger(TriggerClick);  // one already runs: the count keeps it at one
    ASSERT_EQ(control->playedMovies.size(), 1u);
    EXPECT_EQ(control->CountOwnerMovies("flash"), 1);
    EXPECT_EQ(control->CountOwnerMovies("other"), 0);
    EXPECT_TRUE(control->playedMovies[0]->beforeDraw);
    EXPECT_EQ(control->hidingMovie, control->playedMovies[0]->ref.player);

    TAction stop;
    stop.event = "OnMouseIntersect";
    stop.type = "StopMovie";
    stop.params = {{"movie_name", "flash"}};
    // Replaces the whole list, so the play action cannot run again beside the stop.
    control->actions = {stop};
    control->FireTrigger(TriggerMouseIntersect);
    EXPECT_EQ(control->hidingMovie, nullptr) << "the stop reached the played movie";
    control->ClearPlayedMovies();

    control->skins = {{0, {}}, {1, {}}};
    TAction skin;
    skin.event = "Click";
    skin.type = "SetSkin";
    skin.params = {{"skin_id", "1"}};
    control->actions = {skin};
    control->FireTrigger(TriggerClick);
    EXPECT_EQ(control->currentSkin, 1);
}

}  // namespace
