#pragma once
// Small file systems for tests of what a full disk or a read-only folder does, mounted in a child
// process with mounts of its own: the machine's mounts are never touched, and everything mounted
// goes away with the child. As root the child only needs a mount namespace; otherwise it becomes
// root of a user namespace first, where the kernel allows that.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

// The result of a body that could not run because no mount namespace can be made here.
inline const std::string NO_PRIVATE_MOUNTS = "no private mounts here: ";

namespace private_mounts_detail {

inline bool WriteProcFile(const char* file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    out.flush();
    return bool(out);
}

inline std::string EnterOwnMounts() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        const std::string asRoot = std::strerror(errno);
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return NO_PRIVATE_MOUNTS + "unshare: " + asRoot + ", and with a user namespace: " + std::strerror(errno);
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return NO_PRIVATE_MOUNTS + "cannot map the user into its namespace";
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return NO_PRIVATE_MOUNTS + "cannot make the mounts private: " + std::strerror(errno);
    return "";
}

}  // namespace private_mounts_detail

// Runs `body` in a child process with mounts of its own and returns what it returns ("" for
// success, otherwise what went wrong), or a text starting with NO_PRIVATE_MOUNTS.
inline std::string WithPrivateMounts(const std::function<std::string()>& body) {
    int result[2];
    if (::pipe(result) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        ::close(result[0]);
        std::string problem = private_mounts_detail::EnterOwnMounts();
        if (problem.empty()) problem = body();
        (void)!::write(result[1], problem.data(), problem.size());
        ::_exit(0);
    }
    ::close(result[1]);
    std::string problem;
    char buffer[512];
    for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, static_cast<size_t>(n));
    ::close(result[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? problem : "the child crashed";
}

// Mounts a tmpfs of `bytes` on `folder` (inside WithPrivateMounts); "" or what failed.
inline std::string MountTmpfs(const std::filesystem::path& folder, size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return "cannot mount a tmpfs on " + folder.string() + ": " + std::strerror(errno);
    return "";
}

// Makes `folder` read-only where it stands (inside WithPrivateMounts); "" or what failed.
inline std::string MakeReadOnly(const std::filesystem::path& folder) {
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return "cannot make " + folder.string() + " read-only: " + std::strerror(errno);
    return "";
}

// Puts the device `device` (/dev/null, /dev/full) at `file`, which must exist, without making a
// device node (inside WithPrivateMounts); "" or what failed.
inline std::string BindDevice(const char* device, const std::filesystem::path& file) {
    if (::mount(device, file.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return std::string("cannot put ") + device + " at " + file.string() + ": " + std::strerror(errno);
    return "";
}

// Fills the file system holding `folder` with one file until it is full; "" or what failed.
inline std::string FillUp(const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return "cannot create " + file.string();
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
    }
    std::fclose(out);
    return "";
}

// A test that needs private mounts fails where none can be made, unless the machine is declared
// to lack them (TAGALONG_NO_PRIVATE_MOUNTS=1), when it is skipped with the reason.
#define EXPECT_WITH_PRIVATE_MOUNTS(result)                                                                       \
    do {                                                                                                         \
        const std::string problem_ = (result);                                                                   \
        if (problem_.rfind(NO_PRIVATE_MOUNTS, 0) == 0 && std::getenv("TAGALONG_NO_PRIVATE_MOUNTS")) {           \
            GTEST_SKIP() << problem_;                                                                            \
        }                                                                                                        \
        EXPECT_EQ(problem_, "") << (problem_.rfind(NO_PRIVATE_MOUNTS, 0) == 0                                    \
                                        ? "set TAGALONG_NO_PRIVATE_MOUNTS=1 on a machine that cannot have them"  \
                                        : "");                                                                   \
    } while (0)
