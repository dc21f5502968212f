// The installed services' answers that the iterate items and flying objects ask: the registry's
// global object descriptions.
#include <gtest/gtest.h>

#include "app/GameServices.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

namespace {

struct ItemFlightsTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        services.Install();
        particles.known = {"get_object", "fly_trail"};
    }
    void TearDown() override {
        services.Uninstall();
        GetWorldObjectRegistry().ReleaseLocationData();
        GuiFixture::TearDown();
    }
    FakeParticles particles;
    GameServices services;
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

}  // namespace
