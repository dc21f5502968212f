// The single-instance guard: the lock decides first and second start, the second's raise request
// reaches the first, and a first process killed outright leaves nothing that blocks a new start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/platform/SingleInstance.h"

namespace {

// Plays the first and second start of a program with several guard objects on one folder, then
// with a real child process that is killed. Acquire takes the lock and decides the role,
// AskFirstToRaise sends a request to the holder, and PollRaiseRequest takes it out on the holder's
// side. The folder is named after the process id, so test runs at the same time do not meet. The
// result of mkdir is ignored because later calls in the same process find the folder already
// there; the tests stay apart by using different guard names.
std::string Folder() {
    std::string folder = ::testing::TempDir() + "single_instance_" + std::to_string(getpid());
    mkdir(folder.c_str(), 0700);
    return folder;
}

}  // namespace

TEST(SingleInstance, SecondStartAsksTheFirstToRaise) {
    std::string folder = Folder();
    SingleInstance first("guard", folder);
    ASSERT_EQ(first.Acquire(), SingleInstance::Role::First);
    EXPECT_FALSE(first.PollRaiseRequest());

    // The second guard lives in the same process, so the lock must conflict between objects and
    // not only between processes.
    SingleInstance second("guard", folder);
    EXPECT_EQ(second.Acquire(), SingleInstance::Role::Second);
    EXPECT_TRUE(second.AskFirstToRaise());
    EXPECT_TRUE(first.PollRaiseRequest());
    EXPECT_FALSE(first.PollRaiseRequest()) << "one request is served once";

    // Another name is another program.
    SingleInstance other("other", folder);
    EXPECT_EQ(other.Acquire(), SingleInstance::Role::First);
}

TEST(SingleInstance, ReleasedOnDestructionAndNobodyToAsk) {
    std::string folder = Folder();
    {
        SingleInstance first("gone", folder);
        ASSERT_EQ(first.Acquire(), SingleInstance::Role::First);
    }
    SingleInstance next("gone", folder);
    EXPECT_EQ(next.Acquire(), SingleInstance::Role::First);
    // This guard never calls Acquire, and no other guard uses the name, so there is no listener
    // and the request must fail.
    SingleInstance lonely("nobody", folder);
    EXPECT_FALSE(lonely.AskFirstToRaise(100));
}

TEST(SingleInstance, KilledFirstProcessLeavesNoStaleLock) {
    std::string folder = Folder();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The folder is worked out before the fork, so parent and child share one path; the child's
    // own process id would give another.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstance first("killed", folder);
        // The byte carries the role and also serves as the ready signal: the parent's read blocks
        // until the child has taken the lock.
        char role = first.Acquire() == SingleInstance::Role::First ? 'F' : 'X';
        (void)!write(ready[1], &role, 1);
        for (;;) pause();
    }
    char role = 0;
    ASSERT_EQ(read(ready[0], &role, 1), 1);
    EXPECT_EQ(role, 'F');
    {
        SingleInstance blocked("killed", folder);
        EXPECT_EQ(blocked.Acquire(), SingleInstance::Role::Second);
        // The child only sleeps in pause() and never polls, so a request succeeds as soon as it is
        // delivered, whether or not it is served.
        EXPECT_TRUE(blocked.AskFirstToRaise()) << "the living first process listens";
    }
    // SIGKILL cannot be caught, so the child's guard is never destroyed and cleans up nothing.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the process is really gone; a new Acquire before that could still meet its lock.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);

    // The socket file is still there, but the lock went with the process.
    struct stat st{};
    SingleInstance next("killed", folder);
    // Checked before Acquire, which sets up a new socket and would hide whether the old file had
    // been left behind.
    EXPECT_EQ(stat(next.SocketPath().c_str(), &st), 0) << "the dead process's socket file stays behind";
    EXPECT_EQ(next.Acquire(), SingleInstance::Role::First);
    SingleInstance asker("killed", folder);
    EXPECT_EQ(asker.Acquire(), SingleInstance::Role::Second);
    EXPECT_TRUE(asker.AskFirstToRaise());
    EXPECT_TRUE(next.PollRaiseRequest()) << "the new first process listens on a fresh socket";
}
