#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringList>

#include "framework/files/FileCalls.h"
#include "framework/files/FolderItem.h"
#include "framework/files/ReplacingFile.h"
#include "framework/files/TextOutputStream.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "framework/ui/ScriptedDialogs.h"
#include "tests/files/SavingTest.h"
#include "tests/support/RootOnly.h"
#include "tests/support/SystemCallsGuard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WithoutOverridingPermissions.h"

namespace {

constexpr uid_t kNobody = 65534;

using RefusingFolderTest = SavingTest;

// A shared sticky folder lets only the owner of a file, or of the folder,
// rename over it: another user who may write the file has it rewritten in
// place, and nothing else is left in the folder.
TEST_F(RefusingFolderTest, AnotherUsersWritableFileInAStickyFolderIsReplaced) {
    SKIP_UNLESS_ROOT("giving files to another user needs root");
    if (RanWithoutOverridingPermissions()) return;
    ASSERT_TRUE(QDir(folder_.path()).mkdir("shared"));
    const QByteArray shared = QFile::encodeName(pathOf("shared"));
    for (const char* name : {"shared/list.html", "shared/board.png"}) {
        writeBytes(pathOf(name), QByteArray(qsizetype{64} * 1024, 'e'));
        const QByteArray path = QFile::encodeName(pathOf(name));
        ASSERT_EQ(chmod(path.constData(), 0666), 0);
        ASSERT_EQ(chown(path.constData(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(chmod(shared.constData(), 01777), 0);
    ASSERT_EQ(chown(shared.constData(), kNobody, kNobody), 0);
    // Given back, so that the test's folder can be removed.
    const auto restore = qScopeGuard([&] {
        chown(shared.constData(), geteuid(), getegid());
        chmod(shared.constData(), 0755);
    });

    EXPECT_TRUE(saveList("shared/list.html", "the new list").empty());
    EXPECT_EQ(readBytes(pathOf("shared/list.html")), "the new list");
    auto picture = std::make_shared<Picture>(40, 12, 32);
    picture->Graphics()->DrawRect(0, 0, 40, 12);
    picture->Save(itemOf("shared/board.png"), Picture::SaveAsPNG);
    EXPECT_TRUE(readBytes(pathOf("shared/board.png")).startsWith("\x89PNG"));
    EXPECT_EQ(
        QDir(pathOf("shared")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{"board.png", "list.html"}));
}

// The folder refuses the rename only once the temporary file is written:
// the file is rewritten in place and the temporary file goes. Where even its
// removal is refused, the message names what is left.
TEST_F(RefusingFolderTest, ARenameRefusedAfterTheTemporaryFileIsWrittenSavesInPlace) {
    writeBytes(pathOf("list.html"), QByteArray(1000, 'e'));
    const SystemCallsGuard calls;
    CurrentSaveSystemCalls().rename = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    EXPECT_TRUE(saveList("list.html", "the new list").empty());
    EXPECT_EQ(readBytes(pathOf("list.html")), "the new list");
    EXPECT_EQ(folderEntries(), QStringList{"list.html"});

    CurrentSaveSystemCalls().unlink = [](const char*) {
        errno = EPERM;
        return -1;
    };
    const auto messages = saveList("list.html", "a third list");
    const QStringList entries = folderEntries();
    ASSERT_EQ(entries.size(), 2);
    const QString& leftover = entries[0];
    EXPECT_TRUE(leftover.startsWith(".list.html.")) << leftover.toStdString();
    EXPECT_EQ(messages, std::vector<std::string>{failure(
                            "list.html", "Operation not permitted. The temporary file \"" +
                                             pathOf(leftover).toStdString() +
                                             "\" is left in its folder: Operation not permitted")});
    EXPECT_EQ(readBytes(pathOf("list.html")), "the new list");
}

// A disk that does not confirm the new bytes keeps the earlier file: the
// temporary file is abandoned before it could take the earlier one's place.
TEST_F(RefusingFolderTest, AFlushThatFailsKeepsTheEarlierFile) {
    const QByteArray earlier(1000, 'e');
    writeBytes(pathOf("list.html"), earlier);
    const SystemCallsGuard calls;
    CurrentSaveSystemCalls().fsync = [](int) {
        errno = EIO;
        return -1;
    };
    EXPECT_EQ(saveList("list.html", "the new list"),
              std::vector<std::string>{failure("list.html", "Input/output error")});
    EXPECT_EQ(readBytes(pathOf("list.html")), earlier);
    EXPECT_EQ(folderEntries(), QStringList{"list.html"});
}

int pwritesBeforeFailing = 0;

// Written in place, the new bytes fail, and so may the flush that confirms
// putting the old ones back, as on a full copy-on-write file system: the user
// is told that the earlier file is not whole only where its bytes changed.
TEST_F(RefusingFolderTest, AFailedPutBackIsToldOnlyWhereBytesChanged) {
    if (RanWithoutOverridingPermissions()) return;
    const QByteArray earlier(1000, 'e');
    const struct {
        const char* what;
        int pwritesBeforeFailing;
        std::string reason;
    } cases[] = {
        {"half written", 1,
         "Input/output error. The earlier file could not be restored: Input/output error"},
        {"nothing written", 0, "Input/output error"},
    };
    writeBytes(pathOf("list.html"), earlier);
    const ReadOnlyFolder readOnly(folder_.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SystemCallsGuard calls;
        pwritesBeforeFailing = c.pwritesBeforeFailing;
        CurrentSaveSystemCalls().pwrite = [](int fd, const void* data, size_t size,
                                             off_t offset) -> ssize_t {
            if (pwritesBeforeFailing-- > 0) return ::pwrite(fd, data, size / 2, offset);
            errno = EIO;
            return -1;
        };
        CurrentSaveSystemCalls().fsync = [](int) {
            errno = EIO;
            return -1;
        };
        EXPECT_EQ(saveList("list.html", std::string(2000, 'n')),
                  std::vector<std::string>{failure("list.html", c.reason)});
    }
}

int pwritesMade = 0;

// A copy-on-write file system needs new room for every byte written over:
// where it has not the room for the new list, a rewrite in place is refused
// before any byte changes, and no failed restore is told.
TEST_F(RefusingFolderTest, InPlaceAFullDiskIsRefusedBeforeAnyByteChanges) {
    const QByteArray earlier(8000, 'e');
    writeBytes(pathOf("list.html"), earlier);
    ASSERT_EQ(::link(QFile::encodeName(pathOf("list.html")).constData(),
                     QFile::encodeName(pathOf("second name.html")).constData()),
              0);
    const SystemCallsGuard calls;
    pwritesMade = 0;
    CurrentSaveSystemCalls().pwrite = [](int fd, const void* data, size_t size,
                                         off_t offset) -> ssize_t {
        ++pwritesMade;
        return ::pwrite(fd, data, size, offset);
    };
    CurrentSaveSystemCalls().fstatvfs = [](int fd, struct statvfs* status) {
        const int result = ::fstatvfs(fd, status);
        status->f_bavail = 8192 / status->f_frsize;
        return result;
    };
    EXPECT_EQ(saveList("list.html", std::string(10000, 'n')),
              std::vector<std::string>{failure("list.html", "No space left on device")});
    EXPECT_EQ(pwritesMade, 0);
    EXPECT_EQ(readBytes(pathOf("list.html")), earlier);
    EXPECT_EQ(readBytes(pathOf("second name.html")), earlier);

    EXPECT_TRUE(saveList("list.html", std::string(5000, 'n')).empty());
    EXPECT_EQ(readBytes(pathOf("second name.html")), QByteArray(5000, 'n'));
}

// What the save did, in order: "rename", and "flush folder" for every flush
// of a folder.
std::vector<std::string> steps;

// The folder's names are flushed once the new file has taken the earlier
// one's: a crash just after the save leaves the new list under its name.
TEST_F(RefusingFolderTest, TheFolderIsFlushedAfterTheRename) {
    writeBytes(pathOf("list.html"), "the earlier list");
    const SystemCallsGuard calls;
    steps.clear();
    CurrentSaveSystemCalls().rename = [](const char* from, const char* to) {
        steps.emplace_back("rename");
        return ::rename(from, to);
    };
    CurrentSaveSystemCalls().fsync = [](int fd) {
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
            steps.emplace_back("flush folder");
        return ::fsync(fd);
    };
    EXPECT_TRUE(saveList("list.html", "the new list").empty());
    EXPECT_EQ(steps, (std::vector<std::string>{"rename", "flush folder"}));
}

// Another program makes a file under the list's new name while the list is
// written: it is saved over, not refused as existing. Where the folder then
// refuses the rename and the other program holds its file, the save waits
// for it in place and tells the user that another program is using it.
TEST_F(RefusingFolderTest, ANameTakenMeanwhileIsSavedOverUnlessItsProgramHoldsIt) {
    auto stream = TextOutputStream::Create(itemOf("list.html"));
    ASSERT_NE(stream, nullptr);
    stream->Write("the new list");
    writeBytes(pathOf("list.html"), "the other program's list");
    stream.reset();
    EXPECT_TRUE(ScriptedDialogs::TakeMessages().empty());
    EXPECT_EQ(readBytes(pathOf("list.html")), "the new list");
    ASSERT_TRUE(QFile::remove(pathOf("list.html")));

    const SystemCallsGuard calls;
    CurrentSaveSystemCalls().rename = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    stream = TextOutputStream::Create(itemOf("list.html"));
    ASSERT_NE(stream, nullptr);
    stream->Write("the new list");
    writeBytes(pathOf("list.html"), "the other program's list");
    const int other = ::open(QFile::encodeName(pathOf("list.html")).constData(), O_RDWR);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    stream.reset();
    ::close(other);
    EXPECT_EQ(ScriptedDialogs::TakeMessages(),
              std::vector<std::string>{failure("list.html", "another program is using it")});
    EXPECT_EQ(readBytes(pathOf("list.html")), "the other program's list");
    EXPECT_EQ(folderEntries(), QStringList{"list.html"});
}

// A folder its owner may write into but not list takes a new list and a
// list saved over it, with nothing told.
TEST_F(RefusingFolderTest, AWriteOnlyFolderTakesASaveWithNoMessage) {
    if (RanWithoutOverridingPermissions()) return;
    ASSERT_TRUE(QDir(folder_.path()).mkdir("drop"));
    const QByteArray drop = QFile::encodeName(pathOf("drop"));
    ASSERT_EQ(::chmod(drop.constData(), 0333), 0);
    const auto restore = qScopeGuard([&] { ::chmod(drop.constData(), 0755); });
    for (const char* text : {"the new list", "a second list over it"}) {
        EXPECT_TRUE(saveList("drop/list.html", text).empty());
        EXPECT_EQ(readBytes(pathOf("drop/list.html")), text);
    }
}

// Rewritten in place, a file takes one writer at a time: a save waits for
// another program that holds the file, and, held past its patience, is
// refused and leaves the file as the other program made it.
TEST_F(RefusingFolderTest, InPlaceASaveWaitsForAnotherWriter) {
    if (RanWithoutOverridingPermissions()) return;
    const qsizetype size = qsizetype{64} * 1024;
    const struct {
        const char* what;
        std::chrono::milliseconds held;
        char expected;
        bool refused;
    } cases[] = {
        {"briefly", std::chrono::milliseconds(300), 'n', false},
        {"past the patience", std::chrono::milliseconds(4000), 'o', true},
    };
    writeBytes(pathOf("list.html"), QByteArray(size, 'e'));
    const ReadOnlyFolder readOnly(folder_.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::promise<void> holding;
        // The other program writes its own content in two halves, holding
        // the file all the while.
        auto other = std::async(std::launch::async, [&] {
            const int fd = ::open(QFile::encodeName(pathOf("list.html")).constData(), O_RDWR);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            const QByteArray half(size / 2, 'o');
            ASSERT_EQ(::pwrite(fd, half.constData(), half.size(), 0), half.size());
            holding.set_value();
            std::this_thread::sleep_for(c.held);
            ASSERT_EQ(::pwrite(fd, half.constData(), half.size(), half.size()), half.size());
            ::close(fd);
        });
        ASSERT_EQ(holding.get_future().wait_for(std::chrono::seconds(10)),
                  std::future_status::ready);
        const auto messages = saveList("list.html", std::string(size, 'n'));
        other.get();
        EXPECT_EQ(readBytes(pathOf("list.html")), QByteArray(size, c.expected));
        if (c.refused) {
            EXPECT_EQ(messages, std::vector<std::string>{
                                    failure("list.html", "another program is using it")});
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

}  // namespace
