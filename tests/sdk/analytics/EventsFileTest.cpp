#include <gtest/gtest.h>

#include <filesystem>

#include "../../support/TempFolder.h"
#include "sdk/analytics/EventsFile.h"

using sdk::analytics::EventsFile;

// Each line is 31 bytes: {"t":1.000,"event":"app-open"}
TEST(EventsFile, ALineThatWouldPassTheLimitMovesTheFileAsideAndStartsItAfresh) {
    TempFolder folder;
    const auto file = folder / "analytics.jsonl";
    const std::string line = "{\"t\":1.000,\"event\":\"app-open\"}\n";
    folder.Write("analytics.jsonl.1", "the oldest events\n");
    {
        EventsFile events(file, 3 * 31);
        for (int i = 0; i < 3; ++i) events.Append(1, "app-open");
        EXPECT_EQ(ReadText(file), line + line + line) << "up to the limit itself, the file grows";
        EXPECT_EQ(ReadText(folder / "analytics.jsonl.1"), "the oldest events\n");
        events.Append(1, "app-open");
        EXPECT_EQ(ReadText(file), line);
        EXPECT_EQ(ReadText(folder / "analytics.jsonl.1"), line + line + line);
    }
    // A file already full from the runs before is moved aside by the next run's first line.
    folder.Write("analytics.jsonl", line + line + line);
    EventsFile next(file, 3 * 31);
    next.Append(1, "app-open");
    EXPECT_EQ(ReadText(file), line);
    EXPECT_EQ(ReadText(folder / "analytics.jsonl.1"), line + line + line);
}
