// The demo's save points: one prepared saved game ("point.save", written with the game's own
// saved-game writer) and its picture, listed in "save_points.xml" under a name that is a
// localisation token ("save_points" sorts after "localization"). In cheat mode the keys Z and X of
// the main menu put it in place of the player's game.
#include <stb_image_write.h>

#include <vector>

#include "DemoStep.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"

namespace {

void AppendJpegBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

// A small picture for the point: a green field under a blue sky.
std::vector<unsigned char> SavePointScreen() {
    constexpr int kWidth = 64, kHeight = 48;
    std::vector<unsigned char> pixels(kWidth * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = &pixels[(y * kWidth + x) * 3];
            const bool sky = y < kHeight / 2;
            p[0] = sky ? 90 : 40;
            p[1] = sky ? 150 : 140;
            p[2] = sky ? 220 : 50;
        }
    std::vector<unsigned char> jpeg;
    stbi_write_jpg_to_func(AppendJpegBytes, &jpeg, kWidth, kHeight, 3, pixels.data(), 90);
    return jpeg;
}

}  // namespace

DEMO_STEP(save_points) {
    const std::filesystem::path folder = root / "Data" / "Scripts" / "Game" / "SavePoints";
    TSaveLocation record;
    record.m_srLevel = "garden";
    const std::string save = WriteSavedGameBytes(record);
    const std::vector<unsigned char> screen = SavePointScreen();
    return demo::WriteText(folder / "save_points.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<SavePoints>
	<SavePoint name="demo_point_garden" path="Data/Scripts/Game/SavePoints/garden/"/>
</SavePoints>
)") && demo::WriteBytes(folder / "garden" / "point.save", save.data(), save.size()) &&
           !screen.empty() && demo::WriteBytes(folder / "garden" / "screen", screen.data(), screen.size()) &&
           demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>",
                                  "\t<Element>\n\t\t<Token>demo_point_garden</Token>\n\t\t<Text>The garden, "
                                  "ready to play</Text>\n\t</Element>\n");
}
