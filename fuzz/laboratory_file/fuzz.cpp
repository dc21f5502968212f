// Reads arbitrary text as the laboratory's file, the way the laboratory reads it (its first
// element), and walks every object's dependencies and particles. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "data/InterfaceRecords.h"
#include "fuzz/FuzzTarget.h"
#include "xml/XmlFiles.h"

CORVANE_FUZZ_TARGET(laboratory_file) {
    TLaboratoryDesc desc;
    if (!LoadObjectFromXmlString(desc, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    std::set<std::string> names;
    for (const TLabDesc& object : desc.Objects_Descs) names.insert(object.name);
    size_t seen = 0;
    for (const TLabDesc& object : desc.Objects_Descs) {
        for (const std::string& needed : object.dependes_objects) seen += names.count(needed);
        for (const TParticleConst& particle : object.const_particles) seen += particle.particle_constantly.size();
    }
    return seen == 12345 ? 0 : 0;
}
