#pragma once

#include <cerrno>
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The calls by which a save reaches the disk, replaceable so that a test can
// make them fail as a failing disk or a refusing folder does, or end the
// program at one of them as a crash would.
struct SaveSystemCalls {
    ssize_t (*pwrite)(int fd, const void* data, size_t size, off_t offset);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
};
SaveSystemCalls& CurrentSaveSystemCalls();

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
