#pragma once

#include <string>
#include <utility>

#include "framework/runtime/Types.h"

// A file location, usually one the user chose in a save dialog. The file
// itself need not exist yet.
class FolderItem {
  public:
    // The path in the platform's own form (UTF-8); a relative path is taken
    // from the current folder.
    explicit FolderItem(const std::string& nativePath);

    const std::string& NativePath() const { return nativePath_; }
    // The last component of the path: "Fret Calc.html".
    std::string Name() const;
    Boolean Exists() const;
    // Why the last operation on the file failed, in the system's words
    // ("Read-only file system"); empty when it did not fail.
    const std::string& LastErrorReason() const { return lastErrorReason_; }
    void SetLastErrorReason(std::string reason) { lastErrorReason_ = std::move(reason); }

  private:
    std::string nativePath_;
    std::string lastErrorReason_;
};
