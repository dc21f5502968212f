// What the chapter-map file gives the chapter map: per location its pages of controls (one page
// counter for the whole file), the task frame's sprite sets and place, the task texts (kept from
// the first read), two sound names, the hint emitter's name, the extras the map shows and whether
// emitters ignore the dialog's position.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/RefCounter.h"
#include "hud/maps/MapControl.h"

class ResourceManager;
class Sprite;

using MapPage = std::vector<intrusive_ptr<CControl>>;
using MapPages = std::map<int, MapPage>;  // by page number

class ChapterMapFile {
public:
    ChapterMapFile();
    ~ChapterMapFile();
    ChapterMapFile(const ChapterMapFile&) = delete;
    ChapterMapFile& operator=(const ChapterMapFile&) = delete;

    // Reads the file through the game folder; false for an empty or refused path, an unreadable
    // file or another root. Whatever else it held is read again, the tasks only the first time.
    bool LoadMapFile(const std::string& path);
    // The same from bytes already read; `path` names the file in the log.
    bool LoadMapText(const std::string& bytes, const std::string& path);
    // A new control from a "ctrl" definition, or null for a missing or unknown type.
    intrusive_ptr<CControl> ReadControl(const pugi::xml_node& node);
    void ReadChildControls(CFrameControl* frame, const pugi::xml_node& node);
    // Every control releases its media and the pages are dropped.
    void ReleasePages();

    // The page map of a location; null when the file has none.
    MapPages* FindPages(const std::string& location);
    // The token under (game, number) of the location; empty when absent.
    std::string TaskToken(const std::string& location, int game, int number) const;

    std::unique_ptr<ResourceManager> resources;
    std::map<std::string, MapPages> pages;
    // The creation references of the frames' children (a frame holds plain pointers).
    std::vector<intrusive_ptr<CControl>> frameChildren;
    std::map<int, std::vector<Sprite*>> frameSets;
    float frameX = 0, frameY = 0;
    std::map<std::string, std::map<std::pair<int, int>, std::string>> tasks;
    std::string pressArrowSound, showFrameSound;
    std::string hintParticleName;
    std::vector<std::string> extraShowNames;
    bool particlesUnbound = false;

private:
    void ReadRootSwitches(const pugi::xml_node& root);
    void ReadLocations(const pugi::xml_node& root);
    void ReadFrames(const pugi::xml_node& root);
    void ReadTasks(const pugi::xml_node& root);
    void ReadControlMedia(CControl& control, const pugi::xml_node& node);
    void ReadControlText(CControl& control, const pugi::xml_node& node);
    void ReadControlSprites(CControl& control, const pugi::xml_node& node);
    Sprite* FindSprite(const std::string& name) const;
    // The same for a name that must be a picture: one the resources do not declare is named in the
    // game log with the map file.
    Sprite* FindDeclaredSprite(const std::string& name) const;
};
