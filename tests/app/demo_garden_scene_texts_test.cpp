// The real program on the demo data, headless: the garden's saved state keeps the snapshot of its
// objects in the first and the third text of its record (the second is a copy of the first for a
// location's own game), and a saved game whose third text is empty, as the program wrote them
// before it filled that text, still brings the garden back as it was left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "flow/TextUtils.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "player/SaveRecords.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// The coin (760, 640) is 48 x 48; the tutorial's splash covers (540, 420)-(860, 530).
constexpr DemoRect kSceneTextsCoin{760, 640, 808, 688};
constexpr DemoRect kSceneTextsSplash{540, 420, 860, 530};
constexpr double kSceneTextsAlike = 3.0;
constexpr double kSceneTextsUnlike = 12.0;
const char* const kSceneTextsPlay = "70:click:512,322";

// The names of the objects a snapshot text holds; empty when it cannot be read.
std::vector<std::string> SceneTextsObjects(const std::string& text) {
    std::vector<std::string> names;
    THOScene scene;
    if (text.empty() || !LoadHOSceneFromXmlString(scene, text.c_str(), "Scene")) return names;
    for (const TWorldField& field : scene.fields)
        for (const THOObject& object : field.objects) names.push_back(object.name);
    return names;
}

bool SceneTextsHolds(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

TEST(DemoGardenSceneTexts, TheSnapshotFillsTheFirstAndThirdTextAndAnEarlierSaveStillLoads) {
    DemoPlayerData player("garden_scene_texts");
    // 189: the garden with the tutorial's splash; 190 "Skip", 200 the coin, 290 the pointer off
    // every object; 300: settled; 355 "Menu", 395 "MainMenu"; the run ends in the main menu.
    const std::vector<DemoShot> first =
        player.Run("first", {189, 300, 480},
                   DemoEvents({kSceneTextsPlay, "190:click:802,510", "200:click:784,664", "290:move:620,100",
                               "355:click:84,724", "395:click:512,416"}));
    ASSERT_EQ(first[0].width, 1024);
    ASSERT_EQ(first[1].width, 1024);
    const DemoShot& settled = first[1];
    ASSERT_GT(MeanDifference(first[0], settled, kSceneTextsCoin), kSceneTextsUnlike) << "the coin was found";

    const std::string file = player.ProfileFolder() + "/Player.save";
    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(file, saved, true, status));
    GameStateRecord* garden = saved.FindObjectEntry(0);
    ASSERT_NE(garden, nullptr) << "the garden's record is in the saved game";
    const std::vector<std::string> objects = SceneTextsObjects(garden->m_srText1);
    EXPECT_TRUE(SceneTextsHolds(objects, "lamp")) << garden->m_srText1;
    EXPECT_FALSE(SceneTextsHolds(objects, "coin")) << "the found coin is gone from the snapshot";
    EXPECT_TRUE(garden->m_srText3 == garden->m_srText1) << "the same snapshot in the third text";
    EXPECT_TRUE(garden->m_srText2 == garden->m_srText1) << "the location's own game copies the first text";

    // The saved game as the program wrote it before: the snapshot in the first and the second text,
    // the third empty.
    garden->m_srText3.clear();
    garden->m_srText2 = garden->m_srText1;
    ASSERT_TRUE(SaveLoadTSaveLocation(file, saved, false, status));
    ASSERT_EQ(status, SaveFileStatus::kDone);

    // A new start on that saved game: the garden comes back without the coin and without the
    // tutorial; ending the program in the garden saves it in the new form.
    const std::vector<DemoShot> second = player.Run("second", {189}, DemoEvents({kSceneTextsPlay}));
    ASSERT_EQ(second[0].width, 1024);
    EXPECT_LT(MeanDifference(second[0], settled, kSceneTextsCoin), kSceneTextsAlike) << "the coin stays found";
    EXPECT_LT(MeanDifference(second[0], settled, kSceneTextsSplash), kSceneTextsAlike) << "no tutorial splash";
    TSaveLocation again;
    ASSERT_TRUE(SaveLoadTSaveLocation(file, again, true, status));
    const GameStateRecord* resaved = again.FindObjectEntry(0);
    ASSERT_NE(resaved, nullptr);
    EXPECT_FALSE(SceneTextsHolds(SceneTextsObjects(resaved->m_srText3), "coin"));
    EXPECT_TRUE(SceneTextsHolds(SceneTextsObjects(resaved->m_srText3), "lamp"));
    EXPECT_TRUE(resaved->m_srText3 == resaved->m_srText1) << "the new form";
}

}  // namespace
