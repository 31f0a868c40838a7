# Every Windows program of the build is one static file with no DLLs beside it, stripped, and
# lands in the build folder's top, beside Tandelmir.exe, where the tests and scripts find it.
#
#   tdm_static_windows_target(TARGET [GUI])
#
# GUI: a program with windows and no console (-mwindows). A DLL target keeps no "lib" prefix.
set(TDM_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)

function(tdm_static_windows_target target)
  cmake_parse_arguments(ARG "GUI" "" "" ${ARGN})
  set(options ${TDM_STATIC_RUNTIME} -s)
  if(ARG_GUI)
    list(APPEND options -mwindows)
  endif()
  target_link_options(${target} PRIVATE ${options})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES PREFIX "")
  endif()
endfunction()
