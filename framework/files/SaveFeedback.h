#pragma once

#include <string>

// What a save tells the person at the screen, through whatever shows it: the
// user interface installs its own once it runs; until then a failure goes to
// the log and a wait shows nothing.
namespace SaveFeedback {

struct Shown {
    // A failure found where nothing may be raised, as when a file is let go.
    void (*failure)(const std::string& text) noexcept;
    // A save waits for another program: begins, goes on (called every few
    // hundredths of a second, so that the screen can keep up), ends.
    void (*waitBegins)();
    void (*waitGoesOn)();
    void (*waitEnds)();
};
void Show(const Shown& shown);

void ShowFailure(const std::string& text) noexcept;

// Shows that the save waits, for as long as it lives.
class Waiting {
  public:
    Waiting();
    ~Waiting();
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

    void GoesOn();
};

}  // namespace SaveFeedback
