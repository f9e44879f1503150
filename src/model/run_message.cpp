// Making finding values; their words are in the catalogue.
#include "model/run_message.h"

#include <utility>

namespace pendrake {

// Fields the kind does not use keep RunMessage's defaults: number 0, path and detail empty.
RunMessage makeRunMessage(RunMessageKind kind, MessageTable table, int row) {
    RunMessage m;
    m.kind = kind;
    m.table = table;
    m.row = row;
    return m;
}

// Table stays none and row stays 0; both strings are moved in from the by-value parameters.
RunMessage makePathMessage(RunMessageKind kind, std::string path, std::string detail) {
    RunMessage m;
    m.kind = kind;
    m.path = std::move(path);
    m.detail = std::move(detail);
    return m;
}

RunMessage makeDetailMessage(RunMessageKind kind, std::string detail, int row) {
    RunMessage m;
    m.kind = kind;
    m.row = row;
    m.detail = std::move(detail);
    return m;
}

}  // namespace pendrake
