#pragma once
// A player record or list that notes whether anybody touched it since the last save, so the save points
// write only what may have changed.

namespace af {

class ICacheAccessObservable {
 public:
  virtual ~ICacheAccessObservable() = default;
  virtual bool AccessedAfterSave() const = 0;
  virtual void SetAccessedAfterSave(bool accessed) = 0;
  virtual void ResetAccess() = 0;
};

}  // namespace af
