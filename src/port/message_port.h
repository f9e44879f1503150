// Message boxes as the core sees them: a text, a title, a set of buttons, an answer.
#pragma once

#include <string>

namespace pendrake::port {

enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

// Texts and titles are UTF-8. A text may hold CR LF to break its line.
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual Answer show(const std::string& text, const std::string& title, Buttons buttons) = 0;
};

}  // namespace pendrake::port
