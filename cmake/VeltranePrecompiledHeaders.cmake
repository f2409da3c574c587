# Precompiled JUCE headers. Parsing JUCE's module headers costs a few seconds in every file
# that includes them, more than most files cost to compile; each library precompiles the
# modules it uses once, and the programs built on a library reuse its holder's headers.
option(VELTRANE_PRECOMPILE_HEADERS "Precompile JUCE's module headers" ON)

function(veltrane_precompile_headers target)
    if(VELTRANE_PRECOMPILE_HEADERS)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# A holder: an object library whose only file includes the headers, built with the settings of
# `library`; `veltrane_reuse_headers(target holder)` gives them to a program on that library.
function(veltrane_add_header_holder holder library)
    set(source "${PROJECT_BINARY_DIR}/${holder}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Precompiled JUCE headers for the programs on ${library}.\n")
    add_library(${holder} OBJECT "${source}")
    target_link_libraries(${holder} PRIVATE ${library} juce::juce_recommended_warning_flags)
    # The programs compile as position-independent executables; a precompiled header is only
    # used with the code model it was made with.
    # (-fPIE after the library's -fPIC: the last one counts).
    if(CMAKE_POSITION_INDEPENDENT_CODE)
        target_compile_options(${holder} PRIVATE -fPIE)
    endif()
    veltrane_precompile_headers(${holder} ${ARGN})
endfunction()

function(veltrane_reuse_headers target holder)
    if(VELTRANE_PRECOMPILE_HEADERS)
        target_precompile_headers(${target} REUSE_FROM ${holder})
    endif()
endfunction()
