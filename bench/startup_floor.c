/* The minimal SDL and OpenGL program that the game's start-up is measured against
 * (bench_startup_cpu): SDL's video, one 1024x768 window with an OpenGL 3.3 core context, the
 * screen cleared to black once, presented once, glFinish, then the context, the window and SDL
 * stopped. It links SDL alone and reaches the three GL functions through SDL. */
#include <SDL.h>

typedef void (*FloorClearColor)(float, float, float, float);
typedef void (*FloorClear)(unsigned int);
typedef void (*FloorFinish)(void);

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          SDL_WINDOW_OPENGL);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    FloorClearColor clearColor = (FloorClearColor)SDL_GL_GetProcAddress("glClearColor");
    FloorClear clear = (FloorClear)SDL_GL_GetProcAddress("glClear");
    FloorFinish finish = (FloorFinish)SDL_GL_GetProcAddress("glFinish");
    if (!clearColor || !clear || !finish) return 1;
    clearColor(0, 0, 0, 1);
    clear(0x00004000); /* GL_COLOR_BUFFER_BIT */
    SDL_GL_SwapWindow(window);
    finish();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
