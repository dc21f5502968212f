// "CollectionDialog": the album of collections, one page per collection, a page open once the
// player holds its resource. Opening reloads the pages, lists the open ones first (the requested
// one last among them and current), then the closed ones; two buttons leaf through the open pages.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/XDialog.h"
#include "meta/shop/CollectionFile.h"

class TSaveLocation;

class CCollectionDialog : public CXDialog {
public:
    bool LoadParams() override;
    void Close(int result) override;
    void Show() override;
    CBaseGui* Clone() override;
    virtual void OpenCollection(const std::string& collection);

    bool HasPage(const std::string& page) const;
    void ShowPage(int index, bool withCounter);
    static void OnLeftClicked(uintptr_t sender, uintptr_t dialog);
    static void OnRightClicked(uintptr_t sender, uintptr_t dialog);

    bool showGetDialog = true;
    bool showLastFound = false;
    bool savePageOpenOrder = false;
    std::vector<TCollectionPage> pages;  // in display order after opening
    std::string requestedName;           // set by whoever obtains a collection's resource
    int current = 0;

private:
    // Empties the pages and reads them again from "data_file", with their controls and sprites;
    // in the location layer only the pages of the current location (or of none) stay.
    void LoadPages();
    void ResolvePage(TCollectionPage& page);
    // Open pages in the order their counters were first made (a counter of the paired profile only
    // counts as 0); pages of one ordinal keep their file order.
    static void SortByOpenOrder(std::vector<TCollectionPage>& open, const TSaveLocation& save);
};
