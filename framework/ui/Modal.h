#pragma once

#include <functional>

class QDialog;
class QWidget;

// Runs a modal loop: `run` returns once it has ended. When two modal windows
// close one right after the other, a window manager may leave no window with
// the keyboard (openbox now and then does), so the end of the loop hands the
// keyboard back to `front`'s window, the one in front before the loop: while
// it is on screen, the keyboard is still the program's and no other window of
// the program has come to the front meanwhile. Where the keyboard already sits
// at that window, it is made Qt's active window as well, so that its shortcuts
// work.
void RunModal(QWidget* front, const std::function<void()>& run);

// Runs `dialog` modally in front of its parent: its result.
int RunModal(QDialog& dialog);
