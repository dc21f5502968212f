// The installed services' answers that the iterate items and flying objects ask: the registry's
// global object descriptions, and an object's flight into the inventory cut short so that it flies
// on to an item of the interface from where it stood, its particle trail going with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/GameServices.h"
#include "engine/gfx/Sprite.h"
#include "game/hidden/FlyingObject.h"
#include "flow/PlayHost.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "world/CurveFly.h"
#include "world/ObjectLoading.h"
#include "world/SpriteEffect.h"
#include "world/WorldObjectRegistry.h"

namespace {

struct ItemFlightsTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        services.Install();
        particles.known = {"get_object", "fly_trail"};
    }
    void TearDown() override {
        game.FinishInventoryFlights();
        game.FinishAllFlights();
        services.Uninstall();
        GetWorldObjectRegistry().ReleaseLocationData();
        GuiFixture::TearDown();
    }
    bool Destroyed(int emitter) const {
        return std::count(particles.destroyed.begin(), particles.destroyed.end(), emitter) > 0;
    }
    FakeParticles particles;
    GameServices services;
    FakeGame game;
};

TEST_F(ItemFlightsTest, GlobalObjectsAreTheDescriptionsByNameElseByType) {
    Write("shell.xml", "<Object><name>shell_sand</name><type>shell</type><layer>4</layer></Object>");
    Write("key.xml", "<Object><name>key</name><type>key_gold</type></Object>");
    Write("Objects.xml", "<Objects><Object name='shell_sand' type='shell'>shell.xml</Object>"
                         "<Object name='key' type='key_gold'>key.xml</Object></Objects>");
    ASSERT_TRUE(ReadObjectsFile("Objects.xml"));
    IGuiHost& host = GetGuiHost();
    struct Case {
        const char* name;
        const char* found;  // the description's "name", null for none
    };
    for (const Case& c : {Case{"shell_sand", "shell_sand"}, Case{"shell", "shell_sand"}, Case{"key", "key"},
                          Case{"key_gold", "key"}, Case{"pearl", nullptr}, Case{"", nullptr}}) {
        const THidingObjectDesc* desc = host.GlobalObjectDescription(c.name);
        if (!c.found) {
            EXPECT_EQ(desc, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(desc, nullptr) << c.name;
        EXPECT_EQ(desc->name, c.found) << c.name;
    }
    EXPECT_EQ(host.GlobalObjectDescription("shell_sand")->layer, 4) << "the description as its file gives it";
}

// A shell on its way to the inventory is cut short: its flight ends at once, handing out where it
// stood and its trail; the flying object sent on to the interface starts there, at the speed it is
// given, with the trail alive, and gives the trail back once when it arrives. Both kinds of flight
// the inventory list holds: the curve into a slot and the scale-fade to a control.
TEST_F(ItemFlightsTest, AnInventoryFlightCutShortHandsItsPlaceAndTrailToTheNextLeg) {
    Sprite picture(nullptr, 0, 0, 40, 20);
    const engVector target{600, 700};
    for (const bool curve : {true, false}) {
        SCOPED_TRACE(curve ? "curve flight" : "scale-fade flight");
        int trail = -1;
        if (curve) {
            auto flight = std::make_unique<CSpriteEffectCurveFly>(&picture, engVector{100, 300}, target, 100, "get_object");
            for (int i = 0; i < 3; ++i) flight->Update(0.05f);
            trail = flight->emitter;
            game.inventoryFlights.push_back(std::move(flight));
        } else {
            auto flight = std::make_unique<CScaleFadeEffect>(&picture, 1.4f, 350, 500, "fly_trail", &game, &target, 10,
                                                             255, 0, 0, 50, 1.35f, true);
            flight->position = {150, 320};
            trail = flight->emitter;
            game.inventoryFlights.push_back(std::move(flight));
        }
        CSpriteEffect* flight = game.inventoryFlights.back().get();
        flight->sourceType = "shell";
        flight->sourceName = "shell_sand";
        const engVector stood = flight->GetPosition();
        ASSERT_NE(stood, (engVector{100, 300})) << "the flight has moved";
        ASSERT_NE(trail, -1);

        IGuiHost& host = GetGuiHost();
        GuiInventoryFlight handed;
        EXPECT_FALSE(host.FinishInventoryFlight(&game, "pearl", &handed)) << "nothing flies of that name";
        EXPECT_FALSE(host.FinishInventoryFlight(nullptr, "shell", &handed));
        ASSERT_TRUE(host.FinishInventoryFlight(&game, "shell", &handed));
        EXPECT_EQ(handed.position, stood);
        EXPECT_EQ(handed.trail, trail);
        EXPECT_EQ(game.FindInventoryFlight("shell"), nullptr) << "the flight is over";
        EXPECT_FALSE(game.HasFlightsToInventory());
        EXPECT_FALSE(Destroyed(trail)) << "the trail outlives its flight";
        EXPECT_TRUE(particles.IsWorking(trail));

        // The next leg: a flying object of that name towards (600, 100), restarted at speed 0.3.
        ASSERT_TRUE(GetPlayHost().CreateFlyingObject(&game, 9, "shell", "600|100", CFlyingObject::kStraight, 0, 0));
        CFlyingObject* flying = game.FindFlyingObject("shell");
        ASSERT_NE(flying, nullptr);
        ASSERT_TRUE(host.RestartFlyingObject(&game, "shell", handed, 0.3f));
        EXPECT_EQ(flying->current, stood);
        EXPECT_EQ(flying->emitter, trail);
        // After 0.1 s it has gone 0.3 x 333 px/s x 0.1 s = 10 px towards its target.
        game.UpdateFlyingObjects(0.1f);
        const engVector way = engVector{600, 100} - stood;
        const engVector expected = stood + way * (9.99f / way.Length());
        EXPECT_NEAR(flying->current.x, expected.x, 0.05f);
        EXPECT_NEAR(flying->current.y, expected.y, 0.05f);
        flying->Render();
        ASSERT_FALSE(particles.rendered.empty());
        EXPECT_EQ(particles.rendered.back(), trail) << "the trail is drawn with the flying object";
        EXPECT_FALSE(Destroyed(trail));
        for (int frame = 0; frame < 400 && game.HasFlyingObjects(); ++frame) game.UpdateFlyingObjects(0.05f);
        EXPECT_FALSE(game.HasFlyingObjects()) << "it arrived";
        EXPECT_EQ(std::count(particles.destroyed.begin(), particles.destroyed.end(), trail), 1);
    }
}

}  // namespace
