#pragma once

#include <memory>
#include <string>

#include "framework/files/FolderItem.h"

class ReplacingFile;

// Writes text to a file: the text replaces the file, as ReplacingFile does
// (which says what a crash can leave), only when the last reference to the
// stream goes and everything was written.
//
// Failures surface where they can be raised: Write raises IOException (and
// discards what was written, so the earlier file of that name stays as it
// was). Replacing the file happens in the destructor, which must not throw:
// a failure there is shown to the user as SaveFeedback shows failures. A
// stream released while an exception unwinds is discarded, not committed.
class TextOutputStream {
  public:
    // The stream for `file`, or nullptr when the file cannot be created (as
    // ReplacingFile::Open says); why is the file's LastErrorReason.
    // NilObjectException when `file` is nil.
    static std::shared_ptr<TextOutputStream> Create(const std::shared_ptr<FolderItem>& file);

    // Appends the text as UTF-8. IOException when it cannot all be written,
    // and on every later call.
    void Write(const std::string& text);

    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

  private:
    TextOutputStream(std::unique_ptr<ReplacingFile> file, std::string nativePath);
    void commit();

    std::unique_ptr<ReplacingFile> file_;  // nullptr once a write has failed
    std::string nativePath_;
    int exceptionsInFlightAtCreation_;
};
