#include "framework/files/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

SaveSystemCalls& CurrentSaveSystemCalls() {
    static SaveSystemCalls calls{::pwrite, ::fsync, ::rename, ::unlink};
    return calls;
}

namespace FileCalls {

QString ReasonOf(int error) { return qt_error_string(error); }

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

qint64 WriteAt(int fd, const char* data, qint64 size, qint64 offset) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t written = RetryingInterrupted([&] {
            return CurrentSaveSystemCalls().pwrite(fd, data + done,
                                                   static_cast<size_t>(size - done),
                                                   static_cast<off_t>(offset + done));
        });
        if (written < 0) break;
        if (written == 0) {
            errno = ENOSPC;
            break;
        }
        done += written;
    }
    return done;
}

bool ReadAt(int fd, qint64 size, QByteArray& bytes) {
    bytes.resize(static_cast<qsizetype>(size));
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = RetryingInterrupted([&] {
            return ::pread(fd, bytes.data() + done, static_cast<size_t>(size - done),
                           static_cast<off_t>(done));
        });
        if (got < 0) return false;
        if (got == 0) break;  // shorter than it was a moment ago
        done += got;
    }
    bytes.truncate(static_cast<qsizetype>(done));
    return true;
}

int Flush(int fd) {
    return RetryingInterrupted([fd] { return CurrentSaveSystemCalls().fsync(fd); });
}

int FlushFolder(const QByteArray& folder) {
    const int fd = RetryingInterrupted(
        [&] { return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return 0;  // nothing to flush it through; the name is made all the same
    const int result = Flush(fd) == 0 || errno == EINVAL ? 0 : -1;
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

}  // namespace FileCalls
