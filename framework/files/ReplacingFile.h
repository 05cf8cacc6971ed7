#pragma once

#include <memory>
#include <string>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class WayOfWriting;

// How a failed save of the file at `path` is told to the user.
std::string SaveFailure(const std::string& path, const std::string& reason);

// The one way the framework writes a file the user named. Released without
// Commit, or after a failure, the earlier file stays as it was and nothing
// else is left in its folder. Every failure is told in the system's own words
// for the step that failed. A link is written where it leads, made there if
// it is missing, and stays a link; a loop of links is refused.
//
// In a sticky folder that everyone may write into (/tmp), only what belongs
// to the user or to the folder's owner steers a save, whatever the system's
// own protection says: another user's link there is not followed, at any hop
// of a chain, and another user's file there is not written; both are refused
// ("Permission denied") before anything is written anywhere.
//
// Open chooses how the file is written, by what the earlier file is, and
// Commit chooses again only where the folder refuses the rename at the end:
// - none, or one that a new file can stand for whole (one link, and its
//   owner, group, mode and extended attributes, ACLs among them, carried
//   over): ReplacingThroughNewFile. The bytes go into a new file, which takes
//   the file's name on Commit once it is on the disk and no other program
//   holds a lock on the earlier file. A crash leaves the earlier file whole;
//   only where the new file needs a temporary name (a file system without
//   files that have none, or for an instant before the rename), a crash at
//   that instant also leaves the new file beside it under a hidden name
//   (".frets.html.Ab12Cd").
// - one that a new file cannot stand for (another user's, one with several
//   links, one whose attributes cannot be carried), or where the folder takes
//   no new file or refuses renaming over it, beforehand or at Commit:
//   RewritingInPlace. A crash while it writes can leave the new bytes over
//   the head of the old ones and, until the end is cut, the old tail after
//   them.
// - a device or a pipe: WritingAsTheBytesCome, whose bytes go as they come.
class ReplacingFile {
  public:
    struct Opened {
        std::unique_ptr<ReplacingFile> file;  // nullptr when it cannot be written
        QString reason;                       // then why not
    };
    // Fails where the file's folder is missing or refuses it, a folder has
    // that name, an earlier file may not be written, links loop, a link or
    // file is another user's in a shared sticky folder, or a pipe has no
    // reader.
    static Opened Open(const QString& path);

    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when the file system takes only part of the bytes, or a pipe's
    // reader has left; the file is then abandoned, and ErrorString says why
    // ("File too large", "No space left on device").
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // Puts the written bytes in the file's place; false, with the reason in
    // ErrorString, when that fails and the earlier file stays.
    bool Commit();
    QString ErrorString() const { return error_; }

  private:
    ReplacingFile(std::unique_ptr<WayOfWriting> way, QByteArray target);
    bool fail(const QString& reason);
    bool rewriteInPlaceInstead();

    std::unique_ptr<WayOfWriting> way_;
    QByteArray target_;  // the file the name leads to
    bool failed_ = false;
    QString error_;
};
