# What build-windows.sh hands out, beside Lorvane.exe and lorvane-convert.exe
# at the top of the build: a zip of the two programs with a read-me, and an
# installer.
set(package_name "lorvane-${PROJECT_VERSION}-win64")

set(zip "${PROJECT_BINARY_DIR}/${package_name}.zip")
set(read_me "${CMAKE_CURRENT_BINARY_DIR}/ReadMe.txt")
configure_file(ReadMe.txt.in "${read_me}" @ONLY NEWLINE_STYLE WIN32)
# Dated the release's day, so that every build of a commit gives the same zip.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT "${zip}"
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_SOURCE_DIR}/make-zip.py" "${zip}" "${LORVANE_RELEASE_DATE}"
          "$<TARGET_FILE:lorvane>" "$<TARGET_FILE:lorvane-convert>" "${read_me}"
  DEPENDS lorvane lorvane-convert "${read_me}" make-zip.py VERBATIM)
add_custom_target(lorvane_zip ALL DEPENDS "${zip}")

find_program(LORVANE_MAKENSIS makensis REQUIRED)
set(installer "${PROJECT_BINARY_DIR}/${package_name}-setup.exe")
configure_file(lorvane.nsi.in "${CMAKE_CURRENT_BINARY_DIR}/lorvane.nsi" @ONLY)
# makensis is given a folder holding the programs alone: it finds files by
# name without regard to case, so a lorvane.exe of an older build beside
# them would be taken too.
set(installer_stage "${CMAKE_CURRENT_BINARY_DIR}/installer")
add_custom_command(OUTPUT "${installer}"
  COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:lorvane>" "${installer_stage}/Lorvane.exe"
  COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:lorvane-convert>" "${installer_stage}/lorvane-convert.exe"
  COMMAND "${LORVANE_MAKENSIS}" -V2 "-DEXE=${installer_stage}/Lorvane.exe"
          "-DCONVERT_EXE=${installer_stage}/lorvane-convert.exe" "-DICON=${LORVANE_ICON_ICO}"
          "-DOUTFILE=${installer}" "${CMAKE_CURRENT_BINARY_DIR}/lorvane.nsi"
  DEPENDS lorvane lorvane-convert "${CMAKE_CURRENT_BINARY_DIR}/lorvane.nsi" VERBATIM)
add_custom_target(lorvane_installer ALL DEPENDS "${installer}")
