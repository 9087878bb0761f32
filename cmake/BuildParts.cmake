# The parts of the build that stand on packages a machine may lack: the
# tests (GoogleTest), pondmap's GDAL module and driver, its PNG and PDF
# renderer (librsvg, cairo), the Python module (Python's headers, pybind11).
#
# Each is AUTO by default: built where its packages are found, and looked
# for again at every configure. So the set-up's first command, which
# installs only what the programs need, configures and builds them; and its
# second, which installs the rest, builds every part in the same build
# folder. ON requires the part (a missing package fails the configure, as a
# CI that must test every part wants); OFF leaves it out.
#
# Each name is then a plain ON or OFF for the folders below, whatever the
# cache holds.

function(ponddist_declare_part name description)
  set(${name} AUTO CACHE STRING "${description}: AUTO (where its packages are found), ON or OFF")
  set_property(CACHE ${name} PROPERTY STRINGS AUTO ON OFF)
endfunction()

# Settle the part `name`: the condition after `what` says whether its
# packages were found (looked for quietly, or required where it is ON).
# Says what an AUTO part lacks, so that a build without it is no surprise.
macro(ponddist_settle_part name what)
  if(${name} STREQUAL "AUTO")
    if(${ARGN})
      set(${name} ON)
    else()
      set(${name} OFF)
      message(STATUS "Left out, for want of ${what}: ${name} (tools/install_prerequisites.sh installs it)")
    endif()
  endif()
endmacro()

ponddist_declare_part(PONDDIST_BUILD_TESTS "Build the unit and end-to-end tests")
ponddist_declare_part(PONDMAP_WITH_GDAL "Write every vector format of GDAL's in pondmap export; the GDAL driver")
ponddist_declare_part(PONDMAP_WITH_RENDER "Write draw's pictures as PNG and PDF too")
ponddist_declare_part(PONDMAP_WITH_PYTHON "Build the Python module pondmap")

# The browser build takes none of them.
if(EMSCRIPTEN)
  foreach(part PONDDIST_BUILD_TESTS PONDMAP_WITH_GDAL PONDMAP_WITH_RENDER PONDMAP_WITH_PYTHON)
    set(${part} OFF)
  endforeach()
  return()
endif()

# A quiet look where the part is AUTO, a required one where it is ON.
macro(ponddist_look_for part)
  if(${part} STREQUAL "ON")
    find_package(${ARGN} REQUIRED)
  elseif(${part} STREQUAL "AUTO")
    find_package(${ARGN} QUIET)
  endif()
endmacro()

ponddist_look_for(PONDDIST_BUILD_TESTS GTest)
ponddist_look_for(PONDDIST_BUILD_TESTS ZLIB)  # the picture tests read PNG
ponddist_settle_part(PONDDIST_BUILD_TESTS "GoogleTest or zlib" GTest_FOUND AND ZLIB_FOUND)

ponddist_look_for(PONDMAP_WITH_GDAL GDAL)
ponddist_settle_part(PONDMAP_WITH_GDAL "GDAL" GDAL_FOUND)

if(NOT PONDMAP_WITH_RENDER STREQUAL "OFF")
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    if(PONDMAP_WITH_RENDER STREQUAL "ON")
      pkg_check_modules(PONDMAP_RENDER_LIBS REQUIRED IMPORTED_TARGET GLOBAL librsvg-2.0 cairo cairo-pdf cairo-png)
    else()
      pkg_check_modules(PONDMAP_RENDER_LIBS QUIET IMPORTED_TARGET GLOBAL librsvg-2.0 cairo cairo-pdf cairo-png)
    endif()
  elseif(PONDMAP_WITH_RENDER STREQUAL "ON")
    message(FATAL_ERROR "PONDMAP_WITH_RENDER=ON needs pkg-config")
  endif()
endif()
ponddist_settle_part(PONDMAP_WITH_RENDER "librsvg and cairo" PONDMAP_RENDER_LIBS_FOUND)

# Debian's own python3, whose numpy and pybind11 the module is built for,
# rather than one found earlier on PATH.
if(NOT PONDMAP_WITH_PYTHON STREQUAL "OFF")
  if(NOT DEFINED Python_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python_EXECUTABLE /usr/bin/python3)
  endif()
  set(PYBIND11_FINDPYTHON ON)
  ponddist_look_for(PONDMAP_WITH_PYTHON Python COMPONENTS Interpreter Development.Module)
  if(Python_FOUND)
    ponddist_look_for(PONDMAP_WITH_PYTHON pybind11 CONFIG)
  endif()
endif()
ponddist_settle_part(PONDMAP_WITH_PYTHON "Python's headers or pybind11" Python_FOUND AND pybind11_FOUND)
