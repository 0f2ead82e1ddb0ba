/*
 * Keeps notification channels and bookings in two vectors that mirror one JSON file. The
 * constructor fills them through Load, and every change to them then ends in Save, which writes
 * both lists out again in full. The field names in Load and Save must therefore stay in step,
 * since a key spelled differently on one side would come back as an empty or zero value after a
 * restart.
 */
#include "platform/sdk/FileNotificationSdk.h"

#include <simdjson.h>

#include "platform/codec/JsonText.h"
#include "platform/core/Log.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/FileBytes.h"

namespace af {

namespace {

// Only "High" and "Default" are ever written; Load compares with "High" and takes any other text
// as Default.
std::string_view ImportanceName(NotificationImportance importance) {
  return importance == NotificationImportance::High ? "High" : "Default";
}

std::string StringField(simdjson::dom::object object, std::string_view key) {
  std::string_view value;
  // get() returns an error code, so true means failure: a missing key or a value of another type
  // gives the empty text rather than stopping the load.
  if (object[key].get(value)) return {};
  return std::string(value);
}

int64_t IntField(simdjson::dom::object object, std::string_view key) {
  int64_t value = 0;
  // A missing, fractional or out-of-range number becomes 0.
  if (object[key].get(value)) return 0;
  return value;
}

}  // namespace

FileNotificationSdk::FileNotificationSdk() : FileNotificationSdk(AppPaths::DataDir() / kFileName) {}

FileNotificationSdk::FileNotificationSdk(std::filesystem::path file) : file_(std::move(file)) {
  // Loading has to come before any change, because Save writes only what is in memory and would
  // drop the file's earlier bookings.
  Load();
}

void FileNotificationSdk::RegisterChannel(const NotificationChannel& channel) {
  // Registering a channel again updates it, as the phone does.
  for (auto& known : channels_) {
    if (known.Id == channel.Id) {
      // The whole entry is replaced in place, so a channel keeps its position and an Id registered
      // through here stays single.
      known = channel;
      Save();
      return;
    }
  }
  channels_.push_back(channel);
  Save();
}

void FileNotificationSdk::Schedule(const LocalNotification& notification) {
  // Bookings carry no key, so scheduling the same notification twice keeps two entries.
  scheduled_.push_back(notification);
  Save();
}

void FileNotificationSdk::CancelAllScheduled() {
  scheduled_.clear();
  Save();
}

void FileNotificationSdk::Load() {
  auto bytes = FileBytes::ReadIfExists(file_);
  if (!bytes) {
    Log::Warn("notifications: cannot read " + file_.string() + ": " + bytes.Error());
    return;
  }
  // The read itself succeeded but there is no file, as on a first run: both lists stay empty and
  // nothing is logged.
  if (!bytes.Value()) return;
  const std::string text = ToText(*bytes.Value());
  // The parser owns the memory behind root and its elements, so it has to live until the loops
  // below are done.
  simdjson::dom::parser parser;
  simdjson::dom::object root;
  if (parser.parse(text).get(root)) {
    Log::Warn("notifications: " + file_.string() + " is not a JSON object; starting empty");
    return;
  }
  simdjson::dom::array channels;
  if (!root["channels"].get(channels)) {
    for (auto element : channels) {
      simdjson::dom::object object;
      // An element that is not an object is skipped, and the rest of the list still loads.
      if (element.get(object)) continue;
      // The values are matched to NotificationChannel by position, so this order must follow the
      // order of its fields.
      channels_.push_back({StringField(object, "id"), StringField(object, "title"),
                           StringField(object, "description"),
                           StringField(object, "importance") == "High" ? NotificationImportance::High
                                                                       : NotificationImportance::Default});
    }
  }
  simdjson::dom::array scheduled;
  if (!root["scheduled"].get(scheduled)) {
    for (auto element : scheduled) {
      simdjson::dom::object object;
      if (element.get(object)) continue;
      scheduled_.push_back({StringField(object, "title"), StringField(object, "text"),
                            StringField(object, "smallIcon"),
                            static_cast<int32_t>(IntField(object, "number")), IntField(object, "fireTime"),
                            StringField(object, "channel")});
    }
  }
}

void FileNotificationSdk::Save() const {
  std::string out = "{\"channels\":[";
  for (size_t i = 0; i < channels_.size(); ++i) {
    const auto& c = channels_[i];
    // The comma goes before each element but the first, so an empty list becomes [] and none
    // trails.
    if (i) out.push_back(',');
    out += "{\"id\":" + JsonText::Quote(c.Id) + ",\"title\":" + JsonText::Quote(c.Title) +
           ",\"description\":" + JsonText::Quote(c.Description) +
           ",\"importance\":" + JsonText::Quote(ImportanceName(c.Importance)) + "}";
  }
  out += "],\"scheduled\":[";
  for (size_t i = 0; i < scheduled_.size(); ++i) {
    const auto& n = scheduled_[i];
    if (i) out.push_back(',');
    out += "\n{\"title\":" + JsonText::Quote(n.Title) + ",\"text\":" + JsonText::Quote(n.Text) +
           ",\"smallIcon\":" + JsonText::Quote(n.SmallIcon) + ",\"number\":" + std::to_string(n.Number) +
           ",\"fireTime\":" + std::to_string(n.FireTime) + ",\"channel\":" + JsonText::Quote(n.ChannelId) +
           "}";
  }
  out += "]}\n";
  // A failed write is only logged: the lists in memory keep the change, and the next Save tries
  // again with everything.
  if (auto written = FileBytes::WriteAtomically(file_, AsBytes(out)); !written) {
    Log::Error("notifications: cannot write " + file_.string() + ": " + written.Error());
  }
}

}  // namespace af
