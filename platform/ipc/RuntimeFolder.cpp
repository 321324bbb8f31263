#include "platform/ipc/RuntimeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::ipc {
namespace {

std::string folderPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/')
        return std::string(runtime) + "/velmora-ipc";
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error || temp.empty())
        temp = "/tmp";
    return (temp / ("velmora-ipc-" + std::to_string(geteuid()))).string();
}

bool isPrivateFolder(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

} // namespace

std::optional<std::string> RuntimeFolder() {
    const std::string path = folderPath();
    // mkdir never follows a link and leaves an existing entry alone; what is
    // there is checked next, whoever made it.
    mkdir(path.c_str(), 0700);
    if (!isPrivateFolder(path))
        return std::nullopt;
    return path;
}

} // namespace platform::ipc
