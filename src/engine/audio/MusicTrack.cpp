#include "engine/audio/MusicTrack.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioFileError.h"
#include "engine/audio/OggPages.h"
#include "engine/audio/PcmConvert.h"

namespace engine {
namespace {

// vorbisfile reads the tune from memory through these.
struct MemoryReader {
    const std::string& bytes;
    size_t at = 0;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
    auto& r = *static_cast<MemoryReader*>(source);
    const size_t wanted = size * count;
    const size_t n = std::min(wanted, r.bytes.size() - r.at);
    std::memcpy(out, r.bytes.data() + r.at, n);
    r.at += n;
    return size ? n / size : 0;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& r = *static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(r.bytes.size());
    ogg_int64_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r.at) + offset : size + offset;
    if (to < 0 || to > size) return -1;
    r.at = static_cast<size_t>(to);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

// An open Vorbis stream over the tune's bytes, closed when it goes.
class VorbisStream {
public:
    explicit VorbisStream(const std::string& bytes) : _reader{bytes} {
        const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
        if (ov_open_callbacks(&_reader, &_file, nullptr, 0, callbacks) != 0)
            throw AudioFileError("is not an Ogg Vorbis file (its Vorbis headers cannot be read)");
    }
    ~VorbisStream() { ov_clear(&_file); }
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;
    OggVorbis_File& File() { return _file; }

private:
    MemoryReader _reader;
    OggVorbis_File _file{};
};

}  // namespace

MusicTrack::MusicTrack(std::string name, std::string fileBytes) : _name(std::move(name)), _bytes(std::move(fileBytes)) {
    if (std::string problem = OggPagesProblem(_bytes); !problem.empty()) throw AudioFileError(problem);
    VorbisStream stream(_bytes);
    if (ov_streams(&stream.File()) != 1) throw AudioFileError("holds several chained streams; a tune is one stream");
    const vorbis_info* info = ov_info(&stream.File(), -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 8000 || info->rate > 192000)
        throw AudioFileError("is not mono or stereo at 8000 to 192000 Hz");
    _channels = info->channels;
    _rate = static_cast<int>(info->rate);
    const ogg_int64_t frames = ov_pcm_total(&stream.File(), -1);
    if (frames <= 0) throw AudioFileError("holds no samples");
    _seconds = static_cast<double>(frames) / _rate;
    if (_seconds > MAX_SECONDS)
        throw AudioFileError("lasts " + std::to_string(static_cast<long>(_seconds)) + " s, longer than the " +
                             std::to_string(static_cast<int>(MAX_SECONDS)) + " s a tune may last");
}

MusicTrack::~MusicTrack() = default;

void MusicTrack::Decode() const {
    if (_chunk) return;
    VorbisStream stream(_bytes);
    std::vector<int16_t> raw;
    const auto expected = static_cast<size_t>(_seconds * _rate + 0.5) * static_cast<size_t>(_channels);
    raw.reserve(expected);
    char buffer[16384];
    int section = 0;
    // A damaged packet is a hole (OV_HOLE) that vorbisfile skips; a tune that keeps failing stops.
    for (int failures = 0;;) {
        const long got = ov_read(&stream.File(), buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            if (++failures > 8) throw AudioFileError("does not decode (Vorbis error " + std::to_string(got) + ")");
            continue;
        }
        if (raw.size() + static_cast<size_t>(got) / 2 > expected + 65536) throw AudioFileError("decodes to more samples than it says it holds");
        const auto* samples = reinterpret_cast<const int16_t*>(buffer);
        raw.insert(raw.end(), samples, samples + got / 2);
    }
    if (raw.empty()) throw AudioFileError("decodes to no samples");
    std::vector<int16_t> converted;
    ConvertToMixerFormat(raw.data(), static_cast<int>(raw.size() * sizeof(int16_t)), AUDIO_S16SYS, _channels, _rate, converted);
    _samples = std::move(converted);
    _chunk = std::make_unique<Mix_Chunk>();
    _chunk->allocated = 0;
    _chunk->abuf = reinterpret_cast<Uint8*>(_samples.data());
    _chunk->alen = static_cast<Uint32>(_samples.size() * sizeof(int16_t));
    _chunk->volume = MIX_MAX_VOLUME;
}

}  // namespace engine
