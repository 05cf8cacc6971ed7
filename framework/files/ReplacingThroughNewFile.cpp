#include "framework/files/ReplacingThroughNewFile.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

#include <QFile>
#include <QList>

#include "framework/files/FileCalls.h"
#include "framework/files/FileLocks.h"

using FileCalls::FolderOf;
using FileCalls::ReasonOf;
using FileCalls::RetryingInterrupted;

namespace {

// A temporary name is a dot, the file's name, a dot and six letters: hidden
// from file dialogs, should a crash leave it.
constexpr qsizetype kTemporaryNameAdds = 8;

QByteArray randomLetters(int count) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
    QByteArray letters;
    for (int i = 0; i < count; ++i) letters.append(kLetters[pick(generator)]);
    return letters;
}

// A name beside `target` that nothing has, the file's own name shortened
// where it leaves no room for what the temporary name adds.
QByteArray temporaryNameFor(const QByteArray& target) {
    const QByteArray folder = FolderOf(target);
    QByteArray stem = target.mid(target.lastIndexOf('/') + 1);
    const long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    const qsizetype limit = nameMax > 0 ? static_cast<qsizetype>(nameMax) : NAME_MAX;
    stem.truncate(std::max<qsizetype>(0, limit - kTemporaryNameAdds));
    return folder + "/." + stem + '.' + randomLetters(6);
}

// The first temporary name that `take` (which says whether it took the name)
// finds free beside `target`; empty, with errno set, when it failed.
template <typename Take>
QByteArray takeTemporaryName(const QByteArray& target, Take take) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = temporaryNameFor(target);
        if (take(name)) return name;
        if (errno != EEXIST) return {};
    }
    errno = EEXIST;
    return {};
}

struct NewFile {
    Descriptor file;
    QByteArray temporaryName;  // empty while it has none
    int error = 0;
};

// Whether open() says that the file system has no files without a name.
bool withoutUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A new file for `target`, read and written, with the mode given (less the
// umask): without a name where the file system allows, else with a temporary
// one where `mayName`.
NewFile createNewFile(const QByteArray& target, mode_t mode, bool mayName) {
    const QByteArray folder = FolderOf(target);
    Descriptor unnamed(RetryingInterrupted(
        [&] { return ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode); }));
    if (unnamed.IsOpen()) return {std::move(unnamed), {}, 0};
    if (!withoutUnnamedFiles(errno) || !mayName) return {{}, {}, errno};
    Descriptor named;
    QByteArray name = takeTemporaryName(target, [&](const QByteArray& free) {
        named = Descriptor(RetryingInterrupted(
            [&] { return ::open(free.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode); }));
        return named.IsOpen();
    });
    if (name.isEmpty()) return {{}, {}, errno};
    return {std::move(named), std::move(name), 0};
}

// Gives the file without a name the name `path`; -1 with errno set when
// refused (EEXIST where something has the name already).
int linkUnnamed(int fd, const QByteArray& path) {
    // Through the process's own view of its files; AT_EMPTY_PATH, which
    // needs no /proc, is left to programs with the right to search anywhere.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT) return -1;
    return ::linkat(fd, "", AT_FDCWD, path.constData(), AT_EMPTY_PATH);
}

// The names of the file's extended attributes; false where they cannot be
// listed. A file system that keeps none lists none.
bool attributeNames(int fd, QList<QByteArray>& names) {
    names.clear();
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    QByteArray list(size, '\0');
    if (::flistxattr(fd, list.data(), list.size()) != size) return false;
    for (const QByteArray& name : list.split('\0'))
        if (!name.isEmpty()) names.append(name);
    return true;
}

// Takes from the new file what the earlier one has not: the ACL a folder's
// default gave it, before its mode lets anyone else in through it.
bool dropAttributesNotOn(int earlier, int fd) {
    QList<QByteArray> kept;
    QList<QByteArray> given;
    if (!attributeNames(earlier, kept) || !attributeNames(fd, given)) return false;
    for (const QByteArray& name : given)
        if (!kept.contains(name) && ::fremovexattr(fd, name.constData()) != 0) return false;
    return true;
}

// Copies the extended attributes of the earlier file, ACLs among them, onto
// the new file; false where one cannot be read or set.
bool copyAttributes(int earlier, int fd) {
    QList<QByteArray> names;
    if (!attributeNames(earlier, names)) return false;
    for (const QByteArray& name : names) {
        const ssize_t size = ::fgetxattr(earlier, name.constData(), nullptr, 0);
        if (size < 0) return false;
        QByteArray value(size, '\0');
        if (::fgetxattr(earlier, name.constData(), value.data(), value.size()) != size ||
            ::fsetxattr(fd, name.constData(), value.constData(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Makes the new file what the earlier one is, but for its bytes: its owner
// and group first, which clear the set-id bits, then only the attributes the
// earlier file has, then its mode, then their values, whose ACL settles the
// mode it shares with them.
bool carryOver(int earlier, const struct stat& status, int fd) {
    return ::fchown(fd, status.st_uid, status.st_gid) == 0 && dropAttributesNotOn(earlier, fd) &&
           ::fchmod(fd, status.st_mode & 07777) == 0 && copyAttributes(earlier, fd);
}

}  // namespace

WayOfWriting::Opened ReplacingThroughNewFile::OpenNew(const QByteArray& target, bool mayName) {
    NewFile file = createNewFile(target, 0666, mayName);
    if (!file.file.IsOpen()) return {nullptr, ReasonOf(file.error)};
    return {std::unique_ptr<WayOfWriting>(new ReplacingThroughNewFile(
                std::move(file.file), target, std::move(file.temporaryName), {})),
            {}};
}

WayOfWriting::Opened ReplacingThroughNewFile::OpenOver(const QByteArray& target,
                                                       Descriptor& earlier,
                                                       const struct stat& status) {
    NewFile file = createNewFile(target, 0600, true);
    if (!file.file.IsOpen()) return {nullptr, ReasonOf(file.error)};
    const int fd = file.file.Get();
    std::unique_ptr<ReplacingThroughNewFile> opened(new ReplacingThroughNewFile(
        std::move(file.file), target, std::move(file.temporaryName), {}));
    if (!carryOver(earlier.Get(), status, fd))
        return {nullptr, QStringLiteral("the new file cannot be what the earlier one is")};
    opened->earlier_ = std::move(earlier);
    return {std::move(opened), {}};
}

ReplacingThroughNewFile::ReplacingThroughNewFile(Descriptor file, QByteArray target,
                                                 QByteArray temporaryName, Descriptor earlier)
    : WayOfWriting(std::move(file)),
      target_(std::move(target)),
      temporaryName_(std::move(temporaryName)),
      earlier_(std::move(earlier)) {}

ReplacingThroughNewFile::~ReplacingThroughNewFile() {
    const QString leftover = removeTemporaryName();
    if (!leftover.isEmpty()) qWarning("%s", qPrintable(leftover));
}

// Empty once the temporary name is gone, or else what is left and why.
QString ReplacingThroughNewFile::removeTemporaryName() {
    if (temporaryName_.isEmpty()) return {};
    const QByteArray name = std::exchange(temporaryName_, {});
    if (RetryingInterrupted([&] { return CurrentSaveSystemCalls().unlink(name.constData()); }) ==
            0 ||
        errno == ENOENT)
        return {};
    return QStringLiteral("The temporary file \"%1\" is left in its folder: %2")
        .arg(QFile::decodeName(name), ReasonOf(errno));
}

// The reason, and what is left should the temporary name stay.
QString ReplacingThroughNewFile::abandoned(const QString& reason) {
    const QString leftover = removeTemporaryName();
    return leftover.isEmpty() ? reason : reason + QStringLiteral(". ") + leftover;
}

bool ReplacingThroughNewFile::Write(const char* data, qint64 size) {
    // Each failure surfaces in the write that causes it.
    const qint64 written = FileCalls::WriteAt(fd(), data, size, written_);
    written_ += written;
    return written == size || fail(abandoned(ReasonOf(errno)));
}

// A file without a name takes a temporary one beside the file, to be
// renamed over it.
bool ReplacingThroughNewFile::nameTemporarily() {
    temporaryName_ = takeTemporaryName(
        target_, [this](const QByteArray& free) { return linkUnnamed(fd(), free) == 0; });
    return !temporaryName_.isEmpty();
}

WayOfWriting::Committed ReplacingThroughNewFile::Commit() {
    // On the disk before it takes the file's name: a disk that fails to
    // confirm it keeps the earlier file.
    if (FileCalls::Flush(fd()) != 0) return failed(abandoned(ReasonOf(errno)));
    // Held until the rename, so that no program starts writing the earlier
    // file meanwhile.
    std::optional<FileLocks> locks;
    if (earlier_.IsOpen()) {
        locks.emplace(earlier_.Get());
        if (locks->Refused())
            return failed(abandoned(QStringLiteral("another program is using it")));
    } else if (temporaryName_.isEmpty()) {
        if (linkUnnamed(fd(), target_) == 0) {
            if (FileCalls::FlushFolder(FolderOf(target_)) != 0) return failedWithErrno();
            return Committed::Done;
        }
        // Another program made a file of that name meanwhile: it is replaced.
        if (errno != EEXIST) return failedWithErrno();
    }
    if (temporaryName_.isEmpty() && !nameTemporarily()) return failedWithErrno();
    if (CurrentSaveSystemCalls().rename(temporaryName_.constData(), target_.constData()) != 0) {
        const QString refusal = ReasonOf(errno);
        QByteArray bytes;
        if (!FileCalls::ReadAt(fd(), written_, bytes)) return failed(abandoned(ReasonOf(errno)));
        const QString leftover = removeTemporaryName();
        if (!leftover.isEmpty()) return failed(refusal + QStringLiteral(". ") + leftover);
        return renameRefused(std::move(bytes), refusal);
    }
    temporaryName_.clear();
    if (FileCalls::FlushFolder(FolderOf(target_)) != 0) return failedWithErrno();
    return Committed::Done;
}
