// The C interface on two threads at once: each thread's last error stays its own while the
// other fails with other statuses in between, and one cost property is shared by handles
// taken and released on both. Run under ThreadSanitizer by `make test-tsan`.

#include <VEXLOUtils/vexlo_c.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

constexpr int failingRounds = 2000;

// Fails on purpose, round after round, with one status of its own, and checks after every
// step that the last error is still its own; both threads start together.
void failRepeatedly(bool nullArgument, vexlo_cost_property* shared, std::atomic<int>& ready, int& mismatches)
{
    ready.fetch_add(1);
    while (ready.load() < 2) {
    }
    // A thread's last error starts empty, before it has made any call.
    if (vexlo_last_error_status() != VEXLO_OK || std::string(vexlo_last_error()) != "")
        ++mismatches;
    vexlo_line_feature* line = nullptr;
    if (vexlo_line_feature_create(&line) != VEXLO_OK) {
        ++mismatches;
        return;
    }
    const int32_t expected = nullArgument ? VEXLO_ERROR_NULL_ARGUMENT : VEXLO_ERROR_WRONG_HANDLE;
    const std::string text = nullArgument
        ? "vexlo_line_feature_fid: a required handle or pointer is null (out)"
        : "vexlo_line_feature_fid: a handle of another kind (feature)";
    for (int i = 0; i < failingRounds; ++i) {
        int32_t fid = 0;
        const int32_t status = nullArgument
            ? vexlo_line_feature_fid(line, nullptr)
            : vexlo_line_feature_fid(reinterpret_cast<const vexlo_line_feature*>(shared), &fid);
        // Shares are counted across threads; the property itself is only read.
        vexlo_cost_property* share = nullptr;
        double value = -1.0;
        if (vexlo_cost_property_take(shared, &share) != VEXLO_OK || vexlo_cost_property_value(share, &value) != VEXLO_OK
            || value != 0.5)
            ++mismatches;
        vexlo_cost_property_release(share);
        if (status != expected || vexlo_last_error_status() != expected || text != vexlo_last_error())
            ++mismatches;
    }
    vexlo_line_feature_destroy(line);
}

TEST(CInterfaceThreads, EachThreadKeepsItsOwnLastError)
{
    vexlo_cost_property* shared = nullptr;
    ASSERT_EQ(vexlo_cost_property_create("shared", 6, 0.5, &shared), VEXLO_OK);
    vexlo_clear_last_error();
    std::atomic<int> ready{0};
    int nullMismatches = 0;
    int kindMismatches = 0;
    std::thread first(failRepeatedly, true, shared, std::ref(ready), std::ref(nullMismatches));
    std::thread second(failRepeatedly, false, shared, std::ref(ready), std::ref(kindMismatches));
    first.join();
    second.join();
    EXPECT_EQ(nullMismatches, 0);
    EXPECT_EQ(kindMismatches, 0);
    // The main thread made no failing call: the others' failures never showed here.
    EXPECT_EQ(vexlo_last_error_status(), VEXLO_OK);
    EXPECT_STREQ(vexlo_last_error(), "");
    int32_t shares = 0;
    ASSERT_EQ(vexlo_cost_property_share_count(shared, &shares), VEXLO_OK);
    EXPECT_EQ(shares, 1);
    vexlo_cost_property_release(shared);
}

} // namespace
