// The demo generator's steps: each source file registers the files it writes with DEMO_STEP.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace demo {

using StepFn = std::function<bool(const std::filesystem::path& root)>;

struct Step {
    std::string name;
    StepFn run;
};

std::vector<Step>& Steps();

struct StepRegistrar {
    StepRegistrar(const char* name, StepFn fn) { Steps().push_back({name, std::move(fn)}); }
};

// Writes text to root/relative, creating folders; false on failure.
bool WriteText(const std::filesystem::path& path, const std::string& text);
bool WriteBytes(const std::filesystem::path& path, const void* data, size_t size);
// Reads a whole file written by an earlier step; false when it cannot be opened.
bool ReadText(const std::filesystem::path& path, std::string& text);
// Inserts `text` before the last occurrence of `marker` in the file; false when it has none.
bool InsertBeforeLast(const std::filesystem::path& path, const std::string& marker, const std::string& text);
// Replaces the first `from` in the file by `to`; false when it has none.
bool ReplaceFirst(const std::filesystem::path& path, const std::string& from, const std::string& to);
// Inserts `text` after the first `anchor` in the file; false when it has none.
bool InsertAfterFirst(const std::filesystem::path& path, const std::string& anchor, const std::string& text);
// Adds one to the count of the first `<tag size="N">` of the text; false when it has none.
bool CountOneMore(std::string& text, const std::string& tag);
// Game 0's sub-game entry in the garden's "main.xml" text: `object` opens game `game` in the mini
// window of the first entry's block, without that block's filled frame (it would hang over what
// the game draws below its objects); the list's count goes up by one.
bool AddMiniWindowEntry(std::string& mainXml, const std::string& object, int game);
// The description of the garden object `name`, drawn with `sprite`, that opens a game in the mini
// window from its state 0 (the one its sub-game entry applies to); the game's end moves it on to
// its state 1, where it stands played and leads nowhere, so the garden can be won.
std::string WindowGameOpener(const std::string& name, const std::string& sprite);
// A game entry's line by which the game's end moves game 0's object `type` on to its next state.
std::string IterateAtGameEnd(const std::string& type);
// A resource script's texture "tex_<name>" of the picture file and its sprite `name` of the whole
// w x h picture, followed by a blank line.
std::string SpriteScript(const std::string& name, const std::string& file, int w, int h);
// A dialog's "OK" button "button_ok" (id 1) at (x, y), 200 x 44, in the game screen's wide look.
std::string WideOkButtonCtrl(int x, int y);
// A mono 16-bit PCM WAV file of the samples (-1 to 1, clamped) at that rate.
std::vector<uint8_t> MonoWav(const std::vector<float>& samples, int rate);

}  // namespace demo

#define DEMO_STEP_CAT2(a, b) a##b
#define DEMO_STEP_CAT(a, b) DEMO_STEP_CAT2(a, b)
#define DEMO_STEP(name)                                                                   \
    static bool DEMO_STEP_CAT(demo_step_, name)(const std::filesystem::path& root);       \
    static demo::StepRegistrar DEMO_STEP_CAT(demo_reg_, name)(#name,                      \
                                                             DEMO_STEP_CAT(demo_step_, name)); \
    static bool DEMO_STEP_CAT(demo_step_, name)(const std::filesystem::path& root)
