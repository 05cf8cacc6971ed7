#include "framework/files/RewritingInPlace.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

#include "framework/files/FileCalls.h"
#include "framework/files/FileLocks.h"

using FileCalls::ReasonOf;
using FileCalls::RetryingInterrupted;

namespace {

// Whether the file system has the free room for `size` new bytes; a file
// system that does not tell is taken to have it.
bool roomFor(int fd, off_t size) {
    struct statvfs status {};
    if (CurrentSaveSystemCalls().fstatvfs(fd, &status) != 0 || status.f_blocks == 0) return true;
    return static_cast<unsigned long long>(status.f_bavail) * status.f_frsize >=
           static_cast<unsigned long long>(size);
}

// Reserves room for the file's first `size` bytes without changing its size,
// so that a crash before they land leaves it as it was: 0, or an error
// number. A file system that cannot reserve so is written without it.
int reserve(int fd, off_t size) {
    if (size == 0 ||
        RetryingInterrupted([&] { return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size); }) == 0)
        return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

}  // namespace

WayOfWriting::Opened RewritingInPlace::Open(Descriptor file, const QByteArray& target) {
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) return {nullptr, ReasonOf(errno)};
    return {std::unique_ptr<WayOfWriting>(
                new RewritingInPlace(std::move(file), target, status.st_dev, status.st_ino)),
            {}};
}

WayOfWriting::Opened RewritingInPlace::OpenNew(const QByteArray& target) {
    Descriptor file(RetryingInterrupted(
        [&] { return ::open(target.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }));
    if (!file.IsOpen()) return {nullptr, ReasonOf(errno)};
    return Open(std::move(file), target);
}

RewritingInPlace::RewritingInPlace(Descriptor file, QByteArray target, dev_t device, ino_t inode)
    : WayOfWriting(std::move(file)), target_(std::move(target)), device_(device), inode_(inode) {}

bool RewritingInPlace::Write(const char* data, qint64 size) {
    pending_.append(data, static_cast<qsizetype>(size));
    return true;
}

// Whether the file opened is the one the name leads to: another program may
// have saved a file of its own over it, or removed it.
bool RewritingInPlace::stillWhereTheNameLeads() const {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd(), &opened) == 0 && opened.st_nlink > 0 &&
           ::lstat(target_.constData(), &named) == 0 && named.st_dev == device_ &&
           named.st_ino == inode_;
}

WayOfWriting::Committed RewritingInPlace::Commit() {
    const FileLocks locks(fd());
    if (locks.Refused()) return failed(QStringLiteral("another program is using it"));
    if (!stillWhereTheNameLeads())
        return failed(QStringLiteral("another program replaced it meanwhile"));
    struct stat status {};
    if (::fstat(fd(), &status) != 0) return failedWithErrno();
    const off_t oldSize = status.st_size;
    const auto newSize = static_cast<off_t>(pending_.size());
    if (!roomFor(fd(), newSize)) return failed(ReasonOf(ENOSPC));
    // Only the old bytes that the new ones land on need keeping: those
    // beyond stay where they are until the final truncate.
    QByteArray overwritten;
    if (!FileCalls::ReadAt(fd(), std::min<qint64>(oldSize, newSize), overwritten))
        return failedWithErrno();
    // Where the file system reserves room, a full disk refuses it here.
    if (const int error = reserve(fd(), newSize); error != 0) {
        // Gives back what a partial reservation took.
        (void)RetryingInterrupted([&] { return ::ftruncate(fd(), oldSize); });
        return failed(ReasonOf(error));
    }
    const qint64 written = FileCalls::WriteAt(fd(), pending_.constData(), pending_.size(), 0);
    if (written < pending_.size() || FileCalls::Flush(fd()) != 0 ||
        RetryingInterrupted([&] { return ::ftruncate(fd(), newSize); }) != 0) {
        const QString reason = ReasonOf(errno);
        if (written == 0) {
            // Nothing landed; only the reserved room is given back.
            (void)RetryingInterrupted([&] { return ::ftruncate(fd(), oldSize); });
            return failed(reason);
        }
        // The old bytes that were written over go back, within the room
        // they took before.
        const qint64 changed = std::min<qint64>(written, overwritten.size());
        if (FileCalls::WriteAt(fd(), overwritten.constData(), changed, 0) != changed ||
            RetryingInterrupted([&] { return ::ftruncate(fd(), oldSize); }) != 0 ||
            FileCalls::Flush(fd()) != 0) {
            return failed(reason + QStringLiteral(". The earlier file could not be restored: ") +
                          ReasonOf(errno));
        }
        return failed(reason);
    }
    // The old tail is cut: nothing is left to put back.
    if (FileCalls::Flush(fd()) != 0) return failedWithErrno();
    return Committed::Done;
}
