# cmake -DLAYOUT=FILE.ui -DCAPTION=TEXT -DOUTPUT=FILE.h -P StoredLayout.cmake
#
# Writes the stored layout of the window in LAYOUT, a Qt Designer form, as a
# C++ header of constants (window/ControlLayout.h) for the front ends that do
# not build their window from the form itself. Read of each widget: its
# class (without its namespace), its parent, its "geometry" and the custom "align" (top, bottom or
# client); its caption ("text", or a page's "windowTitle"), "accessibleName",
# "enabled", "checked" and the custom "tabOrder"; of the window also
# "outerBounds". Widgets named in lower case are the Qt window's own
# scaffolding: they are left out, and their children count as their
# parent's. The window's caption is CAPTION.

cmake_minimum_required(VERSION 3.25)

file(READ "${LAYOUT}" form)
# CMake lists are separated by semicolons, which the form's entities hold.
string(REPLACE ";" "@SEMICOLON@" form "${form}")
string(REGEX MATCHALL "<[^>]*>|[^<]+" tokens "${form}")

# The text of an XML value as a C++ string literal's contents.
function(cxx_text out text)
  foreach(entity "&lt@SEMICOLON@:<" "&gt@SEMICOLON@:>" "&quot@SEMICOLON@:\"" "&apos@SEMICOLON@:'" "&amp@SEMICOLON@:&")
    string(REGEX REPLACE "^(.*):(.)$" "\\1" name "${entity}")
    string(REGEX REPLACE "^(.*):(.)$" "\\2" char "${entity}")
    string(REPLACE "${name}" "${char}" text "${text}")
  endforeach()
  string(REPLACE "@SEMICOLON@" ";" text "${text}")
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(attribute out tag name)
  if(tag MATCHES " ${name}=\"([^\"]*)\"")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(elements "")        # open elements, innermost last
set(widgets "")         # open widgets, innermost last
set(controls "")        # stored controls, in the form's order
set(window "")
set(property "")        # the widget property being read
set(owner "")           # the widget that property belongs to
foreach(token IN LISTS tokens)
  if(token MATCHES "^<[?!]")
    continue()
  elseif(token MATCHES "^</")
    list(POP_BACK elements closed)
    if(closed STREQUAL "widget")
      list(POP_BACK widgets)
    elseif(closed STREQUAL "property")
      set(property "")
    endif()
  elseif(token MATCHES "^<([A-Za-z]+)")
    set(element "${CMAKE_MATCH_1}")
    list(LENGTH elements depth)
    if(depth GREATER 0)
      list(GET elements -1 enclosing)
    else()
      set(enclosing "")
    endif()
    if(element STREQUAL "widget")
      attribute(class "${token}" class)
      attribute(name "${token}" name)
      if(NOT window)
        set(window "${name}")
        set(${name}_parent "")
      elseif(name MATCHES "^[A-Z]")
        # The nearest open widget that is stored, else the window.
        set(parent "${window}")
        foreach(open IN LISTS widgets)
          if(open MATCHES "^[A-Z]")
            set(parent "${open}")
          endif()
        endforeach()
        set(${name}_parent "${parent}")
        list(APPEND controls "${name}")
      endif()
      string(REGEX REPLACE ".*::" "" class "${class}")
      set(${name}_class "${class}")
      list(APPEND widgets "${name}")
    elseif(element STREQUAL "property" AND enclosing STREQUAL "widget")
      attribute(property "${token}" name)
      list(GET widgets -1 owner)
    endif()
    if(NOT token MATCHES "/>$")
      list(APPEND elements "${element}")
    endif()
  elseif(property AND elements)
    list(GET elements -1 element)
    string(STRIP "${token}" value)
    if(value STREQUAL "")
      continue()
    endif()
    if(element MATCHES "^(x|y|width|height)$")
      set(${owner}_${property}_${element} "${value}")
    else()
      set(${owner}_${property} "${value}")
    endif()
  endif()
endforeach()

function(bounds out widget property)
  set(fields "")
  foreach(field x y width height)
    set(value "${${widget}_${property}_${field}}")
    if(value STREQUAL "")
      set(value 0)
    endif()
    list(APPEND fields "${value}")
  endforeach()
  list(JOIN fields ", " joined)
  set(${out} "{${joined}}" PARENT_SCOPE)
endfunction()

function(flag out value default)
  if(value STREQUAL "")
    set(value "${default}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

cmake_path(GET LAYOUT FILENAME form_name)
bounds(outer "${window}" outerBounds)
cxx_text(caption "${CAPTION}")
set(header "// Generated from the form ${form_name} by window/StoredLayout.cmake: edit the form, not this file.
#pragma once

#include \"window/ControlLayout.h\"

namespace lorvane::window::stored {

inline constexpr WindowLayout ${window}{\"${window}\", \"${caption}\", ${outer}, ${${window}_geometry_width}, ${${window}_geometry_height}};
")
foreach(control IN LISTS controls)
  bounds(placed "${control}" geometry)
  set(align "${${control}_align}")
  if(align STREQUAL "")
    set(align None)
  else()
    string(SUBSTRING "${align}" 0 1 first)
    string(SUBSTRING "${align}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    set(align "${first}${rest}")
  endif()
  set(text "${${control}_text}")
  if(text STREQUAL "")
    set(text "${${control}_windowTitle}")
  endif()
  cxx_text(text "${text}")
  cxx_text(accessible "${${control}_accessibleName}")
  flag(enabled "${${control}_enabled}" true)
  flag(checked "${${control}_checked}" false)
  flag(tab_order "${${control}_tabOrder}" -1)
  string(APPEND header "inline constexpr ControlLayout ${control}{\"${control}\", \"${${control}_class}\", \"${${control}_parent}\", ${placed}, Align::${align}, \"${text}\", \"${accessible}\", ${enabled}, ${checked}, ${tab_order}};\n")
endforeach()
list(TRANSFORM controls PREPEND "&")
list(JOIN controls ", " addresses)
string(APPEND header "
// Every control, in the order of the layout: a parent before its children.
inline constexpr const ControlLayout* Controls[] = {${addresses}};

}  // namespace lorvane::window::stored
")
file(WRITE "${OUTPUT}.new" "${header}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
