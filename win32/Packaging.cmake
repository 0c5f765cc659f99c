# What build-windows.sh hands out, beside lorvane.exe at the top of the build:
# a zip of the program with a read-me, and an installer.
set(package_name "lorvane-${PROJECT_VERSION}-win64")

set(zip "${PROJECT_BINARY_DIR}/${package_name}.zip")
set(zip_stage "${CMAKE_CURRENT_BINARY_DIR}/zip")
configure_file(ReadMe.txt.in "${zip_stage}/ReadMe.txt" @ONLY NEWLINE_STYLE WIN32)
add_custom_command(OUTPUT "${zip}"
  COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:lorvane>" "${zip_stage}/lorvane.exe"
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip -- lorvane.exe ReadMe.txt
  WORKING_DIRECTORY "${zip_stage}"
  DEPENDS lorvane "${zip_stage}/ReadMe.txt" VERBATIM)
add_custom_target(lorvane_zip ALL DEPENDS "${zip}")

find_program(LORVANE_MAKENSIS makensis REQUIRED)
set(installer "${PROJECT_BINARY_DIR}/${package_name}-setup.exe")
configure_file(lorvane.nsi.in "${CMAKE_CURRENT_BINARY_DIR}/lorvane.nsi" @ONLY)
add_custom_command(OUTPUT "${installer}"
  COMMAND "${LORVANE_MAKENSIS}" -V2 "-DEXE=$<TARGET_FILE:lorvane>" "-DICON=${LORVANE_ICON_ICO}"
          "-DOUTFILE=${installer}" "${CMAKE_CURRENT_BINARY_DIR}/lorvane.nsi"
  DEPENDS lorvane "${CMAKE_CURRENT_BINARY_DIR}/lorvane.nsi" VERBATIM)
add_custom_target(lorvane_installer ALL DEPENDS "${installer}")
