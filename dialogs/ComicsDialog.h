// A comic: full-screen pictures one after another, each for eight seconds or until "button_ok" is
// clicked, with a fade from black when it opens and a fade to black before it closes.
#pragma once
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "gui/XDialog.h"

class ResourceManager;
class Sprite;

class CComicsDialog : public CXDialog {
public:
    enum ComicsState { Idle = 0, Paging = 1, Finished = 2 };
    static constexpr float kPageSeconds = 8;

    ~CComicsDialog() override;
    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // Starts the fade to black; the dialog closes, with true, once the screen is black.
    void Close(int result) override;
    void Show() override;

    // The pictures of the names the resource manager declares, from the first; without a resource
    // manager nothing changes but the emptied list.
    void SetPages(const std::vector<std::string>& names, ResourceManager* resources);
    void NextPage();
    void OnBlenderDark();

    CBlackBlender blender;
    std::vector<Sprite*> pages;  // the resource manager's
    float pageTimer = 0;
    CBaseGui* buttonOk = nullptr;
    int comicsState = Idle;
    int pageIndex = 0;
};

// The location's control centre as a blender: its fade alpha when there is one.
void SetLocationFadeAlpha(float alpha);
