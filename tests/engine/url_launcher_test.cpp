// Which texts count as web addresses that may be handed to the desktop's browser.
#include <gtest/gtest.h>

#include "engine/platform/UrlLauncher.h"

namespace {

TEST(UrlLauncher, OnlyHttpAndHttpsAddressesWithSomethingAfterTheSchemeAndNoBlanks) {
    const struct {
        std::string address;
        bool web;
    } cases[] = {
        {"http://", false},  // the scheme alone
        {"http://a", true},
        {"https://", false},
        {"https://a", true},
        {"HtTpS://A", true},
        {"ftp://a", false},
        {"http:/a", false},
        {"mailto:a@b", false},
        {"", false},
        {" http://a", false},
        {"http://a b", false},
        {"http://a\x1F", false},
        {"http://a\x20", false},
        {"http://a\x21", true},  // the first character past the blank
        {"http://a~", true},
        {"http://a\x7F", false},
        {"http://a\x80", true},
        {std::string("http://a\0b", 10), false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::IsWebAddress(c.address), c.web) << c.address;
}

}  // namespace
