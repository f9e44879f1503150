// The expression evaluator: placeholder and reference substitution, arithmetic, functions.
#pragma once

#include <cstdint>
#include <string>

#include "pipeline/template_tables.h"
#include "port/message_port.h"

namespace pendrake {

// Reads varTable (sepTikan) and tikanTable (sepStr) of the tables it was made with and
// reports errors through the message port. Texts are UTF-8.
class stringCalc {
public:
    stringCalc(const TemplateTables& tables, port::MessagePort& messages);

    std::string sepTikan(const std::string& dealStr) const;
    std::string sepStr(const std::string& dealStr) const;

    // whitchGrid 1: main table, 3: replacement table; indNo the row from 0.
    // Returns a number text, or an empty text when the expression is empty or an error
    // message has been shown.
    std::string calcDealer(const std::string& dealStr, std::int16_t whitchGrid, std::int16_t indNo);

private:
    const TemplateTables& tables_;
    port::MessagePort& messages_;
};

}  // namespace pendrake
