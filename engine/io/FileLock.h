#pragma once

#include <string>

namespace engine::fs {

/// An exclusive lock on a file, held while the object lives; the system lets go of it when the
/// process ends, however it ends, so a killed run never leaves a stale lock.
class FileLock {
public:
    enum class State {
        Held,    ///< this object holds the lock
        Busy,    ///< another process (or another FileLock of this one) holds it
        Failed,  ///< the file cannot be made or opened: systemError() says why
    };

    /// Takes the lock on path, making the file when it is missing. Never waits.
    [[nodiscard]] static FileLock take(const std::string& path);

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] bool held() const { return state_ == State::Held; }
    /// The errno of a failure (EACCES, EROFS, ENOSPC, ...), 0 otherwise.
    [[nodiscard]] int systemError() const { return errno_; }

private:
    int fd_ = -1;
    State state_ = State::Failed;
    int errno_ = 0;
};

}  // namespace engine::fs
