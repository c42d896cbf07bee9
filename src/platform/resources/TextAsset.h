#pragma once
// A built-in file read as it is: the bytes, and the same bytes as UTF-8
// text. Registered for .txt, .json and .bytes.
//
//   auto terms = platform::Resources::Load<platform::TextAsset>("Texts/Terms_JP");
//   if (terms) show(terms->text());
#include "platform/resources/Resources.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class TextAsset : public Asset {
public:
    explicit TextAsset(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // The bytes as text, without a UTF-8 byte-order mark.
    std::string_view text() const;

    static std::shared_ptr<Asset> LoadFile(const std::string& filePath);

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace platform
