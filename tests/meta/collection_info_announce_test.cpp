// The announce walk and the collection question over the two collection info pages of the
// location layer: an item one page lists is announced with that page's popup kind (6 for
// "CollectionInfo_dialog", 7 for "CollectionInfo_dialog2"), and both pages count as listing it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "dialogs/DialogClasses.h"
#include "flow/GuiLookup.h"
#include "meta/shop/ResourceAnnounce.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Records what the announce walk posts instead of showing anything. It treats no item as
// universal, and whatever else the walk asks is answered by the base class, so the page lookups
// are the real ones.
struct InfoAnnounceTargets : ResourceAnnounceTargets {
    bool IsUniversalItem(const std::string&) override { return false; }
    void PostUniversalAchievement(const std::string& name, int kind) override { posted.emplace_back(name, kind); }
    std::vector<std::pair<std::string, int>> posted;
};

struct InfoAnnounceTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        // Has to come before Load, because the layout below asks for the class
        // CCollectionInfoDialog by name.
        RegisterDialogClasses();
        Write("Data/info1.xml", "<objects><object name=\"owl\"><parent_button_name>b</parent_button_name></object></objects>");
        // The owl stands on both pages and the fox on the second alone, so the owl shows which
        // page wins when two list the same item.
        Write("Data/info2.xml", "<objects><object name=\"fox\"><parent_button_name>b</parent_button_name></object>"
                                "<object name=\"owl\"><parent_button_name>b</parent_button_name></object></objects>");
        WriteLayout("info_kids.xml", Ctrl("b", "<type>Button</type><id>1</id>", "CButton"));
        std::string screen;
        // Both dialogs share one child layout, whose button "b" is the one the data files name as
        // parent button. Only the data file tells the pages apart.
        for (const auto& [dialog, file] : {std::pair{"CollectionInfo_dialog", "Data/info1.xml"},
                                           std::pair{"CollectionInfo_dialog2", "Data/info2.xml"}})
            screen += Ctrl(dialog,
                           std::string("<type>Dialog</type><visible>0</visible><data_file>") + file +
                               "</data_file><ext_path>info_kids.xml</ext_path>",
                           "CCollectionInfoDialog");
        WriteLayout("screen.xml", screen);
        ASSERT_TRUE(Load(2, "screen.xml"));
    }
    void TearDown() override {
        GetEventManager().Clear();
        ClearGuiObjectCache();
        GuiFixture::TearDown();
    }
};

TEST_F(InfoAnnounceTest, AnItemOfACollectionPageIsAnnouncedWithThatPagesKindAndCountsAsListed) {
    InfoAnnounceTargets targets;
    // The owl is on both pages yet must be posted exactly once, as {"owl", 6}: the first page wins
    // and the walk stops there. The fox falls through to the second page and gets 7.
    for (const auto& [name, kind] : {std::pair{"owl", 6}, std::pair{"fox", 7}}) {
        targets.posted.clear();
        AnnounceObtainedResource(name, 1, targets);
        EXPECT_EQ(targets.posted, (std::vector<std::pair<std::string, int>>{{name, kind}})) << name;
        EXPECT_TRUE(CollectionDialogsListName(name, DefaultAnnounceTargets())) << name;
    }
    targets.posted.clear();
    AnnounceObtainedResource("hare", 1, targets);
    EXPECT_TRUE(targets.posted.empty());
    EXPECT_FALSE(CollectionDialogsListName("hare", DefaultAnnounceTargets()));
    // Pages are numbered from 1 here, so 1 asks the first page.
    EXPECT_FALSE(DefaultAnnounceTargets().CollectionInfoHas(1, "fox")) << "only the second page lists the fox";
}

}  // namespace
