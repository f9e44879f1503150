// The one place where findings become message boxes.
#pragma once

#include <vector>

#include "model/run_message.h"
#include "port/message_port.h"

namespace pendrake {

// The box of the finding with the catalogue's text, title and buttons; the user's answer.
port::Answer showRunMessage(port::MessagePort& messages, const RunMessage& message);

// The boxes of the findings, in their order.
void showRunMessages(port::MessagePort& messages, const std::vector<RunMessage>& list);

}  // namespace pendrake
