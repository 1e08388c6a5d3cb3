# Each library exports only its own headers, and the include layers check learns from here who
# links whom. Included by src/CMakeLists.txt once every library there is defined.
#
# pcc_export_own_headers(): every library and program under src/ gets an include root of its own
# in the build tree, <build>/include/<target>/<folder>/<header> (a symbolic link to the header in
# src/<folder>, or a copy where links cannot be made), holding only the headers in its SOURCES.
# That root is its one PUBLIC include directory: "comm/exchange.h" compiles only where pcc_comm is
# linked, directly or through PUBLIC links. Header by header, so the two libraries of one folder
# (pcc_common and pcc_message_boxes, pcc_plan and pcc_plan_run) do not see each other's.
#
# pcc_write_library_map(FILE): writes, for cmake/check-include-layers.cmake, each such target's
# folder, sources and the targets whose headers it may include (its own links, then the PUBLIC
# links of those, transitively).

# Every target of the libraries and programs defined under DIR and its subdirectories.
function(pcc_collect_src_targets dir out)
  set(found)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    pcc_collect_src_targets("${subdir}" more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The sources of TARGET as absolute paths.
function(pcc_absolute_sources target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(paths)
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${dir}")
    list(APPEND paths "${path}")
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

function(pcc_export_own_headers)
  pcc_collect_src_targets("${CMAKE_CURRENT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(dir ${target} SOURCE_DIR)
    get_filename_component(folder "${dir}" NAME)
    set(root "${PROJECT_BINARY_DIR}/include/${target}")
    # Made afresh at every configure: a header taken out of the sources leaves the root with it.
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}/${folder}")
    pcc_absolute_sources(${target} sources)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.h$")
        continue()
      endif()
      get_filename_component(name "${source}" NAME)
      file(CREATE_LINK "${source}" "${root}/${folder}/${name}" SYMBOLIC RESULT failed)
      if(failed)
        # A copy is made again whenever the header changes (configure_file depends on it).
        configure_file("${source}" "${root}/${folder}/${name}" COPYONLY)
      endif()
    endforeach()
    target_include_directories(${target} PUBLIC "${root}")
  endforeach()
endfunction()

# The targets of KNOWN that TARGET may include headers of.
function(pcc_reachable_targets target known out)
  get_target_property(direct ${target} LINK_LIBRARIES)
  set(reached)
  set(pending ${direct})
  while(pending)
    list(POP_FRONT pending next)
    # $<LINK_ONLY:...> (a static library's PRIVATE links) carries no headers.
    if(NOT next IN_LIST known OR next IN_LIST reached)
      continue()
    endif()
    list(APPEND reached ${next})
    get_target_property(public ${next} INTERFACE_LINK_LIBRARIES)
    if(public)
      list(APPEND pending ${public})
    endif()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

function(pcc_write_library_map file)
  pcc_collect_src_targets("${CMAKE_CURRENT_SOURCE_DIR}" targets)
  set(text "# Written by cmake/library_headers.cmake at configure time; read by cmake/check-include-layers.cmake.\n")
  string(APPEND text "set(PCC_TARGETS \"${targets}\")\n")
  foreach(target IN LISTS targets)
    get_target_property(dir ${target} SOURCE_DIR)
    pcc_absolute_sources(${target} sources)
    pcc_reachable_targets(${target} "${targets}" links)
    string(APPEND text "set(PCC_DIR_${target} \"${dir}\")\n"
                       "set(PCC_SOURCES_${target} \"${sources}\")\n"
                       "set(PCC_LINKS_${target} \"${links}\")\n")
  endforeach()
  file(WRITE "${file}" "${text}")
endfunction()
