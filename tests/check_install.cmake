# Installs the build into a scratch prefix and checks the layout a user
# gets: both programs under bin/, their manual pages compressed under
# share/man/man1/, its shell completion under share/, the changelog and copyright under share/doc/ponddist/,
# check's problem matcher under share/pondmap/,
# pondmap's GDAL and rendering modules (where built) below lib/, and the installed programs
# giving the example's expected output, the GDAL and rendering modules
# loaded.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -P check_install.cmake
set(prefix "${BUILD_DIR}/install-check")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/ponddist bin/pondmap share/man/man1/ponddist.1.gz share/man/man1/pondmap.1.gz
             share/doc/ponddist/changelog.gz share/doc/ponddist/copyright
             share/bash-completion/completions/pondmap share/zsh/vendor-completions/_pondmap
             share/fish/vendor_completions.d/pondmap.fish share/pondmap/pondmap-problem-matcher.json)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND "${prefix}/bin/ponddist" "${SOURCE_DIR}/examples/pond.map"
                OUTPUT_VARIABLE output RESULT_VARIABLE status)
file(READ "${SOURCE_DIR}/examples/expected/pond.out" expected)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "the installed ponddist gives another output")
endif()
execute_process(COMMAND "${prefix}/bin/pondmap" closest --json "${SOURCE_DIR}/examples/pond.map"
                OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output MATCHES "\"text\":\"4.000000\"")
  message(FATAL_ERROR "the installed pondmap gives another output: ${output}")
endif()
execute_process(COMMAND "${prefix}/bin/pondmap" draw -o "${prefix}/pond.png" "${SOURCE_DIR}/examples/pond.map"
                RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0 OR NOT EXISTS "${prefix}/pond.png")
  message(FATAL_ERROR "the installed pondmap writes no PNG: ${error}")
endif()
if(WITH_GDAL)
  execute_process(COMMAND "${prefix}/bin/pondmap" export -o "${prefix}/pond.gpkg" "${SOURCE_DIR}/examples/pond.map"
                  RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0 OR NOT EXISTS "${prefix}/pond.gpkg")
    message(FATAL_ERROR "the installed pondmap writes no GeoPackage: ${error}")
  endif()
endif()
file(REMOVE_RECURSE "${prefix}")
