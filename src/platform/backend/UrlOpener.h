#pragma once
// Hands a link to the desktop's own opener (SDL_OpenURL). False when the
// system could not take it.
#include <string>

namespace platform {

bool OpenUrlWithSystem(const std::string& url);

} // namespace platform
