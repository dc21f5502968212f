// The demo menu's form controls at work: the list of player names shows a tooltip for the hovered
// name and copies a double-clicked name into the player's name field "text_demo_name" (when the
// menu has one); the "About" text gets its words. Made after the menu's layout is read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CBaseGui;

class DemoOptionsListener {
public:
    DemoOptionsListener();
    ~DemoOptionsListener();
    DemoOptionsListener(const DemoOptionsListener&) = delete;
    DemoOptionsListener& operator=(const DemoOptionsListener&) = delete;

    void OnNameHovered(CBaseGui* list);
    void OnNameChosen(CBaseGui* list);

private:
    void Listen(CBaseGui* control, int code, void (*callback)(uintptr_t, uintptr_t));
    std::vector<std::wstring> names_;
};
