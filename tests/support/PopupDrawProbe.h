// Popup kinds for tests, read through what the program's popup controller draws: every kind has a
// frame sprite of no size and a font of its own name that notes each text it draws and where. The
// font measures every text 0 by 0, so the box is never pushed by a screen edge and its text is
// drawn exactly at the point the box was asked for.
#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/EngineTypes.h"
#include "engine/util/engVector.h"
#include "scenes/PopupController.h"

// One text a popup drew: the kind (its font), the place and the text.
struct PopupTextShown {
    std::string kind;
    engVector at;
    std::wstring text;

    bool operator==(const PopupTextShown&) const = default;
};

inline void PrintTo(const PopupTextShown& shown, std::ostream* os) {
    *os << shown.kind << " \"" << std::string(shown.text.begin(), shown.text.end()) << "\" at (" << shown.at.x << ", "
        << shown.at.y << ")";
}

// The kinds and texts alone, for a test that leaves the place to the pointer.
inline std::vector<std::pair<std::string, std::wstring>> PopupKindsAndTexts(const std::vector<PopupTextShown>& shown) {
    std::vector<std::pair<std::string, std::wstring>> texts;
    for (const PopupTextShown& text : shown) texts.emplace_back(text.kind, text.text);
    return texts;
}

class PopupDrawProbe {
public:
    // Installs the resources of a popup file declaring the kinds (the controller there was goes).
    explicit PopupDrawProbe(const std::vector<std::string>& kinds,
                            std::function<std::wstring(const std::string&)> localize = {},
                            std::function<void(float*, float*)> mousePos = {}) {
        std::string file = "<PopupDialogs>";
        for (const std::string& kind : kinds)
            file += "<PopupDialog><name>" + kind + "</name><sprite>spt_probe_frame</sprite><font>" + kind +
                    "</font></PopupDialog>";
        file += "</PopupDialogs>";
        PopupResources resources;
        resources.readFile = [file](const char* path, std::string* bytes) {
            if (std::string(path) != PopupController::kFile) return false;
            *bytes = file;
            return true;
        };
        resources.frameSprite = [](const std::string& sprite, HTEXTURE* texture, float* w, float* h) {
            if (sprite != "spt_probe_frame") return false;
            *texture = nullptr;
            *w = *h = 0;
            return true;
        };
        std::vector<PopupTextShown>* drawn = &drawn_;
        resources.font = [drawn](const std::string& font) -> std::unique_ptr<PopupFont> {
            return std::make_unique<NotingFont>(font, drawn);
        };
        resources.localize = std::move(localize);
        resources.mousePos = std::move(mousePos);
        DestroyPopupController();
        SetPopupResources(resources);
    }
    ~PopupDrawProbe() {
        DestroyPopupController();
        SetPopupResources(PopupResources());
    }
    PopupDrawProbe(const PopupDrawProbe&) = delete;
    PopupDrawProbe& operator=(const PopupDrawProbe&) = delete;

    // The program's controller, made from the probe's file on first use.
    PopupController* Controller() const { return GetPopupController(); }

    // One frame render of the controller (a frame time long enough to grow the box in) and what
    // it drew.
    std::vector<PopupTextShown> Render() {
        if (PopupController* popups = Controller()) popups->Render(1);
        return TakeDrawn();
    }
    // What was drawn since the last look (for a render the program itself makes).
    std::vector<PopupTextShown> TakeDrawn() {
        std::vector<PopupTextShown> drawn;
        drawn.swap(drawn_);
        return drawn;
    }

private:
    struct NotingFont : PopupFont {
        NotingFont(std::string name, std::vector<PopupTextShown>* drawn) : name_(std::move(name)), drawn_(drawn) {}
        float TextWidth(const std::wstring&) override { return 0; }
        float LineHeight() override { return 0; }
        void Render(float x, float y, const std::wstring& text, float) override {
            drawn_->push_back({name_, {x, y}, text});
        }
        std::string name_;
        std::vector<PopupTextShown>* drawn_;
    };

    std::vector<PopupTextShown> drawn_;
};
