/*
 * Builds a mailto link: Body lays out the device details as plain text, and Link escapes it and
 * the subject and joins them behind the address.
 */
#include "frontend/terms/InquiryMail.h"

std::string InquiryMail::EscapeDataString(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // In the worst case each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // A plain char may be negative for UTF-8 bytes, and its shifted value would then index
        // outside hex.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            // The high four bits come first: a line break, 0x0A, becomes %0A.
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string InquiryMail::Body(const std::string& model, const std::string& os, const std::string& version) {
    return "\n\n\n"
           "----以下は変更しないでください----\n"
           "Device   : " +
           model + "\nOS       : " + os + "\nVer      : " + version + "\n";
}

std::string InquiryMail::Link(const std::string& address, const std::string& model, const std::string& os,
                              const std::string& version) {
    return "mailto:" + address + "?subject=" + EscapeDataString(SUBJECT) +
           "&body=" + EscapeDataString(Body(model, os, version));
}
