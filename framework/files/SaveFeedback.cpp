/*
 * Holds the one Shown that every call reads, replaced whole by Show. Waiting calls waitBegins when
 * it is made and waitEnds when it goes.
 */
#include "framework/files/SaveFeedback.h"

#include <QtGlobal>

namespace SaveFeedback {
namespace {

void logFailure(const std::string& text) noexcept { qWarning("%s", text.c_str()); }
void nothing() {}

Shown& shownNow() {
    // Built on first use, so a failure reported before Show is called still reaches the log.
    static Shown shown{logFailure, nothing, nothing, nothing};
    return shown;
}

}  // namespace

void Show(const Shown& shown) { shownNow() = shown; }

void ShowFailure(const std::string& text) noexcept { shownNow().failure(text); }

Waiting::Waiting() { shownNow().waitBegins(); }

Waiting::~Waiting() { shownNow().waitEnds(); }

void Waiting::GoesOn() { shownNow().waitGoesOn(); }

}  // namespace SaveFeedback
