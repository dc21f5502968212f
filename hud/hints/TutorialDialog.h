// Tutorial pages and the self-closing final dialog. The tutorial dialog shows one page of the
// tutorial book (picture, caption, description and a looping animation), chosen by game type or by
// inventory object; the final dialog closes itself after three seconds, or on a click or Enter.
// Beside them, the handler of the buttons that lead back to the main menu.
#pragma once
#include <string>
#include <vector>

#include "data/HintRecords.h"
#include "gui/XDialog.h"

class CBaseScene;
class Sprite;

class CTutorialDialog : public CXDialog {
public:
    static constexpr const char* kBookPath = "data/scripts/Game/tutorial.xml";

    // One page with its picture (not owned; null when undeclared) and animation instance (-1 none).
    struct Page {
        TTutorial record;
        Sprite* sprite = nullptr;
        int animation = -1;
    };

    ~CTutorialDialog() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void Release() override;

    bool LoadPages(const char* file);
    bool ShowByGameType(int gameType);
    // The first page whose object name equals the name exactly.
    bool ShowByInventoryObject(const std::string& name);
    bool ShowPage(const Page& page);

    std::vector<Page> m_vPages;
    int m_nCurrentPage = -1;

private:
    void ReleasePages();
    bool ShowIndex(int index);
};

class CFinalDialog : public CXDialog {
public:
    static constexpr int kLeftButton = 1;
    static constexpr int kEnterKey = 13;

    void Update(float dt) override;
    void Close(int result) override;
    // A second Show while shown does nothing (the time keeps running).
    void Show() override;

    bool m_bShown = false;
    float m_fElapsed = 0.0f;
    float m_fMinTime = 3.0f;
};

// The handler behind "button_Menu" of the global-object dialog and the level map's "Menu": the
// main-menu scene, asked for on a later update.
CBaseScene* RequestMainMenuScene();
