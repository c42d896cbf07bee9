/*
 * Checks the byte format of the preference list from both sides: entries survive encoding and
 * decoding, and damaged input is refused with a reason and no entries.
 */
#include "platform/prefs/PrefsCodec.h"

#include <gtest/gtest.h>

using platform::PrefsCodec;
using platform::PrefsEntries;

TEST(PrefsCodec, EncodesEveryTypeAndDecodesItBack) {
    // The last entry has an empty key and an empty value, both of which are valid.
    PrefsEntries in{{"i", std::int32_t{-7}}, {"f", 1.5f}, {"s", std::string("text")}, {"", std::string()}};
    PrefsEntries out;
    std::string why;
    ASSERT_TRUE(PrefsCodec::Decode(PrefsCodec::Encode(in), out, why)) << why;
    EXPECT_EQ(out, in);
}

TEST(PrefsCodec, RejectsMalformedLists) {
    // One int entry "k" = 1: count, type, key length, key, value.
    const std::vector<std::uint8_t> good = {1, 0, 0, 0, 0, 1, 0, 0, 0, 'k', 1, 0, 0, 0};
    // Each case damages the good list in one way. Numbers are little-endian, so the key length FF
    // FF FF 7F is 2147483647, large enough to overflow a signed 32-bit offset added to it.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"count cut short", {1, 0}},
        {"count beyond the data", {0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 0, 0, 0, 'k', 1, 0, 0, 0}},
        {"value cut short", {good.begin(), good.end() - 1}},
        {"key length beyond the data", {1, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'k', 1, 0, 0, 0}},
        {"string length beyond the data", {1, 0, 0, 0, 2, 1, 0, 0, 0, 'k', 9, 0, 0, 0, 'x'}},
        {"unknown type", {1, 0, 0, 0, 3, 1, 0, 0, 0, 'k', 1, 0, 0, 0}},
        {"trailing byte", [&] { auto b = good; b.push_back(0); return b; }()},
        {"repeated key", {2, 0, 0, 0, 0, 1, 0, 0, 0, 'k', 1, 0, 0, 0, 0, 1, 0, 0, 0, 'k', 2, 0, 0, 0}},
    };
    PrefsEntries out;
    std::string why;
    ASSERT_TRUE(PrefsCodec::Decode(good, out, why)) << why;
    for (const auto& c : cases) {
        // Filled beforehand, so that an empty result proves the failed decode cleared it.
        out = {{"stale", 1}};
        why.clear();
        EXPECT_FALSE(PrefsCodec::Decode(c.bytes, out, why)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}
