# Installs the library, its public headers (same relative paths under
# include/), a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)

install(TARGETS schiffli EXPORT schiffliTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/schiffli/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/schiffli
    FILES_MATCHING PATTERN "*.h"
    PATTERN "platform/posix" EXCLUDE
    PATTERN "platform/win32" EXCLUDE)

install(EXPORT schiffliTargets NAMESPACE schiffli::
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/schiffli)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/schiffliConfig.cmake.in
    ${PROJECT_BINARY_DIR}/schiffliConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/schiffli)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/schiffliConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/schiffliConfig.cmake
    ${PROJECT_BINARY_DIR}/schiffliConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/schiffli)

file(RELATIVE_PATH SCHIFFLI_PC_UP /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(${PROJECT_SOURCE_DIR}/cmake/schiffli.pc.in ${PROJECT_BINARY_DIR}/schiffli.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/schiffli.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
