// The garden's pictures: each look of each object drawn from shapes, with its hit mask, and the
// garden's background picture.
#pragma once
#include <filesystem>
#include <string>

namespace demo {

// The size of a look in pixels; false for a look the garden does not draw.
bool GardenPictureSize(const std::string& look, int& width, int& height);
// Writes the look to `file` and, with `withMask`, its hit mask beside it (the file's name with
// "-mask.png"), which the world objects find by that name; false for an unknown look or a failed write.
bool WriteGardenPicture(const std::filesystem::path& file, const std::string& look, bool withMask = true);
// The key's 40 x 40 inventory icon; glowing: its hover look.
bool WriteGardenKeyIcon(const std::filesystem::path& file, bool glowing);
// The bottom strip's plate of `width` x `height`: dark wood with a pale rim, under the find list
// and the description panel (where a staged search shows its pictures).
bool WriteGardenStripPlate(const std::filesystem::path& file, int width, int height);
// The lawn the objects lie on: grass, a stepping-stone path, flower beds and bushes.
bool WriteGardenBackground(const std::filesystem::path& file, int width, int height);

}  // namespace demo
