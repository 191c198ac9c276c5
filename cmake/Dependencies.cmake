# The platform libraries. Only kit/ and particles/ may use the platform ones; the game layer
# calls TinyXML for its XML tree.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(OPENJP2 REQUIRED IMPORTED_TARGET libopenjp2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)

set(KALDORAN_KIT_LIBS
    PkgConfig::SDL2 PkgConfig::PNG PkgConfig::JPEG PkgConfig::FREETYPE PkgConfig::VORBISFILE
    PkgConfig::MINIZIP PkgConfig::ZLIB Threads::Threads PkgConfig::OPENJP2)
set(KALDORAN_GAME_LIBS PkgConfig::TINYXML)
