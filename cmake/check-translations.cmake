# Fails when a translation is not finished or a .ts file is stale: lupdate, run over the
# sources into a copy, would change it (a text added, changed or removed in the code).
#   cmake -DLUPDATE=... -DLRELEASE=... -DSOURCE_DIR=<src> -DWORK_DIR=<dir> -DTS_FILES=<a;b>
#         -DLUPDATE_OPTIONS=<options> -P check-translations.cmake
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name "${ts}" NAME)
  set(copy "${WORK_DIR}/${name}")
  file(MAKE_DIRECTORY "${WORK_DIR}")
  configure_file("${ts}" "${copy}" COPYONLY)
  execute_process(COMMAND "${LUPDATE}" -silent ${LUPDATE_OPTIONS} "${SOURCE_DIR}" -ts "${copy}"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${out}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${ts}" "${copy}" RESULT_VARIABLE differs)
  if(differs)
    execute_process(COMMAND diff -u "${ts}" "${copy}" OUTPUT_VARIABLE changes)
    message(FATAL_ERROR "${name} is stale: run `cmake --build build --target update_translations`, "
                        "translate what it marks unfinished and commit it. What lupdate changes:\n${changes}")
  endif()
  execute_process(COMMAND "${LRELEASE}" "${ts}" -qm "${WORK_DIR}/${name}.qm"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(failed OR NOT report MATCHES " 0 unfinished\\)" OR report MATCHES "Ignored")
    message(FATAL_ERROR "${name} has unfinished texts:\n${report}")
  endif()
  message(STATUS "${name}: up to date, every text translated")
endforeach()
