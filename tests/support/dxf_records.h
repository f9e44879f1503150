// DXF text read back in the tests: group code / value pairs, and the records of a section.
#pragma once

#include <string>
#include <vector>

namespace pendrake::testing {

struct DxfTag {
    int code = 0;
    std::string value;  // the value line as written, without its line end
};

// One record: the value of its group 0 and the tags after it, up to the next group 0.
struct DxfRecord {
    std::string type;
    std::vector<DxfTag> tags;

    std::vector<std::string> all(int code) const;
    std::string first(int code) const;  // "<none>" when the record has no such group
};

// The text as pairs of a code line and a value line, CR LF or LF ended; a last code line
// without its value is left out.
std::vector<DxfTag> dxfTags(const std::string& text);

// The records between "0 SECTION / 2 name" and its ENDSEC (the entities by default).
std::vector<DxfRecord> dxfRecords(const std::vector<DxfTag>& tags, const std::string& section = "ENTITIES");
std::vector<DxfRecord> dxfRecords(const std::string& text, const std::string& section = "ENTITIES");

}  // namespace pendrake::testing
