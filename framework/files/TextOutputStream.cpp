/*
 * Create opens a ReplacingFile at the item's native path and records the open's reason on the
 * item. Write hands text straight to that file, and the destructor commits it. A failed write
 * drops the file, so every later Write throws and the destructor commits nothing. A stream
 * destroyed during an exception that began after it was made is also left uncommitted.
 */
#include "framework/files/TextOutputStream.h"

#include <exception>
#include <utility>

#include "framework/files/ReplacingFile.h"
#include "framework/files/SaveFeedback.h"
#include "framework/runtime/Exceptions.h"

std::shared_ptr<TextOutputStream> TextOutputStream::Create(
    const std::shared_ptr<FolderItem>& file) {
    if (!file) throw NilObjectException("TextOutputStream.Create was given no file");
    auto opened = ReplacingFile::Open(QString::fromStdString(file->NativePath()));
    // Set on every call, whether or not the file opened.
    file->SetLastErrorReason(opened.reason.toStdString());
    if (!opened.file) return nullptr;
    return std::shared_ptr<TextOutputStream>(
        new TextOutputStream(std::move(opened.file), file->NativePath()));
}

TextOutputStream::TextOutputStream(std::unique_ptr<ReplacingFile> file, std::string nativePath)
    : file_(std::move(file)),
      nativePath_(std::move(nativePath)),
      exceptionsInFlightAtCreation_(std::uncaught_exceptions()) {}

void TextOutputStream::Write(const std::string& text) {
    if (!file_) {
        throw IOException(SaveFailure(nativePath_, "an earlier write failed"));
    }
    if (file_->Write(text.data(), static_cast<qint64>(text.size()))) return;
    const std::string reason = file_->ErrorString().toStdString();
    file_.reset();
    throw IOException(SaveFailure(nativePath_, reason));
}

TextOutputStream::~TextOutputStream() {
    // Released uncommitted, the file keeps its earlier content: the
    // operation failed elsewhere.
    if (!file_ || std::uncaught_exceptions() > exceptionsInFlightAtCreation_) return;
    commit();
}

void TextOutputStream::commit() {
    if (file_->Commit()) return;
    // The destructor must not throw, so the failure goes to SaveFeedback instead.
    SaveFeedback::ShowFailure(SaveFailure(nativePath_, file_->ErrorString().toStdString()));
}
