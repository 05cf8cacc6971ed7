#pragma once

#include <memory>
#include <utility>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "framework/files/FileCalls.h"

// One way of writing a file, as ReplacingFile::Open chooses it; each knows
// nothing of the others. It holds the file it writes.
class WayOfWriting {
  public:
    enum class Committed {
        Done,
        Failed,
        // The folder refused only to rename the new file over the earlier
        // one; the bytes are in TakeUnplaced, and nothing else is left.
        RenameRefused,
    };

    struct Opened {
        std::unique_ptr<WayOfWriting> way;  // nullptr when it cannot be written so
        QString reason;                     // then why not
    };

    virtual ~WayOfWriting() = default;
    WayOfWriting(const WayOfWriting&) = delete;
    WayOfWriting& operator=(const WayOfWriting&) = delete;

    // False, with the reason in Reason, when it fails.
    virtual bool Write(const char* data, qint64 size) = 0;
    virtual Committed Commit() = 0;
    const QString& Reason() const { return reason_; }
    QByteArray TakeUnplaced() { return std::exchange(unplaced_, {}); }

  protected:
    explicit WayOfWriting(Descriptor file) : file_(std::move(file)) {}
    int fd() const { return file_.Get(); }
    // Each returns what the failing call is to return.
    bool fail(const QString& reason) {
        reason_ = reason;
        return false;
    }
    bool failWithErrno() { return fail(FileCalls::ReasonOf(errno)); }
    Committed failed(const QString& reason) {
        fail(reason);
        return Committed::Failed;
    }
    Committed failedWithErrno() { return failed(FileCalls::ReasonOf(errno)); }
    Committed renameRefused(QByteArray bytes, const QString& reason) {
        unplaced_ = std::move(bytes);
        fail(reason);
        return Committed::RenameRefused;
    }

    Descriptor file_;

  private:
    QString reason_;
    QByteArray unplaced_;
};
