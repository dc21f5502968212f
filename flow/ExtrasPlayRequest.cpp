/*
 * Holds the program-wide replay request and solved flag, and parses the list of return dialogs.
 */
#include "flow/ExtrasPlayRequest.h"

#include <cctype>

#include "engine/util/StringSplit.h"

ExtrasPlayRequest& GetExtrasPlayRequest() {
    static ExtrasPlayRequest request;
    return request;
}

bool& LastGameFinishedFlag() {
    static bool finished = false;
    return finished;
}

void ExtrasPlayRequest::SetReturnDialogs(const std::string& text) {
    if (text.empty()) return;
    std::string bare;
    // The cast keeps bytes above 127 valid for isspace; "a | b" becomes "a|b".
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) bare.push_back(c);
    std::vector<std::string> names;
    SplitString(names, bare, "|");
    returnDialogs.clear();
    for (std::string& name : names)
        if (!name.empty()) returnDialogs.push_back(std::move(name));
}
