# The web build (emcc, WebAssembly and WebGL 2): the libraries that scripts/build-web-deps built from
# Debian's sources stand where the desktop finds the system's, under the same target names, so the
# rest of the build is the same for both. The key file and the packed master content are the desktop
# build's (its tools run on this machine, not in a browser).

set(AF_WEB_DEPS_PREFIX ${CMAKE_BINARY_DIR}/deps/prefix CACHE PATH "Libraries built by scripts/build-web-deps")
set(AF_NATIVE_BUILD_DIR ${CMAKE_SOURCE_DIR}/build CACHE PATH "The desktop build that made the key file and the content")
if(NOT EXISTS ${AF_WEB_DEPS_PREFIX}/stamps/sqlcipher)
  message(FATAL_ERROR "The web libraries are missing in ${AF_WEB_DEPS_PREFIX}: run scripts/build-web-deps")
endif()
set(AF_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)

# Every C++ file: exceptions, tail calls (the routines' symmetric transfer), the coroutine and
# floating-point <charconv> pieces this standard library lacks.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fexceptions> -mtail-call
                    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-isystem ${AF_WEB_DIR}/compat>"
                    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${AF_WEB_DIR}/compat/FloatCharconv.h>")
include_directories(${CMAKE_SOURCE_DIR}/src)

function(af_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs ${AF_WEB_DEPS_PREFIX}/lib/${lib})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${AF_WEB_DEPS_PREFIX}/include
                                           INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

af_web_library(glm::glm)
af_web_library(nlohmann_json::nlohmann_json)
af_web_library(CLI11::CLI11)
af_web_library(dragonbox::dragonbox)
af_web_library(Threads::Threads)
af_web_library(CURL::libcurl)
af_web_library(PkgConfig::GLES)
af_web_library(simdjson::simdjson libsimdjson.a)
af_web_library(SDL2::SDL2 libSDL2.a)
set_property(TARGET SDL2::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${AF_WEB_DEPS_PREFIX}/include/SDL2)
af_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
set_property(TARGET SDL2_mixer::SDL2_mixer APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             ${AF_WEB_DEPS_PREFIX}/include/SDL2)
af_web_library(OpenSSL::Crypto libcrypto.a)
af_web_library(libzip::zip libzip.a libz.a)
af_web_library(Freetype::Freetype libfreetype.a libz.a)
set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             ${AF_WEB_DEPS_PREFIX}/include/freetype2)
af_web_library(PNG::PNG libpng.a libz.a)
af_web_library(PkgConfig::SQLCIPHER libsqlcipher.a libcrypto.a)
set(BULLET_LIBRARIES ${AF_WEB_DEPS_PREFIX}/lib/libBulletCollision.a ${AF_WEB_DEPS_PREFIX}/lib/libLinearMath.a)
set(BULLET_INCLUDE_DIRS ${AF_WEB_DEPS_PREFIX}/include/bullet)

# The browser's back-ends replace these desktop ones (their *Web.cpp files).
function(af_pick_web_sources var)
  set(sources ${${var}})
  list(FILTER sources EXCLUDE REGEX "/src/platform/net/HttpClient\\.cpp$")
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# The page: antfeast.html, .js, .wasm and .data (the packaged resources, mounted at /assets), and
# the packed master content beside it in content/, where the page asks for it.
function(af_web_page target)
  set(key_file ${AF_NATIVE_BUILD_DIR}/assets/Data/Data.bytes)
  set(content_stamp ${AF_NATIVE_BUILD_DIR}/content/master.stamp)
  set(web_stamp ${CMAKE_BINARY_DIR}/web-content.stamp)
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json ${CMAKE_SOURCE_DIR}/src/*.cpp
       ${CMAKE_SOURCE_DIR}/src/*.h)
  add_custom_command(OUTPUT ${web_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/Data
    COMMAND ${CMAKE_COMMAND} -E copy ${key_file} ${CMAKE_BINARY_DIR}/assets/Data/Data.bytes
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/content
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${AF_NATIVE_BUILD_DIR}/content ${CMAKE_BINARY_DIR}/content
    # The Japanese fallback font, cut down to what the game's texts can show (Debian's python3, which
    # has python3-fonttools).
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/fontsubset/fontsubset.py --font ${AF_FONT_CJK}
            --out ${CMAKE_BINARY_DIR}/assets/Fonts/Japanese.ttc
            ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/src
    COMMAND ${CMAKE_COMMAND} -E touch ${web_stamp}
    DEPENDS ${key_file} ${content_stamp} ${CMAKE_BINARY_DIR}/assets/assets.stamp ${text_sources}
            ${CMAKE_SOURCE_DIR}/tools/fontsubset/fontsubset.py
    COMMENT "Taking the key file and the master content of the desktop build; cutting the Japanese font"
    VERBATIM)
  add_custom_target(af_web_content DEPENDS ${web_stamp})
  add_dependencies(af_web_content af_assets)
  add_dependencies(${target} af_web_content)
  set_target_properties(${target} PROPERTIES SUFFIX ".html"
    LINK_DEPENDS "${web_stamp};${AF_WEB_DIR}/shell.html;${AF_WEB_DIR}/pre.js;${AF_WEB_DIR}/library.js")
  target_link_options(${target} PRIVATE
    -fexceptions -mtail-call
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=antfeast_page_helpers "SHELL:--js-library ${AF_WEB_DIR}/library.js"
    -sMINIFY_HTML=0 -sENVIRONMENT=web
    "SHELL:--shell-file ${AF_WEB_DIR}/shell.html"
    "SHELL:--pre-js ${AF_WEB_DIR}/pre.js"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets")
endfunction()
