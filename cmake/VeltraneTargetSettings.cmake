# Settings of the plug-in targets that JUCE has no option for (after juce_add_plugin).

# Without the plug-ins (a Debug build of the tests), the format targets exist but are not
# built by default.
if(NOT VELTRANE_BUILD_PLUGINS)
    foreach(format IN LISTS VELTRANE_FORMATS)
        if(TARGET Veltrane_${format})
            set_target_properties(Veltrane_${format} PROPERTIES EXCLUDE_FROM_ALL ON)
        endif()
    endforeach()
endif()

# LV2 reads a zero or odd lv2:minorVersion, or an odd lv2:microVersion, as a development
# version that hosts may hide. The product version M.m.p is published as minor 2(100M + m) and
# micro 2p: even, non-zero and growing with every release (1.0.0 -> 200.0). The product's own
# version string (doap:revision, the other formats) stays M.m.p.
if(TARGET Veltrane_LV2)
    math(EXPR VELTRANE_LV2_MINOR_VERSION "2 * (100 * ${PROJECT_VERSION_MAJOR} + ${PROJECT_VERSION_MINOR})")
    math(EXPR VELTRANE_LV2_MICRO_VERSION "2 * ${PROJECT_VERSION_PATCH}")
    target_compile_definitions(Veltrane_LV2 PRIVATE
        JucePlugin_LV2MinorVersion=${VELTRANE_LV2_MINOR_VERSION}
        JucePlugin_LV2MicroVersion=${VELTRANE_LV2_MICRO_VERSION})
endif()
