// Work started on a thread of its own, on another core than the caller's where there is one.
#pragma once

#include <exception>
#include <functional>
#include <memory>

namespace pendrake {

// A thread for one piece of work beside the caller's. On these virtual machines a new
// thread placed on its parent's core runs first there, and the parent waits milliseconds
// for the idle core to wake and take it; a thread started on the idle core begins within
// a tenth of a millisecond and leaves the parent where it is. So the thread starts bound to
// the cores other than the caller's and is freed to all of them at once.
// Like std::thread, but an exception of the work is kept and thrown again by join().
class CoreThread {
public:
    CoreThread() = default;
    CoreThread(const CoreThread&) = delete;
    CoreThread& operator=(const CoreThread&) = delete;
    ~CoreThread();  // joins a thread still running; an exception left is dropped

    // False when no thread could start (the work has not run then).
    bool start(std::function<void()> work);
    bool joinable() const { return started_; }
    // Waits for the work; throws what it threw.
    void join();
    // Waits for the work to return, not for the thread to end; throws what it threw. The
    // thread is reaped by join() or the destructor, by which time it has long ended.
    void finish();
    // Lets the thread end by itself; it must touch nothing the caller may free.
    void detach();

private:
    struct State;
    static void* runWork(void* arg);
    std::shared_ptr<State> state_;
    bool started_ = false;
};

}  // namespace pendrake
