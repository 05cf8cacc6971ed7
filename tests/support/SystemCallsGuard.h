#pragma once

#include "framework/files/FileCalls.h"

// The system calls a save makes, put back however a test changed them.
class SystemCallsGuard {
  public:
    SystemCallsGuard() : saved_(CurrentSaveSystemCalls()) {}
    ~SystemCallsGuard() { CurrentSaveSystemCalls() = saved_; }
    SystemCallsGuard(const SystemCallsGuard&) = delete;
    SystemCallsGuard& operator=(const SystemCallsGuard&) = delete;

  private:
    SaveSystemCalls saved_;
};
