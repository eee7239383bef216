// The header of a WAV file the player is asked to play: any file a sound scheme names.
#include <cstddef>
#include <cstdint>

#include "platform/wav_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto pcm = korbo::platform::ReadWavHeader(data, size);
    if (!pcm) return 0;
    // What is played lies inside the file, in whole frames of a known size.
    if (pcm->FrameBytes == 0 || pcm->DataBytes % pcm->FrameBytes != 0) __builtin_trap();
    if (pcm->DataOffset > size || pcm->DataBytes > size - pcm->DataOffset) __builtin_trap();
    if (pcm->Channels < 1 || pcm->Channels > 8 || pcm->Rate < 1000 || pcm->Rate > 192000) __builtin_trap();
    return 0;
}
