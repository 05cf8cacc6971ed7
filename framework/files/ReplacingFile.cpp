#include "framework/files/ReplacingFile.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "framework/files/FileCalls.h"
#include "framework/files/ReplacingThroughNewFile.h"
#include "framework/files/RewritingInPlace.h"
#include "framework/files/WritingAsTheBytesCome.h"

using FileCalls::FolderOf;
using FileCalls::ReasonOf;

namespace {

// As many links as the system follows before it calls them a loop.
constexpr int kLinksFollowed = 40;

struct Target {
    QByteArray path;  // the file the name's links lead to, there or not
    int error = 0;    // or why it cannot be told
};

// Follows the name's links to their end, which need not exist yet: a save
// writes there and leaves the links as they are.
Target targetOf(QByteArray path) {
    for (int followed = 0; followed <= kLinksFollowed; ++followed) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0)
            return errno == ENOENT ? Target{path, 0} : Target{{}, errno};
        if (!S_ISLNK(status.st_mode)) return {path, 0};
        QByteArray link(PATH_MAX, '\0');
        const ssize_t size = ::readlink(path.constData(), link.data(), link.size());
        if (size < 0) return {{}, errno};
        link.truncate(size);
        path = link.startsWith('/') ? link : FolderOf(path) + '/' + link;
    }
    return {{}, ELOOP};
}

// The append-only and immutable flags, and whether something is mounted
// there: what the system says of the path, or nothing where it cannot tell.
quint64 attributesOf(const QByteArray& path) {
    struct statx status {};
    if (::statx(AT_FDCWD, path.constData(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS, &status) != 0)
        return 0;
    return status.stx_attributes & status.stx_attributes_mask;
}

constexpr quint64 kKeepsItsNames = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;

// Whether the folder is known to refuse renaming a new file over the earlier
// one: told by the system beforehand, so that no new file is made in vain.
bool refusesRenameOver(const QByteArray& target, const struct stat& file) {
    const QByteArray folderPath = FolderOf(target);
    struct stat folder {};
    if (::stat(folderPath.constData(), &folder) != 0) return false;
    if (folder.st_dev != file.st_dev) return true;
    if ((attributesOf(target) & (kKeepsItsNames | STATX_ATTR_MOUNT_ROOT)) != 0) return true;
    if ((attributesOf(folderPath) & kKeepsItsNames) != 0) return true;
    // A sticky folder lets only the file's owner, or its own, replace it.
    const uid_t self = ::geteuid();
    return (folder.st_mode & S_ISVTX) != 0 && file.st_uid != self && folder.st_uid != self;
}

ReplacingFile::Opened refused(int error) { return {nullptr, ReasonOf(error)}; }

}  // namespace

std::string SaveFailure(const std::string& path, const std::string& reason) {
    return "Could not save \"" + path + "\": " + reason + ".";
}

ReplacingFile::Opened ReplacingFile::Open(const QString& path) {
    const Target target = targetOf(QFile::encodeName(path));
    if (target.error != 0) return refused(target.error);
    const QByteArray& file = target.path;

    struct stat earlier {};
    if (::stat(file.constData(), &earlier) != 0) {
        if (errno != ENOENT) return refused(errno);
        const bool folderKeepsItsNames = (attributesOf(FolderOf(file)) & kKeepsItsNames) != 0;
        auto opened = ReplacingThroughNewFile::OpenNew(file, !folderKeepsItsNames);
        if (opened.file || !folderKeepsItsNames) return opened;
        return RewritingInPlace::OpenNew(file);
    }
    if (S_ISDIR(earlier.st_mode)) return {nullptr, QStringLiteral("a folder has that name")};
    if (!S_ISREG(earlier.st_mode)) return WritingAsTheBytesCome::Open(file);
    if (::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0) return refused(errno);

    if (earlier.st_nlink == 1 && !refusesRenameOver(file, earlier)) {
        auto opened = ReplacingThroughNewFile::OpenOver(file, earlier);
        if (opened.file) return opened;
    }
    return RewritingInPlace::Open(file);
}

bool ReplacingFile::Write(const char* data, qint64 size) { return !failed_ && write(data, size); }

bool ReplacingFile::Commit() { return !failed_ && commit(); }

bool ReplacingFile::fail(const QString& reason) {
    error_ = reason;
    failed_ = true;
    return false;
}

bool ReplacingFile::failWithErrno() { return fail(ReasonOf(errno)); }
