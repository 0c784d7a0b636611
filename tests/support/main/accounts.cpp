// Tests make device nodes, give files to other accounts and act as them, as they do as root. scripts/private-lan gives
// a plain user's tests what it can of that; where a call fails for want of it, the test is skipped with the line that
// says why, and how to run it, whichever test makes the call, in its own process or in a child that it forked.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// What a call needs that a plain user's LAN may lack: the variable names the line that says so.
constexpr char DeviceNodes[] = "LUMIVESTA_NO_DEVICE_NODES";
constexpr char OtherAccounts[] = "LUMIVESTA_NO_OTHER_ACCOUNTS";

/// Passes the result on, unless the call failed as it does without what it needs: then the test ends as skipped.
int judged(int result, const char* needs)
{
    if (result != 0 && (errno == EPERM || errno == EINVAL)) {
        if (const char* line = std::getenv(needs)) {
            std::fprintf(stdout, "\n%s\n", line);
            std::fflush(stdout);
            _exit(EXIT_SUCCESS);
        }
    }
    return result;
}

template <typename Function>
Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool isDevice(mode_t mode)
{
    return S_ISCHR(mode) || S_ISBLK(mode);
}

}  // namespace

extern "C" {

int mknod(const char* path, mode_t mode, dev_t device) noexcept
{
    static const auto call = real<int (*)(const char*, mode_t, dev_t)>("mknod");
    const int result = call(path, mode, device);
    return isDevice(mode) ? judged(result, DeviceNodes) : result;
}

int mknodat(int folder, const char* path, mode_t mode, dev_t device) noexcept
{
    static const auto call = real<int (*)(int, const char*, mode_t, dev_t)>("mknodat");
    const int result = call(folder, path, mode, device);
    return isDevice(mode) ? judged(result, DeviceNodes) : result;
}

int chown(const char* path, uid_t owner, gid_t group) noexcept
{
    static const auto call = real<int (*)(const char*, uid_t, gid_t)>("chown");
    return judged(call(path, owner, group), OtherAccounts);
}

int lchown(const char* path, uid_t owner, gid_t group) noexcept
{
    static const auto call = real<int (*)(const char*, uid_t, gid_t)>("lchown");
    return judged(call(path, owner, group), OtherAccounts);
}

int fchown(int file, uid_t owner, gid_t group) noexcept
{
    static const auto call = real<int (*)(int, uid_t, gid_t)>("fchown");
    return judged(call(file, owner, group), OtherAccounts);
}

int fchownat(int folder, const char* path, uid_t owner, gid_t group, int flags) noexcept
{
    static const auto call = real<int (*)(int, const char*, uid_t, gid_t, int)>("fchownat");
    return judged(call(folder, path, owner, group, flags), OtherAccounts);
}

int setgroups(size_t count, const gid_t* groups) noexcept
{
    static const auto call = real<int (*)(size_t, const gid_t*)>("setgroups");
    return judged(call(count, groups), OtherAccounts);
}

int setuid(uid_t user) noexcept
{
    static const auto call = real<int (*)(uid_t)>("setuid");
    return judged(call(user), OtherAccounts);
}

int setgid(gid_t group) noexcept
{
    static const auto call = real<int (*)(gid_t)>("setgid");
    return judged(call(group), OtherAccounts);
}

int seteuid(uid_t user) noexcept
{
    static const auto call = real<int (*)(uid_t)>("seteuid");
    return judged(call(user), OtherAccounts);
}

int setegid(gid_t group) noexcept
{
    static const auto call = real<int (*)(gid_t)>("setegid");
    return judged(call(group), OtherAccounts);
}

int setreuid(uid_t real, uid_t effective) noexcept
{
    static const auto call = ::real<int (*)(uid_t, uid_t)>("setreuid");
    return judged(call(real, effective), OtherAccounts);
}

int setregid(gid_t real, gid_t effective) noexcept
{
    static const auto call = ::real<int (*)(gid_t, gid_t)>("setregid");
    return judged(call(real, effective), OtherAccounts);
}

int setresuid(uid_t real, uid_t effective, uid_t saved) noexcept
{
    static const auto call = ::real<int (*)(uid_t, uid_t, uid_t)>("setresuid");
    return judged(call(real, effective, saved), OtherAccounts);
}

int setresgid(gid_t real, gid_t effective, gid_t saved) noexcept
{
    static const auto call = ::real<int (*)(gid_t, gid_t, gid_t)>("setresgid");
    return judged(call(real, effective, saved), OtherAccounts);
}
}
