# The CLAP plug-in (Linux and macOS), built from the same shared code as the other
# formats by the vendored clap-juce-extensions. Nothing is downloaded: the library's
# optional fetches stay off and its pinned clap and clap-helpers sources are vendored.
if(NOT (APPLE OR CMAKE_SYSTEM_NAME STREQUAL "Linux"))
    return()
endif()

set(CLAP_HELPERS_DOWNLOAD_DEPENDENCIES OFF CACHE BOOL "" FORCE)
set(CLAP_HELPERS_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(CLAP_BUILD_TESTS OFF CACHE BOOL "" FORCE)
add_subdirectory("${PROJECT_SOURCE_DIR}/third_party/clap-juce-extensions"
    "${PROJECT_BINARY_DIR}/clap-juce-extensions" EXCLUDE_FROM_ALL)

# The CLAP id is the bundle identifier (on macOS also the .clap bundle's), which the
# installer matches.
set(VELTRANE_CLAP_ID "${VELTRANE_BUNDLE_ID}")
clap_juce_extensions_plugin(TARGET Veltrane
    CLAP_ID "${VELTRANE_CLAP_ID}"
    CLAP_FEATURES audio-effect compressor equalizer mono stereo
    CLAP_MANUAL_URL "https://qvaudio.com"
    CLAP_SUPPORT_URL "https://qvaudio.com"
    # Lists and switches as stepped parameters over their own index range.
    CLAP_USE_JUCE_PARAMETER_RANGES DISCRETE)

# state.load() refuses data that is not a saved state of this plug-in.
target_compile_definitions(Veltrane_CLAP PRIVATE
    CLAP_STATE_CHECK_HEADER="processor/state/VeltraneStateRecognition.h"
    CLAP_STATE_CHECK=VeltraneStateRecognition::isVeltraneState)

# Built with the other formats when a script asks for all of them.
if(TARGET Veltrane_All)
    add_dependencies(Veltrane_All Veltrane_CLAP)
endif()

# The wrapper is third-party code; its warnings are not ours to fix.
set_source_files_properties(
    "${PROJECT_SOURCE_DIR}/third_party/clap-juce-extensions/src/wrapper/clap-juce-wrapper.cpp"
    TARGET_DIRECTORY Veltrane_CLAP
    PROPERTIES COMPILE_OPTIONS "-w")
