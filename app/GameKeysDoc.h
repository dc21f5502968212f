// The reference of every game type's data keys for data authors (docs/game-keys.md): the "Data keys
// of ..." block at the top of each registered class's header, copied under the class's type numbers,
// and the check that every registered class has one and every key line gives a default.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The key blocks of the headers under game/ and minigames/ of `sourceDir` by the class each block
// names: the lines after "// Data keys of CName:" up to the first line that is not a comment or is
// an empty "//", each without its "//" and the one space after it.
std::map<std::string, std::vector<std::string>> GameKeyBlocks(const std::filesystem::path& sourceDir);

// The comment lines right above each block (what the player does), by the class the block names.
std::map<std::string, std::vector<std::string>> GameKeyBlocksAbout(const std::filesystem::path& sourceDir);

// What a block lacks, one line each: a key line (four spaces, then a key in double quotes) that
// says neither "default" nor "required". Each line starts with `className`.
std::vector<std::string> GameKeyBlockFaults(const std::string& className, const std::vector<std::string>& block);

// Every registered class without a block and every fault of the blocks of registered classes. Registers
// the program's game classes first (as the start-up does).
std::vector<std::string> GameKeyReferenceFaults(const std::filesystem::path& sourceDir);

// The whole text of the reference page: one section per registered class, in the order of its first
// type number, with its type numbers, its header, what the header says above the block, and the
// block; then the bases the blocks name that are no type of their own.
std::string GameKeysMarkdown(const std::filesystem::path& sourceDir);
