#include "framework/files/ReplacingThroughNewFile.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <random>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

#include <QFile>

#include "framework/files/FileCalls.h"
#include "framework/files/RewritingInPlace.h"

using FileCalls::FolderOf;
using FileCalls::ReasonOf;
using FileCalls::RetryingInterrupted;

namespace {

// A temporary name is the file's name followed by a dot and six letters.
constexpr qsizetype kTemporaryNameSuffix = 7;

QByteArray randomLetters(int count) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
    QByteArray letters;
    for (int i = 0; i < count; ++i) letters.append(kLetters[pick(generator)]);
    return letters;
}

// A name beside `target` that nothing has, shortened where the file's own
// name leaves no room for the suffix.
QByteArray temporaryNameFor(const QByteArray& target) {
    const QByteArray folder = FolderOf(target);
    QByteArray stem = target.mid(target.lastIndexOf('/') + 1);
    const long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    const qsizetype limit = nameMax > 0 ? static_cast<qsizetype>(nameMax) : NAME_MAX;
    stem.truncate(std::max<qsizetype>(0, limit - kTemporaryNameSuffix));
    return folder + '/' + stem + '.' + randomLetters(6);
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
    int fd = -1;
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
    const int unnamed = RetryingInterrupted(
        [&] { return ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode); });
    if (unnamed >= 0) return {unnamed, {}, 0};
    if (!withoutUnnamedFiles(errno) || !mayName) return {-1, {}, errno};
    int fd = -1;
    const QByteArray name = takeTemporaryName(target, [&](const QByteArray& free) {
        fd = RetryingInterrupted(
            [&] { return ::open(free.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode); });
        return fd >= 0;
    });
    if (name.isEmpty()) return {-1, {}, errno};
    return {fd, name, 0};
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

// Copies the extended attributes of the file at `path`, ACLs among them,
// onto the new file; false where one cannot be read or set.
bool copyExtendedAttributes(const QByteArray& path, int fd) {
    const ssize_t listSize = ::listxattr(path.constData(), nullptr, 0);
    if (listSize < 0) return errno == ENOTSUP;  // the file system keeps none
    QByteArray names(listSize, '\0');
    if (::listxattr(path.constData(), names.data(), names.size()) != listSize) return false;
    for (qsizetype at = 0; at < names.size();) {
        const char* name = names.constData() + at;
        at += qsizetype(qstrlen(name)) + 1;
        const ssize_t valueSize = ::getxattr(path.constData(), name, nullptr, 0);
        if (valueSize < 0) return false;
        QByteArray value(valueSize, '\0');
        if (::getxattr(path.constData(), name, value.data(), value.size()) != valueSize ||
            ::fsetxattr(fd, name, value.constData(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Makes the new file what the earlier one is, but for its bytes: its owner
// and group first, which clear the set-id bits, then its mode, then its
// extended attributes, whose ACL settles the mode it shares with them.
bool carryOver(const QByteArray& earlierPath, const struct stat& earlier, int fd) {
    return ::fchown(fd, earlier.st_uid, earlier.st_gid) == 0 &&
           ::fchmod(fd, earlier.st_mode & 07777) == 0 && copyExtendedAttributes(earlierPath, fd);
}

}  // namespace

ReplacingFile::Opened ReplacingThroughNewFile::OpenNew(const QByteArray& target, bool mayRename) {
    // A new file's mode, less the umask or as the folder's default ACL says.
    const NewFile file = createNewFile(target, 0666, mayRename);
    if (file.fd < 0) return {nullptr, ReasonOf(file.error)};
    return {std::unique_ptr<ReplacingFile>(
                new ReplacingThroughNewFile(file.fd, target, file.temporaryName, false)),
            {}};
}

ReplacingFile::Opened ReplacingThroughNewFile::OpenOver(const QByteArray& target,
                                                        const struct stat& earlier) {
    // Only its owner may open it before it is made what the earlier file is.
    const NewFile file = createNewFile(target, 0600, true);
    if (file.fd < 0) return {nullptr, ReasonOf(file.error)};
    std::unique_ptr<ReplacingFile> opened(
        new ReplacingThroughNewFile(file.fd, target, file.temporaryName, true));
    if (!carryOver(target, earlier, file.fd))
        return {nullptr, QStringLiteral("the new file cannot be what the earlier one is")};
    return {std::move(opened), {}};
}

ReplacingThroughNewFile::ReplacingThroughNewFile(int fd, QByteArray target,
                                                 QByteArray temporaryName, bool replacing)
    : fd_(fd),
      target_(std::move(target)),
      temporaryName_(std::move(temporaryName)),
      replacing_(replacing) {}

ReplacingThroughNewFile::~ReplacingThroughNewFile() {
    const QString leftover = removeTemporaryName();
    if (!leftover.isEmpty()) qWarning("%s", qPrintable(leftover));
    if (fd_ >= 0) ::close(fd_);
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

bool ReplacingThroughNewFile::abandon(const QString& reason) {
    const QString leftover = removeTemporaryName();
    return fail(leftover.isEmpty() ? reason : reason + QStringLiteral(". ") + leftover);
}

bool ReplacingThroughNewFile::write(const char* data, qint64 size) {
    // Each failure surfaces in the write that causes it.
    const qint64 written = FileCalls::WriteAt(fd_, data, size, written_);
    written_ += written;
    return written == size || abandon(ReasonOf(errno));
}

// A file without a name takes a temporary one beside the file, to be
// renamed over it.
bool ReplacingThroughNewFile::nameTemporarily() {
    temporaryName_ = takeTemporaryName(
        target_, [this](const QByteArray& free) { return linkUnnamed(fd_, free) == 0; });
    return !temporaryName_.isEmpty();
}

bool ReplacingThroughNewFile::commit() {
    // On the disk before it takes the file's name: a disk that fails to
    // confirm it keeps the earlier file.
    if (FileCalls::Flush(fd_) != 0) return abandon(ReasonOf(errno));
    const bool named = !temporaryName_.isEmpty();
    if (!named && !replacing_) {
        if (linkUnnamed(fd_, target_) == 0) {
            if (FileCalls::FlushFolder(FolderOf(target_)) != 0) return failWithErrno();
            return true;
        }
        // Another program made a file of that name meanwhile: it is replaced.
        if (errno != EEXIST) return failWithErrno();
    }
    if (!named && !nameTemporarily()) return failWithErrno();
    if (CurrentSaveSystemCalls().rename(temporaryName_.constData(), target_.constData()) != 0) {
        const int error = errno;
        struct stat status {};
        if (::stat(target_.constData(), &status) == 0 && S_ISREG(status.st_mode))
            return rewriteInPlaceInstead(error);
        return abandon(ReasonOf(error));
    }
    temporaryName_.clear();
    if (FileCalls::FlushFolder(FolderOf(target_)) != 0) return failWithErrno();
    return true;
}

// The folder refused the rename over the earlier file: the written bytes are
// taken back from the new file, which goes, and written in place.
bool ReplacingThroughNewFile::rewriteInPlaceInstead(int renameError) {
    QByteArray bytes;
    if (!FileCalls::ReadAt(fd_, written_, bytes)) return abandon(ReasonOf(errno));
    const QString leftover = removeTemporaryName();
    if (!leftover.isEmpty()) return fail(ReasonOf(renameError) + QStringLiteral(". ") + leftover);
    auto opened = RewritingInPlace::Open(target_);
    if (!opened.file) return fail(opened.reason);
    if (opened.file->Write(bytes) && opened.file->Commit()) return true;
    return fail(opened.file->ErrorString());
}
