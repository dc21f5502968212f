// Static texts of game data laid out as text blocks: the fonts of a resource set wrapped for the
// blocks (each font once), and one "static_text" record turned into a block with the player's
// name in place of "USERNAME".
#pragma once
#include <map>
#include <memory>
#include <string>

#include "player/PlayerName.h"

class CTextBlock;
class ITextFont;
class ResourceManager;
struct StaticText;

// The fonts of a resource set by name; the wrappers go into the store, which outlives the blocks.
class ResourceFontSource : public ITextFontSource {
public:
    ResourceFontSource(ResourceManager* resources, std::map<std::string, std::shared_ptr<ITextFont>>& store)
        : resources_(resources), store_(store) {}
    ITextFont* GetTextFont(const std::string& name) override;

private:
    ResourceManager* resources_;
    std::map<std::string, std::shared_ptr<ITextFont>>& store_;
};

std::shared_ptr<CTextBlock> LayOutStaticText(const StaticText& text, ITextFontSource* fonts);
