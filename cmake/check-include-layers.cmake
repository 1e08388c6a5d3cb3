# Fails when a file under src/ includes a header of a library its own library does not link, or a
# header of a folder that is not below its own in the layers (the test include_layers_check).
# Who links whom and which file belongs to which library come from CMake: cmake/library_headers.cmake
# writes them at configure time. The direction is the table below.
#   cmake -DLIBRARY_MAP=<build>/include/libraries.cmake -DSOURCE_DIR=<src> -P check-include-layers.cmake
cmake_minimum_required(VERSION 3.22)

# The layers, lowest first: a folder includes headers of its own and of folders on lower lines only.
set(LAYERS
  "common"
  "comm netinfo controls"
  "devicelist"
  "operations"
  "mainwindow plan"
  "dialogs"
  "app")

set(rank 0)
set(direction "")
foreach(line IN LISTS LAYERS)
  string(REPLACE " " ";" folders "${line}")
  foreach(folder IN LISTS folders)
    set(RANK_${folder} ${rank})
  endforeach()
  string(REPLACE " " ", " names "${line}")
  if(direction)
    set(direction "${names} -> ${direction}")
  else()
    set(direction "${names}")
  endif()
  math(EXPR rank "${rank} + 1")
endforeach()

include("${LIBRARY_MAP}")
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# Each source's library, by its path under src/.
foreach(target IN LISTS PCC_TARGETS)
  file(RELATIVE_PATH folder "${SOURCE_DIR}" "${PCC_DIR_${target}}")
  list(LENGTH PCC_LINKS_${target} links)
  if(NOT DEFINED FOLDER_LIBRARY_${folder} OR links LESS FOLDER_LINKS_${folder})
    set(FOLDER_LIBRARY_${folder} ${target})
    set(FOLDER_LINKS_${folder} ${links})
  endif()
  foreach(source IN LISTS PCC_SOURCES_${target})
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
    if(NOT DEFINED OWNER_${relative})
      set(OWNER_${relative} ${target})
    endif()
  endforeach()
endforeach()

# The library of FILE (a path under src/), or "" when its folder has none. A file in no library's
# sources on this platform (the other system's, such as udp_endpoint_windows.cpp) belongs to the
# library of the header it is a platform's side of (udp_endpoint.h), else to the library of its
# folder that links least (the one the folder's others build on).
function(owner_of file out)
  if(DEFINED OWNER_${file})
    set(${out} ${OWNER_${file}} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  get_filename_component(stem "${file}" NAME_WE)
  while(stem MATCHES "^(.+)_[a-z0-9]+$")
    set(stem "${CMAKE_MATCH_1}")
    if(DEFINED OWNER_${dir}/${stem}.h)
      set(${out} ${OWNER_${dir}/${stem}.h} PARENT_SCOPE)
      return()
    endif()
  endwhile()
  string(REGEX REPLACE "/.*" "" folder "${file}")
  set(${out} "${FOLDER_LIBRARY_${folder}}" PARENT_SCOPE)
endfunction()

set(problems "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.c")
list(SORT files)
foreach(file IN LISTS files)
  string(REGEX REPLACE "/.*" "" folder "${file}")
  if(NOT DEFINED RANK_${folder})
    list(APPEND problems "src/${file}: src/${folder}/ is in no layer (add it to the table in cmake/check-include-layers.cmake)")
    continue()
  endif()
  owner_of("${file}" library)
  if(NOT library)
    list(APPEND problems "src/${file}: src/${folder}/ holds no library")
    continue()
  endif()
  get_filename_component(file_dir "${SOURCE_DIR}/${file}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" name "${line}")
    # Where the compiler finds it: beside the file (quoted only), then in a library's root.
    if(line MATCHES "include[ \t]*\"" AND EXISTS "${file_dir}/${name}")
      get_filename_component(header "${file_dir}/${name}" ABSOLUTE)
    elseif(EXISTS "${SOURCE_DIR}/${name}")
      get_filename_component(header "${SOURCE_DIR}/${name}" ABSOLUTE)
    else()
      continue()  # not one of src/'s headers: Qt's, the system's, or a generated one
    endif()
    file(RELATIVE_PATH header "${SOURCE_DIR}" "${header}")
    owner_of("${header}" header_library)
    if(header_library STREQUAL library)
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" header_folder "${header}")
    set(broken "")
    if(NOT header_library)
      list(APPEND broken "src/${header_folder}/ holds no library")
    elseif(NOT header_library IN_LIST PCC_LINKS_${library})
      list(APPEND broken "${library} does not link ${header_library} (directly or through a PUBLIC link)")
    endif()
    if(NOT header_folder STREQUAL folder)
      if(NOT DEFINED RANK_${header_folder})
        list(APPEND broken "src/${header_folder}/ is in no layer")
      elseif(RANK_${header_folder} GREATER RANK_${folder})
        list(APPEND broken "${header_folder} is above ${folder} in the layers (${direction})")
      elseif(RANK_${header_folder} EQUAL RANK_${folder})
        list(APPEND broken "${header_folder} is beside ${folder} in the layers, not below it (${direction})")
      endif()
    endif()
    if(broken)
      list(JOIN broken ", and " broken)
      if(header_library)
        set(header_library " (${header_library})")
      endif()
      list(APPEND problems "src/${file} (${library}) includes \"${name}\"${header_library}: ${broken}")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "Includes against the layers:\n  ${problems}\n"
                      "A library includes only its own headers and those of the libraries it links, "
                      "and only of folders below its own.")
endif()
message(STATUS "${count} files under src/: every include is of a linked library below the file's own")
