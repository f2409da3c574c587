# Fixes to JUCE 7.0.5's plug-in wrappers, applied at configure time without forking JUCE.
#
# Each patch in cmake/juce-patches/ names the module it changes. Those modules are copied from
# the system JUCE into <build>/juce-patched/modules and patched there; every other module in
# that folder is a link to the system copy. A copy of JUCE's package configuration, pointing at
# that folder, is what find_package(JUCE) then loads, so every target that uses JUCE (plug-in
# formats, tests, tools, pluginval) compiles the patched modules.
#
# Include this file before find_package(JUCE). A patch that no longer applies stops the
# configure step.

set(VELTRANE_JUCE_VERSION 7.0.5)
file(GLOB VELTRANE_JUCE_PATCHES CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/juce-patches/*.patch")
list(SORT VELTRANE_JUCE_PATCHES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELTRANE_JUCE_PATCHES})

# The system package, found once and remembered (JUCE_DIR later names the patched copy).
if(NOT VELTRANE_SYSTEM_JUCE_DIR)
    set(_candidates)
    foreach(_prefix IN LISTS CMAKE_PREFIX_PATH CMAKE_SYSTEM_PREFIX_PATH)
        list(APPEND _candidates
            "${_prefix}/lib/${CMAKE_LIBRARY_ARCHITECTURE}/cmake/JUCE-${VELTRANE_JUCE_VERSION}"
            "${_prefix}/lib/cmake/JUCE-${VELTRANE_JUCE_VERSION}")
    endforeach()
    foreach(_dir IN LISTS _candidates)
        if(EXISTS "${_dir}/JUCEConfig.cmake")
            set(VELTRANE_SYSTEM_JUCE_DIR "${_dir}" CACHE PATH "The system JUCE package the patched copy is made from")
            break()
        endif()
    endforeach()
    if(NOT VELTRANE_SYSTEM_JUCE_DIR)
        message(FATAL_ERROR "JUCE ${VELTRANE_JUCE_VERSION} not found; set VELTRANE_SYSTEM_JUCE_DIR to its cmake folder")
    endif()
endif()

file(READ "${VELTRANE_SYSTEM_JUCE_DIR}/JUCEConfig.cmake" _juce_config)
if(NOT _juce_config MATCHES "set\\(JUCE_MODULES_DIR \"([^\"]+)\"")
    message(FATAL_ERROR "Cannot find the module folder in ${VELTRANE_SYSTEM_JUCE_DIR}/JUCEConfig.cmake")
endif()
set(VELTRANE_SYSTEM_JUCE_MODULES "${CMAKE_MATCH_1}")

set(_patched_root "${CMAKE_BINARY_DIR}/juce-patched")
set(VELTRANE_JUCE_MODULES_DIR "${_patched_root}/modules")
set(_patched_config_dir "${_patched_root}/cmake/JUCE-${VELTRANE_JUCE_VERSION}")

# Redo the copy only when the system modules or the patches change.
set(_stamp_text "${VELTRANE_SYSTEM_JUCE_MODULES}\n")
foreach(_patch IN LISTS VELTRANE_JUCE_PATCHES)
    file(SHA256 "${_patch}" _hash)
    string(APPEND _stamp_text "${_patch} ${_hash}\n")
endforeach()
set(_stamp "${_patched_root}/patches.stamp")
set(_old_stamp_text "")
if(EXISTS "${_stamp}")
    file(READ "${_stamp}" _old_stamp_text)
endif()

if(NOT _old_stamp_text STREQUAL _stamp_text OR NOT EXISTS "${_patched_config_dir}/JUCEConfig.cmake")
    find_program(VELTRANE_PATCH_PROGRAM patch REQUIRED)
    file(REMOVE_RECURSE "${_patched_root}")
    file(MAKE_DIRECTORY "${VELTRANE_JUCE_MODULES_DIR}")

    # The module a patch changes is the first folder of its "--- a/<module>/..." line.
    set(_patched_modules)
    foreach(_patch IN LISTS VELTRANE_JUCE_PATCHES)
        file(STRINGS "${_patch}" _targets REGEX "^--- a/[^/]+/")
        foreach(_line IN LISTS _targets)
            string(REGEX REPLACE "^--- a/([^/]+)/.*" "\\1" _module "${_line}")
            list(APPEND _patched_modules "${_module}")
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES _patched_modules)

    file(GLOB _system_modules LIST_DIRECTORIES true RELATIVE "${VELTRANE_SYSTEM_JUCE_MODULES}"
        "${VELTRANE_SYSTEM_JUCE_MODULES}/*")
    foreach(_module IN LISTS _system_modules)
        if(_module IN_LIST _patched_modules)
            file(COPY "${VELTRANE_SYSTEM_JUCE_MODULES}/${_module}" DESTINATION "${VELTRANE_JUCE_MODULES_DIR}")
        else()
            file(CREATE_LINK "${VELTRANE_SYSTEM_JUCE_MODULES}/${_module}"
                "${VELTRANE_JUCE_MODULES_DIR}/${_module}" SYMBOLIC COPY_ON_ERROR)
        endif()
    endforeach()

    foreach(_patch IN LISTS VELTRANE_JUCE_PATCHES)
        execute_process(
            COMMAND "${VELTRANE_PATCH_PROGRAM}" -p1 --forward --batch --input "${_patch}"
            WORKING_DIRECTORY "${VELTRANE_JUCE_MODULES_DIR}"
            RESULT_VARIABLE _result
            OUTPUT_VARIABLE _output
            ERROR_VARIABLE _output)
        if(NOT _result EQUAL 0)
            file(REMOVE_RECURSE "${_patched_root}")
            message(FATAL_ERROR "JUCE patch ${_patch} does not apply:\n${_output}")
        endif()
    endforeach()

    # JUCE's package configuration, pointed at the patched module folder.
    file(COPY "${VELTRANE_SYSTEM_JUCE_DIR}/" DESTINATION "${_patched_config_dir}")
    string(REPLACE "${VELTRANE_SYSTEM_JUCE_MODULES}" "${VELTRANE_JUCE_MODULES_DIR}" _patched_config "${_juce_config}")
    file(WRITE "${_patched_config_dir}/JUCEConfig.cmake" "${_patched_config}")

    file(WRITE "${_stamp}" "${_stamp_text}")
    list(LENGTH VELTRANE_JUCE_PATCHES _count)
    message(STATUS "JUCE: ${_count} patches applied to ${_patched_modules} in ${VELTRANE_JUCE_MODULES_DIR}")
endif()

set(JUCE_DIR "${_patched_config_dir}" CACHE PATH "JUCE package (patched copy)" FORCE)
