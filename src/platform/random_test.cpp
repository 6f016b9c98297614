#include "platform/random.h"

#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

#if defined(__x86_64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr uint32_t kAuditArch = 0;
#endif

// Makes every later getrandom call of this process fail with ENOSYS, as on a
// kernel without it. Returns false where the filter cannot be installed (for
// instance under user-mode emulation).
bool DenyGetrandom()
{
    if (kAuditArch == 0) return false;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_getrandom, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Whether DenyGetrandom works here, tried in a child process.
bool CanDenyGetrandom()
{
    const pid_t child = fork();
    if (child == 0) _exit(DenyGetrandom() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST(FastRandomContext, SeedsFromTheKernelOnFirstDraw)
{
    FastRandomContext rng(false);
    EXPECT_TRUE(rng.requires_seed);
    rng.rand64();
    EXPECT_FALSE(rng.requires_seed);

    FastRandomContext seeded(false);
    seeded.RandomSeed();
    EXPECT_FALSE(seeded.requires_seed);
}

TEST(FastRandomContext, DeterministicStreamIsTheZeroKeyStream)
{
    FastRandomContext a(true), b(true);
    EXPECT_FALSE(a.requires_seed);
    // Its values are the keystream of the all-zero key, read little-endian.
    ChaCha20 zero_key(std::array<std::byte, ChaCha20::KEYLEN>{});
    std::array<std::byte, 16> bytes;
    zero_key.Keystream(bytes);
    for (int word = 0; word < 2; ++word) {
        uint64_t expected = 0;
        for (int i = 7; i >= 0; --i) {
            expected = (expected << 8) | std::to_integer<uint64_t>(bytes[8 * word + i]);
        }
        EXPECT_EQ(a.rand64(), expected);
        EXPECT_EQ(b.rand64(), expected);
    }
}

TEST(FastRandomContext, SeededGeneratorsDiffer)
{
    // 64-bit values from independently seeded generators: a repeat among a
    // few dozen would mean the seeds are not fresh.
    std::set<uint64_t> seen;
    for (int i = 0; i < 32; ++i) seen.insert(FastRandomContext(false).rand64());
    EXPECT_EQ(seen.size(), 32u);
    FastRandomContext rng(false);
    const uint64_t first = rng.rand64();
    EXPECT_NE(rng.rand64(), first);
}

TEST(FastRandomContextDeathTest, AbortsWhenTheKernelGivesNoRandomness)
{
    if (!CanDenyGetrandom()) GTEST_SKIP() << "cannot install a seccomp filter here";
    EXPECT_DEATH(
        {
            if (!DenyGetrandom()) std::abort();
            FastRandomContext rng(false);
            rng.rand64();
        },
        "FastRandomContext: the kernel gave no randomness \\(getrandom: Function not "
        "implemented\\); refusing to run on a predictable seed");
}

}  // namespace
