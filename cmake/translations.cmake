# The window's translations: English is the source language, written in the code; each .ts file
# holds one other language. Included by the program's project and by the fuzzing project, which
# builds the same src/ (lupdate and lrelease: Debian's qt6-tools-dev and qt6-l10n-tools).
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
get_filename_component(PCC_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(PCC_TS_FILES ${PCC_SOURCE_ROOT}/translations/pcconfig_pl.ts)
# Every source lupdate reads, the platform files of both systems included.
file(GLOB_RECURSE PCC_TRANSLATED_SOURCES CONFIGURE_DEPENDS ${PCC_SOURCE_ROOT}/src/*.cpp ${PCC_SOURCE_ROOT}/src/*.h)
set(PCC_LUPDATE_OPTIONS -locations none -no-obsolete -source-language en)
