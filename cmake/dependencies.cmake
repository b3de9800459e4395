# The Debian packages that provide these are listed in tools/packages.txt.
find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core DBus Gui HttpServer Multimedia Network Positioning QuickWidgets Sensors Svg Test WebEngineWidgets Widgets)
find_package(Qt6Keychain REQUIRED)
find_package(GTest REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(Minizip REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(Plist REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(ProtobufC REQUIRED IMPORTED_TARGET libprotobuf-c)
pkg_check_modules(TagLib REQUIRED IMPORTED_TARGET taglib)
