#include "framework/files/FileLocks.h"

#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <thread>

#include "framework/files/FileCalls.h"
#include "framework/files/SaveFeedback.h"

using FileCalls::RetryingInterrupted;

namespace {

// How long a save waits for other programs to let go of the file.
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

}  // namespace

void FileLocks::Kind::Try(int fd) {
    if (Settled()) return;
    if (RetryingInterrupted([&] { return take(fd); }) == 0) {
        held = true;
    } else if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EACCES) {
        unkept = true;
    }
}

FileLocks::FileLocks(int fd)
    : fd_(fd), flock_{takeFlock, releaseFlock}, record_{takeRecordLock, releaseRecordLock} {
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

FileLocks::~FileLocks() {
    for (const Kind* kind : {&record_, &flock_})
        if (kind->held) kind->release(fd_);
}
