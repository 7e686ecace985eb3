include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

# What applications include. These and all they include in turn are installed; every other header
# is internal.
set(entry_headers
  tavip/tavip.h
  tavip/kit/api/kit.h
  tavip/framework/bridge/ostrem_lib.h)

set(pending ${entry_headers})
set(public_headers)
while(pending)
  list(POP_FRONT pending header)
  if(NOT header IN_LIST public_headers)
    list(APPEND public_headers ${header})
    file(STRINGS src/${header} includes REGEX "^#include <tavip/")
    list(TRANSFORM includes REPLACE "^#include <([^>]*)>.*" "\\1")
    list(APPEND pending ${includes})
  endif()
endwhile()
list(TRANSFORM public_headers PREPEND src/)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${public_headers})
target_sources(TavIp PUBLIC FILE_SET HEADERS BASE_DIRS src FILES ${public_headers})

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/TavIp)
install(TARGETS TavIp EXPORT TavIpTargets FILE_SET HEADERS)
install(EXPORT TavIpTargets NAMESPACE TavIp:: DESTINATION ${package_folder})

get_target_property(library_type TavIp TYPE)
configure_package_config_file(cmake/TavIpConfig.cmake.in TavIpConfig.cmake
                              INSTALL_DESTINATION ${package_folder})
write_basic_package_version_file(TavIpConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TavIpConfig.cmake ${PROJECT_BINARY_DIR}/TavIpConfigVersion.cmake
        DESTINATION ${package_folder})
