# The web build's libraries, under the names the desktop build finds them by, so the folders'
# CMakeLists stay as they are. The C libraries come from the prefix that scripts/web-libs builds
# with emscripten (COINPUSHER_WEB_PREFIX); the header-only ones from Debian's own headers, each
# through a folder of its own so that no other system header is seen.
if(NOT COINPUSHER_WEB_PREFIX)
    message(FATAL_ERROR "the web build needs -DCOINPUSHER_WEB_PREFIX=<the folder scripts/web-libs prints>")
endif()
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir glm nlohmann date CLI stb)
    if(NOT EXISTS ${web_include}/${dir})
        file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
    endif()
endforeach()

function(web_interface name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} SYSTEM INTERFACE ${web_include} ${ARGN})
endfunction()
web_interface(glm::glm)
target_compile_definitions(glm::glm INTERFACE GLM_FORCE_SILENT_WARNINGS)
web_interface(nlohmann_json::nlohmann_json)
web_interface(date::date)
web_interface(CLI11::CLI11)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL) # WebGL 2 needs no loader

function(web_library name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} SYSTEM INTERFACE ${COINPUSHER_WEB_PREFIX}/include ${web_include})
    set(libs)
    foreach(lib ${ARGN})
        list(APPEND libs ${COINPUSHER_WEB_PREFIX}/lib/lib${lib}.a)
    endforeach()
    target_link_libraries(${name} INTERFACE ${libs})
endfunction()
web_library(PkgConfig::SDL2 SDL2)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${COINPUSHER_WEB_PREFIX}/include/SDL2)
web_library(PkgConfig::SDL2_MIXER SDL2_mixer SDL2)
target_include_directories(PkgConfig::SDL2_MIXER SYSTEM INTERFACE ${COINPUSHER_WEB_PREFIX}/include/SDL2)
web_library(PkgConfig::BULLET BulletDynamics BulletCollision LinearMath)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${COINPUSHER_WEB_PREFIX}/include/bullet)
web_library(OpenSSL::Crypto crypto)

# stb's implementations: Debian ships them as a shared library, the web build compiles them.
add_library(stb STATIC ${CMAKE_SOURCE_DIR}/cmake/StbImplementation.c)
target_include_directories(stb SYSTEM PUBLIC ${web_include})
