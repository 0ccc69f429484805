# A cross build finds no package of the build machine, but header-only libraries serve both:
# each is offered through a folder that holds only that library's headers, never /usr/include itself.
function(plenthor_host_header_library target header_folder)
  find_path(host_folder NAMES ${header_folder} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT host_folder)
    message(FATAL_ERROR "${header_folder}/ not found in /usr/include (scripts/install-deps.sh installs it)")
  endif()
  set(only_this ${CMAKE_BINARY_DIR}/host-headers/${target})
  file(MAKE_DIRECTORY ${only_this})
  file(CREATE_LINK ${host_folder}/${header_folder} ${only_this}/${header_folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${only_this})
  unset(host_folder CACHE)
endfunction()
