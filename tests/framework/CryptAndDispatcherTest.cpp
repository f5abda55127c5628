/*
 * Checks the text encryption used for saved data and the handing of work from other threads to the
 * main one. The encryption tests compare the two interfaces with each other and look at the key's
 * effect on single bytes. The dispatcher test follows one dispatcher from creation, through a
 * rejected second one, to its destruction.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/persistence/CryptUtility.h"
#include "framework/Dispatcher.h"
#include "framework/persistence/LocalCrypt.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

TEST(CryptTest, RoundTripsAndEdgeCases) {
    // The samples include multi-byte characters and a 17-byte text, one byte longer than the key,
    // so the key has to wrap around.
    for (std::string text : {std::string("hello"), std::string("Grüße, 世界 🎲"), std::string(17, 'a'), std::string("{\"Coins\":100}")}) {
        EXPECT_EQ(LocalCrypt::Decrypt(LocalCrypt::Crypt(text)).value_or("<none>"), text);
        EXPECT_EQ(CryptUtility::Decrypt(CryptUtility::Crypt(text)), text);
        EXPECT_EQ(CryptUtility::Crypt(text), LocalCrypt::Crypt(text));
    }
    EXPECT_EQ(LocalCrypt::Crypt(""), "");
    EXPECT_FALSE(LocalCrypt::Decrypt(std::string("")));
    EXPECT_FALSE(LocalCrypt::Decrypt(std::nullopt));
    EXPECT_EQ(CryptUtility::Decrypt(""), "");
    // The two interfaces report malformed text differently: LocalCrypt returns no value, while
    // CryptUtility throws.
    EXPECT_FALSE(LocalCrypt::Decrypt(std::string("not base64!")));
    EXPECT_THROW(CryptUtility::Decrypt("not base64!"), CryptUtility::FormatError);
}

TEST(CryptTest, KeyRepeatsEverySixteenBytes) {
    // Zero bytes come out as the key bytes themselves, which makes the key visible. Index 16 wraps
    // to key byte 0, and the check that bytes 0 and 1 differ rules out a key that is merely
    // constant.
    std::vector<uint8_t> bytes(17, 0);
    LocalCrypt::Crypt(bytes);
    EXPECT_EQ(bytes[0], static_cast<uint8_t>(LocalCrypt::p[0]));
    EXPECT_EQ(bytes[16], bytes[0]);
    EXPECT_NE(bytes[1], bytes[0]);
    LocalCrypt::Decrypt(bytes);
    EXPECT_EQ(bytes, std::vector<uint8_t>(17, 0));
}

class DispatcherTest : public EngineFixture {};

TEST_F(DispatcherTest, MainThreadRunsAtOnceWorkerActionsRunInOrderNextStep) {
    auto* d = engine::GameObject::Create("Dispatcher")->AddComponent<Dispatcher>();
    ASSERT_TRUE(Dispatcher::InvokeOnAppThread);
    std::vector<int> order;
    Dispatcher::InvokeOnAppThread([&] { order.push_back(0); });
    EXPECT_EQ(order, std::vector<int>{0});
    std::thread worker([&] {
        // The counter is captured by value because the actions run after the loop has ended.
        for (int i = 1; i <= 3; ++i) Dispatcher::InvokeOnAppThread([&order, i] { order.push_back(i); });
    });
    // Joining first means all three actions are already queued, so a size of 1 proves that none
    // ran on the worker. It also keeps the test from reading the vector while the worker is
    // active.
    worker.join();
    EXPECT_EQ(order.size(), 1u);
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));

    // A second dispatcher removes itself; the first keeps working.
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<Dispatcher>();
    // Removal takes effect with the next frame. Only the extra component goes; its game object
    // must stay.
    Frames(1);
    EXPECT_NE(engine::Engine::Find("Other"), nullptr);
    EXPECT_EQ(other->GetComponent<Dispatcher>(), nullptr);
    EXPECT_TRUE(Dispatcher::InstanceExists());

    engine::Destroy(d->gameObject());
    Frames(1);
    engine::Log::Capture log;
    bool ran = false;
    // With the dispatcher gone, even a main-thread action is dropped and logged instead of run.
    Dispatcher::InvokeOnAppThread([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains("No Dispatcher exists in the scene. Actions will not be invoked!"));
}
