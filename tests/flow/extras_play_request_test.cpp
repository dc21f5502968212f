// The replay request's list of main-menu dialogs to show again, read from a layout's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/ExtrasPlayRequest.h"

namespace {

TEST(ExtrasPlayRequestTest, ReturnDialogsDropWhiteSpaceAndEmptyNames) {
    const std::vector<std::string> before = {"old_dialog"};
    const struct {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"extra_dialog | achievements_dialog", {"extra_dialog", "achievements_dialog"}},
        {" extra _dialog\t|\n", {"extra_dialog"}},
        {"|a||b|", {"a", "b"}},
        {"", {"old_dialog"}},        // an empty value keeps the list
        {" | \t", {}},               // white space only is not empty: the list is emptied
    };
    for (const auto& c : cases) {
        ExtrasPlayRequest request;
        request.returnDialogs = before;
        request.SetReturnDialogs(c.text);
        EXPECT_EQ(request.returnDialogs, c.names) << '"' << c.text << '"';
    }
}

}  // namespace
