// The presenter: the only core code that shows a message box.
#include "model/message_presenter.h"

#include "model/message_catalogue.h"

namespace pendrake {

port::Answer showRunMessage(port::MessagePort& messages, const RunMessage& message) {
    return messages.show(messageText(message), messageTitle(message), messageButtons(message));
}

void showRunMessages(port::MessagePort& messages, const std::vector<RunMessage>& list) {
    for (const auto& m : list) showRunMessage(messages, m);
}

}  // namespace pendrake
