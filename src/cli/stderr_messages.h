// Message boxes of the command line: one stderr line "TITLE: TEXT" each.
#pragma once

#include <string>

#include "port/message_port.h"

namespace pendrake::cli {

// Line breaks inside a text become blanks and other control characters "\xNN"
// (terminalText); a question is answered with its first button.
class StderrMessages : public port::MessagePort {
public:
    port::Answer show(const std::string& text, const std::string& title, port::Buttons buttons) override;
    int shown() const { return shown_; }  // messages printed so far

private:
    int shown_ = 0;
};

}  // namespace pendrake::cli
