// A write seam for the store's tests: an SQLite file system over the real one whose writes
// fail with "disk full" while asked to, as a disk that fills up during play would.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace gs_testing {

// Registers itself as SQLite's default VFS for its lifetime and passes the calls through to the
// VFS that was the default before. SQLite's open call reaches `open`, which has the real VFS open
// its file and puts a wrapper with its own method table in front. From then on each file call goes
// from that table to the real file, except that writes first look at a shared flag and
// memory-mapped fetches are declined. Construct it before opening the connections under test, and
// close them before it is destroyed, because they keep a pointer to `vfs_`.
class FullDisk {
 public:
  // Every connection opened while this lives goes through the seam.
  FullDisk() {
    // A null name asks for the current default. This has to come before the registration below, or
    // the seam would find itself and forward calls in a circle.
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = {};
    // Version 2 tells SQLite that xCurrentTimeInt64 is filled in.
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes per file handle: the wrapper first, then room for the real
    // VFS's own handle, which `open` places right behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.mxPathname = base_->mxPathname;
    vfs_.zName = "gs-full-disk";
    vfs_.pAppData = base_;
    vfs_.xOpen = open;
    // The forwarders capture nothing, since SQLite takes plain function pointers. They hand the
    // real VFS its own pointer instead of the seam's, because it may read its private data from
    // it.
    vfs_.xDelete = [](sqlite3_vfs* v, const char* n, int s) { return real(v)->xDelete(real(v), n, s); };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* n, int f, int* o) { return real(v)->xAccess(real(v), n, f, o); };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* n, int k, char* o) {
      return real(v)->xFullPathname(real(v), n, k, o);
    };
    vfs_.xDlOpen = [](sqlite3_vfs* v, const char* n) { return real(v)->xDlOpen(real(v), n); };
    vfs_.xDlError = [](sqlite3_vfs* v, int k, char* o) { real(v)->xDlError(real(v), k, o); };
    vfs_.xDlSym = [](sqlite3_vfs* v, void* h, const char* n) { return real(v)->xDlSym(real(v), h, n); };
    vfs_.xDlClose = [](sqlite3_vfs* v, void* h) { real(v)->xDlClose(real(v), h); };
    vfs_.xRandomness = [](sqlite3_vfs* v, int k, char* o) { return real(v)->xRandomness(real(v), k, o); };
    vfs_.xSleep = [](sqlite3_vfs* v, int us) { return real(v)->xSleep(real(v), us); };
    vfs_.xCurrentTime = [](sqlite3_vfs* v, double* t) { return real(v)->xCurrentTime(real(v), t); };
    vfs_.xGetLastError = [](sqlite3_vfs* v, int k, char* o) { return real(v)->xGetLastError(real(v), k, o); };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* t) { return real(v)->xCurrentTimeInt64(real(v), t); };
    // The 1 makes this the default, so code that opens a database without naming a VFS gets it.
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullDisk() {
    // Unregistering alone would leave the choice of the next default to SQLite, so the earlier one
    // is registered again as the default. The flag is cleared because it outlives the object and
    // would make the next FullDisk start full.
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
    full().store(false);
  }
  // SQLite holds the address of `vfs_`, so the object must stay where it was built.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Takes effect at the next xWrite, on files already open too. Reads, truncation and syncs go on
  // working.
  void fill() { full().store(true); }
  void free() { full().store(false); }

 private:
  struct File {
    // Must stay the first member: SQLite sees only a sqlite3_file pointer, which is cast back to
    // File.
    sqlite3_file base;
    sqlite3_file* real;
  };
  // Static because the file methods receive only a file pointer and can't reach a FullDisk object.
  // Atomic so that a test may flip it while another thread writes.
  static std::atomic<bool>& full() {
    static std::atomic<bool> f{false};
    return f;
  }
  static sqlite3_vfs* real(sqlite3_vfs* v) { return static_cast<sqlite3_vfs*>(v->pAppData); }
  static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static const sqlite3_io_methods* methods() {
    // Built once on first use and kept until the program ends, since open files point at it.
    static const sqlite3_io_methods m = [] {
      sqlite3_io_methods io{};
      // Version 3 announces the shared-memory and fetch methods as well, so these have to be set
      // too.
      io.iVersion = 3;
      io.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
      io.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xRead(inner(f), b, n, o); };
      io.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        // Returns before the real file is touched, so a refused write leaves no partial data
        // behind.
        if (full().load()) return SQLITE_FULL;
        return inner(f)->pMethods->xWrite(inner(f), b, n, o);
      };
      io.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return inner(f)->pMethods->xTruncate(inner(f), s); };
      io.xSync = [](sqlite3_file* f, int fl) { return inner(f)->pMethods->xSync(inner(f), fl); };
      io.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return inner(f)->pMethods->xFileSize(inner(f), s); };
      io.xLock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); };
      io.xUnlock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); };
      io.xCheckReservedLock = [](sqlite3_file* f, int* o) { return inner(f)->pMethods->xCheckReservedLock(inner(f), o); };
      io.xFileControl = [](sqlite3_file* f, int op, void* a) { return inner(f)->pMethods->xFileControl(inner(f), op, a); };
      io.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
      io.xDeviceCharacteristics = [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); };
      io.xShmMap = [](sqlite3_file* f, int r, int s, int e, void volatile** p) {
        return inner(f)->pMethods->xShmMap(inner(f), r, s, e, p);
      };
      io.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return inner(f)->pMethods->xShmLock(inner(f), o, n, fl); };
      io.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
      io.xShmUnmap = [](sqlite3_file* f, int d) { return inner(f)->pMethods->xShmUnmap(inner(f), d); };
      // No memory-mapped reads: every page goes through xRead.
      io.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** p) {
        *p = nullptr;
        // OK with a null pointer means "no mapping available", not an error, and SQLite falls back
        // to xRead.
        return SQLITE_OK;
      };
      io.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
      return io;
    }();
    return &m;
  }

  static int open(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // The real handle starts just past the wrapper. With a 16-byte File and a real handle of 120
    // bytes, SQLite allocates 136 and the real one begins at offset 16.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = real(v)->xOpen(real(v), name, file->real, flags, outFlags);
    // SQLite calls xClose after a failed open only if pMethods is set. Mirroring the real file's
    // state closes what needs closing and never calls into a file without methods.
    file->base.pMethods = file->real->pMethods ? methods() : nullptr;
    return rc;
  }

  // Not owned; it belongs to SQLite's list of registered VFSes.
  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
};

}  // namespace gs_testing
