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
WayOfWriting::Opened WritingAsTheBytesCome::Open(const QByteArray& target) {
    Descriptor file(RetryingInterrupted(
        [&] { return ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); }));
    if (!file.IsOpen()) {
        struct stat status {};
        if (errno == ENXIO && ::stat(target.constData(), &status) == 0 &&
            S_ISFIFO(status.st_mode)) {
            return {nullptr, QStringLiteral("it is a pipe that no program is reading from")};
        }
        return {nullptr, ReasonOf(errno)};
    }
    // From here on written as any file: a slow reader is waited for.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return {nullptr, ReasonOf(errno)};
    return {std::unique_ptr<WayOfWriting>(new WritingAsTheBytesCome(std::move(file))), {}};
}

bool WritingAsTheBytesCome::Write(const char* data, qint64 size) {
    return FileCalls::WriteAt(fd(), data, size, FileCalls::kAsTheBytesCome) == size ||
           failWithErrno();
}

WayOfWriting::Committed WritingAsTheBytesCome::Commit() {
    return file_.Close() == 0 ? Committed::Done : failedWithErrno();
}
