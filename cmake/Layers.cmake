# One static library per layer, built from every source file under its folder.
# Upper layers link the lower ones.
function(adv_layer name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(NOT srcs)
    set(srcs ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${srcs} "// This layer has no code yet.\n")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# The layers' folders under src/, from the bottom up: a file may include
# headers of its own layer and of those below it.
set(ADV_LAYER_DIRS platform common adv/engine adv/stage adv/screens frontend)

# Sets out to the rank in ADV_LAYER_DIRS of the layer that path (relative to
# src/, or an include path) lies in; -1 when none.
function(adv_layer_rank path out)
  set(rank -1)
  set(i 0)
  foreach(d ${ADV_LAYER_DIRS})
    if(path MATCHES "^${d}/")
      set(rank ${i})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()
