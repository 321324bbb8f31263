// Sets an environment variable for the lifetime of the object and restores
// the previous value (or its absence) afterwards.
#pragma once

#include <optional>
#include <string>

namespace kvrtest {

class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

} // namespace kvrtest
