/*
 * Checks how the answer to a device error takes effect. Outside a job it comes back as a return
 * value; inside run_device_job abort unwinds to the innermost job, which returns false, and the
 * job around it carries on.
 */
#include "platform/dos/critical_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(DeviceErrors, AnswersComeBackAsReturnCodesOutsideAJob) {
    const struct {
        int answer;
        dos::DeviceErrorAnswer result;
    } cases[] = {
        {0, dos::DeviceErrorAnswer::abort},
        {1, dos::DeviceErrorAnswer::ignore},
        {2, dos::DeviceErrorAnswer::retry},
        {7, dos::DeviceErrorAnswer::retry},
    };
    for (const auto& c : cases) EXPECT_EQ(dos::act_on_answer(c.answer), c.result) << c.answer;
}

TEST(DeviceErrors, AbortUnwindsToTheInnermostJob) {
    struct Tracker {
        int& destroyed;
        ~Tracker() { ++destroyed; }
    };
    int destroyed = 0;
    int bytes_sent = 0;
    bool inner_done = true;
    const bool outer_done = dos::run_device_job([&] {
        inner_done = dos::run_device_job([&] {
            Tracker tracker{destroyed};
            ++bytes_sent;
            // Does not return: the unwinding destroys the tracker and skips the second increment,
            // so bytes_sent ends at 2, one from each job.
            dos::act_on_answer(0);
            ++bytes_sent;
        });
        EXPECT_TRUE(dos::device_job_running());
        EXPECT_EQ(dos::act_on_answer(1), dos::DeviceErrorAnswer::ignore);
        ++bytes_sent;
    });
    EXPECT_FALSE(inner_done);
    EXPECT_TRUE(outer_done);
    EXPECT_EQ(bytes_sent, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(dos::device_job_running());
}

TEST(DeviceErrors, OtherExceptionsPassThroughAndTheJobEnds) {
    EXPECT_THROW(dos::run_device_job([] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_FALSE(dos::device_job_running());
    // Abort is a plain return value again, which holds only if the exception ended the job.
    EXPECT_EQ(dos::act_on_answer(0), dos::DeviceErrorAnswer::abort);
}

}  // namespace
