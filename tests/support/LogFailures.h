// Which lines of the program's logs read as failures, for the tests that expect a clean run to
// leave none, so that a real failure stands out.
#pragma once
#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// A line "reads as a failure" when it holds one of these, without regard to case. The list is
// wide on purpose: a line that only informs says what is (or is not) there without these words,
// and a line the list catches in a clean run is either a real failure or noise to be mended.
inline const char* const kLogFailureWords[] = {
    "fail",        "error",      "not found",     "missing",    "can't",      "cannot",       "could not",
    "couldn't",    "unable",     "damaged",       "refused",    "unknown",    "invalid",      "neither",
    "corrupt",     "broken",     "bad ",          "wrong",      "too large",  "too many",     "no such",
    "denied",      "warning",    "not a ",        "not placed", "not written", "not read",    "does not",
    "unreadable",  "ignored",    "lost",          "nothing",    "skipped",    "exceed",       "overflow",
    "out of range", "outside",   "leaves the game folder"};

inline bool ReadsAsFailure(const std::string& line) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::any_of(std::begin(kLogFailureWords), std::end(kLogFailureWords),
                       [&](const char* word) { return lower.find(word) != std::string::npos; });
}

// The lines of a log's text that read as failures.
inline std::vector<std::string> FailureLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (ReadsAsFailure(line)) out.push_back(line);
    return out;
}
