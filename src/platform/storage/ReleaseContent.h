#pragma once
// What a release build refuses: the development key set and build settings, recognised by what they
// hold rather than by their file name. Development content is a JSON object with the marker
// "development": true, or "environment": "development", or any text value whose SHA-256 is one of
// config/development.sha256 (the development secrets: the three keys, the tagged-file password, the
// attribution key). So a renamed, reformatted or unmarked copy of config/keys.dev.json or
// config/settings.dev.json, or a release file that borrowed one development key, is refused all the
// same. The configure step applies the same rule (cmake/ReleaseContent.cmake), from the same list.
#include <filesystem>
#include <string>
#include <string_view>

namespace af::ReleaseContent {

// True in a build configured with -DANTFEAST_RELEASE=ON.
constexpr bool IsReleaseBuild() {
#ifdef ANTFEAST_RELEASE_BUILD
  return true;
#else
  return false;
#endif
}

// SHA-256 of the bytes, in lower-case hexadecimal.
std::string Sha256Hex(std::string_view bytes);

// Whether `value` is one of the development secrets (its digest is listed).
bool IsDevelopmentSecret(std::string_view value);

// Why a release build refuses this key set or build settings (the JSON text of one object), or empty
// when it may use them. Text that is not a JSON object is refused as well. The reason names the
// field, never its value.
std::string Refusal(std::string_view json);
// The same for a file; an unreadable file is refused.
std::string RefusalOfFile(const std::filesystem::path& file);
// The same for a key file written by the keyfile tool (a tagged file sealed with `password`): a
// tag holding a development secret is refused. A file that cannot be read is not judged here (empty):
// its reader reports that failure.
std::string RefusalOfKeyFile(const std::filesystem::path& file, const std::string& password);

}  // namespace af::ReleaseContent
