// The in-game strategy guide: a book of pages read from its guide file (a contents page whose lines
// jump to chapters, then the chapters' pages with a caption, lines and up to five pictures), paged
// by buttons and arrow keys. The page shown is kept in the saved game, which is saved when the
// guide closes; a clicked picture opens larger in a picture dialog.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/BlackBlender.h"
#include "gui/XDialog.h"

class ResourceManager;
class Sprite;

struct StrategyGuidePage {
    struct Line {
        std::wstring text;
        bool link = false;  // lines of the contents page
    };
    struct Image {
        std::string spriteName;
        Sprite* sprite = nullptr;  // looked up when the page is first shown; not owned
        int position = 0;          // the image slot, 0-4
    };
    std::wstring title;
    std::vector<Line> lines;
    std::vector<Image> images;
};

// What a guide file holds: the script of its resources (when it names one) and its pages, the
// contents page first; texts are localised as they are read.
struct StrategyGuideFile {
    bool hasResources = false;
    std::string resources;
    std::vector<StrategyGuidePage> pages;
};
void ReadStrategyGuide(const pugi::xml_document& doc, StrategyGuideFile& out);

class CStrategyGuide : public CXDialog {
public:
    static constexpr int kImageSlots = 5;

    CStrategyGuide();
    ~CStrategyGuide() override;
    CBaseGui* Clone() override;
    // Saves the game when the guide is visible as its layout goes.
    void Release() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // Image buttons are drawn at the image scale and kept at full size otherwise.
    bool ShouldRenderChild(CBaseGui* child) override;
    void OnChildRendered(CBaseGui* child) override;
    // Whatever result is asked, the guide closes with true; the game is saved.
    void Close(int result) override;
    void Show() override;

    // False without a path or a readable guide file (the guide keeps no page then).
    bool LoadGuide(const std::string& path);
    void ShowPage();
    void NextPage();
    void PreviousPage();
    void FirstPage();
    void LastPage();
    // The paging keys (Right, Left, Home, End); other keys do nothing.
    void OnPagingKey(int key);
    // The contents links: colours, the hand cursor and the jump of a press.
    void UpdateContentsLinks();
    // The contents line under the pointer in the description control; -1 when none.
    int LineUnderPointer(CBaseGui* description);
    // The button of an image slot; null when the slot's key is unset or names no control.
    CBaseGui* ImageButton(int slot);
    bool IsImageButton(CBaseGui* child);
    bool PageIndexValid() const { return pageIndex >= 0 && pageIndex < static_cast<int>(pages.size()); }

    static void OnNextClicked(uintptr_t sender, uintptr_t dialog);
    static void OnPrevClicked(uintptr_t sender, uintptr_t dialog);
    static void OnReturnBeginClicked(uintptr_t sender, uintptr_t dialog);
    static void OnImageClicked(uintptr_t sender, uintptr_t dialog);

    CBlackBlender blender;  // drawn after the dialog; never started
    std::unique_ptr<ResourceManager> guideResources;
    std::vector<StrategyGuidePage> pages;
    int pageIndex = 0;
    float imageScale = 100;  // percent, "scale_image"
    bool notepadButtonShown = false;

private:
    std::string ImageKey(int slot) const;
    void ShowNotepadButton();
    void SaveCurrentGame();
};
