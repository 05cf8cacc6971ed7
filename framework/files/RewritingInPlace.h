#pragma once

#include <sys/types.h>

#include "framework/files/ReplacingFile.h"

// Keeps the new bytes until Commit, then writes them over the file itself,
// which keeps its owner, links and attributes. Commit first waits, a few
// seconds at most, until no other program holds a lock on the file, of
// either kind (flock, or fcntl's record locks) and for reading as well as for
// writing, and holds both kinds while it writes; it writes nothing where the
// name leads elsewhere by then (another program put a file of its own in its
// place). Room for the new bytes is reserved without changing the file's
// size, and the old bytes they land on are kept to be put back should
// writing fail; so every failure to write leaves the earlier file whole,
// unless putting them back fails too, which is told as such.
// What a crash can leave: before the first new byte lands, the earlier file
// exactly; while the bytes land, the new bytes over the start of the old
// ones; after, until the old file's longer tail is cut, the new bytes
// followed by that tail. A disk that fails to confirm the cut makes Commit
// report a failure over the new content.
class RewritingInPlace final : public ReplacingFile {
  public:
    static Opened Open(const QByteArray& target);
    // A file made empty under that name now, for a folder that cannot give
    // a file its name any later.
    static Opened OpenNew(const QByteArray& target);

    ~RewritingInPlace() override;

  private:
    RewritingInPlace(int fd, QByteArray target, dev_t device, ino_t inode);
    static Opened opened(int fd, const QByteArray& target);
    bool write(const char* data, qint64 size) override;
    bool commit() override;
    bool stillWhereTheNameLeads() const;

    int fd_;
    QByteArray target_;
    dev_t device_;  // of the file opened, which the name is to lead to still
    ino_t inode_;
    QByteArray pending_;  // the new bytes, written on Commit
};
