# The program's icon: drawn once in lorvane.svg and rendered from it at build
# time, by host programs, so that a cross build can call these functions too.

find_program(LORVANE_RSVG_CONVERT rsvg-convert REQUIRED)
set(LORVANE_ICON_DRAWING "${CMAKE_CURRENT_LIST_DIR}/lorvane.svg")
# The sizes of the freedesktop icon theme's folders, and those the Windows
# shell shows an icon at.
set(LORVANE_ICON_SIZES 16 22 24 32 48 64 128 256)
set(LORVANE_WINDOWS_ICON_SIZES 16 20 24 32 40 48 64 96 128 256)

# lorvane_icon_picture(<variable> <size>): sets <variable> to the PNG of the
# drawing at <size> x <size> pixels in the current build folder, and adds
# the command that renders it, once per folder and size.
function(lorvane_icon_picture variable size)
  set(picture "${CMAKE_CURRENT_BINARY_DIR}/icon/${size}.png")
  get_property(rendered DIRECTORY PROPERTY LORVANE_ICON_RENDERED)
  if(NOT size IN_LIST rendered)
    file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/icon")
    add_custom_command(OUTPUT "${picture}"
      COMMAND "${LORVANE_RSVG_CONVERT}" --width=${size} --height=${size} "--output=${picture}"
              "${LORVANE_ICON_DRAWING}"
      DEPENDS "${LORVANE_ICON_DRAWING}" VERBATIM)
    set_property(DIRECTORY APPEND PROPERTY LORVANE_ICON_RENDERED ${size})
  endif()
  set(${variable} "${picture}" PARENT_SCOPE)
endfunction()

# lorvane_add_windows_icon(<ico>): adds the command that writes the Windows
# icon file <ico> (an absolute path) with the drawing at every size of
# LORVANE_WINDOWS_ICON_SIZES: 32-bit bitmaps with an opacity mask up to 64
# pixels, PNG pictures above, as icon files hold them since Windows Vista.
function(lorvane_add_windows_icon ico)
  find_program(LORVANE_ICOTOOL icotool REQUIRED)
  set(pictures)
  set(arguments)
  foreach(size IN LISTS LORVANE_WINDOWS_ICON_SIZES)
    lorvane_icon_picture(picture ${size})
    list(APPEND pictures "${picture}")
    if(size LESS_EQUAL 64)
      list(APPEND arguments "${picture}")
    else()
      list(APPEND arguments "--raw=${picture}")
    endif()
  endforeach()
  add_custom_command(OUTPUT "${ico}"
    COMMAND "${LORVANE_ICOTOOL}" --create "--output=${ico}" ${arguments}
    DEPENDS ${pictures} VERBATIM)
endfunction()
