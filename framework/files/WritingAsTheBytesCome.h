#pragma once

#include "framework/files/WayOfWriting.h"

// A device or a pipe, which has no earlier content to keep: written as the
// bytes come. A pipe that nobody reads is refused at once; one whose reader
// holds it open but does not read is waited for, as by any program that
// writes to a pipe; one whose reader leaves refuses the rest ("Broken pipe").
class WritingAsTheBytesCome final : public WayOfWriting {
  public:
    static Opened Open(const QByteArray& target);

  private:
    explicit WritingAsTheBytesCome(Descriptor file) : WayOfWriting(std::move(file)) {}
    bool Write(const char* data, qint64 size) override;
    Committed Commit() override;
};
