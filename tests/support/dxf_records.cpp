// DXF text read back in the tests: group code / value pairs, and the records of a section.
#include "support/dxf_records.h"

#include <cstdlib>
#include <sstream>

namespace pendrake::testing {

// Collects the value of every tag with this code, in the record's order and with duplicates kept;
// the list is empty when the record has none.
std::vector<std::string> DxfRecord::all(int code) const {
    std::vector<std::string> out;
    for (const DxfTag& t : tags)
        if (t.code == code) out.push_back(t.value);
    return out;
}

// Scans from the front, so the earliest tag with the code wins when a record repeats it.
std::string DxfRecord::first(int code) const {
    for (const DxfTag& t : tags)
        if (t.code == code) return t.value;
    return "<none>";
}

std::vector<DxfTag> dxfTags(const std::string& text) {
    std::vector<DxfTag> tags;
    std::istringstream in(text);
    std::string code, value;
    // Reads a code line and then a value line for each pair; when either read fails the loop
    // stops. A trailing code line without its value is therefore dropped.
    while (std::getline(in, code) && std::getline(in, value)) {
        // Only the value line is stripped of its CR. The code line can keep its CR because atoi
        // skips leading spaces and stops at the CR, so " 40\r" gives 40.
        if (!value.empty() && value.back() == '\r') value.pop_back();
        tags.push_back({std::atoi(code.c_str()), value});
    }
    return tags;
}

std::vector<DxfRecord> dxfRecords(const std::vector<DxfTag>& tags, const std::string& section) {
    std::vector<DxfRecord> out;
    bool inside = false;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const DxfTag& t = tags[i];
        if (!inside) {
            // A section is entered only when "0 SECTION" is followed directly by "2 <section>".
            // For example, "0 SECTION, 2 HEADER" is passed over while looking for ENTITIES.
            inside = t.code == 0 && t.value == "SECTION" && i + 1 < tags.size() && tags[i + 1].code == 2 &&
                     tags[i + 1].value == section;
            // Steps past the name tag as well, so "2 ENTITIES" is not taken as a tag of a record.
            if (inside) ++i;
            continue;
        }
        if (t.code == 0) {
            // Reading stops at the first ENDSEC, so only the first matching section is read.
            if (t.value == "ENDSEC") break;
            out.push_back({t.value, {}});
        } else if (!out.empty()) {
            out.back().tags.push_back(t);
        }
    }
    return out;
}

std::vector<DxfRecord> dxfRecords(const std::string& text, const std::string& section) {
    return dxfRecords(dxfTags(text), section);
}

}  // namespace pendrake::testing
