# cmake -DLAYERS=FILE -P IncludeDirections.cmake
#
# Fails when a source of a layer includes a project header of a layer that
# it does not link, or one that no layer of the build holds. LAYERS, written
# at configure time, names each layer target's folder, files and the layers
# it links, itself included. A header belongs to the layer that lists it,
# else to the layers of its folder (generated headers such as res/Version.h).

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

if(violations)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "Includes against the direction of the target links:\n  ${listed}")
endif()
