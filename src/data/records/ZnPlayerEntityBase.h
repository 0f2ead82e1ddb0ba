#pragma once
// Base of every player record. The index and the deleted mark are bookkeeping for the change tracking:
// they are held here, out of the public fields, so they are never a column and never stored.
#include <cstdint>

#include "data/records/ILogicalDeletable.h"
#include "data/records/ZnEntityMaster.h"

namespace af {

class ZnPlayerEntityBase : public ZnEntityMaster, public ILogicalDeletable {
 public:
  ~ZnPlayerEntityBase() override = default;

  // Every player record overrides this to answer its Id, so a row's index is its id.
  int32_t Index() const override { return index_; }
  virtual void SetIndex(int32_t index) { index_ = index; }
  bool LogicallyDeleted() const override { return logicallyDeleted_; }
  void SetLogicallyDeleted(bool deleted) override { logicallyDeleted_ = deleted; }

 protected:
  ZnPlayerEntityBase() = default;
  ZnPlayerEntityBase(const ZnPlayerEntityBase&) = default;
  ZnPlayerEntityBase& operator=(const ZnPlayerEntityBase&) = default;

 private:
  int32_t index_ = 0;
  bool logicallyDeleted_ = false;
};

}  // namespace af
