// Putting a built template in place with its checks file: both new, or both as they were.
#pragma once

#include <filesystem>
#include <vector>

#include "model/template_tables.h"
#include "pipeline/template_file_writer.h"
#include "pipeline/value_checks.h"

namespace pendrake {

// Writes the template file at `layPath` and its checks file beside it (checksPathFor),
// the checks marked with the template's bytes. The checks file goes first: when the
// template then cannot be written, the checks file that was there is put back (or the new
// one removed), so a template never stands beside checks that are not its own. Should
// even that fail, the new checks carry a mark that the old template does not match, and
// are refused rather than used. On failure `message` says which file and why, and whether
// the old pair was restored.
TemplateWriteResult writeTemplateWithChecks(const std::filesystem::path& layPath, const TemplateTables& tables,
                                            const std::vector<ValueCheck>& checks);

}  // namespace pendrake
