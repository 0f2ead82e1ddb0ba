#pragma once
// Zip archives held in memory: the master downloads are one-entry archives read straight from the
// received bytes, and the content tools write them.
#include <cstddef>
#include <string_view>

#include "platform/codec/Bytes.h"
#include "platform/codec/Result.h"

namespace af {

struct ZipArchive {
  static constexpr std::size_t kDefaultMaxEntrySize = 64u << 20;

  // The bytes of the first entry. An error for bytes that are not a zip archive or fail its
  // consistency checks, an archive without entries, an entry larger than maxEntrySize, and an
  // entry whose data is damaged (the checksum does not match).
  static Result<Bytes> ReadFirstEntry(ByteView archive, std::size_t maxEntrySize = kDefaultMaxEntrySize);

  // An archive of exactly one deflated entry. The entry's time stamp is fixed, so the same
  // content always gives the same bytes.
  static Result<Bytes> WriteSingleEntry(std::string_view entryName, ByteView content);
};

}  // namespace af
