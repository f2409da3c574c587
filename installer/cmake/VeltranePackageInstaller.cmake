# Lays out the distributable installer folder:
#   OUTPUT_DIR/VELTRANEInstaller
#   OUTPUT_DIR/InstallPayload/<each bundle>   (with Contents/Info.plist added to folders where missing)
# and packs it as OUTPUT_DIR.tar.gz beside it.
# Inputs: INSTALLER, BUNDLES ('|'-separated bundle folders), BUNDLE_PLIST, OUTPUT_DIR, STAMP.

foreach(var INSTALLER BUNDLES BUNDLE_PLIST OUTPUT_DIR STAMP)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "VeltranePackageInstaller: ${var} is not set")
    endif()
endforeach()

string(REPLACE "|" ";" bundles "${BUNDLES}")
set(payload "${OUTPUT_DIR}/InstallPayload")

file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${payload}")
file(COPY "${INSTALLER}" DESTINATION "${OUTPUT_DIR}" USE_SOURCE_PERMISSIONS)

foreach(bundle IN LISTS bundles)
    if(NOT EXISTS "${bundle}")
        message(FATAL_ERROR "VeltranePackageInstaller: plug-in bundle ${bundle} was not built")
    endif()
    file(COPY "${bundle}" DESTINATION "${payload}" USE_SOURCE_PERMISSIONS)
    if(NOT IS_DIRECTORY "${bundle}")
        continue() # a single-file plug-in (the Linux CLAP) has no property list
    endif()

    get_filename_component(name "${bundle}" NAME)
    set(plist "${payload}/${name}/Contents/Info.plist")
    if(NOT EXISTS "${plist}")
        file(MAKE_DIRECTORY "${payload}/${name}/Contents")
        file(COPY_FILE "${BUNDLE_PLIST}" "${plist}")
    endif()
endforeach()

get_filename_component(parent "${OUTPUT_DIR}" DIRECTORY)
get_filename_component(folder "${OUTPUT_DIR}" NAME)
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E tar czf "${folder}.tar.gz" -- "${folder}"
    WORKING_DIRECTORY "${parent}"
    RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
    message(FATAL_ERROR "VeltranePackageInstaller: could not pack ${folder}.tar.gz")
endif()

file(TOUCH "${STAMP}")
message(STATUS "Installer package: ${OUTPUT_DIR}")
