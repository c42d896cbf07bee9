find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

find_path(TWEENY_INCLUDE_DIR tweeny/easing.h REQUIRED)

if(ADV_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ADV_BENCH)
  find_package(benchmark REQUIRED)
endif()
