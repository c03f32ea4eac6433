#include "engine/io/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace engine::fs {

FileLock FileLock::take(const std::string& path) {
    FileLock lock;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file made by another user may be ours to read only; a lock needs no more.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        lock.errno_ = errno;
        return lock;
    }
    // flock, not fcntl: its lock belongs to this open file, so closing another descriptor of the
    // same file (as SQLite does with its own) never drops it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        lock.state_ = why == EWOULDBLOCK ? State::Busy : State::Failed;
        lock.errno_ = why == EWOULDBLOCK ? 0 : why;
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Failed)),
      errno_(other.errno_) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Failed);
        errno_ = other.errno_;
    }
    return *this;
}

}  // namespace engine::fs
