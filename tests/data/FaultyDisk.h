#pragma once
// A disk that can fill up or die under the database: a file layer for the engine that passes every call
// to the real one until told otherwise. Installed as the default while it lives, so every connection
// opened meanwhile (the game's own included) goes through it. Full: every write fails with the engine's
// "database or disk is full", as on a flash file system that needs fresh blocks for any write. Dead:
// nothing more reaches the file, as when the process is killed; `DieAfterSyncs` lets that happen right
// after a given number of completed commits.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

namespace af::store_test {

class FaultyDisk {
 public:
  enum class State { Healthy, Full, Dead };

  FaultyDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) {
      ADD_FAILURE() << "no default file layer";
      return;
    }
    vfs_ = *real_;
    vfs_.zName = "antfeast-faulty-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.xOpen = &Open;
    Current() = this;
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) ADD_FAILURE() << "cannot install the faulty disk";
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    // Connections still open keep their files; they go on as on a healthy disk.
    state_ = State::Healthy;
    Current() = nullptr;
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  void Set(State state) {
    state_ = state;
    syncsLeft_ = -1;
  }
  // Stays healthy for `n` more syncs (a commit ends with one), then dies.
  void DieAfterSyncs(int n) {
    state_ = State::Healthy;
    syncsLeft_ = n;
  }
  // A dead disk comes back when the next file is opened: the program has been started again.
  void HealOnNextOpen() { healOnOpen_ = true; }
  State Now() const { return state_; }
  int RefusedWrites() const { return refused_; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };

  static FaultyDisk*& Current() {
    static FaultyDisk* current = nullptr;
    return current;
  }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static State StateNow() { return Current() ? Current()->state_ : State::Healthy; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyDisk* self = Current();
    if (self && self->healOnOpen_ && self->state_ == State::Dead) {
      self->state_ = State::Healthy;
      self->healOnOpen_ = false;
    }
    auto* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    sqlite3_vfs* real = self ? self->real_ : sqlite3_vfs_find("unix");
    (void)vfs;
    const int rc = real->xOpen(real, name, f->real, flags, outFlags);
    if (f->real->pMethods) {
      Methods() = *f->real->pMethods;
      SetMethods(Methods());
      f->base.pMethods = &Methods();
    } else {
      f->base.pMethods = nullptr;
    }
    return rc;
  }

  static sqlite3_io_methods& Methods() {
    static sqlite3_io_methods methods{};
    return methods;
  }

  static void SetMethods(sqlite3_io_methods& m) {
    m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    m.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
      return Real(f)->pMethods->xRead(Real(f), out, n, at);
    };
    m.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
      if (const State s = StateNow(); s != State::Healthy) {
        ++Current()->refused_;
        return s == State::Full ? SQLITE_FULL : SQLITE_IOERR_WRITE;
      }
      return Real(f)->pMethods->xWrite(Real(f), in, n, at);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      if (StateNow() == State::Dead) return SQLITE_IOERR_TRUNCATE;
      return Real(f)->pMethods->xTruncate(Real(f), size);
    };
    m.xSync = [](sqlite3_file* f, int flags) {
      if (StateNow() == State::Dead) return SQLITE_IOERR_FSYNC;
      const int rc = Real(f)->pMethods->xSync(Real(f), flags);
      if (FaultyDisk* self = Current(); self && self->syncsLeft_ > 0 && --self->syncsLeft_ == 0)
        self->state_ = State::Dead;
      return rc;
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return Real(f)->pMethods->xFileSize(Real(f), size);
    };
    m.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
    m.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    if (m.iVersion >= 2) {
      m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
      };
      m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
      };
      m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
      m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
      };
    }
    if (m.iVersion >= 3) {
      m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), at, n, out);
      };
      m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return Real(f)->pMethods->xUnfetch(Real(f), at, p);
      };
    }
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  State state_ = State::Healthy;
  int syncsLeft_ = -1;
  int refused_ = 0;
  bool healOnOpen_ = false;
};

}  // namespace af::store_test
