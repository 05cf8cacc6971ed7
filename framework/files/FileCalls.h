#pragma once

#include <cerrno>
#include <sys/statvfs.h>
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The calls by which a save reaches the disk, replaceable so that a test can
// make them fail as a failing disk or a refusing folder does, or end the
// program at one of them as a crash would.
struct SaveSystemCalls {
    ssize_t (*pwrite)(int fd, const void* data, size_t size, off_t offset);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*fstatvfs)(int fd, struct statvfs* status);
};
SaveSystemCalls& CurrentSaveSystemCalls();

// An open file, closed when its holder goes.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Closes it now: 0, or -1 with errno set where closing reports a failure
    // (a device's last write).
    int Close();

  private:
    int fd_ = -1;
};

// What every way of saving shares: system calls made again when a signal
// interrupts them, and their failures in the system's own words.
namespace FileCalls {

template <typename Call>
auto RetryingInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

QString ReasonOf(int error);
// The folder that holds `path`: "." for a bare name.
QByteArray FolderOf(const QByteArray& path);
// The offset of a pipe or a device, which take the bytes where they stand.
constexpr qint64 kAsTheBytesCome = -1;
// Writes `size` bytes at `offset`; returns how many were written, fewer than
// `size` with errno set when the rest did not fit.
qint64 WriteAt(int fd, const char* data, qint64 size, qint64 offset);
// The file's first `size` bytes, fewer if it is shorter; false with errno set
// when they cannot be read.
bool ReadAt(int fd, qint64 size, QByteArray& bytes);
// 0, or -1 with errno set when the disk does not confirm the file's bytes.
int Flush(int fd);
// The same for a folder's names, after a file was named or renamed in it;
// file systems that cannot flush a folder (EINVAL) are taken at their word.
int FlushFolder(const QByteArray& folder);

}  // namespace FileCalls
