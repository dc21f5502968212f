// A layout's "return_to_dialogs" read into the replay request twice, the second time over the
// first list. Every name must be non-empty, hold no white space and no "|"; nothing may crash.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "flow/ExtrasPlayRequest.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(return_dialogs) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ExtrasPlayRequest request;
    request.returnDialogs = {"kept"};
    request.SetReturnDialogs(text);
    request.SetReturnDialogs(text);
    for (const std::string& name : request.returnDialogs) {
        if (name.empty() || name.find('|') != std::string::npos) std::abort();
        for (char c : name)
            if (std::isspace(static_cast<unsigned char>(c))) std::abort();
    }
    return 0;
}
