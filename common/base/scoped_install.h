#pragma once
// An install guard for a process-wide seam (the window system, the print system, the
// clock, the settings path): it installs a value while it lives and puts back the one it
// found. Guards nest, so each one must end before the guard made before it (as locals
// and members do).
#include <type_traits>
#include <utility>

namespace qm {

template <auto get, auto set>
class ScopedInstall {
public:
    using Value = std::decay_t<decltype(get())>;

    explicit ScopedInstall(Value value) : previous_(get()) { set(std::move(value)); }
    ~ScopedInstall() { set(previous_); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Value previous_;
};

}  // namespace qm
