/*
 * Describes the machine from Linux system data and opens links, through a replaceable handler if
 * one is set.
 */
#include "platform/app/Device.h"

#include "platform/backend/UrlOpener.h"
#include "platform/backend/Window.h"
#include "platform/core/Log.h"

#include <sys/utsname.h>

#include <fstream>

namespace platform {
namespace {

// Built on first use and returned by reference, so SetUrlOpener assigns to the same object OpenURL
// calls.
std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

} // namespace

std::string Device::Model() {
    // If the file cannot be read or holds only blanks, the name stays empty and "PC" is returned.
    std::ifstream in("/sys/class/dmi/id/product_name");
    std::string name;
    if (in) std::getline(in, name);
    name = Trimmed(name);
    return name.empty() ? "PC" : name;
}

std::string Device::OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

void Device::OpenURL(const std::string& url) {
    // Asked before the headless test, so an installed handler receives links in headless runs too.
    if (Opener()) {
        Opener()(url);
        return;
    }
    if (Window::headless()) {
        ADV_LOG(Info) << "link (not opened headless): " << url;
        return;
    }
    if (!OpenUrlWithSystem(url)) ADV_LOG(Warn) << "link could not be opened: " << url;
}

void Device::SetUrlOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }

} // namespace platform
