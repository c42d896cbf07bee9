// Letters text onto a picture at build time: the demo content's notice and
// any other picture whose words must be in the game's own font.
//
//   content_text FONT IN.png OUT.png SIZE X Y "#RRGGBB" TEXT [SIZE X Y COLOUR TEXT]...
//
// X is the centre of the line, Y its top, in pixels of the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

SDL_Color ParseColour(const char* s) {
    unsigned r = 255, g = 255, b = 255;
    if (s[0] == '#') std::sscanf(s + 1, "%02x%02x%02x", &r, &g, &b);
    return SDL_Color{static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 255};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 9 || (argc - 4) % 5 != 0) {
        std::fprintf(stderr, "usage: content_text FONT IN.png OUT.png SIZE X Y COLOUR TEXT...\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "content_text: %s\n", TTF_GetError());
        return 1;
    }
    SDL_Surface* loaded = IMG_Load(argv[2]);
    if (!loaded) {
        std::fprintf(stderr, "content_text: %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (int i = 4; i + 4 < argc; i += 5) {
        const int size = std::atoi(argv[i]);
        TTF_Font* font = TTF_OpenFont(argv[1], size);
        if (!font) {
            std::fprintf(stderr, "content_text: %s: %s\n", argv[1], TTF_GetError());
            return 1;
        }
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, argv[i + 4], ParseColour(argv[i + 3]));
        if (line) {
            SDL_Rect dst{std::atoi(argv[i + 1]) - line->w / 2, std::atoi(argv[i + 2]), line->w, line->h};
            SDL_BlitSurface(line, nullptr, pic, &dst);
            SDL_FreeSurface(line);
        }
        TTF_CloseFont(font);
    }
    const std::string tmp = std::string(argv[3]) + ".tmp";
    if (IMG_SavePNG(pic, tmp.c_str()) != 0 || std::rename(tmp.c_str(), argv[3]) != 0) {
        std::fprintf(stderr, "content_text: cannot write %s\n", argv[3]);
        return 1;
    }
    SDL_FreeSurface(pic);
    TTF_Quit();
    return 0;
}
