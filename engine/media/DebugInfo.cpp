/*
 * Reads a debug overlay's font and modes from XML and draws the overlay. Loading collects the
 * modes in a list and their bits in modeFlags; Draw then asks HasMode what to show. Messages take
 * their own path: AddMessage queues them, Age counts them down and removes them, and Draw prints
 * those left whatever the modes are.
 */
#include "engine/media/DebugInfo.h"

#include <cctype>
#include <cstdio>
#include <pugixml.hpp>

#include "core/DebugDraw.h"
#include "data/GameParamsGlobal.h"
#include "engine/resources/BitmapFont.h"
#include "engine/system/Engine.h"
#include "engine/text/Utf8.h"

namespace {

std::string WithoutSpace(const char* text) {
    std::string out;
    // The cast matters: isspace is undefined for negative values, which bytes above 127 can be
    // where char is signed.
    for (const char* p = text; *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p))) out += *p;
    return out;
}

std::vector<std::string> SplitBar(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        // Without a further bar the length is huge and substr clips it to the end. "a|b" gives "a"
        // and "b"; an empty text gives one empty part.
        parts.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

}  // namespace

void CDebugInfo::Load() {
    Engine* engine = CreateEngine(ENGINE_VERSION);
    if (!engine) return;
    uint32_t size = 0;
    void* data = engine->Resource_Load("Data/Game_Param.xml", &size);
    // A file that does not parse configures nothing; the start-up's reading of the game
    // parameters has already reported it.
    if (data) {
        LoadFromText(std::string_view(static_cast<const char*>(data), size));
        // Can be freed at once, since load_buffer parses its own copy of the bytes.
        engine->Resource_Free(data);
    }
    engine->Release();
}

// False only when the XML does not parse. Missing elements yield null nodes, so the loop does not
// run and the result is still true. Modes are added to those already loaded.
bool CDebugInfo::LoadFromText(std::string_view xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    pugi::xml_node info = doc.child("Game_Params").child("debug_info");
    for (pugi::xml_node child = info.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        if (name == "font") {
            const char* fontName = child.text().as_string();
            font = fontLookup ? fontLookup(fontName) : GetFont(fontName);
        } else if (name == "mode") {
            AddMode(child);
        }
    }
    return true;
}

void CDebugInfo::AddMode(const pugi::xml_node& element) {
    std::unique_ptr<TMode> record;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (std::string(a.name()) != "type") continue;
        const std::string value = a.value();
        if (value == "ipad_screen_border" || value == "hint_target" || value == "cursor_pos") {
            record = std::make_unique<TMode>();
            record->kind = value == "ipad_screen_border" ? kScreenBorder : value == "hint_target" ? kHintTarget : kCursorPos;
            modeFlags |= static_cast<uint64_t>(record->kind);
        } else if (value == "ctrl_info") {
            auto ctrl = std::make_unique<TCtrlMode>();
            ctrl->kind = kCtrlInfo;
            modeFlags |= kCtrlInfo;
            if (std::string(element.child("ctrl_type").text().as_string()) == "text") {
                ctrl->ctrlTypes |= kCtrlText;
                ctrlTypes |= kCtrlText;
            }
            // Spaces go first, so "name | rect" sets both bits; unknown words are ignored.
            for (const std::string& word : SplitBar(WithoutSpace(element.child("ctrl_info").text().as_string()))) {
                if (word == "name") ctrl->info |= kInfoName;
                if (word == "rect") ctrl->info |= kInfoRect;
            }
            // Modes with the same control types pool their info bits; the key is 0 when ctrl_type
            // is not "text".
            ctrlInfo[ctrl->ctrlTypes] |= ctrl->info;
            record = std::move(ctrl);
        }
    }
    // A mode without a known type still takes its (empty) place in the list.
    modes.push_back(std::move(record));
}

void CDebugInfo::AddMessage(std::string_view text) {
    messages.push_back({ToWide(text), kMessageSeconds});
}

void CDebugInfo::Age(float dt) {
    for (auto it = messages.begin(); it != messages.end();) {
        it->secondsLeft -= dt;
        if (it->secondsLeft <= 0)
            it = messages.erase(it);
        else
            ++it;
    }
}

void CDebugInfo::Draw() {
    if (HasMode(kScreenBorder)) {
        const float w = static_cast<float>(GameParams().default_window_width);
        const float h = static_cast<float>(GameParams().default_window_height);
        if (h > 0) {
            // Half of what the width exceeds 1024 by once the height is scaled to 768. A 1366 x
            // 768 window gives 171, so the lines stand at 171 and 1195; 1024 x 768 gives 0.
            const float b = (w * 768.0f / h - 1024.0f) / 2.0f;
            RenderThickLine(b, 0, b, h, 0xFF00FF00, 0, 0);
            RenderThickLine(w - b, 0, w - b, h, 0xFF00FF00, 0, 0);
        }
    }
    if (HasMode(kCursorPos) && font && gameMousePos) {
        float x = 0, y = 0;
        gameMousePos(&x, &y);
        wchar_t text[64];
        std::swprintf(text, 64, L"%3.0f, %3.0f", x, y);
        font->RenderText(text, x + 50, y);
    }
    DrawMessages();
}

void CDebugInfo::DrawMessages() {
    if (!font || messages.empty()) return;
    // New messages join at the back, so the oldest is drawn on top and the rows below move up as
    // it expires.
    float y = 80;
    for (const Message& m : messages) {
        font->RenderText(m.text, 10, y);
        y += font->ScaleValue(1, false);
    }
}

CDebugInfo& GetDebugInfo() {
    static CDebugInfo info;
    return info;
}
