// Reads the header of a WAV file: where its samples lie and how they are coded. The files
// come from anywhere (a persona's sound scheme names any file), so every chunk length is
// checked against the bytes there are. No Qt here: the fuzz target includes this too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace korbo::platform {

enum class WavCoding { U8, S16, S24, S32, F32, ALaw, MuLaw };

struct WavPcm {
    WavCoding Coding = WavCoding::S16;
    uint32_t Rate = 0;
    uint32_t Channels = 0;
    size_t DataOffset = 0;  // the samples: bytes [DataOffset, DataOffset + DataBytes)
    size_t DataBytes = 0;   // whole frames only
    uint32_t FrameBytes = 0;
};

namespace wav_detail {
inline uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
}  // namespace wav_detail

// The samples of a RIFF/WAVE file of `size` bytes, or nothing when it is not one that can
// be played: PCM of 8, 16, 24 or 32 bits, 32-bit float, A-law or mu-law, plain or in the
// extensible header, 1 to 8 channels, 1000 to 192000 Hz. A data chunk longer than the file
// (a file cut short) plays what there is.
inline std::optional<WavPcm> ReadWavHeader(const unsigned char* data, size_t size) {
    using namespace wav_detail;
    if (!data || size < 12) return std::nullopt;
    if (U32(data) != 0x46464952u /* RIFF */ || U32(data + 8) != 0x45564157u /* WAVE */) return std::nullopt;
    bool haveFormat = false;
    uint16_t tag = 0, channels = 0, bits = 0, align = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (size - at >= 8) {
        const uint32_t id = U32(data + at);
        const size_t len = U32(data + at + 4);
        const size_t body = at + 8;
        const size_t there = size - body;
        if (id == 0x20746d66u /* "fmt " */) {
            if (len < 16 || there < 16) return std::nullopt;
            tag = U16(data + body);
            channels = U16(data + body + 2);
            rate = U32(data + body + 4);
            align = U16(data + body + 12);
            bits = U16(data + body + 14);
            if (tag == 0xFFFE) {  // extensible: the real coding is the sub-format's first two bytes
                if (len < 40 || there < 40) return std::nullopt;
                tag = U16(data + body + 24);
            }
            haveFormat = true;
        } else if (id == 0x61746164u /* "data" */) {
            if (!haveFormat) return std::nullopt;
            WavPcm pcm;
            switch (tag) {
                case 1:
                    if (bits == 8) pcm.Coding = WavCoding::U8;
                    else if (bits == 16) pcm.Coding = WavCoding::S16;
                    else if (bits == 24) pcm.Coding = WavCoding::S24;
                    else if (bits == 32) pcm.Coding = WavCoding::S32;
                    else return std::nullopt;
                    break;
                case 3:
                    if (bits != 32) return std::nullopt;
                    pcm.Coding = WavCoding::F32;
                    break;
                case 6:
                case 7:
                    if (bits != 8) return std::nullopt;
                    pcm.Coding = tag == 6 ? WavCoding::ALaw : WavCoding::MuLaw;
                    break;
                default:
                    return std::nullopt;
            }
            if (channels < 1 || channels > 8 || rate < 1000 || rate > 192000) return std::nullopt;
            pcm.Rate = rate;
            pcm.Channels = channels;
            pcm.FrameBytes = static_cast<uint32_t>(channels) * (bits / 8);
            if (align != pcm.FrameBytes) return std::nullopt;
            pcm.DataOffset = body;
            const size_t bytes = len < there ? len : there;
            pcm.DataBytes = bytes - bytes % pcm.FrameBytes;
            return pcm;
        }
        // The next chunk; chunks of odd length are padded to an even one.
        const size_t step = len + (len & 1);
        if (step > there) return std::nullopt;
        at = body + step;
    }
    return std::nullopt;
}

}  // namespace korbo::platform
