#pragma once

#include <sys/types.h>

#include "framework/files/WayOfWriting.h"

// Keeps the new bytes until Commit, then writes them over the file itself,
// which keeps its owner, links and attributes. Commit first waits for other
// programs' locks on the file (FileLocks) and holds them while it writes; it
// writes nothing where the name leads elsewhere by then (another program put
// a file of its own in its place), nor where the file system has not the free
// room for the new bytes: a copy-on-write one (btrfs, XFS with shared
// extents) needs new room for every byte written over, and, full, would stop
// part-way and fail to put the old bytes back as well. The old bytes the new
// ones land on are kept to be put back should writing fail; so every failure
// to write leaves the earlier file whole, unless putting them back fails too,
// which is told as such.
// What a crash can leave: before the first new byte lands, the earlier file
// exactly; while the bytes land, the new bytes over the start of the old
// ones; after, until the old file's longer tail is cut, the new bytes
// followed by that tail. A disk that fails to confirm the cut makes Commit
// report a failure over the new content.
class RewritingInPlace final : public WayOfWriting {
  public:
    // The file at `target`, open for reading and writing.
    static Opened Open(Descriptor file, const QByteArray& target);
    // A file made empty under that name now, for a folder that cannot give
    // a file its name any later.
    static Opened OpenNew(const QByteArray& target);

  private:
    RewritingInPlace(Descriptor file, QByteArray target, dev_t device, ino_t inode);
    bool Write(const char* data, qint64 size) override;
    Committed Commit() override;
    bool stillWhereTheNameLeads() const;

    QByteArray target_;
    dev_t device_;  // of the file opened, which the name is to lead to still
    ino_t inode_;
    QByteArray pending_;  // the new bytes, written on Commit
};
