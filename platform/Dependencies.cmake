# Third-party libraries of the engine layer. They stay private: no game header sees their types.
find_package(PkgConfig REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(date REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

target_link_libraries(platform
    PUBLIC nlohmann_json::nlohmann_json
    PRIVATE PkgConfig::BULLET PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::EPOXY
            OpenSSL::Crypto date::date stb)
