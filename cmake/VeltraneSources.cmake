# Sources are found by folder so that a new stage or painter is picked up without
# touching the build files.
#
# Layers:
#   VeltraneDsp     the stages (plugin/processor/ minus the processor frame), compiled
#                   against juce_dsp and its dependencies only: no graphics or GUI module.
#   VeltraneEngine  the stages plus the processor frame and the GUI-free preset code; a
#                   complete static library (with its JUCE modules) for the tools and the
#                   engine tests. JUCE 7.0.5's juce_audio_processors declares juce_gui_extra
#                   as a dependency, so the processor cannot be compiled without those
#                   modules; the engine's own code includes none of them.
#   Veltrane        the plug-in's shared code: the engine's objects plus the editor, the
#                   look-and-feel and the resources.
#
# Each JUCE module is compiled once per final binary: the engine objects are object
# libraries that carry no JUCE code, and whichever library ends a link brings the modules.

set(VELTRANE_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# GCC 12 reports a false dangling-pointer warning inside JUCE's ListenerList for every
# module that uses it; it says nothing about this project's code.
set(VELTRANE_EXTRA_WARNING_OPTIONS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    set(VELTRANE_EXTRA_WARNING_OPTIONS -Wno-dangling-pointer)
endif()

# A static library holding the given JUCE modules; its compile settings are what the
# code built against those modules uses.
function(veltrane_add_juce_modules target)
    add_library(${target} STATIC)
    target_link_libraries(${target}
        PRIVATE ${ARGN}
        PUBLIC juce::juce_recommended_config_flags)
    # Debian's JUCE draws images with the system's libpng and libjpeg.
    if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries(${target} PRIVATE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()
    target_compile_definitions(${target} PUBLIC ${VELTRANE_JUCE_DEFINITIONS})
    target_compile_options(${target} PUBLIC ${VELTRANE_EXTRA_WARNING_OPTIONS})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# Compiles `target` with the JUCE headers and settings of a module library, without
# linking it.
function(veltrane_use_juce_settings target modules)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:${modules},INCLUDE_DIRECTORIES>
        "${PROJECT_SOURCE_DIR}/plugin")
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:${modules},COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE
        $<TARGET_PROPERTY:${modules},COMPILE_OPTIONS>)
    target_link_libraries(${target} PRIVATE juce::juce_recommended_warning_flags)
endfunction()

veltrane_add_juce_modules(veltrane_juce_dsp juce::juce_dsp)
set_target_properties(veltrane_juce_dsp PROPERTIES EXCLUDE_FROM_ALL ON)
veltrane_add_juce_modules(veltrane_juce_engine juce::juce_audio_processors juce::juce_dsp)

# The processor frame: the files that need juce_audio_processors. Everything else in
# plugin/processor/ is a stage and must build against juce_dsp alone.
file(GLOB_RECURSE VELTRANE_PROCESSOR_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/plugin/processor/*.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/processor/*.h")
set(VELTRANE_FRAME_PATTERN
    "/plugin/processor/(VeltraneAudioProcessor|VeltraneProcessor|VeltraneParameterLayout|VeltraneParameterRefs)[^/]*$")
set(VELTRANE_FRAME_SOURCES ${VELTRANE_PROCESSOR_SOURCES})
list(FILTER VELTRANE_FRAME_SOURCES INCLUDE REGEX "${VELTRANE_FRAME_PATTERN}")
set(VELTRANE_STAGE_SOURCES ${VELTRANE_PROCESSOR_SOURCES})
list(FILTER VELTRANE_STAGE_SOURCES EXCLUDE REGEX "${VELTRANE_FRAME_PATTERN}")
list(FILTER VELTRANE_FRAME_SOURCES EXCLUDE REGEX "/headless/")
list(FILTER VELTRANE_STAGE_SOURCES EXCLUDE REGEX "/headless/")

file(GLOB_RECURSE VELTRANE_PRESET_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/plugin/presets/*.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/presets/*.h")

add_library(VeltraneDsp OBJECT ${VELTRANE_STAGE_SOURCES} "${PROJECT_SOURCE_DIR}/plugin/VeltraneJuceCompat.h")
veltrane_use_juce_settings(VeltraneDsp veltrane_juce_dsp)
# The compressor's conversion loops select with comparisons; GCC vectorises them only when
# comparisons may not trap. The results are the same bits.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties("${PROJECT_SOURCE_DIR}/plugin/processor/VeltraneCompressorPasses.cpp"
        TARGET_DIRECTORY VeltraneDsp PROPERTIES COMPILE_OPTIONS "-fno-trapping-math")
endif()

add_library(VeltraneEngineFrame OBJECT ${VELTRANE_FRAME_SOURCES} ${VELTRANE_PRESET_SOURCES})
veltrane_use_juce_settings(VeltraneEngineFrame veltrane_juce_engine)
# The preset files record the plug-in's version; the engine has no plug-in defines.
target_compile_definitions(VeltraneEngineFrame PRIVATE "JucePlugin_VersionString=\"${PROJECT_VERSION}\"")

# The engine on its own: without the plug-in's editor it offers none.
add_library(VeltraneEngine STATIC
    $<TARGET_OBJECTS:VeltraneDsp>
    $<TARGET_OBJECTS:VeltraneEngineFrame>
    "${PROJECT_SOURCE_DIR}/plugin/processor/headless/VeltraneHeadlessEditor.cpp")
veltrane_use_juce_settings(VeltraneEngine veltrane_juce_engine)
target_link_libraries(VeltraneEngine PUBLIC veltrane_juce_engine)

# Consumers of the engine alone (the render tool, the engine tests, the benchmarks of the
# audio path).
function(veltrane_link_engine target)
    target_link_libraries(${target} PRIVATE VeltraneEngine juce::juce_recommended_warning_flags)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:veltrane_juce_engine,INCLUDE_DIRECTORIES>
        "${PROJECT_SOURCE_DIR}/plugin")
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:veltrane_juce_engine,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE
        $<TARGET_PROPERTY:veltrane_juce_engine,COMPILE_OPTIONS>)
endfunction()

# The plug-in's shared code: engine objects, editor, look-and-feel and resources.
file(GLOB_RECURSE VELTRANE_PLUGIN_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/plugin/editor/*.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/editor/*.h"
    "${PROJECT_SOURCE_DIR}/plugin/lookandfeel/*.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/lookandfeel/*.h"
    "${PROJECT_SOURCE_DIR}/plugin/resources/*.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/resources/*.h"
    "${PROJECT_SOURCE_DIR}/plugin/VeltraneJuceGraphicsCompat.h")

target_sources(Veltrane PRIVATE
    ${VELTRANE_PLUGIN_SOURCES}
    $<TARGET_OBJECTS:VeltraneDsp>
    $<TARGET_OBJECTS:VeltraneEngineFrame>)
target_include_directories(Veltrane PUBLIC "${PROJECT_SOURCE_DIR}/plugin")

target_compile_definitions(Veltrane
    PUBLIC
        ${VELTRANE_JUCE_DEFINITIONS}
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

target_compile_options(Veltrane PUBLIC ${VELTRANE_EXTRA_WARNING_OPTIONS})

# JUCE writes the LV2 manifest's binary name unescaped; a name without a space keeps
# the bundle loadable by lilv.
if(TARGET Veltrane_LV2)
    set_target_properties(Veltrane_LV2 PROPERTIES OUTPUT_NAME "QV_Veltrane")
endif()

# Consumers of the plug-in's shared code (editor tests, tools that draw) compile against
# the same JUCE module headers and settings as the library itself.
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
