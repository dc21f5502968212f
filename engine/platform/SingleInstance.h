// One running copy per user: the first start holds an flock on a lock file and listens on a Unix
// socket in $XDG_RUNTIME_DIR; a second start finds the lock taken, asks the first over the socket to
// raise its window, and exits. The kernel drops the lock when the first process dies, however it
// dies, so a killed first process never blocks the next start (its stale socket file is replaced).
#pragma once
#include <string>

class SingleInstance {
public:
    enum class Role { First, Second, Failed };

    // `name` names the lock and socket files ("<name>.lock", "<name>.sock"); `folder` is where
    // they go (empty = $XDG_RUNTIME_DIR, else /tmp).
    explicit SingleInstance(std::string name, std::string folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock (First, and starts listening) or finds it held (Second).
    Role Acquire();
    // From a second start: asks the first to raise its window; true when the request was delivered.
    bool AskFirstToRaise(int timeoutMs = 2000);
    // In the first process: true when at least one raise request arrived since the last call.
    bool PollRaiseRequest();

    const std::string& LockPath() const { return lockPath_; }
    const std::string& SocketPath() const { return socketPath_; }

private:
    std::string lockPath_;
    std::string socketPath_;
    int lockFd_ = -1;
    int listenFd_ = -1;
};
