#pragma once
// A picture the renderer can draw: its pixels on the CPU side and their copy
// on the drawing device, made on first use (and again after the device was
// replaced). Filtering is linear unless switched off.
#include "platform/resources/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GpuTexture;

class Texture : public Asset {
public:
    Texture() = default;
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes a PNG or JPEG file; null (and a log line) when it cannot.
    static std::shared_ptr<Texture> FromFile(const std::string& filePath);
    // Decodes PNG or JPEG bytes already in memory; label names them in the log.
    static std::shared_ptr<Texture> FromBytes(const std::vector<uint8_t>& bytes, const std::string& label);
    // Straight RGBA pixels, width x height, rows top first.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);

    virtual int width() const { return width_; }
    virtual int height() const { return height_; }
    bool linear() const { return linear_; }
    void SetLinear(bool linear);

    // The device copy, uploaded when needed; null without a device.
    virtual GpuTexture* gpu();
    // Replaces the pixels (same size); the device copy follows on next use.
    bool SetPixels(std::vector<uint8_t> rgba);
    const std::vector<uint8_t>& pixels() const { return pixels_; }

protected:
    int width_ = 0, height_ = 0;
    bool linear_ = true;
    std::unique_ptr<GpuTexture> gpu_;

private:
    std::vector<uint8_t> pixels_;
    bool dirty_ = true;
};

} // namespace platform
