/*
 * Turns the "data" of one tile layer into 32-bit ids, choosing the path by encoding and
 * compression. Base64 text passes through up to three stages, text to bytes, bytes unpacked, then
 * four bytes to an id, while csv text and JSON arrays give ids directly. The stages report failure
 * as an empty optional, and DecodeTileData alone puts that into words through `field` and
 * `problem`. Whichever path ran, the number of ids is compared with the layer's size before they
 * are handed back.
 */
#include "engine/tiled/TileData.h"

#include <zlib.h>
#include <zstd.h>

#include <charconv>

namespace engine {
namespace {

// The -1 covers '=' and whitespace too, so DecodeBase64 has to take those out before it asks here.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The unpacked bytes are gathered as they come, a piece at a time, and never beyond one byte past
// what the layer holds: the size the map claims is not trusted for an allocation up front (a few
// bytes of data under a map a million tiles wide would otherwise ask for gigabytes).
constexpr size_t UNPACK_PIECE = 64 * 1024;

// zlib streams ("zlib") and gzip files ("gzip") through one inflater; `windowBits` tells them apart.
std::optional<std::string> Inflate(const std::string& in, size_t expected, int windowBits) {
    // Zeroed because inflateInit2 reads the allocator fields: null there selects zlib's own
    // allocator.
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    std::string out;
    char piece[UNPACK_PIECE];
    int result = Z_OK;
    // The test is <= and not <: a stream whose output has just reached `expected` may need one
    // more round to report Z_STREAM_END. Truncated input ends the loop as well, since inflate
    // returns Z_BUF_ERROR once it can make no progress.
    while (result == Z_OK && out.size() <= expected) {
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = sizeof piece;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(piece, sizeof piece - stream.avail_out);
    }
    inflateEnd(&stream);
    // Stopping early, or more data than the layer holds, is wrong too.
    if (result != Z_STREAM_END || out.size() != expected) return std::nullopt;
    return out;
}

// Returns the unpacked bytes only when they number exactly `expected`, the input is used up and
// the last frame is complete. Frames that follow one another are joined, as the loop goes on while
// input remains.
std::optional<std::string> Unzstd(const std::string& in, size_t expected) {
    ZSTD_DStream* stream = ZSTD_createDStream();
    if (!stream) return std::nullopt;
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    std::string out;
    char piece[UNPACK_PIECE];
    size_t result = 1;   // above 0 while a frame is unfinished
    while (out.size() <= expected) {
        ZSTD_outBuffer output{piece, sizeof piece, 0};
        result = ZSTD_decompressStream(stream, &output, &input);
        if (ZSTD_isError(result)) break;
        out.append(piece, output.pos);
        // Done with the last frame, or out of data halfway through one.
        if (input.pos == input.size && (result == 0 || output.pos < output.size)) break;
    }
    ZSTD_freeDStream(stream);
    // A nonzero `result` without an error means a frame still waits for input, which is how
    // truncated data shows. Empty input ends here too, because no frame was ever finished.
    if (ZSTD_isError(result) || result != 0 || input.pos != input.size || out.size() != expected) return std::nullopt;
    return out;
}

// Whitespace may surround an id, and a comma must stand between two. "1, 2,\n3" gives 1, 2, 3; "1
// 2" fails at the missing comma and "1,,2" at the empty place. A comma at the end is accepted, and
// blank text gives an empty list, left for the caller's count check to judge.
std::optional<std::vector<uint32_t>> ParseCsv(std::string_view text) {
    std::vector<uint32_t> ids;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
        if (i == text.size()) break;
        uint32_t id = 0;
        // from_chars skips no whitespace itself, hence the loop before it. Reading into a uint32_t
        // refuses a minus sign and anything above 32 bits, yet leaves room for ids with flip
        // flags.
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), id);
        if (ec != std::errc()) return std::nullopt;
        ids.push_back(id);
        i = static_cast<size_t>(end - text.data());
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
        if (i < text.size()) {
            if (text[i] != ',') return std::nullopt;
            ++i;
        }
    }
    return ids;
}

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string out;
    uint32_t bits = 0;
    int count = 0, padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = Base64Value(c);
        // Once a '=' has been seen only more '=' or whitespace may follow.
        if (v < 0 || padding > 0) return std::nullopt;
        // Four characters of 6 bits each fill 24 bits, which leave as three bytes, highest first.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out += static_cast<char>((bits >> 16) & 0xFF);
            out += static_cast<char>((bits >> 8) & 0xFF);
            out += static_cast<char>(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    // A single leftover character carries 6 bits, too few for a byte. Two carry 12 and give one
    // byte, three carry 18 and give two; the spare low bits are dropped. "AQ==" leaves A=0 and
    // Q=16, so bits is 16 and 16 >> 4 gives the byte 1. Missing padding is accepted.
    if (count == 1 || padding > 2) return std::nullopt;
    if (count == 2) out += static_cast<char>((bits >> 4) & 0xFF);
    if (count == 3) {
        out += static_cast<char>((bits >> 10) & 0xFF);
        out += static_cast<char>((bits >> 2) & 0xFF);
    }
    return out;
}

std::optional<std::vector<uint32_t>> DecodeTileData(const nlohmann::json& data, std::string_view encoding,
                                                    std::string_view compression, size_t count, std::string& field,
                                                    std::string& problem) {
    field = "data";
    std::vector<uint32_t> ids;
    if (encoding.empty() && compression.empty()) {
        if (!data.is_array()) {
            problem = "expected a list of tile ids";
            return std::nullopt;
        }
        for (const auto& id : data) {
            // An unsigned JSON number too large for int64_t turns negative in the conversion, so
            // the test below 0 catches it as well.
            if (!id.is_number_integer() || id.get<int64_t>() < 0 || id.get<int64_t>() > 0xFFFFFFFF) {
                problem = "expected a list of tile ids";
                return std::nullopt;
            }
            ids.push_back(id.get<uint32_t>());
        }
    } else if (encoding == "csv" && compression.empty()) {
        std::optional<std::vector<uint32_t>> parsed;
        if (data.is_string()) parsed = ParseCsv(data.get_ref<const std::string&>());
        if (!parsed) {
            problem = "expected tile ids separated by commas";
            return std::nullopt;
        }
        ids = std::move(*parsed);
    } else if (encoding == "base64") {
        std::optional<std::string> bytes;
        if (data.is_string()) bytes = DecodeBase64(data.get_ref<const std::string&>());
        if (!bytes) {
            problem = "expected base64 text";
            return std::nullopt;
        }
        // In bytes, four to an id; the unpackers compare their output with this, not with the tile
        // count.
        const size_t expected = count * 4;
        if (compression == "zlib" || compression == "gzip") {
            // Adding 16 to the window bits makes zlib expect a gzip header instead of a zlib one.
            bytes = Inflate(*bytes, expected, compression == "zlib" ? MAX_WBITS : MAX_WBITS + 16);
        } else if (compression == "zstd") {
            bytes = Unzstd(*bytes, expected);
        } else if (!compression.empty()) {
            field = "compression";
            problem = "unknown compression '" + std::string(compression) + "' (zlib, gzip, zstd or none)";
            return std::nullopt;
        }
        if (!bytes) {
            problem = "the " + std::string(compression) + " data does not unpack to " + std::to_string(count) + " tiles";
            return std::nullopt;
        }
        // Only uncompressed data can fail here, as unpacked data already has exactly count * 4
        // bytes.
        if (bytes->size() % 4 != 0) {
            problem = "the base64 data is not a whole number of tile ids";
            return std::nullopt;
        }
        for (size_t i = 0; i + 3 < bytes->size(); i += 4) {
            // Going through unsigned char stops a byte of 0x80 or more from being sign-extended
            // over the other three. Assembling by shifts gives the same id on any host byte order:
            // 05 00 00 80 becomes 0x80000005, tile 5 flipped horizontally.
            auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>((*bytes)[i + k])); };
            ids.push_back(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
        }
    } else {
        // Compression with csv, or with no encoding at all, also lands here; for csv the
        // compression is the field to blame.
        field = encoding == "csv" ? "compression" : "encoding";
        problem = encoding == "csv" ? "csv data is never compressed"
                                    : "unknown encoding '" + std::string(encoding) + "' (csv, base64 or none)";
        return std::nullopt;
    }
    if (ids.size() != count) {
        problem = "holds " + std::to_string(ids.size()) + " tiles where the layer has " + std::to_string(count);
        return std::nullopt;
    }
    return ids;
}

}  // namespace engine
