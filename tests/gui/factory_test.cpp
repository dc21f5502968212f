// The control factory: class names exactly, type names in any ASCII case.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "gui/GuiFactory.h"
#include "gui/XDialog.h"

namespace {

TEST(GuiFactory, NamesAndTypes) {
    const struct {
        const char* name;
        int typeIndex;
        bool byClass;  // CreateGuiByClassName makes a dialog
        bool byType;   // CreateGuiByType makes a dialog
    } cases[] = {
        {"CXDialog", -1, true, false},
        {"cxdialog", -1, false, false},
        {" CXDialog", -1, false, false},
        {"Dialog", 2, false, true},
        {"DIALOG", 2, false, true},
        {"dialog", 2, false, true},
        {"Dialo", -1, false, false},
        {"BackGround", 0, false, false},
        {"bAcKgRoUnD", 0, false, false},
        {"clickerbackobject", 20, false, false},
        {"CClickerGui", -1, false, false},
        {"Button", 1, false, false},
        {"", -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetGuiTypeIndex(c.name), c.typeIndex);
        std::unique_ptr<CBaseGui> byClass(CreateGuiByClassName(c.name));
        EXPECT_EQ(byClass != nullptr, c.byClass);
        if (byClass) EXPECT_EQ(typeid(*byClass), typeid(CXDialog));
        std::unique_ptr<CBaseGui> byType(CreateGuiByType(c.name));
        EXPECT_EQ(byType != nullptr, c.byType);
        if (byType) EXPECT_EQ(typeid(*byType), typeid(CXDialog));
    }
    EXPECT_EQ(GetGuiTypeIndex(nullptr), -1);
    EXPECT_EQ(CreateGuiByClassName(nullptr), nullptr);
    EXPECT_EQ(CreateGuiByType(nullptr), nullptr);
}

}  // namespace
