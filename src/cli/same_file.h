// Telling whether an output name would write over a file the command reads.
#pragma once

#include <string>

namespace pendrake::cli {

// True when `output` names the file `input` names: the same name once made absolute and
// normal, or the same device and inode (a link or a hard link to it, another spelling).
bool sameFile(const std::string& input, const std::string& output);

}  // namespace pendrake::cli
