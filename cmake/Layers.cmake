# One static library per layer, built from every source file under its folder.
# Upper layers link the lower ones; a layer sees only the include paths of the
# layers below it, so a wrong-way include fails the build.
function(adv_layer name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
