// Atomic file replacement through a temporary file in the same folder.
#include "pipeline/atomic_file.h"

#include <fstream>
#include <random>
#include <system_error>

namespace pendrake {

namespace {

std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    std::random_device rd;
    const auto tag = std::to_string(rd()) + std::to_string(rd());
    auto name = target.filename();
    name += ".writing-" + tag;
    return target.parent_path() / name;
}

}  // namespace

FileWriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    std::error_code ec;
    if (target.filename().empty()) return {false, "no file name in '" + target.string() + "'"};
    if (std::filesystem::is_directory(target, ec)) return {false, "'" + target.string() + "' is a folder"};

    const auto temp = temporaryBeside(target);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return {false, "cannot create a file in '" + target.parent_path().string() + "'"};
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return {false, "cannot write '" + temp.string() + "'"};
        }
        out.close();
        if (out.fail()) {
            std::filesystem::remove(temp, ec);
            return {false, "cannot write '" + temp.string() + "'"};
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        const auto why = ec.message();
        std::filesystem::remove(temp, ec);
        return {false, "cannot replace '" + target.string() + "': " + why};
    }
    return {};
}

}  // namespace pendrake
