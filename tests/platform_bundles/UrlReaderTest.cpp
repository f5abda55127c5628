/*
 * Reads bundles and pictures through UrlReader, from disk and from a local HTTP server, and checks
 * Caching's folder. A reader makes progress as frames run, so a test creates it, advances frames
 * until IsDone, and then looks at the error or the content.
 */
#include <gtest/gtest.h>

#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/Caching.h"
#include "platform/bundles/UrlReader.h"
#include "platform/render/Texture.h"
#include "platform/storage/Files.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/TestBundle.h"

using engine::UrlReader;

namespace {

class UrlReaderTest : public EngineFixture {
protected:
    void WaitDone(UrlReader& reader) {
        // Network replies arrive in real time, so the loop sleeps between frames. 600 rounds of 5
        // ms allow about 3 seconds of waiting before the assertion fails.
        for (int i = 0; i < 600 && !reader.IsDone(); ++i) {
            Frames(1);
            if (!reader.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(reader.IsDone());
    }
};

TEST_F(UrlReaderTest, ALocalFileIsReadInTheNextFrame) {
    const auto path = DataDir() / "room.bundle";
    test::TestBundle("room").Text("a", "b").WriteTo(path);
    UrlReader reader(path.string());
    EXPECT_FALSE(reader.IsDone());
    EXPECT_EQ(reader.Progress(), 0.0f);
    Frames(1);
    ASSERT_TRUE(reader.IsDone());
    EXPECT_EQ(reader.Error(), "");
    EXPECT_EQ(reader.Progress(), 1.0f);
    auto bundle = reader.GetAssetBundle();
    ASSERT_TRUE(bundle);
    // Asking twice must give the same bundle, since loading its bytes a second time would be
    // refused as a duplicate name.
    EXPECT_EQ(reader.GetAssetBundle(), bundle) << "made once";
    EXPECT_EQ(bundle->Name(), "room");
}

TEST_F(UrlReaderTest, FailuresAreErrorsWithoutBytes) {
    test::LoopbackServer server;
    server.Serve("/gone.bundle", "nope", 404);
    // The size is passed explicitly because a PNG contains zero bytes, at which a plain C string
    // would end.
    server.Serve("/picture.png", std::string(reinterpret_cast<const char*>(test::TestBundle::Png(2, 2, 0xffffffff).data()),
                                              test::TestBundle::Png(2, 2, 0xffffffff).size()));
    UrlReader missing((DataDir() / "none.bundle").string());
    UrlReader notFound(server.Url("/gone.bundle"));
    UrlReader picture(server.Url("/picture.png"));
    WaitDone(missing);
    WaitDone(notFound);
    WaitDone(picture);
    EXPECT_NE(missing.Error().find("can't read"), std::string::npos);
    EXPECT_EQ(notFound.Error(), "HTTP 404");
    // The server did send a body, "nope", but an error page must not be taken for content.
    EXPECT_TRUE(notFound.Bytes().empty());
    EXPECT_FALSE(notFound.GetAssetBundle());
    EXPECT_EQ(picture.Error(), "");
    ASSERT_TRUE(picture.GetTexture());
    EXPECT_EQ(picture.GetTexture()->Width(), 2);
}

TEST_F(UrlReaderTest, DisposingStopsALocalRead) {
    const auto path = DataDir() / "room.bundle";
    test::TestBundle("room").WriteTo(path);
    UrlReader reader(path.string());
    // Disposed before a frame has run, the reader stays unfinished for good. Code that waits on
    // IsDone alone would wait forever.
    reader.Dispose();
    Frames(2);
    EXPECT_FALSE(reader.IsDone());
    EXPECT_FALSE(reader.GetAssetBundle());
}

TEST_F(UrlReaderTest, TheEngineCacheClearsItsFolder) {
    engine::Caching::SetReadyForTests(std::nullopt);
    ASSERT_TRUE(engine::Caching::Ready());
    ASSERT_TRUE(engine::Files::WriteText(engine::Caching::Folder() / "old.bundle", "x"));
    EXPECT_TRUE(engine::Caching::ClearCache());
    EXPECT_FALSE(engine::Files::Exists(engine::Caching::Folder() / "old.bundle"));
    EXPECT_TRUE(engine::Caching::Ready());

    // Forces the not-ready state, in which ClearCache must refuse and leave the files alone.
    engine::Caching::SetReadyForTests(false);
    ASSERT_TRUE(engine::Files::WriteText(engine::Caching::Folder() / "old.bundle", "x"));
    EXPECT_FALSE(engine::Caching::ClearCache());
    EXPECT_TRUE(engine::Files::Exists(engine::Caching::Folder() / "old.bundle"));
    // The override is shared state, so it is lifted again for whatever runs next.
    engine::Caching::SetReadyForTests(std::nullopt);
}

}  // namespace
