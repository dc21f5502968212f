#include "engine/resources/ResourceReport.h"

#include "engine/files/GameLog.h"
#include "engine/platform/PathResolver.h"
#include "engine/resources/ResDesc.h"
#include "engine/system/Engine.h"

void ReportResourceProblem(const std::string& line) {
    // Its own key: a caller that already asked FirstReport for the same line still gets it written.
    if (!GetGameLog().FirstReport("resource\n" + line)) return;
    LogGame("%s", line.c_str());
    if (Engine* engine = CreateEngine(ENGINE_VERSION)) {
        engine->System_Log("%s", line.c_str());
        engine->Release();
    }
}

std::string DeclaredAt(const ResDesc& desc) {
    if (desc.script.empty()) return {};
    return desc.script + ", line " + std::to_string(desc.line);
}

std::string PictureProblem(const std::string& file) {
    return platform::GetPathResolver().Exists(file) ? "cannot be loaded as a picture" : "is not found";
}
