// The help page file's reader: what it takes from the root "pages", and what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/HelpPages.h"

namespace {

// Feeds literal XML to ParseHelpPages and checks the HelpPagesFile it fills, or the reason it
// gives when it returns false. The cases cover a full file, one with the optional values absent,
// and the refusals.
TEST(HelpPages, TheRootsChildrenGiveResourcesTimesFadeAndPagesInOrder) {
    HelpPagesFile file;
    ASSERT_TRUE(ParseHelpPages("<pages><resources>Data/help.res</resources><time_update>5</time_update><alpha/>"
                               "<coef_alpha>500</coef_alpha><page><name>one</name></page><page/><other/>"
                               "<page><name>two</name><extra/></page><page><name></name></page></pages>",
                               file));
    EXPECT_EQ(file.resources, "Data/help.res");
    EXPECT_EQ(file.pageTime, 5.0f);
    // An empty alpha element is enough to turn the fade on.
    EXPECT_TRUE(file.crossFade);
    EXPECT_EQ(file.fadeSpeed, 500.0f);
    // The bare page element is skipped, but one with an empty name element stays as an empty
    // string.
    EXPECT_EQ(file.pageNames, (std::vector<std::string>{"one", "two", ""})) << "a page without a name is left out";
}

TEST(HelpPages, AbsentValuesStayUnsetAndAZeroFadeSpeedKeepsTheDefault) {
    HelpPagesFile file;
    ASSERT_TRUE(ParseHelpPages("<pages><resources>r.res</resources><coef_alpha>0</coef_alpha></pages>", file));
    EXPECT_FALSE(file.pageTime.has_value());
    EXPECT_FALSE(file.crossFade);
    // Zero is reported as unset and not as a speed of 0, so the caller can keep its own default.
    EXPECT_FALSE(file.fadeSpeed.has_value());
    EXPECT_TRUE(file.pageNames.empty());
}

TEST(HelpPages, NoXmlNoRootOrNoResourcesIsRefusedWithTheReason) {
    // The second row is cut off before its closing tag, so it fails as XML although its resources
    // are complete.
    const struct {
        const char* text;
        const char* reason;
    } rows[] = {{"", "it is not XML"},
                {"<pages><resources>r</resources>", "it is not XML"},
                {"<help><resources>r</resources></help>", "it has no \"pages\""},
                {"<pages><page><name>a</name></page></pages>", "it names no \"resources\""}};
    for (const auto& row : rows) {
        // A fresh result and reason for each row keep one refusal's text from passing for the
        // next.
        HelpPagesFile file;
        std::string reason;
        EXPECT_FALSE(ParseHelpPages(row.text, file, &reason)) << row.text;
        EXPECT_EQ(reason, row.reason) << row.text;
    }
}

}  // namespace
