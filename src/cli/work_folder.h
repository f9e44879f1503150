// A private working folder of one command, made fresh and removed with what we put in it.
#pragma once

#include <string>
#include <vector>

namespace pendrake::cli {

// Made by mkdtemp below the system's temporary folder ($TMPDIR, else /tmp), so no other
// user or earlier run can plant a folder or a link under its name; only the owner may
// enter it. On destruction only the files named by add() and the folder itself are
// removed, and only while they are what we made: nothing is followed or removed wholesale.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& error() const { return error_; }  // why it could not be made
    // The path of a file name inside the folder, noted to be removed at the end.
    std::string add(const std::string& name);

private:
    std::string path_;
    std::string error_;
    std::vector<std::string> files_;
};

}  // namespace pendrake::cli
