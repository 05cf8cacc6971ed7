/*
 * Implements the low-level calls behind saving: the replaceable table of system calls, the owning
 * Descriptor, and loops that write, read and flush while retrying calls interrupted by a signal.
 */
#include "framework/files/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

SaveSystemCalls& CurrentSaveSystemCalls() {
    // Built once; entries changed through the returned reference affect every later call that goes
    // through the table.
    static SaveSystemCalls calls{::pwrite, ::write, ::fsync, ::rename, ::unlink, ::fstatvfs};
    return calls;
}

// The source is left at -1, so its destructor closes nothing.
Descriptor::Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Without this check, a self-move would close the descriptor and then keep its dead number.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// Leaves errno as the failure that let the file go set it.
Descriptor::~Descriptor() {
    const int error = errno;
    Close();
    errno = error;
}

// fd_ becomes -1 before close runs, so a failed close is never followed by a second one.
int Descriptor::Close() { return fd_ < 0 ? 0 : ::close(std::exchange(fd_, -1)); }

namespace FileCalls {

QString ReasonOf(int error) { return qt_error_string(error); }

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    // Example: "a.txt" gives ".", "/a" gives "/", and "dir/a" gives "dir".
    if (slash < 0) return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

qint64 WriteAt(int fd, const char* data, qint64 size, qint64 offset) {
    const SaveSystemCalls& calls = CurrentSaveSystemCalls();
    qint64 done = 0;
    // Loops because write and pwrite may accept fewer bytes than asked; a zero-byte write is
    // reported as ENOSPC.
    while (done < size) {
        const auto rest = static_cast<size_t>(size - done);
        const ssize_t written = RetryingInterrupted([&] {
            return offset == kAsTheBytesCome
                       ? calls.write(fd, data + done, rest)
                       : calls.pwrite(fd, data + done, rest, static_cast<off_t>(offset + done));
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
    // Sized for the full request first, then cut down to what was actually read.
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
    const Descriptor opened(RetryingInterrupted(
        [&] { return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    // When the folder cannot be opened, this returns 0 rather than failing.
    if (!opened.IsOpen()) return 0;  // nothing to flush it through; the name is made all the same
    // EINVAL counts as success, following the rule stated in the header.
    return Flush(opened.Get()) == 0 || errno == EINVAL ? 0 : -1;
}

}  // namespace FileCalls
