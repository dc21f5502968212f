// The media decoding library's messages: warnings and errors reach the program's log line by line,
// lower levels are dropped, and nothing is written to standard error.
#include <gtest/gtest.h>

extern "C" {
#include <libavutil/log.h>
}

#include <string>
#include <vector>

#include "engine/util/DecoderLibraries.h"
#include "engine/util/FfmpegLog.h"

namespace {

TEST(FfmpegLog, WarningsAndErrorsReachTheSinkWholeLines) {
    ASSERT_TRUE(FfmpegAvailable());  // the route is the library's callback from its loading on
    std::vector<std::string> lines;
    RouteFfmpegLog([&lines](const std::string& line) { lines.push_back(line); });
    ::testing::internal::CaptureStderr();
    av_log(nullptr, AV_LOG_WARNING, "Could not update timestamps for discarded samples.\n");
    av_log(nullptr, AV_LOG_ERROR, "broken %s ", "frame");
    av_log(nullptr, AV_LOG_ERROR, "at %d\n", 7);
    av_log(nullptr, AV_LOG_INFO, "chatter\n");
    av_log(nullptr, AV_LOG_DEBUG, "more chatter\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(lines, (std::vector<std::string>{"Could not update timestamps for discarded samples.",
                                               "broken frame at 7"}));
    RouteFfmpegLog({});
    av_log(nullptr, AV_LOG_ERROR, "dropped\n");
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
