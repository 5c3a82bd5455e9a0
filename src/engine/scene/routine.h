#pragma once

#include <coroutine>
#include <exception>
#include <future>
#include <optional>
#include <utility>

#include "engine/core/workers.h"

namespace engine {

/// What a routine is waiting for, and where it goes on.
struct Wait {
    enum class Until { Frame, PhysicsStep };

    Until until = Until::Frame;
    float seconds = 0;
    std::coroutine_handle<> resume;
};

namespace detail {

struct PromiseBase {
    struct ReturnToCaller : std::suspend_always {
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            return self.promise().caller;
        }
    };

    std::suspend_always initial_suspend() { return {}; }
    ReturnToCaller final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    Wait* wait = nullptr;  ///< Shared by a routine and all that it awaits.
    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr error;
};

template <class T>
struct Returning : PromiseBase {
    void return_value(T value) { result.emplace(std::move(value)); }
    T TakeResult() { return std::move(*result); }

    std::optional<T> result;
};

template <>
struct Returning<void> : PromiseBase {
    void return_void() {}
    void TakeResult() {}
};

struct WaitAwaiter : std::suspend_always {
    WaitAwaiter(Wait::Until until, float seconds) : until(until), seconds(seconds) {}

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> self) const {
        *self.promise().wait = {until, seconds, self};
    }

    Wait::Until until;
    float seconds;
};

}  // namespace detail

/// Code that waits across frames. It does nothing until it is given to `Component::StartRoutine` or awaited
/// by another routine, which then receives its result or its exception.
///
///     Routine Door::CloseAfter(float seconds) {
///         co_await Seconds(seconds);
///         Close();
///     }
///
/// Take arguments by value: the caller's are gone after the first wait. A stopped routine is destroyed where
/// it waits, so its scope guards run. GCC 12 destroys braced temporaries inside a `co_await` expression
/// twice; give them a name first.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::Returning<T> {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
    };

    Task(Task&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    ~Task() {
        if (handle) handle.destroy();
    }

    bool await_ready() const { return false; }

    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
        handle.promise().wait = caller.promise().wait;
        handle.promise().caller = caller;
        return handle;
    }

    T await_resume() {
        if (handle.promise().error) std::rethrow_exception(handle.promise().error);
        return handle.promise().TakeResult();
    }

private:
    friend class RoutineScheduler;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle handle) : handle(handle) {}

    Handle handle;
};

using Routine = Task<void>;

/// Goes on in the next frame, after the components' frame steps.
inline detail::WaitAwaiter NextFrame() { return {Wait::Until::Frame, 0}; }
/// Goes on in the first later frame by which that much game time has passed.
inline detail::WaitAwaiter Seconds(float seconds) { return {Wait::Until::Frame, seconds}; }
/// Goes on at the end of the next physics step.
inline detail::WaitAwaiter NextPhysicsStep() { return {Wait::Until::PhysicsStep, 0}; }

/// Brings another thread's result, or its exception, back to the main loop. It always takes a frame at least,
/// so that the order of events does not depend on how quick the thread was.
template <class T>
Task<T> ResultOf(std::future<T> future) {
    do {
        co_await NextFrame();
    } while (!IsReady(future));
    co_return future.get();
}

}  // namespace engine
