// The key's inventory look: its 40 x 40 icon, its name and its tooltip in the key's description,
// and the garden's inventory tween template with a hover queue (the icon swells to 1.15 and back).
// The inventory strip that shows them comes with the sliding inventory.
#include <string>

#include "demo/generator/DemoStep.h"
#include "demo/generator/GardenArt.h"
#include "demo/generator/GardenPictures.h"

namespace {

constexpr int kKeyIconSize = 40;

}  // namespace

// The key lying across its icon square, drawn a little larger than the garden's key; the glowing
// look (the inventory's hover picture) lies on a warm light.
bool demo::WriteGardenKeyIcon(const std::filesystem::path& file, bool glowing) {
    constexpr float kTurn = -40;
    const auto turned = [&](const ArtShape& s) { return ArtTurn(s, 20, 20, kTurn); };
    const ArtShape bow = turned(ArtCut(ArtCircle(9, 20, 7), ArtCircle(9, 20, 3.6f)));
    const ArtShape shaft = turned(ArtUnion(ArtCapsule(15, 20, 36, 20, 2.0f), ArtBox(14, 17, 17.5f, 23, 1)));
    const ArtShape bit = turned(ArtCut(ArtBox(28, 20, 35.5f, 28, 0.7f), ArtBox(30.5f, 24, 32.5f, 29)));
    const ArtShape key = ArtUnion(ArtUnion(bow, shaft), bit);
    ArtCanvas canvas(kKeyIconSize, kKeyIconSize);
    if (glowing)
        canvas.Fill(ArtBox(1, 1, 39, 39, 6), ArtRadial(20, 20, 22, ArtRgb(255, 236, 150, 0.9f), ArtRgb(240, 180, 60, 0.4f)),
                    false);
    else
        canvas.Fill(ArtBox(1, 1, 39, 39, 6), ArtRgb(60, 48, 36, 0.35f), false);
    canvas.Fill(key, ArtTurnPaint(ArtLinear(0, 13, ArtRgb(236, 214, 150), 0, 29, ArtRgb(150, 112, 52)), 20, 20, kTurn));
    canvas.Outline(key, 1.0f, ArtRgb(70, 52, 26));
    return canvas.WritePicture(file);
}

namespace {

const char* const kKeyIconSprite =
    "Texture tex_spt_key_icon\n{\n  filename = \"data/Maps/garden/Textures/key_icon.png\"\n}\n\n"
    "Sprite spt_key_icon\n{\n  texture = tex_spt_key_icon\n  rect = 0, 0, 40, 40\n}\n\n";

const char* const kKeyInventoryFields =
    "\t<sprite_icon>spt_key_icon</sprite_icon>\n\t<name_desc>GardenKeyName</name_desc>\n"
    "\t<text_inv_bbt>GardenKeyTip</text_inv_bbt>\n";

const char* const kHoverQueue =
    "\t\t<anchor><x>0.5</x><y>0.5</y></anchor>\n\t\t<queue_array>\n\t\t\t<queue>"
    "<transform><type>scale</type><param1>1.15</param1><param2>1.15</param2><duration>150</duration></transform>"
    "<transform><type>scale</type><param1>1</param1><param2>1</param2><duration>150</duration></transform>"
    "</queue>\n\t\t</queue_array>\n";

}  // namespace

DEMO_STEP(garden_objects_key_icon) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    std::string objectsRes;
    if (!demo::ReadText(garden / "Objects.res", objectsRes)) return false;
    return demo::WriteGardenKeyIcon(garden / "Textures/key_icon.png", false) &&
           demo::WriteText(garden / "Objects.res", objectsRes + kKeyIconSprite) &&
           demo::InsertAfterFirst(garden / "Objects/key.xml", "<type>key</type>\n", kKeyInventoryFields) &&
           demo::InsertAfterFirst(garden / "inventory_tweens.xml", "<name>to_inventory</name>\n", kHoverQueue);
}

DEMO_STEP(localization_garden_key) {
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>",
                                  "\t<Element>\n\t\t<Token>GardenKeyName</Token>\n\t\t<Text>Old key</Text>\n\t</Element>\n"
                                  "\t<Element>\n\t\t<Token>GardenKeyTip</Token>\n"
                                  "\t\t<Text>An old key. Perhaps it fits the chest.</Text>\n\t</Element>\n");
}
