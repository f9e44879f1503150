// The expression evaluator: placeholder and reference substitution, arithmetic, functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "model/run_message.h"
#include "model/template_tables.h"

namespace pendrake {

// Reads varTable (sepTikan) and tikanTable (sepStr) of the tables it was made with. Shows
// nothing: the error of an evaluation is kept for the caller (lastError). Texts are UTF-8.
class stringCalc {
public:
    explicit stringCalc(const TemplateTables& tables);

    std::string sepTikan(const std::string& dealStr) const;
    std::string sepStr(const std::string& dealStr) const;

    // whitchGrid 1: main table, 3: replacement table; indNo the row from 0.
    // Returns a number text, or an empty text when the expression is empty or could not be
    // evaluated; lastError then says why (nothing for an empty expression).
    std::string calcDealer(const std::string& dealStr, std::int16_t whitchGrid, std::int16_t indNo);

    // The error of the last calcDealer call, naming its table and row; nothing when it
    // gave a number or the expression was empty. The caller shows it.
    const std::optional<RunMessage>& lastError() const { return error_; }

private:
    // Where a function call stands in a text and what it covers; see locateCall.
    struct CallSite;

    // Keeps the evaluation error for the kept table and row and marks the evaluation as
    // failed; every step below returns at once once failed_ is set, so the first error is
    // the only one.
    void errMes(RunMessageKind kind);

    // Function calls of the whole expression replaced by their values.
    std::string calcKan(const std::string& dealStr);
    // The value of a bracketed function argument: its calls, brackets and arithmetic.
    std::string calckakoKan(const std::string& dealStr);
    // Brackets innermost first, then the rest.
    std::string calcKako(const std::string& dealStr);
    // Arithmetic of a text without brackets and functions.
    std::string evalFlat(const std::string& text);

    // One pass over the eight function names; nested selects the rules of calckakoKan.
    std::string replaceCalls(const std::string& dealStr, bool nested);
    bool locateCall(const std::string& s, std::size_t p, bool nested, CallSite& site);
    bool callValue(std::size_t fn, const std::string& s, const CallSite& site, bool nested, std::string& valueText);
    std::string applyOperator(char op, const std::string& a, const std::string& b);

    // Counts characters scanned; an expression that needs more is refused, so no text,
    // however long or strange, keeps the evaluator busy for long.
    bool spend(std::size_t steps);

    static int operatorClass(char c);
    static int bracketSign(char c);

    const TemplateTables& tables_;

    // The table and row of the expression being evaluated, for errMes.
    std::int16_t whitchGrid_ = 0;
    std::int16_t indNo_ = 0;
    bool failed_ = false;
    std::optional<RunMessage> error_;
    int depth_ = 0;  // calckakoKan calls currently open
    std::size_t work_ = 0;
};

}  // namespace pendrake
