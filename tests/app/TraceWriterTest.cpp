#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/TraceWriter.h"
#include "engine/events/Channel.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "../support/PrefsFile.h"
#include "../support/TempFolder.h"

using namespace tagalong;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Quiet {
    void OnValue(const int&) {}
};

}  // namespace

TEST(TraceWriter, WritesEachKindAsOneJsonLineStampedWithGameTime) {
    TempFolder folder;
    engine::Preferences store;
    PrefsFile prefs(store);
    double now = 0;
    engine::Channel<int> channel("Hub", "Counted");
    engine::Channel<int> unheard("Hub", "Unheard");
    Quiet quiet;
    engine::Subscription listening = channel.Subscribe<&Quiet::OnValue>(&quiet);
    {
        std::string error;
        auto trace = TraceWriter::Open((folder / "trace.jsonl").string(), [&] { return now; }, error);
        ASSERT_TRUE(trace) << error;
        trace->Attach(store);
        now = 1.0 / 3;
        channel.Raise(4);
        unheard.Raise(5);
        now = 2;
        engine::Log::Warning("disk \xff full");
        store.SetInt("PlayedLevelCount", 3);
        engine::Trace::Write("screen", {{"enter", "Menu"}});
        EXPECT_EQ(channel.SubscriberCount(), 1u) << "tracing never subscribes";
    }
    listening.Reset();
    EXPECT_FALSE(engine::Trace::Active()) << "the writer detaches when it goes";

    const auto lines = Lines(ReadText(folder / "trace.jsonl"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"t":0.333,"kind":"event","hub":"Hub","channel":"Counted","payload":{"value":4}})");
    EXPECT_EQ(lines[1], "{\"t\":2.000,\"kind\":\"log\",\"level\":\"warning\",\"message\":\"disk \xEF\xBF\xBD full\"}");
    EXPECT_EQ(lines[2], R"({"t":2.000,"kind":"prefs","key":"PlayedLevelCount","value":3})");
    EXPECT_EQ(lines[3], R"({"t":2.000,"kind":"screen","enter":"Menu"})");
    for (const auto& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST(TraceWriter, ReportsAFileThatCannotBeCreated) {
    TempFolder folder;
    std::string error;
    auto trace = TraceWriter::Open((folder / "missing" / "trace.jsonl").string(), [] { return 0.0; }, error);
    EXPECT_FALSE(trace);
    EXPECT_NE(error.find("missing/trace.jsonl"), std::string::npos) << error;
}
