#pragma once

#include <sys/stat.h>

#include "framework/files/ReplacingFile.h"

// Writes a new file in the folder and, on Commit, once its bytes are on the
// disk, gives it the file's name: linked to the name for a file that is not
// there yet, else renamed over the earlier file. The new file has no name
// until then where the file system allows (a crash leaves nothing); where it
// does not, it has a temporary one beside the file, which only its owner may
// open, removed whenever the save does not go through.
class ReplacingThroughNewFile final : public ReplacingFile {
  public:
    // A file of that name that is not there yet. Without `mayRename`, a
    // folder that has no files without a name refuses it.
    static Opened OpenNew(const QByteArray& target, bool mayRename);
    // One to take the earlier file's place: refused where the folder refuses
    // it or it cannot carry the earlier file's owner, group, mode and
    // extended attributes.
    static Opened OpenOver(const QByteArray& target, const struct stat& earlier);

    ~ReplacingThroughNewFile() override;

  private:
    ReplacingThroughNewFile(int fd, QByteArray target, QByteArray temporaryName, bool replacing);
    bool write(const char* data, qint64 size) override;
    bool commit() override;
    bool abandon(const QString& reason);
    bool nameTemporarily();
    QString removeTemporaryName();
    bool rewriteInPlaceInstead(int renameError);

    int fd_;
    QByteArray target_;         // the name the file takes
    QByteArray temporaryName_;  // while it has one before it takes that name
    bool replacing_;            // an earlier file of that name is to be renamed over
    qint64 written_ = 0;
};
