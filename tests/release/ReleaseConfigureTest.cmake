# The configure-time refusal of development content in a release build, run by ctest:
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P tests/release/ReleaseConfigureTest.cmake
# A release configuration given a renamed, byte-identical copy of the development key set, or of
# the development settings, stops with the reason; the checking function refuses an unmarked copy
# too; release files of their own configure.
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
include(${SOURCE_DIR}/cmake/ReleaseContent.cmake)

set(release_keys ${SOURCE_DIR}/tests/tools/fixtures/keys.test.json)
set(release_settings ${SOURCE_DIR}/tests/tools/fixtures/settings.test.json)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# The development files under release-looking names, byte for byte.
configure_file(${SOURCE_DIR}/config/keys.dev.json ${WORK_DIR}/keys.release.json COPYONLY)
configure_file(${SOURCE_DIR}/config/settings.dev.json ${WORK_DIR}/settings.release.json COPYONLY)

# Configures a release build; `expect` is "refused" (with `pattern` in the output) or "taken".
function(configure_release name settings keys expect pattern)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/${name} -DANTFEAST_RELEASE=ON
            -DAF_SETTINGS_FILE=${settings} -DAF_KEYS_FILE=${keys} -DANTFEAST_BUILD_TESTS=OFF
            -DANTFEAST_BUILD_BENCH=OFF
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " said "${out}${err}")
  if(expect STREQUAL "refused")
    if(result EQUAL 0)
      message(FATAL_ERROR "${name}: the release configuration took development content")
    endif()
    if(NOT said MATCHES "${pattern}")
      message(FATAL_ERROR "${name}: refused, but without \"${pattern}\": ${said}")
    endif()
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: a release configuration of its own was refused: ${said}")
  endif()
  message(STATUS "${name}: ${expect}")
  if(NOT name STREQUAL "own-files")
    file(REMOVE_RECURSE ${WORK_DIR}/${name})
  endif()
endfunction()

configure_release(renamed-keys ${release_settings} ${WORK_DIR}/keys.release.json refused
                  "the key set ${WORK_DIR}/keys.release.json holds a development value")
configure_release(renamed-settings ${WORK_DIR}/settings.release.json ${release_keys} refused
                  "the settings ${WORK_DIR}/settings.release.json (is marked|holds a development value)")
configure_release(own-files ${release_settings} ${release_keys} taken "")

# The release configuration compiles none of the debug menu and packages none of its templates,
# while the tree holds both (so the check is not passing for want of a menu).
file(GLOB_RECURSE debug_sources ${SOURCE_DIR}/src/debug/*.cpp)
file(GLOB_RECURSE debug_templates ${SOURCE_DIR}/assets/BuildIn/Prefabs/Debug/*.json)
if(NOT debug_sources OR NOT debug_templates)
  message(FATAL_ERROR "the tree holds no debug menu sources or templates to leave out")
endif()
set(release_tree ${WORK_DIR}/own-files)
file(READ ${release_tree}/compile_commands.json commands)
if(commands MATCHES "/src/debug/")
  message(FATAL_ERROR "a release build compiles the debug menu")
endif()
if(NOT commands MATCHES "/src/app/GameApp\\.cpp" OR NOT commands MATCHES "ANTFEAST_RELEASE_BUILD=1")
  message(FATAL_ERROR "the release configuration's compile commands are not what this check expects")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${release_tree} --target af_assets
                RESULT_VARIABLE built OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the release resources were not packaged: ${err}")
endif()
if(EXISTS ${release_tree}/assets/BuildIn/Prefabs/Debug)
  message(FATAL_ERROR "a release build packages the debug menu's templates")
endif()
if(NOT EXISTS ${release_tree}/assets/BuildIn/Prefabs/Ui/WalletPanel.json)
  message(FATAL_ERROR "the release resources are missing what every build packages")
endif()
message(STATUS "release: no debug menu compiled or packaged")
file(REMOVE_RECURSE ${release_tree})

# Without its marker and comment, on one line: refused by the digests of its values.
file(READ ${SOURCE_DIR}/config/keys.dev.json text)
string(JSON text REMOVE "${text}" development)
string(JSON text REMOVE "${text}" _comment)
string(REGEX REPLACE "[\n ]+" "" text "${text}")
file(WRITE ${WORK_DIR}/unmarked.json "${text}")
af_release_refusal(why ${WORK_DIR}/unmarked.json "key set")
if(NOT why MATCHES "holds a development value under \"DBKey\"")
  message(FATAL_ERROR "an unmarked copy of the development key set was not refused: \"${why}\"")
endif()
af_release_refusal(why ${release_keys} "key set")
if(why)
  message(FATAL_ERROR "a release key set of its own was refused: ${why}")
endif()
message(STATUS "unmarked copy: refused")
file(REMOVE_RECURSE ${WORK_DIR})
