# Release builds refuse the development key set and settings by what they hold, not by their file
# name: a renamed, reformatted or unmarked copy of config/keys.dev.json or config/settings.dev.json,
# or a release file that borrowed one development key, is refused all the same. Development content
# is a JSON object with
#   - the marker "development": true, or "environment": "development", or
#   - any text value whose SHA-256 is listed in config/development.sha256.
# The same rule is applied by the keyfile tool when it writes the key file and by the game at start
# (src/platform/storage/ReleaseContent.cpp), which read their digests from the same list.
#
# Included by the top-level CMakeLists.txt, or run on its own as the configure check's test:
#   cmake -DAF_CHECK_FILE=FILE -P cmake/ReleaseContent.cmake   (fails with the reason on development content)

cmake_policy(VERSION 3.25)
set(AF_DEVELOPMENT_DIGESTS_FILE ${CMAKE_CURRENT_LIST_DIR}/../config/development.sha256)

# The digests of the development secret values, lower-case hexadecimal, in AF_DEVELOPMENT_DIGESTS.
function(af_read_development_digests)
  file(STRINGS ${AF_DEVELOPMENT_DIGESTS_FILE} lines REGEX "^[^#]")
  set(digests)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^[0-9a-f]+" digest "${line}")
    string(LENGTH "${digest}" length)
    if(NOT length EQUAL 64)
      message(FATAL_ERROR "${AF_DEVELOPMENT_DIGESTS_FILE}: \"${line}\" does not start with a SHA-256 digest")
    endif()
    list(APPEND digests ${digest})
  endforeach()
  if(NOT digests)
    message(FATAL_ERROR "${AF_DEVELOPMENT_DIGESTS_FILE} lists no digest")
  endif()
  set(AF_DEVELOPMENT_DIGESTS ${digests} PARENT_SCOPE)
endfunction()

# Sets `out` to why a release build refuses `file` (`what`: "settings" or "key set"), or to "".
function(af_release_refusal out file what)
  set(${out} "" PARENT_SCOPE)
  if(NOT DEFINED AF_DEVELOPMENT_DIGESTS)
    af_read_development_digests()
  endif()
  if(NOT EXISTS "${file}")
    set(${out} "the ${what} ${file} does not exist" PARENT_SCOPE)
    return()
  endif()
  file(READ "${file}" text)
  string(JSON type ERROR_VARIABLE error TYPE "${text}")
  if(error OR NOT type STREQUAL "OBJECT")
    set(${out} "the ${what} ${file} is not a JSON object" PARENT_SCOPE)
    return()
  endif()
  string(JSON count LENGTH "${text}")
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON key MEMBER "${text}" ${i})
    string(JSON type TYPE "${text}" "${key}")
    if(type STREQUAL "BOOLEAN" AND key STREQUAL "development")
      string(JSON value GET "${text}" "${key}")
      if(value)
        set(${out} "the ${what} ${file} is marked \"development\": true" PARENT_SCOPE)
        return()
      endif()
    elseif(type STREQUAL "STRING")
      string(JSON value GET "${text}" "${key}")
      if(key STREQUAL "environment" AND value STREQUAL "development")
        set(${out} "the ${what} ${file} is marked \"environment\": \"development\"" PARENT_SCOPE)
        return()
      endif()
      string(SHA256 digest "${value}")
      if(digest IN_LIST AF_DEVELOPMENT_DIGESTS)
        set(${out} "the ${what} ${file} holds a development value under \"${key}\" (its digest is in config/development.sha256)" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# Stops the configuration when `file` is development content.
function(af_refuse_development_content file what)
  af_release_refusal(why "${file}" "${what}")
  if(why)
    message(FATAL_ERROR "Release build: ${why}. A release build refuses the development settings and "
                        "keys by their content, whatever the file is called: give it its own with "
                        "-DAF_SETTINGS_FILE=... -DAF_KEYS_FILE=... (see README.md).")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED AF_CHECK_FILE)
    message(FATAL_ERROR "usage: cmake -DAF_CHECK_FILE=FILE -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  af_refuse_development_content("${AF_CHECK_FILE}" "file")
  message(STATUS "${AF_CHECK_FILE}: no development content")
endif()
