#include "world/MovieHost.h"

#include "core/CoreEngine.h"
#include "engine/system/Engine.h"
#include "flow/PlayHost.h"
#include "gui/GuiHost.h"

bool IMovieHost::HasControlCentre() { return GetGuiHost().HasControlCentre(); }

void IMovieHost::ShowMiniWindowInterface(bool on) { GetPlayHost().ShowMiniWindowInterface(on); }

void IMovieHost::OpenHintDialogByName(const std::string& name) { GetGuiHost().OpenHintDialogByName(name); }

void IMovieHost::FireTrigger(int kind, const std::string& name, const std::string& text) {
    GetGuiHost().FireWorldTrigger(kind, name, text);
}

void IMovieHost::SetGameCursor(int index) { GetGuiHost().ShowGameCursor(index); }

bool IMovieHost::LeftButtonReleased() {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyUp(1);
}

namespace {
IMovieHost*& InstalledMovieHost() {
    static IMovieHost* host = nullptr;
    return host;
}
}  // namespace

IMovieHost& GetMovieHost() {
    static IMovieHost fallback;
    return InstalledMovieHost() ? *InstalledMovieHost() : fallback;
}

void SetMovieHost(IMovieHost* host) { InstalledMovieHost() = host; }

MovieGlobals& GetMovieGlobals() {
    static MovieGlobals globals;
    return globals;
}
