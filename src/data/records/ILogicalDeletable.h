#pragma once
// A record that can be marked deleted without being removed from its list; the change tracking of the
// player lists reads the mark and the row's index through this interface.
#include <cstdint>

namespace af {

class ILogicalDeletable {
 public:
  virtual ~ILogicalDeletable() = default;
  virtual int32_t Index() const = 0;
  virtual bool LogicallyDeleted() const = 0;
  virtual void SetLogicallyDeleted(bool deleted) = 0;

 protected:
  ILogicalDeletable() = default;
  ILogicalDeletable(const ILogicalDeletable&) = default;
  ILogicalDeletable& operator=(const ILogicalDeletable&) = default;
};

}  // namespace af
