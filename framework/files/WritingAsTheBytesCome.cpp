#include "framework/files/WritingAsTheBytesCome.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "framework/files/FileCalls.h"

using FileCalls::ReasonOf;
using FileCalls::RetryingInterrupted;

// Opened without waiting: a pipe that nobody reads would hold the program in
// open() until a reader came.
ReplacingFile::Opened WritingAsTheBytesCome::Open(const QByteArray& target) {
    const int fd = RetryingInterrupted(
        [&] { return ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0) {
        struct stat status {};
        if (errno == ENXIO && ::stat(target.constData(), &status) == 0 &&
            S_ISFIFO(status.st_mode)) {
            return {nullptr, QStringLiteral("it is a pipe that no program is reading from")};
        }
        return {nullptr, ReasonOf(errno)};
    }
    // From here on written as any file: a slow reader is waited for.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const QString reason = ReasonOf(errno);
        ::close(fd);
        return {nullptr, reason};
    }
    return {std::unique_ptr<ReplacingFile>(new WritingAsTheBytesCome(fd)), {}};
}

WritingAsTheBytesCome::~WritingAsTheBytesCome() {
    if (fd_ >= 0) ::close(fd_);
}

bool WritingAsTheBytesCome::write(const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written =
            RetryingInterrupted([&] { return ::write(fd_, data, static_cast<size_t>(size)); });
        if (written < 0) return failWithErrno();
        if (written == 0) return fail(ReasonOf(ENOSPC));
        data += written;
        size -= written;
    }
    return true;
}

bool WritingAsTheBytesCome::commit() {
    return ::close(std::exchange(fd_, -1)) == 0 || failWithErrno();
}
