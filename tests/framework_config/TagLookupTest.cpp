/*
 * Checks how tagged values in a published build are looked up by key and locale and turned into
 * C++ types. Each test writes build 1, starts a manager on it and reads tags back, through the Try
 * form, which reports whether a tag was found, or the plain form, which returns the value itself.
 */
#include <gtest/gtest.h>

#include "ConfigFixture.h"

namespace {

using TagLookupTest = ConfigFixture;

struct Mail {
    std::string address;
    // The non-empty default makes an explicit null visible: a reader that skipped null members
    // would leave "default" here.
    std::optional<std::string> subject = "default";
    template <class V>
    void Members(V& v) {
        v("address", address);
        v("subject", subject);
    }
};

TEST_F(TagLookupTest, LocaleFirstThenTheKeyAlone) {
    WriteBuild(1, ValidTags({{"mail", {{"address", "help@example.test"}}}, {"mail_de", {{"address", "hilfe@example.test"}}}}));
    ResourcesManager* manager = StartManager();
    Mail mail;
    EXPECT_TRUE(manager->TryGetObjectByTag("mail", "de", mail));
    EXPECT_EQ(mail.address, "hilfe@example.test");
    EXPECT_TRUE(manager->TryGetObjectByTag("mail", "fr", mail));
    EXPECT_EQ(mail.address, "help@example.test");
    // A failed lookup also resets its output: mail still held the address found for "fr".
    EXPECT_FALSE(manager->TryGetObjectByTag("support", "de", mail));
    EXPECT_EQ(mail.address, "");
}

TEST_F(TagLookupTest, ConversionRules) {
    WriteBuild(1, ValidTags({{"count", 12}, {"ratio", 0.5}, {"name", "x"}, {"Name", "upper"}, {"obj", {{"a", 1}}},
                             {"mail", {{"address", "a@b.test"}, {"subject", nullptr}, {"unknown", 3}}}}));
    ResourcesManager* manager = StartManager();
    EXPECT_EQ(manager->GetObjectByTag<int>("count"), 12);
    EXPECT_FLOAT_EQ(manager->GetObjectByTag<float>("ratio"), 0.5f);
    EXPECT_EQ(manager->GetObjectByTag<std::string>("name"), "x");  // keys are case-sensitive
    // A missing key gives 0, not an exception.
    EXPECT_EQ(manager->GetObjectByTag<int>("missing"), 0);
    // A null member is read into its member; members the record lacks are ignored.
    Mail mail = manager->GetObjectByTag<Mail>("mail");
    EXPECT_EQ(mail.address, "a@b.test");
    EXPECT_FALSE(mail.subject.has_value());
    // A value that doesn't convert is the reader's problem.
    int value = 7;
    EXPECT_THROW(manager->TryGetObjectByTag("obj", value), JsonRecords::ReadError);
}

}  // namespace
