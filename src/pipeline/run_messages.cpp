// Showing the evaluator's and the geometry's message values through the message-box port.
#include "pipeline/run_messages.h"

namespace pendrake {

void showRunMessage(port::MessagePort& messages, const RunMessage& message) {
    messages.show(messageText(message), message.title, port::Buttons::Ok);
}

void showRunMessages(port::MessagePort& messages, const std::vector<RunMessage>& list) {
    for (const auto& m : list) showRunMessage(messages, m);
}

}  // namespace pendrake
