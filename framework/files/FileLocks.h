#pragma once

// Holds both kinds of lock that programs take on a file, for as long as it
// lives: flock, and the record locks of fcntl and lockf, each exclusive, so
// that a program reading under a shared lock is waited for too. Waits for
// them a few seconds at most, showing the busy pointer meanwhile. A file
// system that keeps no locks of a kind is taken without that kind.
class FileLocks {
  public:
    // `fd` is open for writing: a record lock for writing needs it.
    explicit FileLocks(int fd);
    ~FileLocks();
    FileLocks(const FileLocks&) = delete;
    FileLocks& operator=(const FileLocks&) = delete;

    // Another program held the file all the while.
    bool Refused() const { return refused_; }

  private:
    struct Kind {
        int (*take)(int fd);
        int (*release)(int fd);
        bool held = false;
        bool unkept = false;

        bool Settled() const { return held || unkept; }
        void Try(int fd);
    };

    int fd_;
    Kind flock_;
    Kind record_;
    bool refused_ = false;
};
