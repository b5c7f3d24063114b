/*
 * Feeds engine::DecodeTileData with JSON data, an encoding, a compression and the layer's cell
 * count, and compares the ids or the error texts that come back. The first two tests walk tables
 * of fixed payloads, one for input that must decode and one for input that must be refused. The
 * later tests build their own payloads: ids become raw bytes, Zlib or Zstd packs them, and Base64
 * turns the result into the text the decoder takes. The count matters as much as the data, since
 * data for more or fewer cells is refused.
 */
#include <gtest/gtest.h>

#include <zlib.h>
#include <zstd.h>

#include "engine/tiled/TileData.h"

namespace {

// Six cells, flip flags included, as Tiled writes them in each encoding of a finite map.
const std::vector<uint32_t> IDS = {1, 0, 0x80000003u, 25, 0x40000002u, 0x20000001u};

// An empty encoding or compression means none. The data is JSON because it is a list of numbers in
// one case and a string in the others.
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
        // Stops the test on failure, because the next line dereferences the result.
        ASSERT_TRUE(ids) << c.name << ": " << problem;
        EXPECT_EQ(*ids, IDS) << c.name;
    }
}

// A refusal has two parts that are both compared in full: the field at fault and the sentence
// about it. Rewording a message in the decoder therefore means changing it here too.
struct Broken {
    const char* name;
    const char* encoding;
    const char* compression;
    nlohmann::json data;
    size_t count;
    const char* field;
    const char* problem;
};

// The zlib rows reuse the valid six-cell payload with counts of 7 and 5, so only the mismatch with
// the layer can cause the refusal.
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

// Packs three bytes into 24 bits and writes them as four digits of six bits, with '=' for each
// byte missing from the last group. A single byte 0x01 gives n = 0x010000, so the digits 0 and 16
// and two pads: "AQ==".
std::string Base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Goes through unsigned char because a byte of 0x80 or more could be negative as a plain
        // char, and its sign bits would spill over the rest of n.
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

std::string Zlib(const std::string& bytes) {
    // Goes in as the room available, the worst case for this input, and comes back as the length
    // written. Without the resize below, unused zero bytes would be encoded too.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                        bytes.size(), 9),
              Z_OK);
    out.resize(size);
    return out;
}

std::string Zstd(const std::string& bytes) {
    std::string out(ZSTD_compressBound(bytes.size()), '\0');
    // The return value is either a length or an error code, so it is checked before it is used as
    // a size.
    const size_t size = ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3);
    EXPECT_FALSE(ZSTD_isError(size));
    out.resize(size);
    return out;
}

// A layer far larger than the pieces the data is unpacked in, each id different.
TEST(TileData, LargeCompressedLayersUnpackWhole) {
    std::vector<uint32_t> ids(100'000);
    std::string bytes;
    for (size_t i = 0; i < ids.size(); ++i) {
        // 7919 and 100003 share no factor, so the remainders do not repeat for i below 100003.
        // They also stay far below the top bit, which every fifth id sets as a flip flag: i = 15
        // gives 18782 with the flag.
        ids[i] = static_cast<uint32_t>(i * 7919 % 100'003) | (i % 5 == 0 ? 0x80000000u : 0);
        // Writes the lowest byte first whatever the host's byte order, four bytes an id, 400,000
        // in all.
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((ids[i] >> (8 * k)) & 0xFF);
    }
    const std::pair<const char*, std::string> cases[] = {{"zlib", Base64(Zlib(bytes))}, {"zstd", Base64(Zstd(bytes))}};
    for (const auto& [compression, data] : cases) {
        std::string field, problem;
        auto decoded = engine::DecodeTileData(data, "base64", compression, ids.size(), field, problem);
        ASSERT_TRUE(decoded) << compression << ": " << problem;
        EXPECT_TRUE(*decoded == ids) << compression;
        // One cell more or less must fail even when the data fills many unpacking rounds.
        EXPECT_FALSE(engine::DecodeTileData(data, "base64", compression, ids.size() + 1, field, problem)) << compression;
        EXPECT_FALSE(engine::DecodeTileData(data, "base64", compression, ids.size() - 1, field, problem)) << compression;
    }
}

// A few bytes of data under a layer a million tiles square (the largest size a map may give) are
// refused for what they are, without asking for the four terabytes the size would take.
TEST(TileData, AHugeLayerOverLittleDataIsRefusedWithoutAllocatingItsSize) {
    const size_t count = 1'000'000ull * 1'000'000ull;
    // Sixteen bytes make four ids, valid compressed data that is merely far too short for the
    // count.
    const std::string zeros(16, '\0');
    const Encoded cases[] = {
        {"zlib", "base64", "zlib", Base64(Zlib(zeros))},
        {"gzip", "base64", "gzip", "H4sIAAAAAAACA2NkgABmBoYGSSDNxMDgwMjAoAAAFvHzoxgAAAA="},
        {"zstd", "base64", "zstd", Base64(Zstd(zeros))},
    };
    for (const Encoded& c : cases) {
        std::string field, problem;
        EXPECT_FALSE(engine::DecodeTileData(c.data, c.encoding, c.compression, count, field, problem)) << c.name;
        EXPECT_EQ(problem, std::string("the ") + c.compression + " data does not unpack to 1000000000000 tiles") << c.name;
    }
}

}  // namespace
