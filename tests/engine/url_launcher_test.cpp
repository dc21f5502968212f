// Which texts count as web addresses that may be handed to the desktop's browser.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/platform/UrlLauncher.h"

namespace {

// The cases sit on both sides of each limit: 0x1F, 0x20 and 0x7F are refused, while 0x21, '~' and
// 0x80 pass.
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

// The display variables of the test run, put back afterwards.
struct UrlLauncherDisplay {
    // Copies the values at once, because a later setenv may invalidate the pointers getenv
    // returned.
    UrlLauncherDisplay() {
        for (int i = 0; i < 2; ++i)
            if (const char* value = std::getenv(kNames[i])) saved[i] = value;
    }
    ~UrlLauncherDisplay() {
        for (int i = 0; i < 2; ++i) {
            if (saved[i]) setenv(kNames[i], saved[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }
    static constexpr const char* kNames[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
    // Empty for a variable that was not set, so the destructor removes it again instead of setting
    // it to an empty text.
    std::optional<std::string> saved[2];
};

TEST(UrlLauncher, OnlyWebAddressesReachTheLauncherAsOneArgumentOfXdgOpen) {
    // Must come before the first setenv, or it would save the test's value instead of the real
    // one.
    UrlLauncherDisplay keep;
    // With a display present, a refusal below can only be due to the address.
    setenv("DISPLAY", ":0", 1);
    std::vector<std::vector<std::string>> started;
    // Stands in for the real starter: it records the argument list and reports success, so no
    // browser opens during the test.
    const platform::ProgramStarter fake = [&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    };
    const struct {
        std::string address;
        bool opens;
    } cases[] = {
        {"https://example.com/a?b=1", true},
        {"HTTP://X", true},
        {"http://a;rm -rf ~", false},  // a blank: refused before any program sees it
        {"https://a/$(id)`x`", true},  // no shell reads it, so it is only a strange address
        {"file:///etc/passwd", false},
        {"javascript:x", false},
        {"-h", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"http://a\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        started.clear();
        EXPECT_EQ(platform::OpenWebAddress(c.address, fake), c.opens) << c.address;
        if (!c.opens) {
            EXPECT_TRUE(started.empty()) << c.address;
            continue;
        }
        // An assertion that stops the test, since the next line reads the first element.
        ASSERT_EQ(started.size(), 1u) << c.address;
        EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.address})) << "xdg-open itself, never a shell";
    }

    // Both variables go, as either may be set where the tests run; the guard object puts them back
    // at the end.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    started.clear();
    EXPECT_FALSE(platform::OpenWebAddress("https://example.com/", fake)) << "no display: nothing is started";
    EXPECT_TRUE(started.empty());
}

}  // namespace
