# SPDX-License-Identifier: MIT
# Installs what a host's build needs to find one of the platform libraries:
# a CMake package (<Package>Config.cmake, <Package>ConfigVersion.cmake and the
# exported target Vestra::<ExportName>) and a pkg-config file.
#
#   vestra_install_package_files(<target>
#       PACKAGE <Package> EXPORT_NAME <name> PC_NAME <file name without .pc>
#       INCLUDE_SUBDIR <folder under include/> DESCRIPTION <text>
#       QT_COMPONENTS <Core ...> [PLUGIN_DIR <folder under the prefix>])
#
# The target must be installed with EXPORT <Package>Targets. Everything is
# written relative to the files' own folder, so the files hold no path of
# the build machine and work from any prefix the installation is moved or
# unpacked to. PLUGIN_DIR, the folder where the assistant's service plug-ins
# are installed, becomes the CMake variable <Package>_PLUGIN_DIR and the
# pkg-config variable plugindir (absolute paths).
include(CMakePackageConfigHelpers)

set(VESTRA_PACKAGE_FILES_DIR "${CMAKE_CURRENT_LIST_DIR}")

function(vestra_install_package_files target)
    cmake_parse_arguments(ARG "" "PACKAGE;EXPORT_NAME;PC_NAME;INCLUDE_SUBDIR;DESCRIPTION;PLUGIN_DIR" "QT_COMPONENTS" ${ARGN})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${ARG_EXPORT_NAME})

    set(qt_major 5)
    if(DEFINED QT_VERSION_MAJOR)
        set(qt_major ${QT_VERSION_MAJOR})
    endif()

    set(cmake_dir "${CMAKE_INSTALL_LIBDIR}/cmake/${ARG_PACKAGE}")
    install(EXPORT ${ARG_PACKAGE}Targets
        NAMESPACE Vestra::
        DESTINATION "${cmake_dir}"
        FILE ${ARG_PACKAGE}Targets.cmake)

    # Read by the config template.
    set(VESTRA_PACKAGE ${ARG_PACKAGE})
    set(VESTRA_PACKAGE_EXPORT_NAME ${ARG_EXPORT_NAME})
    set(VESTRA_QT_MAJOR ${qt_major})
    string(REPLACE ";" " " VESTRA_QT_COMPONENTS "${ARG_QT_COMPONENTS}")
    set(VESTRA_PACKAGE_VARIABLES "")
    set(PC_VARIABLES "")
    if(ARG_PLUGIN_DIR)
        # PACKAGE_PREFIX_DIR is the prefix as found from the config file's
        # own folder (configure_package_config_file).
        set(VESTRA_PACKAGE_VARIABLES
"# Where the assistant's service plug-ins are installed.
set(${ARG_PACKAGE}_PLUGIN_DIR \"\${PACKAGE_PREFIX_DIR}/${ARG_PLUGIN_DIR}\")
")
        set(PC_VARIABLES "plugindir=\${prefix}/${ARG_PLUGIN_DIR}\n")
    endif()
    configure_package_config_file(
        "${VESTRA_PACKAGE_FILES_DIR}/VestraLibraryConfig.cmake.in"
        "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PACKAGE}Config.cmake"
        INSTALL_DESTINATION "${cmake_dir}")
    write_basic_package_version_file(
        "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PACKAGE}ConfigVersion.cmake"
        VERSION ${PROJECT_VERSION}
        COMPATIBILITY SameMajorVersion)
    install(FILES
        "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PACKAGE}Config.cmake"
        "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PACKAGE}ConfigVersion.cmake"
        DESTINATION "${cmake_dir}")

    # pkg-config: paths below ${prefix}, which is found from the .pc file's
    # own folder (${pcfiledir}); the Qt modules the headers need.
    set(pc_dir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
    if(IS_ABSOLUTE "${pc_dir}")
        set(PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
    else()
        file(RELATIVE_PATH prefix_from_pc "/root/${pc_dir}" "/root")
        string(REGEX REPLACE "/$" "" prefix_from_pc "${prefix_from_pc}")
        set(PC_PREFIX "\${pcfiledir}/${prefix_from_pc}")
    endif()
    foreach(dir LIBDIR INCLUDEDIR)
        if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
            set(PC_${dir} "${CMAKE_INSTALL_${dir}}")
        else()
            set(PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
        endif()
    endforeach()
    set(PC_REQUIRES "")
    foreach(component ${ARG_QT_COMPONENTS})
        list(APPEND PC_REQUIRES "Qt${qt_major}${component}")
    endforeach()
    string(REPLACE ";" ", " PC_REQUIRES "${PC_REQUIRES}")
    set(PC_NAME ${ARG_PC_NAME})
    set(PC_DESCRIPTION "${ARG_DESCRIPTION}")
    set(PC_INCLUDE_SUBDIR ${ARG_INCLUDE_SUBDIR})
    get_target_property(PC_LIBRARY ${target} OUTPUT_NAME)
    if(NOT PC_LIBRARY)
        set(PC_LIBRARY ${target})
    endif()
    configure_file("${VESTRA_PACKAGE_FILES_DIR}/vestra-library.pc.in"
                   "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PC_NAME}.pc" @ONLY)
    install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PC_NAME}.pc"
            DESTINATION "${pc_dir}")
endfunction()
