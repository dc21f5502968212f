// The small XML formats of the engine media: cursor files (with their frame images), mesh
// templates, mesh animations and the debug overlay's settings, all fed the same input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/media/CursorManager.h"
#include "engine/media/DebugInfo.h"
#include "engine/media/Mesh.h"
#include "fuzz/FuzzTarget.h"

namespace {

struct NoCursors : CursorPlatform {
    CursorHandle CreateFromPixels(const unsigned char*, int, int, int, int) override { return nullptr; }
    CursorHandle CreateSystem(SystemCursorKind) override { return nullptr; }
    void Show(CursorHandle) override {}
    void Destroy(CursorHandle) override {}
};

}  // namespace

CORVANE_FUZZ_TARGET(media_xml) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    NoCursors platform;
    CursorManager cursors;
    cursors.SetPlatform(&platform);
    cursors.Hooks().mouseOver = [] { return true; };
    // Every file, the cursor file and its frame images alike, is the input.
    cursors.Hooks().readFile = [&](const std::string&, std::string& out) {
        out = text;
        return true;
    };
    cursors.LoadCursor(0, "data/hardware_cursors/pointer.xml");
    cursors.SetCursorType(0);
    cursors.Update(0.15f);
    cursors.FreeAll();

    CMeshImplMan man;
    man.LoadText(text);
    for (int i = 0; i < static_cast<int>(man.templates.size()) && i < 4; ++i) {
        TMeshImpl& t = man.templates[i];
        t.anim.clear();
        std::unique_ptr<CMeshImpl> m(man.CreateMesh(i, 0, 0, 0, 0, 0, 0));
        m->Update(0.1f);
    }
    std::unique_ptr<CMeshImpl> mesh(man.CreateMesh(-1, 1, 1, 1, 1, 4, 4));
    mesh->SetTexture(nullptr, 32, 32);
    if (mesh->LoadAnimationText(text))
        for (int i = 0; i < 3; ++i) mesh->Update(0.5f);

    CDebugInfo info;
    info.fontLookup = [](const char*) { return nullptr; };
    info.LoadFromText(text);
    return 0;
}
