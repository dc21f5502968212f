// The developer overlay configured by the "debug_info" element of the game parameters: the borders
// of a 4:3 area on a wider screen, the game-space mouse position beside the cursor, short-lived
// text messages, and the flags that tell text controls and dialogs to show their names or outlines.
#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BitmapFont;
namespace pugi {
class xml_node;
}

class CDebugInfo {
public:
    // Mode flag bits and control-info bits.
    enum : uint64_t { kScreenBorder = 2, kCtrlInfo = 4, kHintTarget = 8, kCursorPos = 16 };
    enum : uint64_t { kCtrlText = 2 };
    enum : uint64_t { kInfoName = 2, kInfoRect = 4 };
    static constexpr float kMessageSeconds = 5.0f;

    struct TMode {
        virtual ~TMode() = default;
        int kind = 0;
    };
    struct TCtrlMode : TMode {
        uint64_t ctrlTypes = 0;
        uint64_t info = 0;
    };
    struct Message {
        std::wstring text;
        float secondsLeft = 0;
    };

    // Reads "Data/Game_Param.xml" through the engine's file loader.
    void Load();
    // The same from a document already in memory; false when it does not parse.
    bool LoadFromText(std::string_view xml);
    void AddMode(const pugi::xml_node& mode);
    void AddMessage(std::string_view text);
    void Age(float dt);
    void Draw();
    void DrawMessages();

    void SetFont(BitmapFont* f) { font = f; }
    // Game-space mouse position for the cursor_pos mode; the shell fills it.
    std::function<void(float* x, float* y)> gameMousePos;
    // Font lookup by name for the "font" element; default: the global font list.
    std::function<BitmapFont*(const char*)> fontLookup;

    bool HasMode(uint64_t flag) const { return (modeFlags & flag) != 0; }
    // Text boxes and dialogs heed the "ctrl_info" mode while the debug-info switch (F10) is on.
    bool ShowsControlInfo() const { return debugInfoOn && HasMode(kCtrlInfo); }
    // The hint code posts its target lines when the program was started with cheats and either
    // "hint_target" or cheat mode is on.
    bool PostsHintLines() const { return cheatsOnSwitch && (HasMode(kHintTarget) || cheatMode); }
    uint64_t InfoFor(uint64_t ctrlType) const {
        auto it = ctrlInfo.find(ctrlType);
        return it == ctrlInfo.end() ? 0 : it->second;
    }

    BitmapFont* font = nullptr;
    // The shell's developer switches, passed on every frame: debug info (F10), started with
    // cheats, cheat mode.
    bool debugInfoOn = false, cheatsOnSwitch = false, cheatMode = false;
    std::vector<std::unique_ptr<TMode>> modes;
    std::list<Message> messages;  // oldest first
    uint64_t modeFlags = 0;
    uint64_t ctrlTypes = 0;
    std::map<uint64_t, uint64_t> ctrlInfo;
};

CDebugInfo& GetDebugInfo();
