find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
# The program opens these itself when first needed (their headers are used
# at build time, their files looked up by soname at run time).
pkg_check_modules(SDL2_LATE REQUIRED IMPORTED_TARGET SDL2_ttf SDL2_mixer)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

find_path(TWEENY_INCLUDE_DIR tweeny/easing.h REQUIRED)

if(ADV_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ADV_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Sets out to the name the dynamic loader knows the library file by (its
# soname), for the libraries the program opens itself.
set(ADV_READELF ${CMAKE_READELF})
if(NOT ADV_READELF)
  set(ADV_READELF readelf)
endif()
function(adv_soname out library)
  get_filename_component(file ${library} REALPATH)
  execute_process(COMMAND ${ADV_READELF} -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "soname: \\[([^]]+)\\]")
    message(FATAL_ERROR "cannot read the soname of ${file}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

find_library(ADV_SDL2_MIXER_FILE SDL2_mixer HINTS ${SDL2_LATE_LIBRARY_DIRS} REQUIRED)
find_library(ADV_SDL2_TTF_FILE SDL2_ttf HINTS ${SDL2_LATE_LIBRARY_DIRS} REQUIRED)
get_target_property(ADV_CURL_FILE CURL::libcurl LOCATION)
adv_soname(ADV_SONAME_SDL2_MIXER ${ADV_SDL2_MIXER_FILE})
adv_soname(ADV_SONAME_SDL2_TTF ${ADV_SDL2_TTF_FILE})
adv_soname(ADV_SONAME_CURL ${ADV_CURL_FILE})
