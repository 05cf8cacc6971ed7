/*
 * Runs only as root. For each case it rebuilds a `home` and a `shared` folder, gives `shared` to
 * kFolderOwner with the case's mode, and places links or files there owned by chosen users. It
 * then opens shared/frets.html with TextOutputStream::Create. A refused case must give nullptr
 * with "Permission denied" and leave the notes untouched; an allowed case must write the list
 * where savedIn says. Every case must leave both folder listings as they were and produce no
 * message.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include "framework/files/TextOutputStream.h"
#include "tests/files/SavingTest.h"
#include "tests/support/RootOnly.h"
#include "tests/support/TempFolder.h"

// In a sticky folder that everyone may write into, only the user's own links
// and files, and the folder owner's, steer a save: another user's link is not
// followed and another user's file not written, whatever the system's own
// protection says, and nothing is written anywhere.
namespace {

// Two user ids that differ from each other, used only as owners; `self` below is the effective uid
// of the root-run test.
constexpr uid_t kFolderOwner = 1235;
constexpr uid_t kOtherUser = 1236;

using StickyFolderTest = SavingTest;

// Hidden and system entries are listed too, so a leftover temporary file or link would show up as
// a change.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST_F(StickyFolderTest, OnlyTheUsersAndTheFolderOwnersLinksAndFilesAreWritten) {
    SKIP_UNLESS_ROOT("giving links and files to other users needs root");
    const uid_t self = ::geteuid();
    const struct {
        const char* what;
        mode_t folderMode;
        // Made in the shared folder, in order: a link when `to` is given,
        // else a file; each name's owner.
        struct Made {
            const char* name;
            const char* to;
            uid_t owner;
        } made[2];
        const char* savedIn;  // where the list lands, or nullptr when refused
    } cases[] = {
        {"another user's link", 01777, {{"frets.html", "../home/notes.txt", kOtherUser}}, nullptr},
        {"another user's link to a missing file",
         01777,
         {{"frets.html", "../home/profile", kOtherUser}},
         nullptr},
        {"another user's link as the second hop",
         01777,
         {{"hop", "../home/notes.txt", kOtherUser}, {"frets.html", "hop", self}},
         nullptr},
        {"another user's file", 01777, {{"frets.html", nullptr, kOtherUser}}, nullptr},
        {"the folder owner's link",
         01777,
         {{"frets.html", "../home/notes.txt", kFolderOwner}},
         "home/notes.txt"},
        {"the folder owner's file",
         01777,
         {{"frets.html", nullptr, kFolderOwner}},
         "shared/frets.html"},
        {"the user's own link",
         01777,
         {{"frets.html", "../home/notes.txt", self}},
         "home/notes.txt"},
        {"the user's own file", 01777, {{"frets.html", nullptr, self}}, "shared/frets.html"},
        {"another user's file in a sticky group folder",
         01775,
         {{"frets.html", nullptr, kOtherUser}},
         "shared/frets.html"},
    };
    // The last case's mode 01775 keeps the sticky bit but lets only the owner and group write, so
    // another user's file there is written like any other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"home", "shared"}) {
            // Removing and remaking both folders every round keeps one case's entries, owners and
            // modes from reaching the next.
            QDir(pathOf(name)).removeRecursively();
            ASSERT_TRUE(QDir(folder_.path()).mkdir(name));
        }
        writeBytes(pathOf("home/notes.txt"), "the user's private notes");
        const QByteArray shared = QFile::encodeName(pathOf("shared"));
        ASSERT_EQ(::chmod(shared.constData(), c.folderMode), 0);
        ASSERT_EQ(::chown(shared.constData(), kFolderOwner, kFolderOwner), 0);
        for (const auto& made : c.made) {
            // Cases that make one entry leave the second Made value-initialized, so its null name
            // ends the list.
            if (made.name == nullptr) break;
            const QString path = pathOf(QStringLiteral("shared/") + made.name);
            if (made.to != nullptr) {
                // Link targets are relative to `shared`: "../home/notes.txt" reaches the user's
                // notes, while "../home/profile" names a file that does not exist.
                ASSERT_TRUE(QFile::link(made.to, path));
            } else {
                writeBytes(path, "a file left in the folder");
                // Mode 0666 lets anyone write the file, so only its owner can decide whether the
                // save is refused.
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
            }
            // lchown changes the owner of the link itself rather than its target, so a link can
            // belong to another user while the notes it reaches stay the user's own.
            ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), made.owner, made.owner), 0);
        }
        const QStringList homeBefore = entriesOf(pathOf("home"));
        const QStringList sharedBefore = entriesOf(pathOf("shared"));

        // In the second-hop case the user's own frets.html points to `hop`, another user's link,
        // so the refusal must hold at every link along the way.
        const auto item = itemOf("shared/frets.html");
        auto stream = TextOutputStream::Create(item);
        if (c.savedIn == nullptr) {
            EXPECT_EQ(stream, nullptr);
            EXPECT_EQ(item->LastErrorReason(), "Permission denied");
            EXPECT_EQ(readBytes(pathOf("home/notes.txt")), "the user's private notes");
        } else {
            ASSERT_NE(stream, nullptr);
            stream->Write("the list");
            stream.reset();
            EXPECT_EQ(readBytes(pathOf(c.savedIn)), "the list");
        }
        // Unchanged listings show that neither a refused save nor an allowed one leaves a
        // temporary file or a new entry behind.
        EXPECT_EQ(entriesOf(pathOf("home")), homeBefore);
        EXPECT_EQ(entriesOf(pathOf("shared")), sharedBefore);
        EXPECT_TRUE(ScriptedDialogs::TakeMessages().empty());
    }
}

}  // namespace
