find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(benchmark REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(spdlog REQUIRED)

pkg_check_modules(platform REQUIRED IMPORTED_TARGET
  sdl2 SDL2_mixer glesv2 freetype2 libunibreak pugixml spng zlib libcurl libcrypto imgui stb)
pkg_check_modules(http_server REQUIRED IMPORTED_TARGET cpp-httplib libssl libcrypto)
pkg_check_modules(vector_art REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
pkg_check_modules(x11 REQUIRED IMPORTED_TARGET x11)
