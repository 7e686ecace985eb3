# All of these are private to the library: no installed header includes them.
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
find_package(ZXing REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(Cairo REQUIRED IMPORTED_TARGET cairo)

# Boost.Format and SimpleIni are headers only.
find_path(BOOST_FORMAT_INCLUDE_DIR boost/format.hpp REQUIRED)
find_path(SIMPLEINI_INCLUDE_DIR SimpleIni.h REQUIRED)
include_directories(SYSTEM ${BOOST_FORMAT_INCLUDE_DIR} ${SIMPLEINI_INCLUDE_DIR})

set(TAVIP_DEPENDENCIES Threads::Threads fmt::fmt pugixml::pugixml ZXing::ZXing PkgConfig::Cairo)
