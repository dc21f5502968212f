// Linked shader programs kept between runs as the driver's own program binaries, one file each in
// a folder of the per-user cache. A program the store holds for the same driver and the same
// sources is loaded instead of compiled: a run's first compile builds the shader compiler's whole
// library of built-in functions, which on the software renderer costs about as much as the rest
// of the first frame's drawing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ProgramStore {
public:
    // One stage of a program: the GL shader kind and its source lines in order.
    struct Stage {
        uint32_t kind = 0;
        std::vector<std::string> sources;
    };

    // Where the binaries go (made when the first is written); empty keeps none.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& Folder() const { return folder_; }

    // A linked program of the stages (GL context current): the stored binary when the driver takes
    // it, else the stages compiled and linked now and the result stored. 0 when they do not build.
    uint32_t Build(const std::vector<Stage>& stages);

    // Programs compiled from their sources since the store was made (statistics for tests).
    int Compiled() const { return compiled_; }

    // A stored file is read only up to this size; a larger one is built again.
    static constexpr size_t kMaxFileBytes = 8u << 20;

    // A stored file: the magic, the key's length and the key, the binary's format, its length and
    // the binary. The key is compared whole, so two programs never share a file by a hash's
    // accident.
    static std::string MakeFile(std::string_view key, uint32_t format, std::string_view binary);
    // The binary and its format a file holds for `key`; false when it is not such a file (cut,
    // lengths past its end, another magic) or was made for another key.
    static bool ReadFile(std::string_view file, std::string_view key, uint32_t* format, std::string_view* binary);

private:
    // The text a stored binary must have been made from: the driver's names and the sources.
    std::string KeyOf(const std::vector<Stage>& stages) const;
    std::string PathOf(const std::string& key) const;
    uint32_t Load(const std::string& key);
    void Save(const std::string& key, uint32_t program);

    std::string folder_;
    int compiled_ = 0;
};
