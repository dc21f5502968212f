// Reads arbitrary text as the other-games detail pages. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "meta/extras/MoreGamesDialog.h"

CORVANE_FUZZ_TARGET(more_games_details) {
    std::vector<TMoreGamesDetailInfo> details;
    std::string reason;
    size_t seen = 0;
    if (ParseMoreGamesDetails(std::string_view(reinterpret_cast<const char*>(data), size), details, &reason))
        for (const TMoreGamesDetailInfo& detail : details)
            seen += detail.text_box_params.size() + detail.button_params.images.size() + detail.background_params.size();
    return seen == 12345 ? 0 : 0;
}
