#pragma once

// An SQLite file layer over the system's that fails on request, to build the troubles a phone's storage
// has: a full disk, failing reads, a shared-memory index that cannot grow, a file that will not open for
// writing. While it lives it is SQLite's default layer; every failure is off until set.
namespace sd::test {

class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    int failWrites = 0;    ///< SQLite result code every write returns (SQLITE_FULL for a full disk).
    int failReads = 0;     ///< Result code every read of a main database file returns.
    int failShm = 0;       ///< Result code of mapping the shared-memory index (a full tmpfs).
    bool readOnly = false; ///< Files open read-only and none can be created, as in a read-only folder.

    void clear() { failWrites = failReads = failShm = 0, readOnly = false; }
};

} // namespace sd::test
