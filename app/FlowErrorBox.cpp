// The flow's error boxes; see FlowErrorBox.h.
#include "app/FlowErrorBox.h"

#include <SDL.h>

#include "app/ErrorMessage.h"

namespace {
bool g_flowErrorBoxLimited = false;
}  // namespace

bool FlowErrorBoxWanted(bool framesLimited, bool displayAvailable) { return !framesLimited && displayAvailable; }

void SetFlowErrorBoxLimited(bool framesLimited) { g_flowErrorBoxLimited = framesLimited; }

void ShowFlowErrorBox(const std::string& caption, const std::string& text) {
    if (!FlowErrorBoxWanted(g_flowErrorBoxLimited, ErrorBoxAvailable())) return;
    // The box belongs to the window whose GL context is current; without one SDL gets a null
    // parent and the box stands alone. A failed box needs no fallback, as the flow logs the text.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), SDL_GL_GetCurrentWindow());
}
