/*
 * Follows a support request from its two texts to the mailto URL that is finally opened. The full
 * text is uploaded to a paste service, played here by a loopback server, and the mail carries the
 * short text plus the address the service returned, or the reason there is none. Further tests
 * cover the recipient's address, URL escaping, the schemes that may be opened and the player
 * statistics text. The support settings are static, so the fixture sets them before each of its
 * tests and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FakeTags.h"
#include "framework/config/Configuration.h"
#include "support/GameCoreFixture.h"
#include "platform/physics/Physics.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/storage/Files.h"
#include "services/EMail.h"
#include "services/SupportSettings.h"
#include "services/analytics/UserStatisticProvider.h"
#include "support/LoopbackServer.h"

using engine::UrlOpener;

namespace {

// One distinctive string, so a test can find it in the uploaded form and search the logs for it.
const char* kKey = "0123456789abcdef0123456789abcdef";

class SupportMailTest : public GameCoreFixture {
protected:
    test::LoopbackServer server;

    void SetUp() override {
        GameCoreFixture::SetUp();
        SupportSettings::DefaultSupportAddress = "help@example.test";
        SupportSettings::PasteEndpoint = server.Url("");
        SupportSettings::PasteDevKey = kKey;
    }
    void TearDown() override {
        SupportSettings::DefaultSupportAddress.clear();
        SupportSettings::PasteEndpoint.clear();
        SupportSettings::PasteDevKey.clear();
        // One test shortens the timeout to 0.3 seconds; without this line the tests after it would
        // run with that limit.
        SupportSettings::UploadTimeoutSeconds = 30;
        GameCoreFixture::TearDown();
    }
    // Sends and steps frames (with short real pauses for the upload) until the mail URL opened.
    std::string SendAndWait() {
        EMail::SendSupport("FULL TEXT", "SMALL TEXT");
        // Gives up after 500 rounds of at least 10 ms, so about five seconds, so that a mail that
        // never opens fails the test instead of hanging it.
        for (int i = 0; i < 500 && UrlOpener::Opened().empty(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A missing mail is reported here, and the empty string returned below avoids indexing an
        // empty list.
        EXPECT_EQ(UrlOpener::Opened().size(), 1u);
        return UrlOpener::Opened().empty() ? "" : UrlOpener::Opened()[0];
    }
    std::string ReadFile(const char* name) {
        std::string text;
        engine::Files::ReadText(DataDir() / name, text);
        return text;
    }
};

TEST_F(SupportMailTest, ThePasteAddressGoesIntoTheMailAndEveryBlankIsEscaped) {
    // The plus sign in the address is deliberate input: it has to come out as %2B in the mail.
    server.Serve(SupportSettings::PastePath, "https://paste.test/abc+1");
    std::string url = SendAndWait();
    EXPECT_EQ(url.rfind("mailto:help@example.test?subject=Support%20", 0), 0u) << url;
    EXPECT_NE(url.find("&body=Support%20form%20type%3ASupport%0A%0AApplication%3A"), std::string::npos) << url;
    EXPECT_NE(url.find("https%3A%2F%2Fpaste.test%2Fabc%2B1%0APlease%20type%20below%20the%20line%0A" +
                       std::string(26, '-') + "%0A%0A"),
              std::string::npos)
        << url;
    // The whole URL is searched, so a raw blank or plus in the subject would fail as well.
    EXPECT_EQ(url.find_first_of(" +"), std::string::npos);
    // The short text goes into the mail and the full text only into the upload, which is checked
    // below.
    EXPECT_NE(url.find("SMALL%20TEXT"), std::string::npos);
    EXPECT_EQ(url.find("FULL%20TEXT"), std::string::npos);

    auto requests = server.Requests(SupportSettings::PastePath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // Compares the raw form body from its first byte, so the order of the fields matters as well
    // as their values.
    EXPECT_EQ(requests[0].body.rfind("api_option=paste&api_paste_private=2&api_dev_key=" + std::string(kKey) +
                                         "&api_paste_expire_date=1M&api_paste_code=",
                                     0),
              0u);
    // The parameters are already decoded, so the text is compared with real line breaks and
    // blanks.
    auto code = requests[0].params.find("api_paste_code")->second;
    EXPECT_EQ(code.rfind("Support form type:Support\n\nApplication:", 0), 0u) << code;
    EXPECT_NE(code.find("\nprocessorCount:"), std::string::npos);
    EXPECT_NE(code.find("\nFULL TEXT\n"), std::string::npos);
    // The carrier is gone and the key is in no log.
    Frames(1);
    EXPECT_EQ(engine::Engine::Find("EMail"), nullptr);
    EXPECT_EQ(ReadFile("sdk.log").find(kKey), std::string::npos);
    EXPECT_EQ(ReadFile("log.txt").find(kKey), std::string::npos);
}

TEST_F(SupportMailTest, WithoutAnUploadTheBodyTellsWhyAndTheMailStillOpens) {
    // The endpoint is either a literal setting (empty, or the http address) or one of the words
    // server, hangs and stopped, which the loop turns into a server state. A row without a key of
    // its own uses kKey.
    struct Case {
        std::string endpoint;
        std::string expected;
        std::string key = kKey;
    } cases[] = {
        {"", "The%20paste%20service%20is%20not%20configured%0APlease%20type"},
        {"http://paste.example.test", "is%20not%20https%0APlease%20type"},
        {"server", "The%20paste%20service%20key%20is%20not%20configured%0APlease%20type", ""},
        {"hangs", "%0APlease%20type"},
        {"stopped", "%0APlease%20type"},
    };
    server.Serve(SupportSettings::PastePath, "https://paste.test/slow");
    // The answer takes 3 seconds against a timeout of 0.3, so the "hangs" row runs into the
    // timeout.
    server.SetDelay(SupportSettings::PastePath, std::chrono::milliseconds(3000));
    SupportSettings::UploadTimeoutSeconds = 0.3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        // Each row needs an empty list of opened URLs, or SendAndWait would return the previous
        // row's mail. Reset clears it, and Physics is installed again afterwards.
        engine::Engine::Reset();
        engine::Physics::Install();
        // The server keeps its requests across rows, so the row without a key compares with this
        // count to show that nothing was sent.
        int uploads = static_cast<int>(server.Requests(SupportSettings::PastePath).size());
        SupportSettings::PasteDevKey = c.key;
        // The endpoint still holds the server's address from the "hangs" row. This row has to stay
        // last, since the server is not started again.
        if (c.endpoint == "stopped") server.Stop();
        else if (c.endpoint == "server" || c.endpoint == "hangs") SupportSettings::PasteEndpoint = server.Url("");
        else SupportSettings::PasteEndpoint = c.endpoint;
        engine::Log::Capture log;
        std::string url = SendAndWait();
        EXPECT_NE(url.find(c.expected), std::string::npos) << url;
        EXPECT_EQ(url.find("paste.test"), std::string::npos) << url;
        if (c.key.empty()) {
            EXPECT_EQ(static_cast<int>(server.Requests(SupportSettings::PastePath).size()), uploads);
            EXPECT_TRUE(log.Contains("no paste service key"));
        }
        // The offline body holds the request's error where the address would be.
        if (c.endpoint == "stopped") {
            // Three line breaks in a row before "Please" would mean that the place for the error
            // was left blank.
            EXPECT_EQ(url.find("SMALL%20TEXT%0A%0A%0APlease"), std::string::npos) << url;
        }
    }
}

TEST_F(SupportMailTest, TheAddressComesFromItsTagWhenThatIsAPlainAddress) {
    test::FakeTags tags;
    const auto* configuration = Configuration::Instance();
    std::string key = "mail_" + (configuration ? configuration->bundleIdentifier : "");
    // The default address is used when the tag is absent and also when there is no tag provider at
    // all.
    EXPECT_EQ(EMail::SupportAddress(&tags), "help@example.test");
    EXPECT_EQ(EMail::SupportAddress(nullptr), "help@example.test");
    tags.tags[key] = "team@example.test";
    EXPECT_EQ(EMail::SupportAddress(&tags), "team@example.test");
    // In a mailto URL, "?" and "&" start further fields such as cc, so an address containing them
    // is not used. One with a blank or an empty one also falls back to the default.
    for (const char* bad : {"a@b.test?cc=x@y.test", "a@b.test&bcc=x", "a b@c", ""}) {
        tags.tags[key] = bad;
        EXPECT_EQ(EMail::SupportAddress(&tags), "help@example.test") << bad;
    }
    // A tag that is a number instead of text gives the default address and does not throw.
    tags.tags[key] = 5;
    EXPECT_EQ(EMail::SupportAddress(&tags), "help@example.test");
}

TEST(EscapeUrlTest, BlanksBecomePercentTwentyAndPlusIsEscaped) {
    EXPECT_EQ(EMail::EscapeUrl("a b+c"), "a%20b%2Bc");
    EXPECT_EQ(EMail::EscapeUrl("x=1&y\n"), "x%3D1%26y%0A");
    // Escaping works byte by byte: the two UTF-8 bytes of one letter become %C3%A9, while "-",
    // "_", "." and "~" stay as they are.
    EXPECT_EQ(EMail::EscapeUrl("\xC3\xA9-_.~"), "%C3%A9-_.~");
}

TEST_F(SupportMailTest, OnlyWebAndMailUrlsAreOpened) {
    // The scheme is matched without regard to case, so MAILTO passes. A blank or line break
    // refuses an otherwise good address, and so does a scheme with nothing after it.
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://store.example.test/app", true}, {"http://a.test", true}, {"mailto:x@y.test?subject=a", true},
        {"MAILTO:x@y.test", true},                {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"https://a.test/ b", false},             {"-h", false},           {"ftp://a.test", false},
        {"https:", false},                        {"", false},             {"https://a.test/\n--x", false},
    };
    for (const auto& c : cases) {
        // Starts each row with no opened URLs, so the count of 1 or 0 below belongs to this row
        // alone.
        engine::Engine::Reset();
        engine::Physics::Install();
        EXPECT_EQ(UrlOpener::Open(c.url), c.allowed) << c.url;
        EXPECT_EQ(UrlOpener::Opened().size(), c.allowed ? 1u : 0u) << c.url;
    }
}

TEST_F(SupportMailTest, TheShortTextLeavesOutTheGiftTablesAndEachBundleSectionStandsAlone) {
    // No player exists yet. The nullptr argument is not the player: the same argument gives player
    // details once CreatePlayer has run below.
    EXPECT_EQ(UserStatisticProvider(nullptr).GetStatistic().rfind("UserInfo: UserId: \nDeviceUniqueIdentifier: ", 0),
              0u);
    EXPECT_NE(UserStatisticProvider(nullptr).GetSmallStatistic().find("\nplayer == null"), std::string::npos);

    Install(SettingsJson());
    InstallFlow();
    auto* player = CreatePlayer();
    // Even an empty gift list gives Scene1 an entry, and the full text must then contain "Gifts"
    // while the short one leaves it out.
    player->Info->SetGifts("Scene1", {});
    std::string full = UserStatisticProvider(nullptr).GetStatistic();
    std::string small = UserStatisticProvider(nullptr).GetSmallStatistic();
    EXPECT_NE(full.find("\"Gifts\""), std::string::npos);
    EXPECT_EQ(small.find("\"Gifts\""), std::string::npos);
    EXPECT_NE(small.find("Player created: 01.05.2024(0 days ago), GameInfo:{"), std::string::npos) << small;
    // The rooms of the test flow have no prize data: that section fails, the next goes on.
    auto failure = full.find("Failed to get Game Bundles");
    auto lobby = full.find("\nLobby Bundles: \n");
    ASSERT_NE(failure, std::string::npos) << full;
    EXPECT_GT(lobby, failure);
    // This heading follows the closing brace of the text before it without a line break. The
    // headings checked here appear although sections fail, so one failure does not end the report.
    EXPECT_NE(full.find("}Game Bundles: \n"), std::string::npos);
    EXPECT_NE(full.find("Standard Prizes: \n"), std::string::npos);
    EXPECT_NE(full.find("Puzzles: \n"), std::string::npos);
    EXPECT_NE(full.find("Failed to get Offers Bundles"), std::string::npos);
}

}  // namespace
