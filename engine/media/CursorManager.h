// The game's operating-system mouse cursors: 23 cursor kinds, each a short animation of hardware
// cursor frames described by a small XML file under "data/hardware_cursors/", shown at ten frames a
// second. With the "custom_cursor" option off three standard cursors stand in for them.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HwCursor.h"
#include "engine/system/EngineTypes.h"

class Engine;

constexpr int kCursorTypeCount = 23;
constexpr float kCursorFrameTime = 0.1f;  // seconds per animation frame
constexpr int kMaxCursorSide = 256;        // a larger cursor image is refused

// The standard cursor that stands in for a type while custom cursors are off.
SystemCursorKind FallbackCursorOfType(int type);

struct CursorSlot {
    bool loaded = false;
    CursorHandle shown = nullptr;
    std::vector<CursorHandle> frames;
    float hotX = 0, hotY = 0;
    std::vector<HTEXTURE> textures;  // one per frame, only when loaded in cheat mode
    int frame = 0;
    float time = 0;  // seconds into the current frame
};

// What the manager asks of the rest of the program. The three switches are the program's to
// answer and have no default: the start-up installs them, and LoadAll loads nothing (and says so in
// the log) while one is missing. The others default to the engine's own.
struct CursorHooks {
    std::function<bool()> showCursor;     // the frame's show-cursor flag
    std::function<bool()> customCursor;   // the "custom_cursor" option: the profile's, else the game parameters'
    std::function<bool()> cheatMode;      // frame textures are loaded too
    std::function<bool()> mouseOver;      // default: the engine's Input_IsMouseOver
    // Whole file read; false when it cannot be read. Default: the engine's resource loader.
    std::function<bool(const std::string& path, std::string& out)> readFile;
    // Where failures are reported. Default: the engine log.
    std::function<void(const std::string& line)> log;
};

class CursorManager {
public:
    CursorManager();
    ~CursorManager();
    CursorManager(const CursorManager&) = delete;
    CursorManager& operator=(const CursorManager&) = delete;

    // The cursor layer (default: SDL); the manager does not own it.
    void SetPlatform(CursorPlatform* platform) { platform_ = platform; }
    CursorHooks& Hooks() { return hooks_; }

    void LoadAll();
    void LoadCursor(int type, const std::string& path);
    void SetCursorType(int type);
    void SetFrame(CursorSlot& slot, int index);
    void Update(float dt);
    bool UseCustomCursors() const;
    // Engine state 6 follows the custom-cursor option.
    void ApplyCursorOption();
    // Cheat mode only: the current frame's texture at the mouse position minus the hot spot.
    bool DrawCursorTexture(float mouseX, float mouseY);
    void FreeAll();
    // The names of the program's switches not installed, separated by ", "; empty when all are.
    std::string MissingSwitches() const;

    const CursorSlot& Slot(int type) const { return slots_[type]; }

private:
    bool MouseOver() const;
    bool ShowCursorFlag() const;
    bool CheatMode() const;
    bool ReadFile(const std::string& path, std::string& out) const;
    // A frame image as red, green, blue and alpha bytes; empty when it cannot be read or decoded.
    struct FrameImage {
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
    };
    // The image of a frame, read and decoded (failures reported); while LoadAll runs an image that
    // several frames or cursors show is read and decoded once.
    const FrameImage& ReadFrameImage(const std::string& image, FrameImage* own);
    // The cursor of one frame image, or null (reported) when it cannot be read or decoded.
    CursorHandle MakeFrameCursor(const std::string& image, const CursorSlot& slot);
    // Reports a failure once (Log) or as it comes (Emit) to the log hook or the engine log.
    void Log(const std::string& line);
    void Emit(const std::string& line);
    void Show(CursorHandle cursor);
    Engine* GetEngine();

    CursorSlot slots_[kCursorTypeCount];
    int current_ = -1;
    CursorHandle override_ = nullptr;
    CursorHandle system_[3] = {nullptr, nullptr, nullptr};
    CursorHooks hooks_;
    CursorPlatform* platform_ = nullptr;
    std::unique_ptr<CursorPlatform> sdl_;
    std::map<std::string, FrameImage>* frameImages_ = nullptr;  // LoadAll's images by path
    Engine* engine_ = nullptr;
};

CursorManager& GetCursorManager();
