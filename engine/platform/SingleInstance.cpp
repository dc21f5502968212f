#include "engine/platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::string RuntimeFolder() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir && dir[0] == '/') return dir;
    return "/tmp";
}

bool FillAddress(const std::string& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof(address->sun_path)) return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

void SleepMs(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

constexpr char kRaise[] = "raise\n";

}  // namespace

SingleInstance::SingleInstance(std::string name, std::string folder) {
    if (folder.empty()) folder = RuntimeFolder();
    if (folder.back() != '/') folder += '/';
    // Without a private runtime folder, /tmp is shared between users: keep the names per user.
    std::string suffix = std::getenv("XDG_RUNTIME_DIR") ? "" : "-" + std::to_string(getuid());
    lockPath_ = folder + name + suffix + ".lock";
    socketPath_ = folder + name + suffix + ".sock";
}

SingleInstance::~SingleInstance() {
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0) ::close(lockFd_);  // closing drops the lock
}

SingleInstance::Role SingleInstance::Acquire() {
    if (lockFd_ >= 0) return Role::First;
    int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Role::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Role::Second : Role::Failed;
    }
    lockFd_ = fd;

    // The lock is ours, so any socket file left behind belongs to a dead process.
    sockaddr_un address{};
    if (!FillAddress(socketPath_, &address)) return Role::First;  // runs alone, just unreachable
    ::unlink(socketPath_.c_str());
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) return Role::First;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(s, 4) != 0) {
        ::close(s);
        return Role::First;
    }
    listenFd_ = s;
    return Role::First;
}

bool SingleInstance::AskFirstToRaise(int timeoutMs) {
    sockaddr_un address{};
    if (!FillAddress(socketPath_, &address)) return false;
    // The first process may hold the lock a moment before it listens: retry for a while.
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return false;
        if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            bool sent = ::send(s, kRaise, sizeof(kRaise) - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof(kRaise) - 1);
            ::close(s);
            return sent;
        }
        ::close(s);
        SleepMs(50);
    }
    return false;
}

bool SingleInstance::PollRaiseRequest() {
    if (listenFd_ < 0) return false;
    bool raise = false;
    for (;;) {
        int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (c < 0) break;
        // The request is a few bytes sent at connect time; a client that sends nothing counts too.
        char buffer[16];
        (void)::recv(c, buffer, sizeof(buffer), 0);
        ::close(c);
        raise = true;
    }
    return raise;
}
