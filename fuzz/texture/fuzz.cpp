// Image and DDS bytes into the texture loader (recording device, no GPU): decode, lock, hit tests.
#include <cstddef>
#include <cstdint>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(texture) {
    static DefaultGfxHost host;
    static RecordingDevice device;
    static Renderer renderer(device, host);
    static bool ready = renderer.Init(16, 16);
    if (!ready || size > (1u << 22)) return 0;
    host.errors.clear();
    TextureManager& tm = renderer.Textures();

    TextureImageInfo info;
    HTEXTURE tex = tm.LoadFromMemory(data, uint32_t(size), &info, "fuzz");
    if (tex) {
        if (uint32_t* px = tm.Lock(tex, true)) {
            volatile uint32_t sink = px[0];
            (void)sink;
            tm.Unlock(tex);
        }
        tm.IsPixelOpaque(tex, info.width / 2, info.height / 2);
        // Draw it once so the upload path sees the pixels too.
        renderer.BeginScene();
        Quad q;
        q.tex = tex;
        renderer.RenderQuad(&q);
        renderer.EndScene();
        device.draws.clear();
        tm.Free(tex);
    }
    // The in-memory road of Texture_Load (a size of 0 would mean a file name).
    if (size > 0)
        if (HTEXTURE copy = tm.Load(reinterpret_cast<const char*>(data), uint32_t(size))) tm.Free(copy);
    return 0;
}
