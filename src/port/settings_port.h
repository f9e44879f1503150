// The per-user settings store: text values under section and key.
#pragma once

#include <string>

namespace pendrake::port {

class SettingsPort {
public:
    virtual ~SettingsPort() = default;
    virtual std::string read(const std::string& section, const std::string& key,
                             const std::string& fallback) const = 0;
    virtual void write(const std::string& section, const std::string& key, const std::string& value) = 0;
};

}  // namespace pendrake::port
