/*
 * Puts a layer between SQLite and the system's "unix" VFS that forwards calls and returns a chosen
 * error where a fault is set. The constructor registers it as the default, so databases opened
 * without naming a VFS go through xOpen, which wraps the system's file in a FaultyFile and
 * installs faultyMethods. The file and VFS functions are plain C callbacks, so they find the
 * faults through the shared pointer activeFaults, which follows the life of the FaultyVfs object.
 */
#include "platform/FaultyVfs.h"

#include <cstdlib>
#include <sqlite3.h>

namespace sd::test {
namespace {

// Null while no FaultyVfs lives, and the callbacks then just forward. One pointer means one active
// object at a time.
FaultyVfs* activeFaults = nullptr;
sqlite3_vfs* systemVfs = nullptr;
// Static because SQLite keeps the pointer it is given at registration and doesn't copy the
// structure.
sqlite3_vfs faultyVfs;

// Our file: SQLite allocates szOsFile bytes, our header first, the system's file right after it.
struct FaultyFile {
    // Must stay the first member: SQLite passes a sqlite3_file pointer, and own casts it straight
    // to FaultyFile.
    sqlite3_file base;
    // Set in xOpen, and lets failReads spare journals and the write-ahead log.
    bool mainDb;
    // The system's file begins just past this header, in space that exists because szOsFile counts
    // both parts.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile* own(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file); }
const sqlite3_io_methods* realMethods(sqlite3_file* file) { return own(file)->real()->pMethods; }

int xClose(sqlite3_file* f) { return realMethods(f)->xClose(own(f)->real()); }
int xRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    if (activeFaults && activeFaults->failReads && own(f)->mainDb) return activeFaults->failReads;
    return realMethods(f)->xRead(own(f)->real(), data, amount, offset);
}
int xWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Unlike failReads, this takes in journals and the write-ahead log as well as the main file.
    if (activeFaults && activeFaults->failWrites) return activeFaults->failWrites;
    return realMethods(f)->xWrite(own(f)->real(), data, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return realMethods(f)->xTruncate(own(f)->real(), size); }
int xSync(sqlite3_file* f, int flags) { return realMethods(f)->xSync(own(f)->real(), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realMethods(f)->xFileSize(own(f)->real(), size);
}
// Locks are the system's own, so they still hold against other connections and processes.
int xLock(sqlite3_file* f, int level) { return realMethods(f)->xLock(own(f)->real(), level); }
int xUnlock(sqlite3_file* f, int level) { return realMethods(f)->xUnlock(own(f)->real(), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return realMethods(f)->xCheckReservedLock(own(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return realMethods(f)->xFileControl(own(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return realMethods(f)->xSectorSize(own(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) { return realMethods(f)->xDeviceCharacteristics(own(f)->real()); }
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // Returns before the system maps anything, so a failed call leaves no mapping to undo.
    if (activeFaults && activeFaults->failShm) return activeFaults->failShm;
    return realMethods(f)->xShmMap(own(f)->real(), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realMethods(f)->xShmLock(own(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { realMethods(f)->xShmBarrier(own(f)->real()); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return realMethods(f)->xShmUnmap(own(f)->real(), deleteFlag);
}

// Version 2: no memory-mapped reads, so every read goes through xRead.
const sqlite3_io_methods faultyMethods = {2,
                                          xClose,
                                          xRead,
                                          xWrite,
                                          xTruncate,
                                          xSync,
                                          xFileSize,
                                          xLock,
                                          xUnlock,
                                          xCheckReservedLock,
                                          xFileControl,
                                          xSectorSize,
                                          xDeviceCharacteristics,
                                          xShmMap,
                                          xShmLock,
                                          xShmBarrier,
                                          xShmUnmap,
                                          nullptr,
                                          nullptr};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyFile* ours = own(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it must be null before the
    // early return below.
    ours->base.pMethods = nullptr;
    ours->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (activeFaults && activeFaults->readOnly) {
        // Journals and logs that would have to be created are refused outright. A main database
        // goes on to the next line instead, so an existing one still opens.
        if (flags & SQLITE_OPEN_CREATE && !(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
        // Without the create flag a missing database fails to open in the system layer, and an
        // existing one opens for reading; outFlags then tells SQLite which mode it got.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int result = systemVfs->xOpen(systemVfs, name, ours->real(), flags, outFlags);
    // Follows the system file's pMethods, not the result code, because a file that has methods
    // must be closed even when its open failed.
    if (ours->real()->pMethods) ours->base.pMethods = &faultyMethods;
    return result;
}

int xDelete(sqlite3_vfs*, const char* name, int sync) { return systemVfs->xDelete(systemVfs, name, sync); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    int result = systemVfs->xAccess(systemVfs, name, flags, out);
    // SQLite's question whether a file can be written gets "no", while checks for existence keep
    // their true answer.
    if (activeFaults && activeFaults->readOnly && flags == SQLITE_ACCESS_READWRITE) *out = 0;
    return result;
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return systemVfs->xFullPathname(systemVfs, name, size, out);
}
int xRandomness(sqlite3_vfs*, int size, char* out) { return systemVfs->xRandomness(systemVfs, size, out); }
int xSleep(sqlite3_vfs*, int micro) { return systemVfs->xSleep(systemVfs, micro); }
int xCurrentTime(sqlite3_vfs*, double* out) { return systemVfs->xCurrentTime(systemVfs, out); }
int xGetLastError(sqlite3_vfs*, int size, char* out) {
    return systemVfs->xGetLastError(systemVfs, size, out);
}

} // namespace

FaultyVfs::FaultyVfs() {
    systemVfs = sqlite3_vfs_find("unix");
    // Version 1 ends the structure at xGetLastError, so SQLite ignores the null entries after it.
    // The four nulls after xFullPathname are the calls for loading extensions. The file size adds
    // our header to the system's own size, which is what real relies on.
    faultyVfs = sqlite3_vfs{1,
                            int(sizeof(FaultyFile)) + systemVfs->szOsFile,
                            systemVfs->mxPathname,
                            nullptr,
                            "faultyVfs",
                            nullptr,
                            xOpen,
                            xDelete,
                            xAccess,
                            xFullPathname,
                            nullptr,
                            nullptr,
                            nullptr,
                            nullptr,
                            xRandomness,
                            xSleep,
                            xCurrentTime,
                            xGetLastError,
                            nullptr,
                            nullptr,
                            nullptr,
                            nullptr};
    // The 1 makes this the default VFS; the system's stays registered.
    sqlite3_vfs_register(&faultyVfs, 1);
    activeFaults = this;
}

FaultyVfs::~FaultyVfs() {
    // Cleared first so that no callback reads the faults of a destroyed object.
    activeFaults = nullptr;
    sqlite3_vfs_unregister(&faultyVfs);
    // Registering a VFS again is allowed and here makes the system's one the default once more.
    sqlite3_vfs_register(systemVfs, 1);
}

} // namespace sd::test
