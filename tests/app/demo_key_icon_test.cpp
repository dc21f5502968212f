// The key's inventory look in the demo: in-process, the generated key description names its
// 40 x 40 icon, its name and its tooltip, whose texts the game's strings hold, and the garden's
// inventory tween template swells an icon to 1.15 and back; the real program, headless, enters the
// garden, takes the key, leaves for the menu and comes back: the key stays taken and stays in the
// saved inventory (the strip that shows its icon comes with the sliding inventory).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/WorldObjectRecords.h"
#include "engine/text/Localization.h"
#include "player/ItemList.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoScreenshot.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

std::string KeyIconDemoDir() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    return binaryDir ? std::string(binaryDir) + "/demo/game/" : std::string();
}

std::string KeyIconRead(const std::string& relative) {
    std::ifstream in(KeyIconDemoDir() + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A PNG's width and height from its header; (0, 0) when it is none.
std::pair<int, int> KeyIconPngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](size_t at) {
        int value = 0;
        for (size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {word(16), word(20)};
}

TEST(DemoKeyIcon, TheKeysDescriptionCarriesItsInventoryLook) {
    ASSERT_FALSE(KeyIconDemoDir().empty());
    THidingObjectDesc key;
    ASSERT_TRUE(LoadObjectFromXmlString(key, KeyIconRead("data/Maps/garden/Objects/key.xml").c_str(), "Object"));
    EXPECT_EQ(key.sprite_icon, "spt_key_icon");
    EXPECT_EQ(key.name_desc, "GardenKeyName");
    EXPECT_EQ(key.text_inv_bbt, "GardenKeyTip");

    const std::string res = KeyIconRead("data/Maps/garden/Objects.res");
    const size_t sprite = res.find("Sprite spt_key_icon");
    ASSERT_NE(sprite, std::string::npos);
    EXPECT_NE(res.find("rect = 0, 0, 40, 40", sprite), std::string::npos);
    EXPECT_EQ(KeyIconPngSize(KeyIconRead("data/Maps/garden/Textures/key_icon.png")), (std::pair<int, int>{40, 40}));

    const std::string strings = KeyIconRead("Data/Scripts/System/Localization.xml");
    GetLocalization().LoadFromMemory(strings.data(), strings.size(), "Localization.xml");
    EXPECT_EQ(std::wstring(GetLocalization().GetText("GardenKeyName")), L"Old key");
    EXPECT_NE(std::wstring(GetLocalization().GetText("GardenKeyTip")).find(L"chest"), std::wstring::npos);
    GetLocalization().LoadFromMemory("", 0, "none");

    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    ASSERT_TRUE(registry.LoadTweensPools((KeyIconDemoDir() + "data/Maps/garden/inventory_tweens.xml").c_str()));
    const TweensPool* hover = registry.FindTweensPool(0);
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(hover->anchor, (engVector{0.5f, 0.5f}));
    ASSERT_EQ(hover->queue_array.size(), 1u);
    const std::vector<TweenTransform>& queue = hover->queue_array[0];
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].type, "scale");
    EXPECT_FLOAT_EQ(std::stof(queue[0].param1), 1.15f);
    EXPECT_FLOAT_EQ(std::stof(queue[1].param1), 1.0f);
    registry.tweenPools.clear();
}

// The key's square, (640, 560) 48 x 48.
double KeyIconSquareDifference(const DemoShot& a, const DemoShot& b) {
    double sum = 0;
    for (int y = 560; y < 608; ++y)
        for (int x = 640; x < 688; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(a.At(x, y)[c] - b.At(x, y)[c]);
    return sum / (48 * 48 * 3);
}

TEST(DemoKeyIcon, TheTakenKeyStaysTakenWhenTheGardenIsEnteredAgain) {
    DemoPlayerData player("key_icon");
    // 70 "Play"; 189: the garden as it starts; 190 "Skip"; 235 the key; 290 the pointer off every
    // object; 350 settled; 355 "Menu", 395 "MainMenu"; 595 "Play"; 795 the second visit; 815
    // "Menu", 855 "MainMenu".
    const std::vector<DemoShot> shots = player.Run(
        "visits", {189, 350, 795},
        DemoEvents({"70:click:512,322", "190:click:802,510", "235:click:664,584", "290:move:620,100",
                       "355:click:84,724", "395:click:512,416", "595:click:512,322", "815:click:84,724",
                       "855:click:512,416"}));
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_GT(KeyIconSquareDifference(shots[0], shots[1]), 6.0) << "the key was taken";
    EXPECT_LT(KeyIconSquareDifference(shots[1], shots[2]), 3.0) << "and is still gone on the second visit";

    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    EXPECT_NE(FindItem(saved.GetLocationState(0).items, "key"), nullptr);
}

}  // namespace
