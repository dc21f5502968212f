#include "engine/util/StringSplit.h"

void SplitString(std::vector<std::string>& out, const std::string& text, const std::string& delimiters) {
    size_t scan = 0;
    for (;;) {
        size_t cut = text.find_first_of(delimiters, scan);
        if (cut == std::string::npos) break;
        if (cut != scan) out.push_back(text.substr(scan, cut - scan));
        scan = cut + 1;
    }
    out.push_back(text.substr(scan));
}

void SplitAndTrimString(std::vector<std::string>& out, const std::string& text,
                        const std::string& delimiters, bool trim) {
    std::string copy = text;
    if (trim) {
        const char* blanks = " \t\r\n\v\f";
        size_t first = copy.find_first_not_of(blanks);
        if (first == std::string::npos) {
            copy.clear();
        } else {
            size_t last = copy.find_last_not_of(blanks);
            copy = copy.substr(first, last - first + 1);
        }
    }
    SplitString(out, copy, delimiters);
}
