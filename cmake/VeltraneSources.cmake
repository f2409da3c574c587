# The project's libraries, one folder each; sources are found by folder, so a new stage or
# painter is picked up without touching the build files.
#
#   VeltraneDsp             plugin/processor/dsp/: the GUI-free DSP. It compiles against an
#                           include folder that holds only itself and the JUCE modules juce_dsp
#                           needs: a GUI, processor or editor include there fails the build.
#   VeltraneEngine          the processor, its parameters, state and editor services, and the
#                           presets (plugin/processor/ outside dsp/, plugin/presets/), on the DSP;
#                           object files that one of the two libraries below holds.
#   VeltraneEngineHeadless  the engine for programs without the plug-in's window (render tool,
#                           engine tests, audio benchmarks): the processor offers no editor.
#   Veltrane                the plug-in's shared code (JUCE's shared-code target): the editor,
#                           the look-and-feel and the resources on the engine.
#
# Every library carries its usage requirements (include folders, definitions, JUCE): a
# consumer only links it. JUCE itself is the one veltrane_juce library below them all
# (cmake/VeltraneJuceLibraries.cmake).

include(cmake/VeltranePrecompiledHeaders.cmake)

set(VELTRANE_PLUGIN_DIR "${PROJECT_SOURCE_DIR}/plugin")
set(VELTRANE_PROCESSOR_DIR "${VELTRANE_PLUGIN_DIR}/processor")

# Code of the project gets its own warnings on top of JUCE's recommended ones.
function(veltrane_project_library target)
    target_link_libraries(${target} PRIVATE juce::juce_recommended_warning_flags)
    veltrane_hide_symbols(${target})
endfunction()

# --- The DSP ---------------------------------------------------------------------------------

# Its include folder: links to the DSP's own folder (under the name every file includes it by),
# the compatibility header and the JUCE modules it may use. Nothing else is reachable.
set(VELTRANE_DSP_INCLUDE_DIR "${PROJECT_BINARY_DIR}/include-dsp")
file(REMOVE_RECURSE "${VELTRANE_DSP_INCLUDE_DIR}")
file(MAKE_DIRECTORY "${VELTRANE_DSP_INCLUDE_DIR}/processor")
file(CREATE_LINK "${VELTRANE_PROCESSOR_DIR}/dsp" "${VELTRANE_DSP_INCLUDE_DIR}/processor/dsp" SYMBOLIC)
file(CREATE_LINK "${VELTRANE_PLUGIN_DIR}/VeltraneJuceCompat.h" "${VELTRANE_DSP_INCLUDE_DIR}/VeltraneJuceCompat.h" SYMBOLIC)
foreach(module IN LISTS VELTRANE_DSP_JUCE_MODULES)
    file(CREATE_LINK "${VELTRANE_JUCE_MODULES_DIR}/${module}" "${VELTRANE_DSP_INCLUDE_DIR}/${module}" SYMBOLIC)
endforeach()
veltrane_juce_usage(VELTRANE_DSP_JUCE_MODULES VELTRANE_DSP_JUCE_DEFINITIONS)

file(GLOB_RECURSE VELTRANE_DSP_SOURCES CONFIGURE_DEPENDS
    "${VELTRANE_PROCESSOR_DIR}/dsp/*.cpp"
    "${VELTRANE_PROCESSOR_DIR}/dsp/*.h")
add_library(VeltraneDsp STATIC ${VELTRANE_DSP_SOURCES})
veltrane_project_library(VeltraneDsp)
target_include_directories(VeltraneDsp
    PRIVATE "${VELTRANE_DSP_INCLUDE_DIR}"
    INTERFACE "${VELTRANE_PLUGIN_DIR}")
target_compile_definitions(VeltraneDsp PRIVATE ${VELTRANE_DSP_JUCE_DEFINITIONS})
target_compile_options(VeltraneDsp PRIVATE ${VELTRANE_EXTRA_WARNING_OPTIONS})
target_link_libraries(VeltraneDsp PRIVATE juce::juce_recommended_config_flags)
veltrane_precompile_headers(VeltraneDsp <juce_dsp/juce_dsp.h>)
# Its consumers see all of JUCE; the DSP itself does not.
target_link_libraries(VeltraneDsp INTERFACE veltrane_juce)
# The compressor's conversion loops select with comparisons; GCC vectorises them only when
# comparisons may not trap. The results are the same bits.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties("${VELTRANE_PROCESSOR_DIR}/dsp/dynamics/VeltraneCompressorPasses.cpp"
        TARGET_DIRECTORY VeltraneDsp PROPERTIES COMPILE_OPTIONS "-fno-trapping-math")
endif()

# --- The engine ------------------------------------------------------------------------------

file(GLOB_RECURSE VELTRANE_ENGINE_SOURCES CONFIGURE_DEPENDS
    "${VELTRANE_PROCESSOR_DIR}/*.cpp"
    "${VELTRANE_PROCESSOR_DIR}/*.h"
    "${VELTRANE_PLUGIN_DIR}/presets/*.cpp"
    "${VELTRANE_PLUGIN_DIR}/presets/*.h")
list(FILTER VELTRANE_ENGINE_SOURCES EXCLUDE REGEX "^${VELTRANE_PROCESSOR_DIR}/(dsp|headless)/")
# Object files, so that they land in the same archive as the editor a program links with them
# (the processor's createEditor is defined there or by the headless library).
add_library(VeltraneEngine OBJECT ${VELTRANE_ENGINE_SOURCES} "${VELTRANE_PLUGIN_DIR}/VeltraneJuceCompat.h")
veltrane_project_library(VeltraneEngine)
target_include_directories(VeltraneEngine PUBLIC "${VELTRANE_PLUGIN_DIR}")
target_link_libraries(VeltraneEngine PUBLIC VeltraneDsp veltrane_juce)
veltrane_precompile_headers(VeltraneEngine
    <juce_audio_processors/juce_audio_processors.h> <juce_dsp/juce_dsp.h>)
# The preset files record the plug-in's version; the engine has no plug-in defines.
target_compile_definitions(VeltraneEngine PRIVATE "JucePlugin_VersionString=\"${PROJECT_VERSION}\"")

add_library(VeltraneEngineHeadless STATIC "${VELTRANE_PROCESSOR_DIR}/headless/VeltraneHeadlessEditor.cpp")
veltrane_project_library(VeltraneEngineHeadless)
target_link_libraries(VeltraneEngineHeadless PUBLIC VeltraneEngine)

# --- The plug-in's shared code ---------------------------------------------------------------

file(GLOB_RECURSE VELTRANE_PLUGIN_SOURCES CONFIGURE_DEPENDS
    "${VELTRANE_PLUGIN_DIR}/editor/*.cpp"
    "${VELTRANE_PLUGIN_DIR}/editor/*.h"
    "${VELTRANE_PLUGIN_DIR}/lookandfeel/*.cpp"
    "${VELTRANE_PLUGIN_DIR}/lookandfeel/*.h"
    "${VELTRANE_PLUGIN_DIR}/resources/*.cpp"
    "${VELTRANE_PLUGIN_DIR}/resources/*.h"
    "${VELTRANE_PLUGIN_DIR}/VeltraneJuceGraphicsCompat.h")

target_sources(Veltrane PRIVATE ${VELTRANE_PLUGIN_SOURCES})
target_include_directories(Veltrane PUBLIC "${VELTRANE_PLUGIN_DIR}")
target_compile_definitions(Veltrane PUBLIC "JucePlugin_LV2URI=\"${VELTRANE_LV2_URI}\"")
target_link_libraries(Veltrane
    PUBLIC
        VeltraneEngine
        veltrane_juce
        juce::juce_recommended_warning_flags)

veltrane_precompile_headers(Veltrane
    <juce_gui_extra/juce_gui_extra.h> <juce_audio_processors/juce_audio_processors.h> <juce_dsp/juce_dsp.h>)
# The embedded artwork is data alone, and JUCE's own unit in this target sets up its own headers.
set_source_files_properties(${VELTRANE_PLUGIN_DIR}/resources/VeltraneLogoData_*.cpp
    "${VELTRANE_JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_utils.cpp"
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)

# JUCE writes the LV2 manifest's binary name unescaped; a name without a space keeps
# the bundle loadable by lilv.
if(TARGET Veltrane_LV2)
    set_target_properties(Veltrane_LV2 PROPERTIES OUTPUT_NAME "QV_Veltrane")
endif()

# Consumers of the engine alone (the render tool, the engine tests, the audio benchmarks).
veltrane_add_header_holder(veltrane_headers_engine VeltraneEngineHeadless
    <juce_audio_processors/juce_audio_processors.h> <juce_dsp/juce_dsp.h>)
function(veltrane_link_engine target)
    target_link_libraries(${target} PRIVATE VeltraneEngineHeadless juce::juce_recommended_warning_flags)
    veltrane_reuse_headers(${target} veltrane_headers_engine)
endfunction()

# Consumers of the plug-in's shared code (editor tests, tools that draw).
veltrane_add_header_holder(veltrane_headers_shared Veltrane
    <juce_gui_extra/juce_gui_extra.h> <juce_audio_processors/juce_audio_processors.h> <juce_dsp/juce_dsp.h>)
function(veltrane_link_shared target)
    target_link_libraries(${target} PRIVATE Veltrane juce::juce_recommended_warning_flags)
    veltrane_reuse_headers(${target} veltrane_headers_shared)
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
