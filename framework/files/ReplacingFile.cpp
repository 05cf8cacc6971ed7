#include "framework/files/ReplacingFile.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <QFile>

#include "framework/files/FileCalls.h"
#include "framework/files/ReplacingThroughNewFile.h"
#include "framework/files/RewritingInPlace.h"
#include "framework/files/WayOfWriting.h"
#include "framework/files/WritingAsTheBytesCome.h"

using FileCalls::FolderOf;
using FileCalls::ReasonOf;
using FileCalls::RetryingInterrupted;

namespace {

// As many links as the system follows before it calls them a loop.
constexpr int kLinksFollowed = 40;

// Whether a link or file of `owner` at `path` lies in a sticky folder that
// everyone may write into and is neither the user's nor the folder owner's:
// one another user may have put there to steer the save.
bool plantedByAnotherUser(const QByteArray& path, uid_t owner) {
    struct stat folder {};
    if (::stat(FolderOf(path).constData(), &folder) != 0) return false;
    constexpr mode_t kSharedWithEveryone = S_ISVTX | S_IWOTH;
    return (folder.st_mode & kSharedWithEveryone) == kSharedWithEveryone && owner != ::geteuid() &&
           owner != folder.st_uid;
}

struct Target {
    QByteArray path;        // the file the name's links lead to
    struct stat status {};  // what is there, where `exists`
    bool exists = false;
    int error = 0;  // or why it cannot be told
};

// Follows the name's links to their end, which need not exist yet: a save
// writes there and leaves the links as they are. Each link is read from its
// own folder.
Target targetOf(QByteArray path) {
    for (int followed = 0; followed <= kLinksFollowed; ++followed) {
        Target target{path};
        if (::lstat(path.constData(), &target.status) != 0) {
            if (errno == ENOENT) return target;
            return {{}, {}, false, errno};
        }
        target.exists = true;
        if (!S_ISLNK(target.status.st_mode)) return target;
        if (plantedByAnotherUser(path, target.status.st_uid)) return {{}, {}, false, EACCES};
        QByteArray link(PATH_MAX, '\0');
        const ssize_t size = ::readlink(path.constData(), link.data(), link.size());
        if (size < 0) return {{}, {}, false, errno};
        link.truncate(size);
        path = link.startsWith('/') ? link : FolderOf(path) + '/' + link;
    }
    return {{}, {}, false, ELOOP};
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

// The earlier file, opened for writing, and for reading where its mode
// allows, never through a link another program put in its place.
struct Earlier {
    Descriptor file;
    struct stat status {};
    bool readable = false;
    bool missing = false;  // nothing has the name now
    QString refusal;       // or why it may not be written
};

Earlier openEarlier(const QByteArray& target) {
    Earlier earlier;
    for (const int access : {O_RDWR, O_WRONLY}) {
        earlier.readable = access == O_RDWR;
        // Not waiting for a pipe's reader, should one take the name.
        earlier.file = Descriptor(RetryingInterrupted([&] {
            return ::open(target.constData(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }));
        if (earlier.file.IsOpen() || errno != EACCES) break;
    }
    if (!earlier.file.IsOpen() || ::fstat(earlier.file.Get(), &earlier.status) != 0) {
        earlier.missing = errno == ENOENT;
        earlier.refusal = ReasonOf(errno);
    } else if (!S_ISREG(earlier.status.st_mode)) {
        earlier.refusal = QStringLiteral("another program replaced it meanwhile");
    } else if (plantedByAnotherUser(target, earlier.status.st_uid)) {
        earlier.refusal = ReasonOf(EACCES);
    }
    return earlier;
}

// The earlier file written over where it is: its old bytes are read first.
WayOfWriting::Opened inPlace(Earlier earlier, const QByteArray& target) {
    if (!earlier.refusal.isEmpty()) return {nullptr, earlier.refusal};
    if (!earlier.readable) return {nullptr, ReasonOf(EACCES)};
    return RewritingInPlace::Open(std::move(earlier.file), target);
}

}  // namespace

std::string SaveFailure(const std::string& path, const std::string& reason) {
    return "Could not save \"" + path + "\": " + reason + ".";
}

ReplacingFile::Opened ReplacingFile::Open(const QString& path) {
    const Target target = targetOf(QFile::encodeName(path));
    if (target.error != 0) return {nullptr, ReasonOf(target.error)};
    const QByteArray& file = target.path;

    WayOfWriting::Opened opened;
    if (!target.exists) {
        const bool folderKeepsItsNames = (attributesOf(FolderOf(file)) & kKeepsItsNames) != 0;
        opened = ReplacingThroughNewFile::OpenNew(file, !folderKeepsItsNames);
        if (!opened.way && folderKeepsItsNames) opened = RewritingInPlace::OpenNew(file);
    } else if (S_ISDIR(target.status.st_mode)) {
        return {nullptr, QStringLiteral("a folder has that name")};
    } else if (!S_ISREG(target.status.st_mode)) {
        opened = WritingAsTheBytesCome::Open(file);
    } else {
        Earlier earlier = openEarlier(file);
        if (!earlier.refusal.isEmpty()) return {nullptr, earlier.refusal};
        if (earlier.status.st_nlink == 1 && !refusesRenameOver(file, earlier.status))
            opened = ReplacingThroughNewFile::OpenOver(file, earlier.file, earlier.status);
        if (!opened.way) opened = inPlace(std::move(earlier), file);
    }
    if (!opened.way) return {nullptr, opened.reason};
    return {std::unique_ptr<ReplacingFile>(new ReplacingFile(std::move(opened.way), file)), {}};
}

ReplacingFile::ReplacingFile(std::unique_ptr<WayOfWriting> way, QByteArray target)
    : way_(std::move(way)), target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() = default;

bool ReplacingFile::Write(const char* data, qint64 size) {
    return !failed_ && (way_->Write(data, size) || fail(way_->Reason()));
}

bool ReplacingFile::Commit() {
    if (failed_) return false;
    switch (way_->Commit()) {
        case WayOfWriting::Committed::Done:
            return true;
        case WayOfWriting::Committed::Failed:
            return fail(way_->Reason());
        case WayOfWriting::Committed::RenameRefused:
            return rewriteInPlaceInstead();
    }
    return fail(way_->Reason());
}

bool ReplacingFile::fail(const QString& reason) {
    error_ = reason;
    failed_ = true;
    return false;
}

// The folder refused to rename the new file over the earlier one only at the
// end: the bytes are written in place, into whatever has the name now, as
// Open would have written it.
bool ReplacingFile::rewriteInPlaceInstead() {
    const QString renameRefusal = way_->Reason();
    const QByteArray bytes = way_->TakeUnplaced();
    way_.reset();  // lets go of the earlier file's locks
    Earlier earlier = openEarlier(target_);
    if (earlier.missing) return fail(renameRefusal);
    auto opened = inPlace(std::move(earlier), target_);
    if (!opened.way) return fail(opened.reason);
    way_ = std::move(opened.way);
    return (way_->Write(bytes.constData(), bytes.size()) &&
            way_->Commit() == WayOfWriting::Committed::Done) ||
           fail(way_->Reason());
}
