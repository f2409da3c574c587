# macOS: VELTRANEInstaller.app with the AU, VST3 and CLAP bundles in Contents/Resources/InstallPayload.
enable_language(OBJCXX)

file(GLOB VELTRANE_INSTALLER_MAC_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/mac/*.mm"
    "${CMAKE_CURRENT_SOURCE_DIR}/mac/*.h")

add_executable(VELTRANEInstaller MACOSX_BUNDLE ${VELTRANE_INSTALLER_MAC_SOURCES})
set_target_properties(VELTRANEInstaller PROPERTIES
    MACOSX_BUNDLE_BUNDLE_NAME "VELTRANEInstaller"
    MACOSX_BUNDLE_GUI_IDENTIFIER "${VELTRANE_BUNDLE_ID}.installer"
    MACOSX_BUNDLE_BUNDLE_VERSION "${VELTRANE_INSTALLER_VERSION}"
    MACOSX_BUNDLE_SHORT_VERSION_STRING "${VELTRANE_INSTALLER_VERSION}")
target_compile_options(VELTRANEInstaller PRIVATE -fobjc-arc ${VELTRANE_INSTALLER_WARNINGS})
target_include_directories(VELTRANEInstaller PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/mac")
target_link_libraries(VELTRANEInstaller PRIVATE veltrane_installer_core "-framework AppKit" "-framework Foundation")

set(payload "$<TARGET_BUNDLE_CONTENT_DIR:VELTRANEInstaller>/Resources/InstallPayload")
add_custom_command(TARGET VELTRANEInstaller POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${payload}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${payload}"
    VERBATIM)

foreach(format_and_name "AU|QV Veltrane.component" "VST3|QV Veltrane.vst3" "CLAP|QV Veltrane.clap")
    string(REPLACE "|" ";" format_and_name "${format_and_name}")
    list(GET format_and_name 0 format)
    list(GET format_and_name 1 name)
    if(TARGET Veltrane_${format})
        veltrane_plugin_bundle_dir(${format} bundle)
        add_dependencies(VELTRANEInstaller Veltrane_${format})
        add_custom_command(TARGET VELTRANEInstaller POST_BUILD
            COMMAND "${CMAKE_COMMAND}" -E copy_directory "${bundle}" "${payload}/${name}"
            VERBATIM)
    endif()
endforeach()

set(VELTRANE_PACKAGE_DIR "${PROJECT_BINARY_DIR}/package/VELTRANEInstaller-${VELTRANE_INSTALLER_VERSION}-macos")
add_custom_target(package-installer
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${VELTRANE_PACKAGE_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${VELTRANE_PACKAGE_DIR}/VELTRANEInstaller.app"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "$<TARGET_BUNDLE_DIR:VELTRANEInstaller>"
            "${VELTRANE_PACKAGE_DIR}/VELTRANEInstaller.app"
    DEPENDS VELTRANEInstaller
    COMMENT "Packaging VELTRANEInstaller.app"
    VERBATIM)
