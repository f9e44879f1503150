// Showing the findings a core call returns on a recording port, as the programs do after the call.
#pragma once

#include <utility>

#include "model/message_presenter.h"
#include "port/message_port.h"

namespace pendrake::testing {

// Shows result.findings through the presenter and hands the result back.
template <typename Result>
Result presented(port::MessagePort& messages, Result result) {
    showRunMessages(messages, result.findings);
    return result;
}

}  // namespace pendrake::testing
