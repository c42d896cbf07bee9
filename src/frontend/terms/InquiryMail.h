#pragma once
// The support mail link of the terms window: a subject, and a body that
// carries the device model, the operating system and the version, both
// escaped as URI data (RFC 3986: every UTF-8 byte outside the unreserved
// letters, digits and "-_.~" becomes %XX with capital hex digits).
#include <string>
#include <string_view>

class InquiryMail {
public:
    static constexpr const char* SUBJECT = "【Tarvessa】アプリからのお問い合わせ";

    static std::string EscapeDataString(std::string_view text);
    static std::string Body(const std::string& model, const std::string& os, const std::string& version);
    // "mailto:" address "?subject=" ... "&body=" ...
    static std::string Link(const std::string& address, const std::string& model, const std::string& os,
                            const std::string& version);
};
