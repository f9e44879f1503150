// A thread beside the caller's: its work runs once, its exception comes back, and it may use every core.
#include "base/core_thread.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace pendrake {
namespace {

TEST(CoreThread, JoinWaitsForTheWorkAndThrowsWhatItThrew) {
    int value = 0;
    CoreThread t;
    ASSERT_TRUE(t.start([&value] { value = 42; }));
    EXPECT_TRUE(t.joinable());
    t.join();
    EXPECT_FALSE(t.joinable());
    EXPECT_EQ(value, 42);

    CoreThread failing;
    ASSERT_TRUE(failing.start([] { throw std::runtime_error("out of room"); }));
    EXPECT_THROW(failing.join(), std::runtime_error);
}

// finish waits for the work, past the time it first spins (20 ms of work), and leaves the
// thread to be reaped later: its exception comes back once.
TEST(CoreThread, FinishWaitsForTheWorkAndThrowsWhatItThrew) {
    std::atomic<int> value{0};
    CoreThread t;
    ASSERT_TRUE(t.start([&value] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        value = 42;
    }));
    t.finish();
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(t.joinable());
    t.join();

    CoreThread failing;
    ASSERT_TRUE(failing.start([] { throw std::runtime_error("out of room"); }));
    EXPECT_THROW(failing.finish(), std::runtime_error);
    EXPECT_NO_THROW(failing.join());
}

TEST(CoreThread, AThreadLeftRunningIsWaitedForAtTheEndOfItsScope) {
    std::atomic<bool> done{false};
    {
        CoreThread t;
        ASSERT_TRUE(t.start([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = true;
        }));
    }
    EXPECT_TRUE(done);
}

// Bound to the other cores only to start: the work itself may run on any core the caller may.
TEST(CoreThread, TheWorkMayRunOnEveryCoreOfTheCaller) {
    cpu_set_t caller;
    ASSERT_EQ(sched_getaffinity(0, sizeof caller, &caller), 0);
    cpu_set_t seen;
    CPU_ZERO(&seen);
    CoreThread t;
    ASSERT_TRUE(t.start([&seen] { sched_getaffinity(0, sizeof seen, &seen); }));
    t.join();
    EXPECT_TRUE(CPU_EQUAL(&seen, &caller));
}

TEST(CoreThread, ADetachedThreadEndsByItself) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    CoreThread t;
    ASSERT_TRUE(t.start([done] { *done = true; }));
    t.detach();
    EXPECT_FALSE(t.joinable());
    for (int i = 0; i < 500 && !*done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(*done);
}

}  // namespace
}  // namespace pendrake
