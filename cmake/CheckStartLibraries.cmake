# Fails when the program asks the loader at its start for a library that it
# opens itself when first needed (the mixer, the font library, libcurl,
# FFmpeg): linked again, they and the dozens they bring would be loaded
# before the first picture. Run as cmake -DPROGRAM=<adv> -DREADELF=<readelf> -P.
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot read the dynamic section of ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
foreach(lib ${needed})
  if(lib MATCHES "SDL2_mixer|SDL2_ttf|libcurl|libavformat|libavcodec|libavutil|libswscale|libswresample")
    message(SEND_ERROR "${PROGRAM} is linked with ${lib}, which it opens when first needed")
  endif()
endforeach()
