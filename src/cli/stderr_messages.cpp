// Message boxes printed as stderr lines for the command line.
#include "cli/stderr_messages.h"

#include <cstdio>

#include "cli/terminal_text.h"

namespace pendrake::cli {

port::Answer StderrMessages::show(const std::string& text, const std::string& title, port::Buttons buttons) {
    std::string line;
    line.reserve(text.size());
    // A CR LF pair becomes one blank, and a lone CR or LF becomes one blank each, so "a\r\nb"
    // gives "a b" and "a\n\nb" gives "a  b"; other control bytes are left for terminalText.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line += ' ';
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            line += ' ';
        } else {
            line += text[i];
        }
    }
    std::fprintf(stderr, "%s: %s\n", terminalText(title).c_str(), terminalText(line).c_str());
    ++shown_;
    // Nobody is asked: OK and OK/Cancel answer Ok, and Yes/No answers Yes.
    switch (buttons) {
        case port::Buttons::Ok: return port::Answer::Ok;
        case port::Buttons::OkCancel: return port::Answer::Ok;
        case port::Buttons::YesNo: return port::Answer::Yes;
    }
    // Reached only by a Buttons value outside the three cases.
    return port::Answer::Ok;
}

}  // namespace pendrake::cli
