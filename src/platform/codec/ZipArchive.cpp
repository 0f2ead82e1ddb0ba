/*
 * Reads the first entry of a zip archive and writes archives of one entry, all in memory through
 * libzip. Both functions wrap a buffer as a libzip source and open an archive over it, and
 * libzip's error text goes into the failed Result. An opened archive takes over a reference to its
 * source, so who must free what changes from step to step. Writing has to close the archive before
 * the finished bytes can be read back from the source.
 */
#include "platform/codec/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <string>

namespace af {

namespace {

// Returns a copy, because libzip's text belongs to the error and goes away with zip_error_fini.
std::string ZipErrorText(zip_error_t* error) {
  return zip_error_strerror(error);
}

// Closes an archive opened for reading without writing anything back.
struct ArchiveDiscarder {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

struct SourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// 1980-01-01 00:00 UTC, the earliest time a zip entry can record.
constexpr time_t kFixedEntryTime = 315532800;

}  // namespace

Result<Bytes> ZipArchive::ReadFirstEntry(ByteView archive, std::size_t maxEntrySize) {
  if (archive.empty()) return Fail("no bytes to unpack");
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller: libzip reads from `archive` directly, so those bytes
  // must stay valid until the zip is discarded on return.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  if (!source) {
    std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    return Fail("cannot read the archive: " + text);
  }
  zip_t* opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!opened) {
    // The source is still ours when the open fails.
    zip_source_free(source);
    std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    return Fail("not a readable zip archive: " + text);
  }
  zip_error_fini(&error);
  std::unique_ptr<zip_t, ArchiveDiscarder> zip(opened);

  if (zip_get_num_entries(zip.get(), 0) <= 0) return Fail("the archive has no entries");
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The valid bits tell which fields libzip filled in; without its bit the size means nothing.
  if (zip_stat_index(zip.get(), 0, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    return Fail("cannot read the first entry's size: " + std::string(zip_strerror(zip.get())));
  if (stat.size > maxEntrySize)
    return Fail("the first entry has " + std::to_string(stat.size) + " bytes, more than the limit of " +
                std::to_string(maxEntrySize));

  // Declared after `zip`, so it is closed before the archive is discarded.
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(zip.get(), 0, 0));
  if (!entry) return Fail("cannot open the first entry: " + std::string(zip_strerror(zip.get())));
  // The recorded size is only a claim: read until the end, never past the limit, so a damaged
  // header cannot make us allocate or accept more than we allow.
  Bytes out(static_cast<std::size_t>(stat.size));
  std::size_t filled = 0;
  for (;;) {
    // The buffer may grow to one byte over the limit, so that an oversized entry shows itself by
    // filling that byte. With the default limit, a recorded size of 10 is read in full, the buffer
    // grows to 4096, and the next read returns 0 at the end. Reading to the end also lets libzip
    // compare the checksum.
    if (filled == out.size()) {
      if (out.size() >= maxEntrySize + 1) break;
      out.resize(std::min(maxEntrySize + 1, std::max<std::size_t>(out.size() * 2, 4096)));
    }
    const zip_int64_t n = zip_fread(entry.get(), out.data() + filled, out.size() - filled);
    if (n < 0) return Fail("the first entry is damaged: " + std::string(zip_file_strerror(entry.get())));
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  if (filled > maxEntrySize)
    return Fail("the first entry is larger than the limit of " + std::to_string(maxEntrySize) + " bytes");
  if (filled != stat.size) return Fail("the first entry's data does not match its recorded size");
  // Drops the spare room left by the last growth.
  out.resize(filled);
  return out;
}

Result<Bytes> ZipArchive::WriteSingleEntry(std::string_view entryName, ByteView content) {
  if (entryName.empty()) return Fail("a zip entry needs a name");
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFreer> target(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!target) {
    std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    return Fail("cannot create an archive in memory: " + text);
  }
  // The archive frees its source when closed; keep ours alive to read the written bytes after.
  zip_source_keep(target.get());
  zip_t* zip = zip_open_from_source(target.get(), ZIP_TRUNCATE, &error);
  if (!zip) {
    zip_source_free(target.get());  // the reference taken by zip_source_keep
    std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    return Fail("cannot create an archive in memory: " + text);
  }
  zip_error_fini(&error);

  // Ends each failure up to and including zip_close, which leaves the archive open when it fails.
  // The message is built first because its text belongs to the archive being discarded.
  const auto fail = [&](const std::string& what) {
    std::string text = what + ": " + zip_strerror(zip);
    zip_discard(zip);
    return Fail(text);
  };
  // The content is copied by the archive only at close, so it must outlive zip_close below.
  zip_source_t* data = zip_source_buffer(zip, content.data(), content.size(), 0);
  if (!data) return fail("cannot add the entry");
  // The string supplies the terminating null that a string_view may lack. On success the archive
  // owns `data`, so only the failure branch below frees it.
  const zip_int64_t index = zip_file_add(zip, std::string(entryName).c_str(), data, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(data);
    return fail("cannot add the entry");
  }
  if (zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0 ||
      zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kFixedEntryTime, 0) != 0)
    return fail("cannot set the entry's properties");
  if (zip_close(zip) != 0) return fail("cannot write the archive");

  // The successful close has freed `zip`, so `fail` must not be used from here on. The written
  // bytes live on through the reference held by `target`.
  if (zip_source_open(target.get()) != 0)
    return Fail("cannot read the written archive: " + ZipErrorText(zip_source_error(target.get())));
  Bytes out;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(target.get(), &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) out.resize(stat.size);
  // One read has to deliver the whole archive; a shorter count is treated as a failure.
  const zip_int64_t n = zip_source_read(target.get(), out.data(), out.size());
  zip_source_close(target.get());
  if (n < 0 || static_cast<std::size_t>(n) != out.size()) return Fail("cannot read the written archive");
  return out;
}

}  // namespace af
