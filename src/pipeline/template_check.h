// Checking a template as an author would: every problem of a run at the defaults, not just the first.
#pragma once

#include <string>
#include <vector>

#include "model/template_tables.h"
#include "pipeline/value_checks.h"

namespace pendrake {

struct CheckProblem {
    std::string where;  // "main row 4", "replacement row 2", "parameter 3", "drawing"
    std::string text;   // the message as the program would show it, or our own English one
};

// Runs the preparation of a generation run on a copy of the tables with every parameter
// at its default (what the parameter window offers), but goes on after a finding: each
// replacement row and each main row is evaluated and checked on its own, and the drawing
// is made when nothing stopped it. Also points out what makes a template misbehave
// although a run passes: two parameters with the same default, parameters beyond the
// twenty boxes, and arc rows without a next run to round towards.
std::vector<CheckProblem> checkTemplate(const TemplateTables& tables);
// The same, and the template's checks at the defaults: each must be evaluable and hold
// (where "check N").
std::vector<CheckProblem> checkTemplate(const TemplateTables& tables, const std::vector<ValueCheck>& checks);

}  // namespace pendrake
