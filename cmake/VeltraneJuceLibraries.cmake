# JUCE compiled once per build configuration.
#
#   veltrane_juce          the modules the plug-in uses, compiled with the plug-in's own JUCE
#                          settings; the engine, the plug-in's shared code, the tools, the tests
#                          and the benchmarks all link this one library. It is the plug-in
#                          layer (juce_audio_processors, juce_audio_utils) on veltrane_juce_base,
#                          every other module.
#   veltrane_juce_hosting  the plug-in layer set up to host plug-ins (VST3 and LV2 hosting on), on
#                          the same base, for the programs that load the built bundles as a DAW
#                          does: the host tests, the CLAP host tests and pluginval.
#
# A library compiles the modules' own files and publishes what code built against those
# modules needs: the module folder, the JUCE_MODULE_AVAILABLE_* switches, the SDK header
# folders and system libraries the modules ask for, and the project's JUCE settings. A consumer
# only links it.

set(VELTRANE_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    # In Debug builds JUCE's assertions go through juce::Logger, where the test programs
    # catch them and fail the running test.
    $<$<CONFIG:Debug>:JUCE_LOG_ASSERTIONS=1>)
# The Standalone offers JACK beside ALSA (JUCE loads libjack at run time).
if(NOT APPLE AND NOT WIN32)
    list(APPEND VELTRANE_JUCE_DEFINITIONS JUCE_JACK=1)
endif()

# GCC 12 reports a false dangling-pointer warning inside JUCE's ListenerList for every
# file that uses it; it says nothing about this project's code.
set(VELTRANE_EXTRA_WARNING_OPTIONS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    set(VELTRANE_EXTRA_WARNING_OPTIONS -Wno-dangling-pointer)
endif()

# The JUCE modules a list of module targets brings, dependencies included (juce_dsp brings
# juce_audio_formats, juce_audio_basics and juce_core), in `out_var`; in `others_var` what
# else they link: header folders (the VST3 and LV2 SDKs) and system libraries.
function(veltrane_juce_module_closure out_var others_var)
    set(pending ${ARGN})
    set(seen)
    set(others)
    while(pending)
        list(POP_FRONT pending item)
        string(REGEX REPLACE "^juce::" "" name "${item}")
        if(name IN_LIST seen OR item IN_LIST others)
            continue()
        endif()
        set(is_module OFF)
        if(name MATCHES "^juce_[a-z0-9_]+$" AND TARGET ${name})
            get_target_property(defs ${name} INTERFACE_COMPILE_DEFINITIONS)
            if("JUCE_MODULE_AVAILABLE_${name}=1" IN_LIST defs)
                set(is_module ON)
            endif()
        endif()
        if(NOT is_module)
            list(APPEND others "${item}")
            continue()
        endif()
        list(APPEND seen ${name})
        get_target_property(deps ${name} INTERFACE_LINK_LIBRARIES)
        if(deps)
            list(APPEND pending ${deps})
        endif()
    endwhile()
    list(SORT seen)
    set(${out_var} ${seen} PARENT_SCOPE)
    set(${others_var} ${others} PARENT_SCOPE)
endfunction()

# The definitions of code built against the given JUCE modules: what the modules themselves
# ask of their users and the project's JUCE settings.
function(veltrane_juce_usage modules_var definitions_var)
    set(definitions ${VELTRANE_JUCE_DEFINITIONS})
    foreach(module IN LISTS ${modules_var})
        get_target_property(defs ${module} INTERFACE_COMPILE_DEFINITIONS)
        list(APPEND definitions ${defs})
    endforeach()
    list(REMOVE_DUPLICATES definitions)
    set(${definitions_var} ${definitions} PARENT_SCOPE)
endfunction()

# Plug-in binaries export only their entry points, never JUCE's or the engine's classes: two
# plug-ins built on different JUCE versions must not bind to each other's code in one host.
function(veltrane_hide_symbols target)
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# veltrane_add_juce_library(target USES juce::... [COMPILE module ...] [LINK lib ...]
#                           [DEFINITIONS ...] [PRIVATE_DEFINITIONS ...])
# A library of the JUCE modules named in COMPILE (default: every module USES brings), compiled
# and used as code built against the USES modules is.
function(veltrane_add_juce_library target)
    cmake_parse_arguments(ARG "" "" "USES;COMPILE;LINK;DEFINITIONS;PRIVATE_DEFINITIONS" ${ARGN})
    veltrane_juce_module_closure(modules others ${ARG_USES})
    veltrane_juce_usage(modules definitions)
    set(compiled ${modules})
    if(ARG_COMPILE)
        set(compiled ${ARG_COMPILE})
    endif()

    add_library(${target} STATIC)
    foreach(module IN LISTS compiled)
        get_target_property(sources ${module} INTERFACE_SOURCES)
        target_sources(${target} PRIVATE ${sources})
    endforeach()
    target_link_libraries(${target} PUBLIC ${ARG_LINK} ${others} juce::juce_recommended_config_flags)
    # Debian's JUCE draws images with the system's libpng and libjpeg.
    if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries(${target} PRIVATE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()
    target_include_directories(${target} PUBLIC "${VELTRANE_JUCE_MODULES_DIR}")
    target_compile_definitions(${target}
        PUBLIC ${definitions} ${ARG_DEFINITIONS}
        PRIVATE ${ARG_PRIVATE_DEFINITIONS})
    target_compile_options(${target} PUBLIC ${VELTRANE_EXTRA_WARNING_OPTIONS})
    target_compile_features(${target} PUBLIC cxx_std_17)
    veltrane_hide_symbols(${target})
endfunction()

# Every module but the plug-in layer (juce_audio_processors, juce_audio_utils), compiled with the
# plug-in's settings (the shared-code target's definitions, as JUCE would compile them inside
# that target); none of them reads a plug-in hosting switch, so the hosts use them too.
set(VELTRANE_PLUGIN_JUCE_MODULES
    juce::juce_audio_utils
    juce::juce_audio_formats
    juce::juce_audio_processors
    juce::juce_dsp
    juce::juce_gui_extra)
veltrane_juce_module_closure(_all_modules _others ${VELTRANE_PLUGIN_JUCE_MODULES})
set(_base_modules ${_all_modules})
list(REMOVE_ITEM _base_modules juce_audio_processors juce_audio_utils)
veltrane_add_juce_library(veltrane_juce_base
    USES ${VELTRANE_PLUGIN_JUCE_MODULES}
    COMPILE ${_base_modules}
    PRIVATE_DEFINITIONS $<TARGET_PROPERTY:Veltrane,COMPILE_DEFINITIONS>)

# The plug-in's JUCE: the plug-in layer with the plug-in's settings, on the base.
veltrane_add_juce_library(veltrane_juce
    USES ${VELTRANE_PLUGIN_JUCE_MODULES}
    COMPILE juce_audio_processors juce_audio_utils
    LINK veltrane_juce_base
    PRIVATE_DEFINITIONS $<TARGET_PROPERTY:Veltrane,COMPILE_DEFINITIONS>)

# The hosts' JUCE: the plug-in layer with VST3 and LV2 hosting on, on the same base.
veltrane_add_juce_library(veltrane_juce_hosting
    USES juce::juce_audio_utils juce::juce_audio_processors juce::juce_audio_devices
    COMPILE juce_audio_processors juce_audio_utils
    LINK veltrane_juce_base
    DEFINITIONS
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LV2=1
        JUCE_PLUGINHOST_AU=1
        JUCE_PLUGINHOST_LADSPA=0
    PRIVATE_DEFINITIONS
        JUCE_STANDALONE_APPLICATION=1
        JUCER_ENABLE_GPL_MODE=1)
set_target_properties(veltrane_juce_hosting PROPERTIES EXCLUDE_FROM_ALL ON)

# The modules the GUI-free DSP may see: juce_dsp and what it depends on.
veltrane_juce_module_closure(VELTRANE_DSP_JUCE_MODULES VELTRANE_DSP_JUCE_OTHERS juce::juce_dsp)
