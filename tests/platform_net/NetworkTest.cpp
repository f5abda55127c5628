/*
 * Forces each reachability value in turn through a process-wide override, reads it back through
 * the static queries, then clears it and expects the machine's own answer again. The fixture
 * clears the override after each test, so a forced value cannot reach the next one.
 */
#include <gtest/gtest.h>

#include "platform/net/Network.h"

using engine::Network;
using engine::NetworkReachability;

namespace {

class NetworkTest : public ::testing::Test {
protected:
    // Runs even when a check ended the test early, so a forced value does not outlive its test.
    void TearDown() override { Network::SetOverride(std::nullopt); }
};

TEST_F(NetworkTest, OverrideWinsUntilCleared) {
    // Read before anything is forced, since it is the answer expected back at the end.
    const NetworkReachability real = Network::Reachability();
    for (auto forced : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                        NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Network::SetOverride(forced);
        EXPECT_EQ(Network::Reachability(), forced);
        EXPECT_EQ(Network::IsReachable(), forced != NetworkReachability::NotReachable);
        EXPECT_EQ(Network::Override(), forced);
    }
    Network::SetOverride(std::nullopt);
    EXPECT_EQ(Network::Override(), std::nullopt);
    // The machine answers again (within its one-second cache the same answer as before).
    EXPECT_EQ(Network::Reachability(), real);
}

TEST_F(NetworkTest, TheMachineNeverClaimsACarrierNetwork) {
    EXPECT_NE(Network::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(NetworkTest, NamesAreTheEnumeratorsNames) {
    EXPECT_EQ(Network::Name(NetworkReachability::NotReachable), "NotReachable");
    EXPECT_EQ(Network::Name(NetworkReachability::ReachableViaCarrierDataNetwork), "ReachableViaCarrierDataNetwork");
    EXPECT_EQ(Network::Name(NetworkReachability::ReachableViaLocalAreaNetwork), "ReachableViaLocalAreaNetwork");
}

}  // namespace
