// A thread started on another core than its parent's, then let run on any.
#include "base/core_thread.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <utility>

namespace pendrake {

struct CoreThread::State {
    std::function<void()> work;
    std::exception_ptr error;
    std::atomic<bool> done{false};  // the work has returned; `error` is set by then
    pthread_t thread{};
#if defined(__linux__)
    cpu_set_t allowed;
    bool freeAfterStart = false;
#endif
};

void* CoreThread::runWork(void* arg) {
    // The thread's own reference: a detached thread keeps its state alive by itself.
    auto* owned = static_cast<std::shared_ptr<CoreThread::State>*>(arg);
    std::shared_ptr<CoreThread::State> state = std::move(*owned);
    delete owned;
#if defined(__linux__)
    if (state->freeAfterStart) sched_setaffinity(0, sizeof state->allowed, &state->allowed);
#endif
    try {
        state->work();
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done.store(true, std::memory_order_release);
    state->done.notify_all();
    return nullptr;
}

namespace {

// Whether another core can run the work while this one waits for it.
bool otherCoreAvailable() {
#if defined(__linux__)
    cpu_set_t allowed;
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 1;
#else
    return false;
#endif
}

// Waits for `done`. A core that sleeps while it waits is halted by these virtual machines,
// and waking it again took 0.05 to 0.2 ms, as long as some whole waits; the work on the
// other core usually ends within a millisecond or two, so the wait first spins that long.
void waitFor(const std::atomic<bool>& done) {
    static const bool spin = otherCoreAvailable();
    if (spin) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        for (unsigned n = 1; !done.load(std::memory_order_acquire); ++n) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
            if (n % 256 == 0 && std::chrono::steady_clock::now() > until) break;
        }
    }
    done.wait(false, std::memory_order_acquire);
}

}  // namespace

CoreThread::~CoreThread() {
    if (!started_) return;
    pthread_join(state_->thread, nullptr);
}

bool CoreThread::start(std::function<void()> work) {
    if (started_) return false;
    state_ = std::make_shared<State>();
    state_->work = std::move(work);
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
#if defined(__linux__)
    // Every core the process may run on but the caller's; none bound where that leaves none.
    const int here = sched_getcpu();
    if (here >= 0 && here < CPU_SETSIZE && sched_getaffinity(0, sizeof state_->allowed, &state_->allowed) == 0 &&
        CPU_ISSET(here, &state_->allowed) && CPU_COUNT(&state_->allowed) > 1) {
        cpu_set_t others = state_->allowed;
        CPU_CLR(here, &others);
        if (pthread_attr_setaffinity_np(&attr, sizeof others, &others) == 0) state_->freeAfterStart = true;
    }
#endif
    auto* arg = new std::shared_ptr<State>(state_);
    const int failed = pthread_create(&state_->thread, &attr, runWork, arg);
    pthread_attr_destroy(&attr);
    if (failed != 0) {
        delete arg;
        return false;
    }
    started_ = true;
    return true;
}

void CoreThread::join() {
    if (!started_) return;
    pthread_join(state_->thread, nullptr);
    started_ = false;
    if (state_->error) std::rethrow_exception(std::exchange(state_->error, nullptr));
}

void CoreThread::finish() {
    if (!started_) return;
    waitFor(state_->done);
    if (state_->error) std::rethrow_exception(std::exchange(state_->error, nullptr));
}

void CoreThread::detach() {
    if (!started_) return;
    pthread_detach(state_->thread);
    started_ = false;
}

}  // namespace pendrake
