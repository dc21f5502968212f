/*
 * Turns shader stages into a linked GL program, trying a file from an earlier run before
 * compiling. Build derives a key from the driver's strings and the sources; the key's hash names
 * the file, and the full key inside it decides whether the file counts. A miss of whatever kind,
 * from an absent file to a binary the driver rejects, comes back from Load as 0 and leads to
 * compiling. Save then writes the fresh program, and a failure there costs only the next run's
 * compile. GL calls run throughout, so the context must be current.
 */
#include "engine/gfx/ProgramStore.h"

#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/UserDirs.h"

namespace {

constexpr char kMagic[8] = {'C', 'V', 'P', 'R', 'O', 'G', '0', '1'};

uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// glGetString gives null on an error, which a std::string must not be built from.
std::string GlText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The bytes go out in the machine's own order and GetU32 reads them back the same way.
void PutU32(std::string* out, uint32_t v) { out->append(reinterpret_cast<const char*>(&v), sizeof v); }

// Needs *at <= in.size(), or the unsigned subtraction wraps and the check passes; ReadFile keeps
// to this by testing each length before moving on.
bool GetU32(std::string_view in, size_t* at, uint32_t* v) {
    if (in.size() - *at < sizeof *v) return false;
    std::memcpy(v, in.data() + *at, sizeof *v);
    *at += sizeof *v;
    return true;
}

// The whole file, or empty when it is missing, unreadable or larger than `limit`.
std::string ReadFileUpTo(const std::string& path, size_t limit) {
    std::string data;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return data;
    char chunk[16384];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
        // A file of exactly `limit` bytes still passes. A read that stops early returns what it
        // got, and ReadFile refuses that by its lengths.
        if (data.size() + got > limit) {
            data.clear();
            break;
        }
        data.append(chunk, got);
    }
    std::fclose(f);
    return data;
}

GLuint CompileStage(const ProgramStore::Stage& stage) {
    std::vector<const char*> parts;
    for (const std::string& s : stage.sources) parts.push_back(s.c_str());
    GLuint s = glCreateShader(stage.kind);
    // With null for the lengths each piece ends at its NUL, and GL joins the pieces with nothing
    // between, so line breaks must be in the sources.
    glShaderSource(s, GLsizei(parts.size()), parts.data(), nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool Linked(GLuint program) {
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok != 0;
}

bool BinariesAvailable() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

}  // namespace

std::string ProgramStore::KeyOf(const std::vector<Stage>& stages) const {
    std::string key;
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) key += GlText(name) + '\n';
    for (const Stage& stage : stages) {
        key += "stage " + std::to_string(stage.kind) + '\n';
        // Joined without separators, as the compiler sees them: the same text split differently
        // gives the same key.
        for (const std::string& s : stage.sources) key += s;
        key += '\n';
    }
    return key;
}

// Two keys with one hash share a path; ReadFile then refuses the other's file, and the next Save
// replaces it.
std::string ProgramStore::PathOf(const std::string& key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.program", static_cast<unsigned long long>(Fnv1a(key)));
    std::string path = folder_;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name;
}

std::string ProgramStore::MakeFile(std::string_view key, uint32_t format, std::string_view binary) {
    std::string data(kMagic, sizeof kMagic);
    PutU32(&data, uint32_t(key.size()));
    data += key;
    PutU32(&data, format);
    PutU32(&data, uint32_t(binary.size()));
    data += binary;
    return data;
}

// `binary` is a view into `file`, which must outlive it. For a 5-byte key `at` goes 8, 12, 17, 21,
// 25, and the binary is the rest. *format may be written even when the result is false.
bool ProgramStore::ReadFile(std::string_view file, std::string_view key, uint32_t* format, std::string_view* binary) {
    size_t at = sizeof kMagic;
    uint32_t keySize = 0, binarySize = 0;
    if (file.size() < at || file.substr(0, at) != std::string_view(kMagic, sizeof kMagic)) return false;
    if (!GetU32(file, &at, &keySize) || keySize != key.size() || file.size() - at < keySize) return false;
    if (file.substr(at, keySize) != key) return false;
    at += keySize;
    // The length must match the remainder exactly, so extra bytes at the end are refused as well
    // as a cut file.
    if (!GetU32(file, &at, format) || !GetU32(file, &at, &binarySize) || binarySize != file.size() - at) return false;
    *binary = file.substr(at);
    return true;
}

uint32_t ProgramStore::Load(const std::string& key) {
    const std::string data = ReadFileUpTo(PathOf(key), kMaxFileBytes);
    uint32_t format = 0;
    std::string_view binary;
    if (!ReadFile(data, key, &format, &binary)) return 0;
    // The driver checks the binary itself (its build and a checksum) and leaves a program it cannot
    // use unlinked.
    GLuint program = glCreateProgram();
    glProgramBinary(program, format, binary.data(), GLsizei(binary.size()));
    if (Linked(program)) return program;
    glDeleteProgram(program);
    return 0;
}

void ProgramStore::Save(const std::string& key, uint32_t program) {
    GLint size = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
    if (size <= 0 || size_t(size) > kMaxFileBytes) return;
    std::string binary(size_t(size), '\0');
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, size, &written, &format, binary.data());
    if (written <= 0 || written > size) return;
    binary.resize(size_t(written));
    const std::string data = MakeFile(key, format, binary);
    if (!platform::MakeFolders(folder_)) return;
    // Written whole under another name, then put in place: a run that reads meanwhile sees the old
    // file or the new one, never a part.
    const std::string path = PathOf(key), partial = path + "." + std::to_string(getpid());
    // The process id in the name keeps two running processes from writing into the same partial
    // file.
    FILE* f = std::fopen(partial.c_str(), "wb");
    if (!f) return;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose comes first so the file is closed even after a short write, and its result counts
    // because buffered bytes may fail only then.
    if (std::fclose(f) == 0 && ok && std::rename(partial.c_str(), path.c_str()) == 0) return;
    std::remove(partial.c_str());
}

// The caller owns the returned program; the store keeps no handle to it.
uint32_t ProgramStore::Build(const std::vector<Stage>& stages) {
    const bool store = !folder_.empty() && BinariesAvailable();
    std::string key;
    if (store) {
        key = KeyOf(stages);
        if (GLuint program = Load(key)) return program;
    }
    std::vector<GLuint> shaders;
    for (const Stage& stage : stages) {
        GLuint s = CompileStage(stage);
        if (!s) {
            for (GLuint done : shaders) glDeleteShader(done);
            return 0;
        }
        shaders.push_back(s);
    }
    // Counted once every stage has compiled, so a failed link counts but a failed stage or a
    // loaded binary does not.
    ++compiled_;
    GLuint program = glCreateProgram();
    // The hint takes effect at the next link, so it has to be set before glLinkProgram.
    if (store) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    for (GLuint s : shaders) glAttachShader(program, s);
    glLinkProgram(program);
    // A shader still attached would only be marked for deletion and live as long as the program.
    for (GLuint s : shaders) glDetachShader(program, s), glDeleteShader(s);
    if (!Linked(program)) {
        glDeleteProgram(program);
        return 0;
    }
    if (store) Save(key, program);
    return program;
}
