// Two small dialogs: the prompt of a location (a caption and a text at a place the data gives) and
// the global-object dialog, which shows over its own picture the pictures of the parts the player
// has gathered and leads back to the main menu.
#pragma once
#include <set>
#include <vector>

#include "data/CommonRecords.h"
#include "data/GlobalMapRecords.h"
#include "data/HintRecords.h"
#include "gui/XDialog.h"

class Sprite;

class CPromtDialog : public CXDialog {
public:
    bool LoadParams() override;
    // The texts as stored (no localisation) and the dialog's place.
    void SetPromt(const TPromt& prompt);
};

class CGlobalObjectDialog : public CXDialog {
public:
    static constexpr const char* kListPath = "Data/Scripts/Global_Object/Global_Object.xml";

    // One picture of the list with its sprite (null until shown, or when undeclared).
    struct Picture {
        TImage image;
        Sprite* sprite = nullptr;
    };

    ~CGlobalObjectDialog() override;
    void Render() override;
    bool LoadParams() override;
    void Show() override;

    // Reads the list; the shown set goes with the old list.
    void ReadPictures(const char* file);

    std::set<size_t> m_setShown;  // indices into m_vImages, in list order
    std::vector<Picture> m_vImages;

private:
    static void OnMenuClicked(uintptr_t sender, uintptr_t data);
};

// The play host's hook: the prompt reaches the prompt dialog; false when the control is none.
bool GivePromptRecord(CBaseGui* dialog, const TPromt& prompt);
