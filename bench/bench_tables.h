// Template tables the benchmarks share: empty tables and the 20,000-entity template.
#pragma once

#include <string>

#include "model/template_tables.h"

namespace pendrake::bench {

// Every cell "0", as a template file with no rows in use.
inline TemplateTables zeroTables() {
    return blankTemplateTables();
}

// A 300-row template whose copy rows draw about 20,000 entities: ten lines in a block,
// seven copies of the block, and 281 copy rows each replaying those seven under the eight
// codes in turn. Its one parameter defaults to 10.
inline TemplateTables twentyThousandTables() {
    TemplateTables t = zeroTables();
    t.varTable[0] = {"10", "P"};
    auto row = [&](int i) -> MainRow& { return t.mainTable[static_cast<std::size_t>(i)]; };
    row(0) = {"l0", "0", "0", "0", "0", "0", "0", "0"};
    const char* codes[] = {"56", "58", "59", "52", "56", "53", "58", "54", "57", "56"};
    for (int i = 1; i <= 10; ++i) {
        const std::string code = codes[i - 1];
        const bool vertical = code == "58" || code == "52";
        const bool horizontal = code == "56" || code == "54";
        row(i) = {code, "0", vertical ? "0" : "10", horizontal ? "0" : "10", "0", "0", "0", "0"};
    }
    row(11) = {"l5", "0", "0", "0", "0", "0", "0", "0"};
    for (int i = 12; i <= 18; ++i) row(i) = {"p1", "0", "2", "11", "0", "0", "0", "0"};
    for (int i = 19; i < 300; ++i) row(i) = {"p" + std::to_string(1 + i % 8), "00", "13", "19", "0", "0", "0", "0"};
    return t;
}

}  // namespace pendrake::bench
