#pragma once

#include <sys/stat.h>

#include "framework/files/WayOfWriting.h"

// Writes a new file in the folder and, on Commit, once its bytes are on the
// disk, gives it the file's name: linked to the name for a file that is not
// there yet (or renamed over one another program made meanwhile), else
// renamed over the earlier file once no other program holds a lock on it.
// The new file has no name until then where the file system allows; where it
// does not, or for the instant before the rename, it has a hidden temporary
// one beside the file, removed whenever the save does not go through.
class ReplacingThroughNewFile final : public WayOfWriting {
  public:
    // A file of that name that is not there yet, made as any program's new
    // file is (0666 less the umask, or as the folder's default ACL says).
    // Without `mayName`, a folder that has no files without a name refuses it.
    static Opened OpenNew(const QByteArray& target, bool mayName);
    // One to take the place of the earlier file, open in `earlier`, which it
    // takes on success: refused where the folder refuses it or it cannot
    // carry the earlier file's owner, group, mode and extended attributes,
    // and no more. Until it carries them only its owner may open it.
    static Opened OpenOver(const QByteArray& target, Descriptor& earlier,
                           const struct stat& status);

    ~ReplacingThroughNewFile() override;

  private:
    ReplacingThroughNewFile(Descriptor file, QByteArray target, QByteArray temporaryName,
                            Descriptor earlier);
    bool Write(const char* data, qint64 size) override;
    Committed Commit() override;
    QString abandoned(const QString& reason);
    bool nameTemporarily();
    QString removeTemporaryName();

    QByteArray target_;         // the name the file takes
    QByteArray temporaryName_;  // while it has one before it takes that name
    Descriptor earlier_;        // the file it replaces, where there is one
    qint64 written_ = 0;
};
