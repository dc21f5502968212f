// The flow's error boxes; see FlowErrorBox.h.
#include "app/FlowErrorBox.h"

#include <SDL.h>

#include "app/ErrorMessage.h"
#include "flow/PlayHost.h"

bool FlowErrorBoxWanted(bool framesLimited, bool displayAvailable) { return !framesLimited && displayAvailable; }

void InstallFlowErrorBox(bool framesLimited) {
    SetErrorBoxShower([framesLimited](const std::string& caption, const std::string& text) {
        if (!FlowErrorBoxWanted(framesLimited, ErrorBoxAvailable())) return;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), SDL_GL_GetCurrentWindow());
    });
}
