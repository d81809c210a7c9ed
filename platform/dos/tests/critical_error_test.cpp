#include "platform/dos/critical_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

int answer_to_give = 0;
int last_status = -1;
int scripted_handler(uint8_t status) {
    last_status = status;
    return answer_to_give;
}

class DeviceErrors : public ::testing::Test {
protected:
    void SetUp() override { previous = dos::set_device_error_handler(scripted_handler); }
    void TearDown() override { dos::set_device_error_handler(previous); }
    dos::DeviceErrorHandler previous = nullptr;
};

TEST_F(DeviceErrors, AnswersComeBackAsReturnCodesOutsideAJob) {
    const struct {
        int answer;
        dos::DeviceErrorAnswer result;
    } cases[] = {
        {0, dos::DeviceErrorAnswer::abort},
        {1, dos::DeviceErrorAnswer::ignore},
        {2, dos::DeviceErrorAnswer::retry},
        {7, dos::DeviceErrorAnswer::retry},
    };
    for (const auto& c : cases) {
        answer_to_give = c.answer;
        EXPECT_EQ(dos::handle_device_error(0x29), c.result) << c.answer;
        EXPECT_EQ(last_status, 0x29);
    }
    dos::set_device_error_handler(nullptr);
    EXPECT_EQ(dos::handle_device_error(0x08), dos::DeviceErrorAnswer::abort);
}

TEST_F(DeviceErrors, AbortUnwindsToTheInnermostJob) {
    struct Tracker {
        int& destroyed;
        ~Tracker() { ++destroyed; }
    };
    int destroyed = 0;
    int bytes_sent = 0;
    answer_to_give = 0;
    bool inner_done = true;
    const bool outer_done = dos::run_device_job([&] {
        inner_done = dos::run_device_job([&] {
            Tracker tracker{destroyed};
            ++bytes_sent;
            dos::handle_device_error(0x01);
            ++bytes_sent;
        });
        EXPECT_TRUE(dos::device_job_running());
        answer_to_give = 1;
        EXPECT_EQ(dos::handle_device_error(0x01), dos::DeviceErrorAnswer::ignore);
        ++bytes_sent;
    });
    EXPECT_FALSE(inner_done);
    EXPECT_TRUE(outer_done);
    EXPECT_EQ(bytes_sent, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(dos::device_job_running());
}

TEST_F(DeviceErrors, OtherExceptionsPassThroughAndTheJobEnds) {
    EXPECT_THROW(dos::run_device_job([] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_FALSE(dos::device_job_running());
    answer_to_give = 0;
    EXPECT_EQ(dos::handle_device_error(0x08), dos::DeviceErrorAnswer::abort);
}

}  // namespace
