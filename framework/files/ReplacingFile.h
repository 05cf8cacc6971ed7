#pragma once

#include <memory>
#include <string>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// How a failed save of the file at `path` is told to the user.
std::string SaveFailure(const std::string& path, const std::string& reason);

// The one way the framework writes a file the user named. Released without
// Commit, or after a failure, the earlier file stays as it was and nothing
// else is left in its folder. Every failure is told in the system's own words
// for the step that failed. A link is written where it leads, made there if
// it is missing, and stays a link; a loop of links is refused.
//
// Open chooses once how the file is written, by what the earlier file is:
// - none, or one that a new file can stand for whole (one link, and its
//   owner, group, mode and extended attributes, ACLs among them, carried
//   over): ReplacingThroughNewFile. The bytes go into a new file without a
//   name, named on Commit once on the disk; a crash at any instant leaves the
//   earlier file and nothing else.
// - one that a new file cannot stand for (another user's, one with several
//   links, one whose attributes cannot be carried), or where the folder takes
//   no new file or refuses renaming over it: RewritingInPlace, on Commit.
// - a device or a pipe: WritingAsTheBytesCome.
class ReplacingFile {
  public:
    struct Opened {
        std::unique_ptr<ReplacingFile> file;  // nullptr when it cannot be written
        QString reason;                       // then why not
    };
    // Fails where the file's folder is missing or refuses it, a folder has
    // that name, an earlier file may not be written, links loop, or a pipe
    // has no reader.
    static Opened Open(const QString& path);

    virtual ~ReplacingFile() = default;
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

  protected:
    ReplacingFile() = default;
    // Each returns false, having called fail, when it fails.
    virtual bool write(const char* data, qint64 size) = 0;
    virtual bool commit() = 0;
    bool fail(const QString& reason);
    bool failWithErrno();

  private:
    bool failed_ = false;
    QString error_;
};
