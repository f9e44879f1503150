// The words of every finding: its text, its title and its buttons, keyed by kind.
#pragma once

#include <string>

#include "model/run_message.h"
#include "port/message_port.h"

namespace pendrake {

// The fixed words of a kind. text is the whole box text of a kind without data, or the
// part of it that the data is set around.
struct MessageWords {
    const char* text;
    const char* title;
    port::Buttons buttons;
};

const MessageWords& wordsOf(RunMessageKind kind);

// The box text as the user reads it: the kind's words with its data set in, e.g.
// "0で割っているものがあります・・メインの表の 4行目" or "3行目に入力ミスがあります。".
std::string messageText(const RunMessage& message);
std::string messageTitle(const RunMessage& message);
port::Buttons messageButtons(const RunMessage& message);

}  // namespace pendrake
