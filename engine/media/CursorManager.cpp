/*
 * Loads cursor animations from XML files and images, then selects and animates them through a
 * CursorPlatform. LoadAll normally comes first: it settles the platform and fills the slots from
 * which SetCursorType picks and which Update steps through. Every change of cursor passes through
 * Show, where a standard cursor in override_ takes the place of the slot's own frame. Hooks are
 * asked first, and the engine stands in for the optional ones that are not installed.
 */
#include "engine/media/CursorManager.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/DebugDraw.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/ImageDecode.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "xml/XmlFiles.h"

namespace {

// The index is the cursor type, so the order must agree with FallbackCursorOfType and the callers'
// type numbers. LoadAll reads all kCursorTypeCount entries; a shorter list would leave null paths.
const char* const kCursorFiles[kCursorTypeCount] = {
    "data/hardware_cursors/pointer.xml",
    "data/hardware_cursors/hand.xml",
    "data/hardware_cursors/gears.xml",
    "data/hardware_cursors/loupe.xml",
    "data/hardware_cursors/finger.xml",
    "data/hardware_cursors/walking/walk_up.xml",
    "data/hardware_cursors/walking/walk_left_up.xml",
    "data/hardware_cursors/walking/walk_left.xml",
    "data/hardware_cursors/walking/walk_left_down.xml",
    "data/hardware_cursors/walking/walk_down.xml",
    "data/hardware_cursors/walking/walk_down_right.xml",
    "data/hardware_cursors/walking/walk_right.xml",
    "data/hardware_cursors/walking/walk_up_right.xml",
    "data/hardware_cursors/cursor_01.xml",
    "data/hardware_cursors/cursor_02.xml",
    "data/hardware_cursors/cursor_03.xml",
    "data/hardware_cursors/question.xml",
    "data/hardware_cursors/cursor_05.xml",
    "data/hardware_cursors/cursor_06.xml",
    "data/hardware_cursors/cursor_07.xml",
    "data/hardware_cursors/cursor_08.xml",
    "data/hardware_cursors/cursor_09.xml",
    "data/hardware_cursors/cursor_10.xml",
};

const char* const kCursorFolder = "data/hardware_cursors/";

}  // namespace

// By the file table, 1 to 4 are hand, gears, loupe and finger, and 5 to 12 the eight walking
// directions. Any other number, even one out of range, gives the arrow.
SystemCursorKind FallbackCursorOfType(int type) {
    if (type >= 1 && type <= 4) return SystemCursorKind::Hand;
    if ((type >= 5 && type <= 12) || type == 18 || type == 22) return SystemCursorKind::SizeAll;
    return SystemCursorKind::Arrow;
}

CursorManager::CursorManager() = default;

// Gives back only the engine reference; the cursor and texture handles are given back by FreeAll.
CursorManager::~CursorManager() {
    if (engine_) engine_->Release();
}

// Creates the engine on first need and keeps the reference. The result can be null, in which case
// the next call tries again.
Engine* CursorManager::GetEngine() {
    if (!engine_) engine_ = CreateEngine(ENGINE_VERSION);
    return engine_;
}

// Being const, this uses an existing engine but never creates one. With neither hook nor engine
// the answer is false, and SetCursorType and SetFrame then do nothing.
bool CursorManager::MouseOver() const {
    if (hooks_.mouseOver) return hooks_.mouseOver();
    return engine_ ? engine_->Input_IsMouseOver() : false;
}

// A switch the program did not install answers false; LoadAll has said so in the log.
bool CursorManager::ShowCursorFlag() const { return hooks_.showCursor && hooks_.showCursor(); }
bool CursorManager::CheatMode() const { return hooks_.cheatMode && hooks_.cheatMode(); }
bool CursorManager::UseCustomCursors() const { return hooks_.customCursor && hooks_.customCursor(); }

std::string CursorManager::MissingSwitches() const {
    std::string missing;
    const std::pair<const char*, bool> switches[] = {{"show-cursor", bool(hooks_.showCursor)},
                                                     {"custom-cursor", bool(hooks_.customCursor)},
                                                     {"cheat-mode", bool(hooks_.cheatMode)}};
    for (const auto& [name, installed] : switches)
        if (!installed) missing += std::string(missing.empty() ? "" : ", ") + name;
    return missing;
}

bool CursorManager::ReadFile(const std::string& path, std::string& out) const {
    if (hooks_.readFile) return hooks_.readFile(path, out);
    if (!engine_) return false;
    uint32_t size = 0;
    void* data = engine_->Resource_Load(path.c_str(), &size);
    if (!data) return false;
    // The bytes are copied before the engine's buffer is freed; on the failure paths above, out is
    // left untouched.
    out.assign(static_cast<const char*>(data), size);
    engine_->Resource_Free(data);
    return true;
}

void CursorManager::Log(const std::string& line) {
    // An image shared by several frames or cursors is reported once.
    if (GetGameLog().FirstReport(line)) Emit(line);
}

void CursorManager::Emit(const std::string& line) {
    if (hooks_.log) {
        hooks_.log(line);
        return;
    }
    // The line goes in as an argument, not as the format, so a percent sign in a path is printed
    // as it stands.
    if (GetEngine()) engine_->System_Log("%s", line.c_str());
}

// The result refers either to *own or to an entry of LoadAll's map, so it must not outlive them.
// Map entries keep their address while others are added.
const CursorManager::FrameImage& CursorManager::ReadFrameImage(const std::string& image, FrameImage* own) {
    FrameImage* out = own;
    if (frameImages_) {
        // The entry is made before the file is read, so an image that fails stays behind empty and
        // is not tried again during this LoadAll.
        auto [it, fresh] = frameImages_->try_emplace(image);
        if (!fresh) return it->second;
        out = &it->second;
    }
    std::string bytes;
    if (!ReadFile(image, bytes)) {
        Log("Cursor image " + image + " can't be read: file not found.");
        return *out;
    }
    DecodedImage decoded;
    std::string why;
    if (!DecodeImage(bytes.data(), bytes.size(), kMaxCursorSide, &decoded, &why) || decoded.format != TEXFMT_ARGB) {
        // No reason given is taken to mean that decoding worked but the format is not TEXFMT_ARGB.
        if (why.empty()) why = "compressed images are not cursors";
        Log("Cursor image " + image + " can't be decoded: " + why + ".");
        return *out;
    }
    // ARGB words to red, green, blue, alpha bytes.
    out->rgba.resize(decoded.pixels.size() * 4);
    // For example 0x80FF4020 becomes the bytes FF, 40, 20, 80: the alpha moves from the top of the
    // word to the end.
    for (size_t i = 0; i < decoded.pixels.size(); ++i) {
        uint32_t p = decoded.pixels[i];
        out->rgba[i * 4] = uint8_t(p >> 16), out->rgba[i * 4 + 1] = uint8_t(p >> 8);
        out->rgba[i * 4 + 2] = uint8_t(p), out->rgba[i * 4 + 3] = uint8_t(p >> 24);
    }
    out->width = decoded.width, out->height = decoded.height;
    return *out;
}

CursorHandle CursorManager::MakeFrameCursor(const std::string& image, const CursorSlot& slot) {
    // Holds the pixels when a cursor is loaded outside LoadAll and there is no shared map.
    FrameImage own;
    const FrameImage& frame = ReadFrameImage(image, &own);
    if (frame.rgba.empty()) return nullptr;
    return platform_->CreateFromPixels(frame.rgba.data(), frame.width, frame.height, static_cast<int>(slot.hotX),
                                       static_cast<int>(slot.hotY));
}

void CursorManager::Show(CursorHandle cursor) {
    if (platform_) platform_->Show(cursor);
}

void CursorManager::LoadAll() {
    // ReadFile and MouseOver cannot create the engine themselves, so it must exist before the
    // first file is read.
    if (!hooks_.readFile || !hooks_.mouseOver) GetEngine();
    if (const std::string missing = MissingSwitches(); !missing.empty()) {
        Emit("Cursors are not loaded: the program installed no " + missing + " switch.");
        return;
    }
    // A platform given through SetPlatform is kept; only without one does the manager make and own
    // the SDL layer.
    if (!platform_) {
        sdl_ = std::make_unique<SdlCursorPlatform>();
        platform_ = sdl_.get();
    }
    // The positions must equal the numeric values of SystemCursorKind, because SetCursorType casts
    // the kind to an index into this array.
    system_[0] = platform_->CreateSystem(SystemCursorKind::Arrow);
    system_[1] = platform_->CreateSystem(SystemCursorKind::Hand);
    system_[2] = platform_->CreateSystem(SystemCursorKind::SizeAll);
    // Cursors share frame images (one hand for several kinds, each with its hot spot): each image
    // is read and decoded once for all of them, and let go when every cursor is made.
    std::map<std::string, FrameImage> images;
    frameImages_ = &images;
    LoadCursor(1, kCursorFiles[1]);
    LoadCursor(0, kCursorFiles[0]);
    for (int type = 2; type < kCursorTypeCount; ++type) LoadCursor(type, kCursorFiles[type]);
    // The map is local to this function, so the pointer has to be cleared before it goes out of
    // scope.
    frameImages_ = nullptr;
    // Takes effect only with the mouse over the window and the show-cursor flag on; otherwise the
    // caller has to choose a type later.
    SetCursorType(0);
}

// The new slot is built aside and stored only at the end, so a file that is missing, malformed or
// without a "cursor" root leaves the type's earlier cursor in place.
void CursorManager::LoadCursor(int type, const std::string& path) {
    if (type < 0 || type >= kCursorTypeCount || !platform_) return;
    std::string text;
    if (!ReadFile(path, text)) return;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        std::printf("(!) can't parse %s file\n", path.c_str());
        XmlTextPosition at = XmlOffsetToPosition(text, parsed.offset);
        Log("Cursor file " + path + " is not valid XML: " + parsed.description() + " at line " +
            std::to_string(at.line) + ", column " + std::to_string(at.column) + ".");
        return;
    }
    pugi::xml_node root = doc.child("cursor");
    if (!root) return;

    CursorSlot slot;
    slot.loaded = true;
    // The hot spot is read before the frames because MakeFrameCursor takes it from the slot. A
    // missing attribute counts as 0.
    slot.hotX = static_cast<float>(root.attribute("xhot").as_int(0));
    slot.hotY = static_cast<float>(root.attribute("yhot").as_int(0));
    const bool cheat = CheatMode();
    for (pugi::xml_node frame = root.first_child(); frame; frame = frame.next_sibling()) {
        if (frame.type() != pugi::node_element) continue;
        const std::string image = std::string(kCursorFolder) + frame.attribute("path").as_string();
        if (!AdmitDataPath(image, "Cursor image", [this](const std::string& line) { Emit(line); })) {
            slot.frames.push_back(nullptr);
            continue;
        }
        if (cheat && GetEngine()) slot.textures.push_back(engine_->Texture_Load(image.c_str()));
        // A frame that cannot be read or decoded keeps its place with no cursor, so frame numbers
        // stay those of the file.
        slot.frames.push_back(MakeFrameCursor(image, slot));
    }
    // Null when there are no frames or when the first image failed.
    slot.shown = slot.frames.empty() ? nullptr : slot.frames.front();

    // A reload replaces the old slot; its cursors and textures go.
    CursorSlot& old = slots_[type];
    for (CursorHandle h : old.frames) platform_->Destroy(h);
    // Textures are only ever loaded through the engine, so without one there are none to free.
    if (engine_)
        for (HTEXTURE t : old.textures) engine_->Texture_Free(t);
    old = std::move(slot);
}

// With the mouse elsewhere the request is dropped and current_ stays, so it has to be made again.
// A cleared show-cursor flag hides the cursor but keeps current_, while -1 hides it and also stops
// the animation in Update.
void CursorManager::SetCursorType(int type) {
    if (!MouseOver()) return;
    if (!ShowCursorFlag()) {
        Show(nullptr);
        return;
    }
    if (type == -1) {
        current_ = -1;
        Show(nullptr);
        return;
    }
    if (type < 0 || type >= kCursorTypeCount) return;
    CursorSlot& slot = slots_[type];
    // Asking for the current type again does nothing, so repeated calls do not restart its
    // animation.
    if (!slot.loaded || type == current_) return;
    // With custom cursors off, type 6 for instance shows the SizeAll cursor; the slot's frames
    // still advance underneath.
    override_ = UseCustomCursors() ? nullptr : system_[static_cast<int>(FallbackCursorOfType(type))];
    SetFrame(slot, 0);
    slot.frame = 0;
    slot.time = 0;
    Show(override_ ? override_ : slot.shown);
    current_ = type;
}

void CursorManager::SetFrame(CursorSlot& slot, int index) {
    if (!MouseOver()) return;
    if (!ShowCursorFlag()) {
        Show(nullptr);
        return;
    }
    // An index out of range keeps the frame shown before. A frame whose image failed sets shown to
    // null.
    if (slot.loaded && index >= 0 && index < static_cast<int>(slot.frames.size())) slot.shown = slot.frames[index];
    Show(override_ ? override_ : slot.shown);
}

void CursorManager::Update(float dt) {
    // Switching custom cursors on takes effect here; the slot's own frame appears at the next
    // animation step.
    if (UseCustomCursors()) override_ = nullptr;
    if (current_ < 0) return;
    CursorSlot& slot = slots_[current_];
    slot.time += dt;
    if (slot.time <= kCursorFrameTime) return;
    slot.frame += 1;
    // Keeps only the remainder, and one call advances at most one frame: at time 0.25 the frame
    // goes up by one and about 0.05 seconds remain.
    slot.time = slot.time - std::floor(slot.time / kCursorFrameTime) * kCursorFrameTime;
    // Also holds a slot without frames at 0, where SetFrame leaves shown unchanged.
    if (slot.frame >= static_cast<int>(slot.frames.size())) slot.frame = 0;
    SetFrame(slot, slot.frame);
}

void CursorManager::ApplyCursorOption() {
    if (Engine* engine = GetEngine()) engine->System_SetStateBool(StateFlag6, UseCustomCursors());
}

bool CursorManager::DrawCursorTexture(float mouseX, float mouseY) {
    if (!CheatMode() || current_ < 0 || !GetEngine()) return false;
    const CursorSlot& slot = slots_[current_];
    // A slot loaded outside cheat mode has no textures and ends here, even if cheat mode is on
    // now.
    if (slot.frame < 0 || slot.frame >= static_cast<int>(slot.textures.size())) return false;
    HTEXTURE tex = slot.textures[slot.frame];
    if (!tex) return false;
    const float w = static_cast<float>(engine_->Texture_GetWidth(tex, true));
    const float h = static_cast<float>(engine_->Texture_GetHeight(tex, true));
    Sprite sprite(tex, 0, 0, w, h);
    // With the mouse at (100, 50) and a hot spot of (8, 4) the sprite is placed at (92, 46).
    RenderSprite(&sprite, mouseX - slot.hotX, mouseY - slot.hotY, 0, 1, 1, nullptr);
    sprite.SetTexture(0);  // the texture belongs to the slot
    return true;
}

void CursorManager::FreeAll() {
    for (CursorSlot& slot : slots_) {
        if (engine_)
            for (HTEXTURE t : slot.textures) engine_->Texture_Free(t);
        // Frames of failed images are null and are passed on too, so a platform's Destroy has to
        // accept null.
        if (platform_)
            for (CursorHandle h : slot.frames) platform_->Destroy(h);
        // The emptied slot keeps a second FreeAll from freeing the same handles again.
        slot = CursorSlot{};
    }
    if (platform_) {
        for (CursorHandle& h : system_) {
            platform_->Destroy(h);
            h = nullptr;
        }
    }
    // With no current type, Update and DrawCursorTexture leave the emptied slots alone.
    current_ = -1;
    override_ = nullptr;
}

CursorManager& GetCursorManager() {
    static CursorManager manager;
    return manager;
}
