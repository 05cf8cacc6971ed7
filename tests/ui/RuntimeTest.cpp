/*
 * Tests the runtime's exception paths: a helper that runs a callback and returns certain
 * exceptions as a pointer, event dispatch that reports each failure and returns false, and the
 * last-resort report to standard error.
 */
#include <gtest/gtest.h>

#include "framework/runtime/Exceptions.h"
#include "framework/ui/EventDispatch.h"
#include "framework/ui/Runtime.h"
#include "framework/ui/ScriptedDialogs.h"

TEST(RuntimeTest, TheExceptionHelperReturnsARuntimeExceptionAndPassesOthersOn) {
    auto nil = [](void*) { throw NilObjectException("nil"); };
    auto fine = [](void* counter) { ++*static_cast<int*>(counter); };
    auto other = [](void*) { throw std::logic_error("not ours"); };
    int counter = 0;

    EXPECT_EQ(_CallFunctionWithExceptionHandling(fine, &counter), nullptr);
    EXPECT_EQ(counter, 1);
    // A NilObjectException comes back as a non-null exception_ptr instead of propagating, so it is
    // rethrown to check its type.
    std::exception_ptr caught = _CallFunctionWithExceptionHandling(nil, nullptr);
    ASSERT_NE(caught, nullptr);
    EXPECT_THROW(std::rethrow_exception(caught), NilObjectException);
    // A std::logic_error is not caught by the helper and escapes the call.
    EXPECT_THROW(_CallFunctionWithExceptionHandling(other, nullptr), std::logic_error);
}

TEST(RuntimeTest, EventDispatchReportsEveryKindOfExceptionAndGoesOn) {
    ScriptedDialogs::CaptureMessages(true);
    EXPECT_TRUE(EventDispatch::RaiseEvent(nullptr, [] {}));
    EXPECT_FALSE(EventDispatch::RaiseEvent(nullptr, [] { throw IOException("disk full"); }));
    EXPECT_FALSE(EventDispatch::RaiseEvent(nullptr, [] { throw std::out_of_range("vector"); }));
    EXPECT_FALSE(EventDispatch::RaiseEvent(nullptr, [] { throw NilObjectException(); }));
    // The message-less NilObjectException is reported with a generic sentence, not an empty
    // string.
    EXPECT_EQ(ScriptedDialogs::TakeMessages(),
              (std::vector<std::string>{"disk full", "vector",
                                        "An internal error stopped the last action."}));
}

TEST(RuntimeTest, AnExceptionThatReachesTheStartRoutineGoesToStandardError) {
    testing::internal::CaptureStderr();
    _UnhandledException(std::make_exception_ptr(NilObjectException("no window")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unhandled exception NilObjectException: no window\n");
    // Once an exception has gone unhandled, the exit code is nonzero.
    EXPECT_NE(RuntimeExit(), 0);
}

TEST(RuntimeTest, ANewerInterfaceVersionIsRefused) {
    EXPECT_NO_THROW(_RuntimeDeclareInterfaceVersion(2018.02));
    // 2018.02 passes and 2019.01 throws, so some limit between them separates accepted from
    // refused versions.
    EXPECT_THROW(_RuntimeDeclareInterfaceVersion(2019.01), UnsupportedFormatException);
}
