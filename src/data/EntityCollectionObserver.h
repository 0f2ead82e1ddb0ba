#pragma once
// A list of player records (owned skins, released actions, owned reward items) that notes whether
// anybody touched it since the last save, hands out new row ids, and supports logical deletion: a
// deleted row leaves the live list the game sees and waits in DeletedCache until the list save removes
// it from the table. Every access that can read or change a live row counts as a touch; counting,
// searching by index and the id bookkeeping do not.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/ICacheAccessObservable.h"
#include "data/records/ZnPlayerEntityBase.h"
#include "platform/core/Log.h"

namespace af {

template <class T>
class EntityCollectionObserver : public ICacheAccessObservable {
  static_assert(std::is_base_of_v<ZnPlayerEntityBase, T>, "the list holds player records");

 public:
  using iterator = typename std::vector<T>::iterator;

  // The highest row id handed out or read so far.
  int32_t CurrentMaxIndex() const { return currentMaxIndex_; }
  void SetCurrentMaxIndex(int32_t index) { currentMaxIndex_ = index; }
  // The id for the next new row; nothing is reserved until the row is added.
  int32_t CreateIndex() const {
    return currentMaxIndex_ == std::numeric_limits<int32_t>::max() ? currentMaxIndex_ : currentMaxIndex_ + 1;
  }

  // The live rows themselves.
  std::vector<T>& Value() {
    accessedAfterSave_ = true;
    return reusableCache_;
  }
  const std::vector<T>& ReusableCache() const { return reusableCache_; }
  const std::vector<T>& DeletedCache() const { return deletedCache_; }
  // The live rows followed by the deleted rows.
  std::vector<T> AllCache() const {
    std::vector<T> all = reusableCache_;
    all.insert(all.end(), deletedCache_.begin(), deletedCache_.end());
    return all;
  }
  // The live rows become a copy of `rows`.
  void SetCache(const std::vector<T>& rows) { reusableCache_ = rows; }

  T& operator[](std::size_t index) {
    accessedAfterSave_ = true;
    return reusableCache_.at(index);
  }
  void Set(std::size_t index, T record) {
    accessedAfterSave_ = true;
    reusableCache_.at(index) = std::move(record);
  }
  // Appends a row and counts its id as handed out. A row whose id lies above the ones handed out (a
  // caller that did not use CreateIndex) raises the count to it, so the next new id cannot collide.
  void Add(T record) {
    accessedAfterSave_ = true;
    const int32_t id = record.Index();
    reusableCache_.push_back(std::move(record));
    currentMaxIndex_ = std::max(CreateIndex(), id);
  }
  std::size_t Count() const { return reusableCache_.size(); }
  bool IsReadOnly() const { return false; }
  void Clear() {
    accessedAfterSave_ = true;
    reusableCache_.clear();
  }
  void Insert(std::size_t index, T record) {
    accessedAfterSave_ = true;
    reusableCache_.insert(reusableCache_.begin() + static_cast<std::ptrdiff_t>(std::min(index, Count())),
                          std::move(record));
  }
  // Removes the first live row that meets the condition; true when one was removed.
  template <class Pred>
  bool Remove(Pred condition) {
    accessedAfterSave_ = true;
    const auto it = std::find_if(reusableCache_.begin(), reusableCache_.end(), condition);
    if (it == reusableCache_.end()) return false;
    reusableCache_.erase(it);
    return true;
  }
  template <class Pred>
  std::size_t RemoveAll(Pred condition) {
    accessedAfterSave_ = true;
    return std::erase_if(reusableCache_, condition);
  }
  void RemoveAt(std::size_t index) {
    accessedAfterSave_ = true;
    if (index < Count()) reusableCache_.erase(reusableCache_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // Lookups by condition hand out no row, so they do not count as a touch.
  template <class Pred>
  bool Contains(Pred condition) const {
    return std::any_of(reusableCache_.begin(), reusableCache_.end(), condition);
  }
  // The position of the first live row that meets the condition, or -1.
  template <class Pred>
  std::ptrdiff_t IndexOf(Pred condition) const {
    const auto it = std::find_if(reusableCache_.begin(), reusableCache_.end(), condition);
    return it == reusableCache_.end() ? -1 : it - reusableCache_.begin();
  }
  void CopyTo(std::vector<T>& out) const {
    out.insert(out.end(), reusableCache_.begin(), reusableCache_.end());
  }

  iterator begin() {
    accessedAfterSave_ = true;
    return reusableCache_.begin();
  }
  iterator end() {
    accessedAfterSave_ = true;
    return reusableCache_.end();
  }

  // The first live row that meets the condition and is not logically deleted; null when there is none.
  // The pointer is valid until the list changes.
  template <class Pred>
  T* GetElement(Pred condition) {
    accessedAfterSave_ = true;
    for (auto& row : reusableCache_) {
      if (!row.LogicallyDeleted() && condition(static_cast<const T&>(row))) return &row;
    }
    return nullptr;
  }
  // Puts `record` in the place of the row GetElement finds; logs and changes nothing when there is none.
  template <class Pred>
  bool Replace(Pred condition, T record) {
    T* found = GetElement(condition);
    if (!found) {
      Log::Error("指定した要素はありません" + std::string(T::TableName));
      return false;
    }
    *found = std::move(record);
    return true;
  }
  // Marks every live row that meets the condition deleted and moves them out of the live list.
  template <class Pred>
  void Delete(Pred condition) {
    accessedAfterSave_ = true;
    for (auto& row : reusableCache_) {
      if (condition(static_cast<const T&>(row))) row.SetLogicallyDeleted(true);
    }
    UpdateUsableCache();
  }
  void DeleteFirstElement() {
    accessedAfterSave_ = true;
    for (auto& row : reusableCache_) {
      if (!row.LogicallyDeleted()) {
        row.SetLogicallyDeleted(true);
        break;
      }
    }
    UpdateUsableCache();
  }
  // Moves every logically deleted live row, in order, to the end of DeletedCache.
  void UpdateUsableCache() {
    auto deleted = std::stable_partition(reusableCache_.begin(), reusableCache_.end(),
                                         [](const T& row) { return !row.LogicallyDeleted(); });
    deletedCache_.insert(deletedCache_.end(), std::make_move_iterator(deleted),
                         std::make_move_iterator(reusableCache_.end()));
    reusableCache_.erase(deleted, reusableCache_.end());
  }
  // Forgets the deleted rows once the table no longer holds them.
  void ClearDeletedCache() { deletedCache_.clear(); }

  bool AccessedAfterSave() const override { return accessedAfterSave_; }
  void SetAccessedAfterSave(bool accessed) override { accessedAfterSave_ = accessed; }
  void ResetAccess() override { accessedAfterSave_ = false; }

 private:
  int32_t currentMaxIndex_ = 0;
  std::vector<T> reusableCache_;
  std::vector<T> deletedCache_;
  bool accessedAfterSave_ = false;
};

}  // namespace af
