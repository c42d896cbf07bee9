/*
 * SDL_OpenURL returns zero on success, which becomes true here.
 */
#include "platform/backend/UrlOpener.h"

#include <SDL.h>

namespace platform {

bool OpenUrlWithSystem(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

} // namespace platform
