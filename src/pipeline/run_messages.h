// The one place where the evaluator's and the geometry's message values become message boxes.
#pragma once

#include <vector>

#include "model/run_message.h"
#include "port/message_port.h"

namespace pendrake {

// The box of the message: its composed text, its title and one OK button.
void showRunMessage(port::MessagePort& messages, const RunMessage& message);

// The boxes of the messages, in their order.
void showRunMessages(port::MessagePort& messages, const std::vector<RunMessage>& list);

}  // namespace pendrake
