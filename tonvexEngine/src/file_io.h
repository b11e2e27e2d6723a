#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tonvex {

// Writes all n bytes, going on after short writes and interruptions; false (errno set) on failure.
inline bool write_all(int fd, const void* data, std::size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Opens a recording: with a folder descriptor, the path's file name inside that folder, else the
// path itself. Never through a link at the file's name.
inline int open_recording(int folder_fd, const std::string& path, int flags, mode_t mode = 0600) {
    flags |= O_NOFOLLOW | O_CLOEXEC;
    if (folder_fd < 0) return ::open(path.c_str(), flags, mode);
    const auto slash = path.rfind('/');
    return ::openat(folder_fd, slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1, flags, mode);
}

// Owns one file descriptor.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace tonvex
