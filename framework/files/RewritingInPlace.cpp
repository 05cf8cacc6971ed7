#include "framework/files/RewritingInPlace.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "framework/files/FileCalls.h"
#include "framework/files/SaveFeedback.h"

using FileCalls::ReasonOf;
using FileCalls::RetryingInterrupted;

namespace {

// How long a rewrite waits for other programs to let go of the file.
constexpr std::chrono::seconds kLockPatience{3};
constexpr std::chrono::milliseconds kLockRetry{20};

// The whole file's record lock, as fcntl and lockf take them, but of the open
// file rather than of the process, so that it is released with the file.
int recordLock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // from the start, and a length of 0: to any end
    return ::fcntl(fd, F_OFD_SETLK, &lock);
}

int takeRecordLock(int fd) { return recordLock(fd, F_WRLCK); }
int releaseRecordLock(int fd) { return recordLock(fd, F_UNLCK); }
int takeFlock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); }
int releaseFlock(int fd) { return ::flock(fd, LOCK_UN); }

// One kind of lock: held once granted, or known not to be kept by the file
// system, which is then written without one.
struct LockKind {
    int (*take)(int fd);
    int (*release)(int fd);
    bool held = false;
    bool unkept = false;

    bool Settled() const { return held || unkept; }
    void Try(int fd) {
        if (Settled()) return;
        if (RetryingInterrupted([&] { return take(fd); }) == 0) {
            held = true;
        } else if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EACCES) {
            unkept = true;
        }
    }
};

// Holds both kinds of lock that programs take on a file for as long as it
// lives: flock, and the record locks of fcntl and lockf. Each is exclusive,
// so a program reading under a shared lock is waited for too.
class FileLocks {
  public:
    explicit FileLocks(int fd) : fd_(fd) {
        std::optional<SaveFeedback::Waiting> waiting;
        const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
        for (;;) {
            flock_.Try(fd);
            record_.Try(fd);
            if (flock_.Settled() && record_.Settled()) return;
            if (std::chrono::steady_clock::now() >= deadline) {
                refused_ = true;
                return;
            }
            if (waiting) {
                waiting->GoesOn();
            } else {
                waiting.emplace();
            }
            std::this_thread::sleep_for(kLockRetry);
        }
    }
    ~FileLocks() {
        for (const LockKind* kind : {&record_, &flock_})
            if (kind->held) kind->release(fd_);
    }
    FileLocks(const FileLocks&) = delete;
    FileLocks& operator=(const FileLocks&) = delete;

    // Another program held the file all the while.
    bool Refused() const { return refused_; }

  private:
    int fd_;
    LockKind flock_{takeFlock, releaseFlock};
    LockKind record_{takeRecordLock, releaseRecordLock};
    bool refused_ = false;
};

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

RewritingInPlace::Opened RewritingInPlace::Open(const QByteArray& target) {
    // Read as well as written: the old bytes are put back should writing fail.
    return opened(
        RetryingInterrupted([&] { return ::open(target.constData(), O_RDWR | O_CLOEXEC); }),
        target);
}

RewritingInPlace::Opened RewritingInPlace::OpenNew(const QByteArray& target) {
    return opened(RetryingInterrupted([&] {
                      return ::open(target.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                                    0666);
                  }),
                  target);
}

RewritingInPlace::Opened RewritingInPlace::opened(int fd, const QByteArray& target) {
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        const QString reason = ReasonOf(errno);
        if (fd >= 0) ::close(fd);
        return {nullptr, reason};
    }
    return {std::unique_ptr<ReplacingFile>(
                new RewritingInPlace(fd, target, status.st_dev, status.st_ino)),
            {}};
}

RewritingInPlace::RewritingInPlace(int fd, QByteArray target, dev_t device, ino_t inode)
    : fd_(fd), target_(std::move(target)), device_(device), inode_(inode) {}

RewritingInPlace::~RewritingInPlace() { ::close(fd_); }

bool RewritingInPlace::write(const char* data, qint64 size) {
    pending_.append(data, static_cast<qsizetype>(size));
    return true;
}

// Whether the file opened is the one the name leads to: another program may
// have saved a file of its own over it, or removed it.
bool RewritingInPlace::stillWhereTheNameLeads() const {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd_, &opened) == 0 && opened.st_nlink > 0 &&
           ::stat(target_.constData(), &named) == 0 && named.st_dev == device_ &&
           named.st_ino == inode_;
}

bool RewritingInPlace::commit() {
    const FileLocks locks(fd_);
    if (locks.Refused()) return fail(QStringLiteral("another program is using it"));
    if (!stillWhereTheNameLeads())
        return fail(QStringLiteral("another program replaced it meanwhile"));
    struct stat status {};
    if (::fstat(fd_, &status) != 0) return failWithErrno();
    const off_t oldSize = status.st_size;
    const auto newSize = static_cast<off_t>(pending_.size());
    // Only the old bytes that the new ones land on need keeping: those
    // beyond stay where they are until the final truncate.
    QByteArray overwritten;
    if (!FileCalls::ReadAt(fd_, std::min<qint64>(oldSize, newSize), overwritten))
        return failWithErrno();
    // A full disk refuses the room here, while the old bytes are still whole.
    if (const int error = reserve(fd_, newSize); error != 0) {
        // Gives back what a partial reservation took.
        (void)RetryingInterrupted([&] { return ::ftruncate(fd_, oldSize); });
        return fail(ReasonOf(error));
    }
    const qint64 written = FileCalls::WriteAt(fd_, pending_.constData(), pending_.size(), 0);
    if (written < pending_.size() || FileCalls::Flush(fd_) != 0 ||
        RetryingInterrupted([&] { return ::ftruncate(fd_, newSize); }) != 0) {
        const QString reason = ReasonOf(errno);
        // The old bytes that were written over go back, within the room
        // they took before.
        const qint64 changed = std::min<qint64>(written, overwritten.size());
        if (FileCalls::WriteAt(fd_, overwritten.constData(), changed, 0) != changed ||
            RetryingInterrupted([&] { return ::ftruncate(fd_, oldSize); }) != 0 ||
            FileCalls::Flush(fd_) != 0) {
            return fail(reason + QStringLiteral(". The earlier file could not be restored: ") +
                        ReasonOf(errno));
        }
        return fail(reason);
    }
    // The old tail is cut: nothing is left to put back.
    if (FileCalls::Flush(fd_) != 0) return failWithErrno();
    return true;
}
