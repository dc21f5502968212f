// Watches one file for opens and reads (inotify), so a test can show that the program never
// touched it: even a process that may read everything (root) leaves an event when it opens a file.
#pragma once
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#include <string>

class OpenWatch {
public:
    // `events`: what is counted, opens and reads by default. The kernel folds an event into the one
    // before it while that one is unread, so opens are counted with the closes between them
    // (IN_OPEN | IN_CLOSE_NOWRITE: two events a read).
    explicit OpenWatch(const std::string& path, uint32_t events = IN_OPEN | IN_ACCESS) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) watch_ = inotify_add_watch(fd_, path.c_str(), events);
    }
    ~OpenWatch() {
        if (fd_ >= 0) close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool Watching() const { return fd_ >= 0 && watch_ >= 0; }
    // Events of the file since the last call.
    int Events() {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) return count;
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                ++count;
                p += sizeof(inotify_event) + event->len;
            }
        }
    }

private:
    int fd_ = -1;
    int watch_ = -1;
};
