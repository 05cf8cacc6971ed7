#pragma once

#include <string>

// Every box belongs to the window whose handler shows it (the acting window
// of event dispatch), or else to the active window: it stays in front of that
// window, centred over it.

// Shows text in an application-modal message box and returns once the user
// has dismissed it.
void MsgBox(const std::string& text);
// The same with `detail` beneath the text, in the same box.
void MsgBox(const std::string& text, const std::string& detail);
// The same for a failure, told in its own words, in a warning box.
void ShowFailure(const std::string& text);
// A failure found where nothing may be raised, as when a file or a print job
// is let go: shown as ShowFailure does, or sent to the log when it cannot be.
void ShowFailureOrLog(const std::string& text) noexcept;
