# cmake -DLAYERS=FILE -P IncludeDirections.cmake
#
# Fails when a source of a layer includes a project header of a layer that
# it does not link, or one that no layer of the build holds. LAYERS, written
# at configure time, names each layer target's folder, files and the layers
# it links, itself included. A header belongs to the layer that lists it,
# else to the layers of its folder (generated headers such as res/Version.h).
#
# Fails too when a file outside a folder includes a header of that folder's
# detail/ folder: core/detail/ holds the core's internals, for the core
# itself and for the tests and benchmarks, which may reach inside. Every
# source folder is read, those of no layer of this build included (win32/
# in the Linux build, qt/ in the Windows one); build folders are skipped.

cmake_minimum_required(VERSION 3.25)
include("${LAYERS}")

set(violations "")
foreach(target IN LISTS layer_targets)
  foreach(file IN LISTS ${target}_files)
    if(NOT file MATCHES "\\.(cpp|h)$" OR NOT EXISTS "${source_dir}/${file}")
      continue()
    endif()
    file(STRINGS "${source_dir}/${file}" includes REGEX "^#include \"[^\"]+/[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      set(owners "")
      foreach(candidate IN LISTS layer_targets)
        if(header IN_LIST ${candidate}_files)
          list(APPEND owners "${candidate}")
        endif()
      endforeach()
      if(NOT owners)
        get_filename_component(folder "${header}" DIRECTORY)
        foreach(candidate IN LISTS layer_targets)
          if(folder STREQUAL "${${candidate}_dir}")
            list(APPEND owners "${candidate}")
          endif()
        endforeach()
      endif()
      if(NOT owners)
        # A project header that no layer of this build holds: another
        # build's front end, or the tests' own.
        if(EXISTS "${source_dir}/${header}")
          list(APPEND violations "${file} (${target}) includes ${header} (of no layer of this build)")
        endif()
        continue()
      endif()
      set(allowed FALSE)
      foreach(owner IN LISTS owners)
        if(owner IN_LIST ${target}_links)
          set(allowed TRUE)
        endif()
      endforeach()
      if(NOT allowed)
        list(APPEND violations "${file} (${target}) includes ${header} (${owners})")
      endif()
    endforeach()
  endforeach()
endforeach()

# Files of the source tree: every folder but hidden ones and build folders.
file(GLOB entries RELATIVE "${source_dir}" "${source_dir}/*")
set(source_files "")
foreach(entry IN LISTS entries)
  if(entry MATCHES "^\\." OR NOT IS_DIRECTORY "${source_dir}/${entry}" OR EXISTS "${source_dir}/${entry}/CMakeCache.txt")
    continue()
  endif()
  file(GLOB_RECURSE found RELATIVE "${source_dir}" "${source_dir}/${entry}/*.cpp" "${source_dir}/${entry}/*.h")
  list(APPEND source_files ${found})
endforeach()
set(readers_of_any_detail tests bench)
foreach(file IN LISTS source_files)
  file(STRINGS "${source_dir}/${file}" includes REGEX "^#include \"([^\"]+/)?detail/[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX REPLACE "/?detail/.*$" "" owner "${header}")
    set(allowed FALSE)
    foreach(reader IN LISTS owner readers_of_any_detail)
      if(file MATCHES "^${reader}/")
        set(allowed TRUE)
      endif()
    endforeach()
    if(NOT allowed)
      list(APPEND violations "${file} includes ${header}, an internal header of ${owner}/")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "Includes against the direction of the target links or into another folder's "
                      "internals:\n  ${listed}")
endif()
