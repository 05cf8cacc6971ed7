#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <linux/fs.h>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringList>
#include <QTimer>

#include "framework/files/FolderItem.h"
#include "framework/files/ReplacingFile.h"
#include "framework/files/TextOutputStream.h"
#include "framework/ui/ScriptedDialogs.h"
#include "tests/files/SavingTest.h"
#include "tests/support/RootOnly.h"
#include "tests/support/SystemCallsGuard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestChild.h"
#include "tests/support/WithoutOverridingPermissions.h"

// A save changes the file's bytes and nothing else about it: its owner and
// group, its mode, its links, its extended attributes; and whenever it is cut
// short, the earlier file is left as it was, with nothing beside it.
namespace {

struct stat statusOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

using KeepingWhatTheFileIsTest = SavingTest;

// A member of a shared file's group saves over a colleague's list: the list
// stays the colleague's, in the group, with its mode.
TEST_F(KeepingWhatTheFileIsTest, AGroupMemberSavingKeepsTheOwnerGroupAndMode) {
    if (!TestChild::Folder().isEmpty()) {
        EXPECT_TRUE(saveList("shared/list.html", "the member's list").empty());
        return;
    }
    SKIP_UNLESS_ROOT("giving files to other users needs root");
    constexpr uid_t kColleague = 1234;
    constexpr uid_t kMember = 4321;
    ASSERT_EQ(::chmod(QFile::encodeName(folder_.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(folder_.path()).mkdir("shared"));
    writeBytes(pathOf("shared/list.html"), "the colleague's list");
    for (const char* name : {"shared", "shared/list.html"}) {
        const QByteArray path = QFile::encodeName(pathOf(name));
        ASSERT_EQ(::chown(path.constData(), kColleague, kColleague), 0);
        ASSERT_EQ(::chmod(path.constData(), name == std::string("shared") ? 0775 : 0664), 0);
    }

    TestChild::ExpectPassed(TestChild::Run(folder_.path(), {},
                                           {"setpriv", QStringLiteral("--reuid=%1").arg(kMember),
                                            QStringLiteral("--regid=%1").arg(kMember),
                                            QStringLiteral("--groups=%1").arg(kColleague)}));

    EXPECT_EQ(readBytes(pathOf("shared/list.html")), "the member's list");
    const struct stat list = statusOf(pathOf("shared/list.html"));
    EXPECT_EQ(list.st_uid, kColleague);
    EXPECT_EQ(list.st_gid, kColleague);
    EXPECT_EQ(list.st_mode & 07777, 0664u);
    EXPECT_EQ(
        QDir(pathOf("shared")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"list.html"});
}

// A file known by two names is rewritten, not replaced: both names lead to
// the new list.
TEST_F(KeepingWhatTheFileIsTest, AFileWithTwoNamesIsSavedUnderBoth) {
    writeBytes(pathOf("list.html"), QByteArray(5000, 'e'));
    ASSERT_EQ(::link(QFile::encodeName(pathOf("list.html")).constData(),
                     QFile::encodeName(pathOf("second name.html")).constData()),
              0);
    EXPECT_TRUE(saveList("list.html", "the new list").empty());
    EXPECT_EQ(readBytes(pathOf("list.html")), "the new list");
    EXPECT_EQ(readBytes(pathOf("second name.html")), "the new list");
    EXPECT_EQ(statusOf(pathOf("list.html")).st_nlink, 2u);
    EXPECT_EQ(folderEntries(), (QStringList{"list.html", "second name.html"}));
}

// A list its owner made read-only is refused, not replaced, though the
// folder would let a new file take its name.
TEST_F(KeepingWhatTheFileIsTest, AWriteProtectedFileIsRefused) {
    if (RanWithoutOverridingPermissions()) return;
    writeBytes(pathOf("list.html"), "the earlier list");
    ASSERT_EQ(::chmod(QFile::encodeName(pathOf("list.html")).constData(), 0444), 0);
    const auto item = itemOf("list.html");
    EXPECT_EQ(TextOutputStream::Create(item), nullptr);
    EXPECT_EQ(item->LastErrorReason(), "Permission denied");
    EXPECT_EQ(readBytes(pathOf("list.html")), "the earlier list");
    EXPECT_EQ(statusOf(pathOf("list.html")).st_mode & 07777, 0444u);
}

// The binary form of an access ACL that also lets user 1234 read.
QByteArray aclLettingAnotherUserRead() {
    struct Entry {
        quint16 tag, permissions;
        quint32 id;
    };
    constexpr quint32 kNoId = 0xFFFFFFFF;
    const std::array<Entry, 5> entries{{{0x01, 6, kNoId},    // the owner: read, write
                                        {0x02, 4, 1234},     // user 1234: read
                                        {0x04, 4, kNoId},    // the group: read
                                        {0x10, 4, kNoId},    // the mask
                                        {0x20, 0, kNoId}}};  // others: nothing
    const quint32 version = 2;
    QByteArray acl(reinterpret_cast<const char*>(&version), sizeof version);
    acl.append(reinterpret_cast<const char*>(entries.data()), sizeof entries);
    return acl;
}

QByteArray attributeOf(const QString& path, const char* name) {
    QByteArray value(256, '\0');
    const ssize_t size =
        ::getxattr(QFile::encodeName(path).constData(), name, value.data(), value.size());
    return size < 0 ? QByteArray("<none>") : value.left(size);
}

// A private list stays private, a shared one shared; extended attributes
// and ACL entries stay; a new list takes a new file's mode.
TEST_F(KeepingWhatTheFileIsTest, ModesAttributesAndAclsStay) {
    for (const mode_t mode : {0600, 0640, 0664}) {
        SCOPED_TRACE(mode);
        writeBytes(pathOf("list.html"), "the earlier list");
        ASSERT_EQ(::chmod(QFile::encodeName(pathOf("list.html")).constData(), mode), 0);
        EXPECT_TRUE(saveList("list.html", "the new list").empty());
        EXPECT_EQ(statusOf(pathOf("list.html")).st_mode & 07777, mode);
    }

    const QByteArray path = QFile::encodeName(pathOf("list.html"));
    if (::setxattr(path.constData(), "user.luthier", "spruce top", 10, 0) != 0)
        GTEST_SKIP() << "this file system keeps no extended attributes: " << std::strerror(errno);
    const QByteArray acl = aclLettingAnotherUserRead();
    const bool keepsAcls = ::setxattr(path.constData(), "system.posix_acl_access", acl.constData(),
                                      acl.size(), 0) == 0;
    EXPECT_TRUE(saveList("list.html", "a third list").empty());
    EXPECT_EQ(readBytes(pathOf("list.html")), "a third list");
    EXPECT_EQ(attributeOf(pathOf("list.html"), "user.luthier"), "spruce top");
    if (keepsAcls) {
        EXPECT_EQ(attributeOf(pathOf("list.html"), "system.posix_acl_access"), acl);
        EXPECT_EQ(statusOf(pathOf("list.html")).st_mode & 0777, 0640u);
    }

    const mode_t mask = ::umask(022);
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
    EXPECT_TRUE(saveList("new.html", "a new list").empty());
    EXPECT_EQ(statusOf(pathOf("new.html")).st_mode & 07777, 0644u);
    EXPECT_EQ(folderEntries(), (QStringList{"list.html", "new.html"}));
}

// A link leads to where the list is saved, made there when it is missing, and
// stays a link; a chain of relative links across folders is read hop by hop,
// each from its own link's folder; links that loop are refused in the
// system's words.
TEST_F(KeepingWhatTheFileIsTest, LinksAreFollowedToTheirEndAndLoopsRefused) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("lists"));
    ASSERT_TRUE(QFile::link("lists/list.html", pathOf("link.html")));
    EXPECT_TRUE(saveList("link.html", "through a link to nothing yet").empty());
    EXPECT_TRUE(QFileInfo(pathOf("link.html")).isSymLink());
    EXPECT_EQ(readBytes(pathOf("lists/list.html")), "through a link to nothing yet");

    ASSERT_TRUE(QDir(folder_.path()).mkpath("a/b"));
    ASSERT_TRUE(QDir(folder_.path()).mkdir("c"));
    ASSERT_TRUE(QFile::link("../../c/hop", pathOf("a/b/chain.html")));
    ASSERT_TRUE(QFile::link("../lists/chained.html", pathOf("c/hop")));
    EXPECT_TRUE(saveList("a/b/chain.html", "through two links").empty());
    EXPECT_EQ(readBytes(pathOf("lists/chained.html")), "through two links");
    EXPECT_TRUE(QFileInfo(pathOf("c/hop")).isSymLink());

    ASSERT_TRUE(QFile::link("loop b", pathOf("loop a")));
    ASSERT_TRUE(QFile::link("loop a", pathOf("loop b")));
    const auto item = std::make_shared<FolderItem>(pathOf("loop a").toStdString());
    EXPECT_EQ(TextOutputStream::Create(item), nullptr);
    EXPECT_EQ(item->LastErrorReason(), "Too many levels of symbolic links");
    EXPECT_TRUE(QFileInfo(pathOf("loop a")).isSymLink());
    EXPECT_EQ(folderEntries(), (QStringList{"a", "c", "link.html", "lists", "loop a", "loop b"}));
}

// What the new file was when its first byte was written.
QString newFileAtFirstByte;

// In a folder whose default ACL lets another user read, a list saved over
// ends with exactly the attributes it had, from its first new byte on: no
// ACL, its mode, its user attribute byte for byte; a new list takes the
// folder's ACL, as any program's would.
TEST_F(KeepingWhatTheFileIsTest, AFoldersDefaultAclReachesOnlyNewLists) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("acl"));
    writeBytes(pathOf("acl/list.html"), "the earlier list");
    const QByteArray list = QFile::encodeName(pathOf("acl/list.html"));
    ASSERT_EQ(::chmod(list.constData(), 0640), 0);
    const QByteArray attribute("\0spruce\xff top", 12);
    if (::setxattr(list.constData(), "user.luthier", attribute.constData(), attribute.size(), 0) !=
        0)
        GTEST_SKIP() << "this file system keeps no extended attributes: " << std::strerror(errno);
    const QByteArray acl = aclLettingAnotherUserRead();
    if (::setxattr(QFile::encodeName(pathOf("acl")).constData(), "system.posix_acl_default",
                   acl.constData(), acl.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no ACLs: " << std::strerror(errno);
    const ino_t earlier = statusOf(pathOf("acl/list.html")).st_ino;

    const SystemCallsGuard calls;
    newFileAtFirstByte.clear();
    CurrentSaveSystemCalls().pwrite = [](int fd, const void* data, size_t size,
                                         off_t offset) -> ssize_t {
        if (newFileAtFirstByte.isEmpty()) {
            struct stat status {};
            ::fstat(fd, &status);
            const bool hasAcl = ::fgetxattr(fd, "system.posix_acl_access", nullptr, 0) >= 0;
            newFileAtFirstByte = QStringLiteral("%1 %2")
                                     .arg(status.st_mode & 07777, 4, 8, QChar('0'))
                                     .arg(hasAcl ? "with an ACL" : "without ACL");
        }
        return ::pwrite(fd, data, size, offset);
    };
    EXPECT_TRUE(saveList("acl/list.html", "the new list").empty());
    EXPECT_EQ(readBytes(pathOf("acl/list.html")), "the new list");
    EXPECT_NE(statusOf(pathOf("acl/list.html")).st_ino, earlier) << "not saved through a new file";
    EXPECT_EQ(newFileAtFirstByte, "0640 without ACL");
    EXPECT_EQ(attributeOf(pathOf("acl/list.html"), "system.posix_acl_access"), "<none>");
    EXPECT_EQ(statusOf(pathOf("acl/list.html")).st_mode & 07777, 0640u);
    EXPECT_EQ(attributeOf(pathOf("acl/list.html"), "user.luthier"), attribute);

    EXPECT_TRUE(saveList("acl/new.html", "a new list").empty());
    EXPECT_NE(attributeOf(pathOf("acl/new.html"), "system.posix_acl_access"), "<none>");
}

// Sets or clears the file system's append-only flag of the path.
bool setAppendOnly(const QString& path, bool appendOnly) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = appendOnly ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// A folder that keeps every name it is given takes a new list, and then a
// second over it, with nothing else left in it.
TEST_F(KeepingWhatTheFileIsTest, AnAppendOnlyFolderTakesANewListWholeAndNothingElse) {
    SKIP_UNLESS_ROOT("making a folder append-only needs root");
    ASSERT_TRUE(QDir(folder_.path()).mkdir("kept"));
    if (!setAppendOnly(pathOf("kept"), true))
        GTEST_SKIP() << "this file system has no append-only folders: " << std::strerror(errno);
    const auto restore = qScopeGuard([&] { setAppendOnly(pathOf("kept"), false); });
    for (const char* text : {"the new list", "a second, longer list over it"}) {
        EXPECT_TRUE(saveList("kept/new.html", text).empty());
        EXPECT_EQ(readBytes(pathOf("kept/new.html")), text);
    }
    EXPECT_EQ(
        QDir(pathOf("kept")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"new.html"});
}

// The program is killed at the step of a save where a crash does the most
// harm: the earlier file is left exactly as it was, and nothing beside it.
TEST_F(KeepingWhatTheFileIsTest, AKillMidSaveLeavesTheEarlierFileAndNothingElse) {
    if (!TestChild::Folder().isEmpty()) {
        if (TestChild::Part() == "flush") {
            CurrentSaveSystemCalls().fsync = [](int) { return ::raise(SIGKILL); };
        } else {
            CurrentSaveSystemCalls().pwrite = [](int, const void*, size_t, off_t) -> ssize_t {
                return ::raise(SIGKILL);
            };
        }
        saveList("list.html", std::string(20000, 'n'));
        ADD_FAILURE() << "the save went on past the kill";
        return;
    }
    const QByteArray earlier(5000, 'e');
    const struct {
        const char* part;
        const char* what;
        bool twoNames;  // written in place
    } cases[] = {
        {"flush", "at the flush of the new file", false},
        {"write", "in place, between reserving the room and writing", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(pathOf("list.html"), earlier);
        if (c.twoNames) {
            ASSERT_EQ(::link(QFile::encodeName(pathOf("list.html")).constData(),
                             QFile::encodeName(pathOf("second name.html")).constData()),
                      0);
        }
        const TestChild::Ended child = TestChild::Run(folder_.path(), c.part);
        EXPECT_TRUE(child.crashed) << child.output.toStdString();
        EXPECT_EQ(readBytes(pathOf("list.html")), earlier);
        const QStringList left =
            c.twoNames ? QStringList{"list.html", "second name.html"} : QStringList{"list.html"};
        EXPECT_EQ(folderEntries(), left);
    }
}

// How another program holds the file while a save would replace it.
enum class Lock { Flock, SharedFlock, Record, ReadRecord, Lockf };

int hold(int fd, Lock lock) {
    struct flock record {};
    record.l_whence = SEEK_SET;
    switch (lock) {
        case Lock::Flock:
            return ::flock(fd, LOCK_EX);
        case Lock::SharedFlock:
            return ::flock(fd, LOCK_SH);
        case Lock::Record:
            record.l_type = F_WRLCK;
            return ::fcntl(fd, F_SETLK, &record);
        case Lock::ReadRecord:
            record.l_type = F_RDLCK;
            return ::fcntl(fd, F_SETLK, &record);
        case Lock::Lockf:
            return ::lockf(fd, F_TLOCK, 0);
    }
    return -1;
}

// A list with two names is rewritten in place, one with one name replaced
// by a new file: either way it is left to any program that holds a lock on
// it, of either kind and for reading too. The save waits, with the busy
// pointer, and once the lock is held past its patience it is refused and the
// file is as the other program left it.
TEST_F(KeepingWhatTheFileIsTest, ASaveWaitsForEveryKindOfLock) {
    const QByteArray earlier(qsizetype{64} * 1024, 'e');
    const struct {
        const char* what;
        Lock lock;
        std::chrono::milliseconds held;
        bool refused;
    } cases[] = {
        {"flock", Lock::Flock, std::chrono::milliseconds(300), false},
        {"a reader's flock", Lock::SharedFlock, std::chrono::milliseconds(300), false},
        {"a record lock", Lock::Record, std::chrono::milliseconds(300), false},
        {"a reader's record lock", Lock::ReadRecord, std::chrono::milliseconds(300), false},
        {"lockf", Lock::Lockf, std::chrono::milliseconds(300), false},
        {"a record lock past the patience", Lock::Record, std::chrono::milliseconds(4000), true},
    };
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "through a new file");
        writeBytes(pathOf("list.html"), earlier);
        QFile::remove(pathOf("second name.html"));
        if (inPlace) {
            ASSERT_EQ(::link(QFile::encodeName(pathOf("list.html")).constData(),
                             QFile::encodeName(pathOf("second name.html")).constData()),
                      0);
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            std::promise<void> holding;
            // What the other program reads just before it lets go.
            auto other = std::async(std::launch::async, [&] {
                const int fd = ::open(QFile::encodeName(pathOf("list.html")).constData(), O_RDWR);
                EXPECT_EQ(hold(fd, c.lock), 0) << std::strerror(errno);
                holding.set_value();
                std::this_thread::sleep_for(c.held);
                QByteArray seen = readBytes(pathOf("list.html"));
                ::close(fd);
                return seen;
            });
            ASSERT_EQ(holding.get_future().wait_for(std::chrono::seconds(10)),
                      std::future_status::ready);
            Qt::CursorShape pointer = Qt::ArrowCursor;
            QTimer::singleShot(100, [&] {
                if (QApplication::overrideCursor())
                    pointer = QApplication::overrideCursor()->shape();
            });
            const auto messages = saveList("list.html", "the new list");
            EXPECT_EQ(other.get(), earlier);
            EXPECT_EQ(pointer, Qt::WaitCursor);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            if (c.refused) {
                EXPECT_EQ(messages, std::vector<std::string>{
                                        failure("list.html", "another program is using it")});
                EXPECT_EQ(readBytes(pathOf("list.html")), earlier);
            } else {
                EXPECT_TRUE(messages.empty());
                EXPECT_EQ(readBytes(pathOf("list.html")), "the new list");
                writeBytes(pathOf("list.html"), earlier);
            }
        }
        EXPECT_EQ(folderEntries().size(), inPlace ? 2 : 1);
    }
}

// What another program's attempts to lock the file met while a save wrote it.
std::string locksTriedMidWrite;

// Rewritten in place, the file is held from the first byte to the last: a
// program that tries to lock it meanwhile, either kind, is refused, and takes
// it once the save is done.
TEST_F(KeepingWhatTheFileIsTest, InPlaceTheFileIsHeldWhileItIsWritten) {
    writeBytes(pathOf("list.html"), QByteArray(5000, 'e'));
    ASSERT_EQ(::link(QFile::encodeName(pathOf("list.html")).constData(),
                     QFile::encodeName(pathOf("second name.html")).constData()),
              0);
    static QByteArray path;
    path = QFile::encodeName(pathOf("list.html"));
    // Whether another program's flock and record lock are granted now.
    static const auto tryLocks = [] {
        const int fd = ::open(path.constData(), O_RDWR);
        struct flock record {};
        record.l_type = F_WRLCK;
        record.l_whence = SEEK_SET;
        std::string granted =
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "flock granted" : "flock refused";
        granted += ::fcntl(fd, F_SETLK, &record) == 0 ? ", record granted" : ", record refused";
        ::close(fd);
        return granted;
    };
    const SystemCallsGuard calls;
    locksTriedMidWrite.clear();
    CurrentSaveSystemCalls().pwrite = [](int fd, const void* data, size_t size,
                                         off_t offset) -> ssize_t {
        if (locksTriedMidWrite.empty()) locksTriedMidWrite = tryLocks();
        return ::pwrite(fd, data, size, offset);
    };
    EXPECT_TRUE(saveList("list.html", "the new list").empty());
    EXPECT_EQ(locksTriedMidWrite, "flock refused, record refused");
    EXPECT_EQ(tryLocks(), "flock granted, record granted");
    EXPECT_EQ(readBytes(pathOf("second name.html")), "the new list");
}

// Another program puts a file of its own in the list's place while it is
// being saved in place: its file is not written over, and the user is told.
TEST_F(KeepingWhatTheFileIsTest, InPlaceAFileReplacedMeanwhileIsLeftAlone) {
    writeBytes(pathOf("list.html"), "the earlier list");
    ASSERT_EQ(::link(QFile::encodeName(pathOf("list.html")).constData(),
                     QFile::encodeName(pathOf("second name.html")).constData()),
              0);
    auto stream = TextOutputStream::Create(itemOf("list.html"));
    ASSERT_NE(stream, nullptr);
    stream->Write("the new list");
    writeBytes(pathOf("theirs"), "the other program's list");
    ASSERT_EQ(::rename(QFile::encodeName(pathOf("theirs")).constData(),
                       QFile::encodeName(pathOf("list.html")).constData()),
              0);
    stream.reset();
    EXPECT_EQ(
        ScriptedDialogs::TakeMessages(),
        std::vector<std::string>{failure("list.html", "another program replaced it meanwhile")});
    EXPECT_EQ(readBytes(pathOf("list.html")), "the other program's list");
    EXPECT_EQ(readBytes(pathOf("second name.html")), "the earlier list");
}

}  // namespace
