#pragma once

#include <utility>

namespace engine {

/// Calls something when its scope ends, which in a routine includes being stopped. The call must not throw.
template <class Call>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Call call) : call(std::move(call)) {}
    ~ScopeExit() { call(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Call call;
};

}  // namespace engine
