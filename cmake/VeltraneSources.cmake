# Sources of the shared library, found by folder so that a new stage or painter is
# picked up without touching the build files.
file(GLOB_RECURSE VELTRANE_PLUGIN_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/plugin/*.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/*.h")

target_sources(Veltrane PRIVATE ${VELTRANE_PLUGIN_SOURCES})
target_include_directories(Veltrane PUBLIC "${PROJECT_SOURCE_DIR}/plugin")

target_compile_definitions(Veltrane
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
        "JucePlugin_LV2URI=\"${VELTRANE_LV2_URI}\"")

target_link_libraries(Veltrane
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_dsp
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

# GCC 12 reports a false dangling-pointer warning inside JUCE's ListenerList for every
# module that uses it; it says nothing about this project's code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(Veltrane PUBLIC -Wno-dangling-pointer)
endif()

# JUCE writes the LV2 manifest's binary name unescaped; a name without a space keeps
# the bundle loadable by lilv.
if(TARGET Veltrane_LV2)
    set_target_properties(Veltrane_LV2 PROPERTIES OUTPUT_NAME "QV_Veltrane")
endif()

# Consumers of the shared library (tests, tools, benchmarks) compile against the same
# JUCE module headers and settings as the library itself.
function(veltrane_link_shared target)
    target_link_libraries(${target} PRIVATE Veltrane)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:Veltrane,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:Veltrane,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE
        $<TARGET_PROPERTY:Veltrane,COMPILE_OPTIONS>)
endfunction()

add_subdirectory(tools)

# The installer is its own program and links nothing of the plug-in.
if(EXISTS "${PROJECT_SOURCE_DIR}/installer/CMakeLists.txt")
    add_subdirectory(installer)
endif()

if(VELTRANE_BUILD_TESTS)
    enable_testing()
    add_subdirectory(tests)
endif()

if(VELTRANE_BUILD_BENCHMARKS)
    add_subdirectory(bench)
endif()
