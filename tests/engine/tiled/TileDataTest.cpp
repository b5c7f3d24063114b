#include <gtest/gtest.h>

#include "engine/tiled/TileData.h"

namespace {

// Six cells, flip flags included, as Tiled writes them in each encoding of a finite map.
const std::vector<uint32_t> IDS = {1, 0, 0x80000003u, 25, 0x40000002u, 0x20000001u};

struct Encoded {
    const char* name;
    const char* encoding;
    const char* compression;
    nlohmann::json data;
};

TEST(TileData, EveryEncodingTiledWritesGivesTheSameIds) {
    const Encoded cases[] = {
        {"array", "", "", nlohmann::json::array({1, 0, 0x80000003u, 25, 0x40000002u, 0x20000001u})},
        {"csv", "csv", "", "1,0,2147483651,\n25,1073741826,536870913"},
        {"base64", "base64", "", "AQAAAAAAAAADAACAGQAAAAIAAEABAAAg"},
        {"zlib", "base64", "zlib", "eJxjZIAAZgaGBkkgzcTA4MDIwKAAAAmAAQE="},
        {"gzip", "base64", "gzip", "H4sIAAAAAAACA2NkgABmBoYGSSDNxMDgwMjAoAAAFvHzoxgAAAA="},
        {"zstd", "base64", "zstd", "KLUv/QRYwQAAAQAAAAAAAAADAACAGQAAAAIAAEABAAAgVzg+MQ=="},
    };
    for (const Encoded& c : cases) {
        std::string field, problem;
        auto ids = engine::DecodeTileData(c.data, c.encoding, c.compression, IDS.size(), field, problem);
        ASSERT_TRUE(ids) << c.name << ": " << problem;
        EXPECT_EQ(*ids, IDS) << c.name;
    }
}

struct Broken {
    const char* name;
    const char* encoding;
    const char* compression;
    nlohmann::json data;
    size_t count;
    const char* field;
    const char* problem;
};

TEST(TileData, DataThatIsNotTheLayersTilesIsRefusedWithWhatIsWrong) {
    const Broken cases[] = {
        {"unknown encoding", "xml", "", "", 6, "encoding", "unknown encoding 'xml' (csv, base64 or none)"},
        {"unknown compression", "base64", "lzma", "AAAA", 1, "compression", "unknown compression 'lzma' (zlib, gzip, zstd or none)"},
        {"too few", "csv", "", "1,2", 6, "data", "holds 2 tiles where the layer has 6"},
        {"not base64", "base64", "", "A*AA", 1, "data", "expected base64 text"},
        {"zlib too short", "base64", "zlib", "eJxjZIAAZgaGBkkgzcTA4MDIwKAAAAmAAQE=", 7, "data",
         "the zlib data does not unpack to 7 tiles"},
        {"zlib too long", "base64", "zlib", "eJxjZIAAZgaGBkkgzcTA4MDIwKAAAAmAAQE=", 5, "data",
         "the zlib data does not unpack to 5 tiles"},
        {"zstd garbage", "base64", "zstd", "AQAAAAAAAAADAACAGQAAAAIAAEABAAAg", 6, "data",
         "the zstd data does not unpack to 6 tiles"},
        {"csv words", "csv", "", "1,x", 2, "data", "expected tile ids separated by commas"},
        {"negative id", "", "", nlohmann::json::array({1, -2}), 2, "data", "expected a list of tile ids"},
    };
    for (const Broken& c : cases) {
        std::string field, problem;
        EXPECT_FALSE(engine::DecodeTileData(c.data, c.encoding, c.compression, c.count, field, problem)) << c.name;
        EXPECT_EQ(field, c.field) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
}

}  // namespace
