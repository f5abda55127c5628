#pragma once
// A download manager with its cache in a temporary data folder, a loopback server for the
// bundles it downloads, and a package folder for the bundles that ship with the game.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/content/Cache.h"
#include "framework/content/DownloadManager.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/TestBundle.h"

class ContentFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A manager object (cache and download manager), initialised; the device has plenty of room.
    DownloadManager* MakeManager(const std::vector<std::string>& localBundles = {}, int maxCacheSize = 150, int minFreeSpace = 100);
    // Ends the run and starts a new one on the same data folder.
    void Restart();

    // Puts a bundle on the server (file name = name + ".bundle") and returns its URL.
    std::string Publish(const std::string& name, const test::TestBundle& bundle);
    // The same bundle file in the package.
    void Ship(const std::string& name, const test::TestBundle& bundle);
    static test::TestBundle Bundle(const std::string& name, size_t padding = 0);
    uint32_t Crc(const std::string& url) const { return crcs_.at(url); }
    std::string File(const std::string& url) const;  // the file name of a URL

    // Registers each URL with its published CRC (0 when unpublished).
    void Register(const std::vector<std::string>& urls, bool required = false);

    // Steps frames (giving the server real time) until done() holds; false after `seconds` of wall clock.
    bool WaitUntil(const std::function<bool()>& done, double seconds = 10);
    // Loads and waits for the answer; returns its error ("<none>" when no answer came).
    std::string LoadAndWait(const std::string& url);

    DownloadManager* manager_ = nullptr;
    test::LoopbackServer server_;
    std::filesystem::path served_, package_;
    std::map<std::string, uint32_t> crcs_;
    int64_t freeSpace_ = 100000;
};
