#pragma once
// The textures that recorded drawing calls point at, from the start of a
// frame's recording until it was drawn. A texture freed in between (a cache
// making room while the frame is recorded) is remembered as gone, so that
// its calls are left out instead of reading freed memory.
namespace platform {

class GpuTexture;

class RecordedTextures {
public:
    static void Note(const GpuTexture* texture);
    // Called as a texture is freed.
    static void Forget(const GpuTexture* texture);
    static bool Gone(const GpuTexture* texture);
    // The frame was drawn: nothing recorded is held any more.
    static void Clear();
};

} // namespace platform
