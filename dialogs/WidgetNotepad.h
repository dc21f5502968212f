// The widget notepad: a dialog whose pages are trees of widgets read from its own file. Hovered
// widgets light up; a click opens the picture viewer with the pictures and texts of a widget's
// children, plays a movie with a skip control, or switches the page. Resource widgets show their
// found look only once the saved game's counter of their name is not 0.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/HandleRecords.h"
#include "dialogs/NotepadWidget.h"
#include "gui/XDialog.h"

class ResourceManager;

class Notepad : public CXDialog {
public:
    Notepad();
    ~Notepad() override;
    CBaseGui* Clone() override;
    void Release() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // The layout drew the anchor control ("render"): the current page is drawn there.
    void OnAttachedMoved(const engVector& position) override;
    // Refused while a movie is held.
    void Close(int result) override;
    void Show() override;

    bool LoadFile(const std::string& path);
    void DeletePages();
    void StopMovie();
    static void OnCheckLayerClicked(uintptr_t sender, uintptr_t notepad);
    static void OnSkipMovieClicked(uintptr_t sender, uintptr_t notepad);
    NotepadWidget* CurrentPage();

    std::unique_ptr<ResourceManager> resourceSet;
    std::vector<std::unique_ptr<NotepadWidget>> pages;
    int currentPage = 0;
    engVector lastMouse;
    std::unique_ptr<CMovieRef> movie;
    CBaseGui* skipControl = nullptr;
    std::map<std::string, std::shared_ptr<ITextFont>> staticFonts;

private:
    void OnWidgetReleased(NotepadWidget* widget, const engVector& mouse);
    void OpenViewer(NotepadWidget* widget);
    void PlayMovie(NotepadWidget* widget);
    void ActivatePage(NotepadWidget* widget, const engVector& mouse);
    void EndMovie();
};
