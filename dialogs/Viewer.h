// The picture viewer: pages through pictures, each with an optional list of text blocks, with a
// previous and a next button and a position counter; it stops at both ends or wraps around. The
// widget notepad fills it and shows it.
#pragma once
#include <vector>

#include "gui/XDialog.h"

class CTextBlock;
class Sprite;

class Viewer : public CXDialog {
public:
    CBaseGui* Clone() override;
    void Release() override;
    void Render() override;
    bool LoadParams() override;
    // The layout drew the anchor control ("render"): the page is drawn there.
    void OnAttachedMoved(const engVector& position) override { RenderContent(position); }
    // The viewer always closes with true.
    void Close(int result) override;
    void Show() override;

    void ClearPictures();
    void ClearTexts() { textLists.clear(); }
    void AddPicture(Sprite* sprite);
    // The list stays its owner's; it must outlive the viewer's showing.
    void AddTexts(const std::vector<CTextBlock>* blocks) { textLists.push_back(blocks); }

    void UpdateControls();
    void RenderContent(const engVector& at);
    static void OnPrevClicked(uintptr_t sender, uintptr_t viewer);
    static void OnNextClicked(uintptr_t sender, uintptr_t viewer);

    std::vector<Sprite*> pictures;
    std::vector<const std::vector<CTextBlock>*> textLists;
    int current = 0;
    bool loop = false;
    CBaseGui* counterControl = nullptr;
    CBaseGui* prevButton = nullptr;
    CBaseGui* nextButton = nullptr;
};
