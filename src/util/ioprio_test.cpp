#include "util/ioprio.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

constexpr int kClassShift = 13;

TEST(Ioprio, SetIdleThenReadBackIdleClass)
{
    const int before = ioprio_get();
    ASSERT_NE(before, -1) << "errno " << errno;
    ASSERT_EQ(ioprio_set_idle(), 0) << "errno " << errno;
    const int now = ioprio_get();
    EXPECT_EQ(now >> kClassShift, 3);
    EXPECT_EQ(now, 0x6007);  // passed through undecoded: class 3, level 7
    ioprio_set(before);      // best effort; each test runs in its own process
}

TEST(Ioprio, RejectedValueFailsAndLeavesPriorityUnchanged)
{
    ASSERT_EQ(ioprio_set((2 << kClassShift) | 3), 0) << "errno " << errno;  // best effort, level 3
    const int before = ioprio_get();
    ASSERT_EQ(before, (2 << kClassShift) | 3);
    // Classes above 3 do not exist.
    for (const int rejected : {7 << kClassShift, (4 << kClassShift) | 1, (7 << kClassShift) | 7}) {
        errno = 0;
        EXPECT_EQ(ioprio_set(rejected), -1) << rejected;
        EXPECT_EQ(errno, EINVAL) << rejected;
        EXPECT_EQ(ioprio_get(), before) << rejected;
    }
}

}  // namespace
