#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/services/ServiceSettings.h"
#include "support/RunGame.h"

namespace engine {
namespace {

using nlohmann::json;

// The lowest layer, valid as it stands, so a test that overrides one entry gets complaints about
// that entry alone. The app key and the banner id share one publisher number, which the settings
// must agree on.
const json kContent = {{"services",
                        {{"ads.appKey", "ca-app-pub-1234567890123456~0000000001"},
                         {"ads.bannerId", "ca-app-pub-1234567890123456/0000000002"},
                         {"store.pack1", "gem1"},
                         {"store.pack2", "gem2"},
                         {"localAds.loadSeconds", 2.5},
                         {"localAds.fail", ""},
                         {"localStore.fail", "purchases"}}},
                       {"localStoreListing", {{{"title", "Pouch"}, {"price", "$1.99"}}}}};

// Looks variables up in a map instead of the process environment, so what is set on the machine
// cannot change a result. A name missing from env gives nullopt, which leaves the value to the
// content.
ServiceSettings resolve(const std::map<std::string, std::string>& env,
                        const std::vector<ServiceSettings::Override>& commandLine,
                        std::vector<std::string>& problems, const json& content = kContent) {
    return ServiceSettings::resolve(
        content,
        [&](const std::string& var) -> std::optional<std::string> {
            auto it = env.find(var);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        },
        commandLine, problems);
}

TEST(ServiceSettings, TheFormsOfIdentifiers) {
    struct Case {
        const char* value;
        // Which of the three checks accept the value.
        bool appKey, adUnit, productId;
    };
    // An app key and an ad unit id differ only in the separator, ~ against /, between 16 and 10
    // digits. The broken ones are each wrong in one respect: a digit too few or too many, a letter
    // among the digits, another separator, capitals or a leading space.
    const Case cases[] = {
        {"ca-app-pub-1234567890123456~1234567890", true, false, false},
        {"ca-app-pub-1234567890123456/1234567890", false, true, false},
        {"ca-app-pub-123456789012345~1234567890", false, false, false},    // 15-digit publisher
        {"ca-app-pub-1234567890123456~123456789", false, false, false},    // 9-digit number
        {"ca-app-pub-1234567890123456~12345678901", false, false, false},  // 11 digits
        {"ca-app-pub-12345678901234x6/1234567890", false, false, false},
        {"ca-app-pub-1234567890123456-1234567890", false, false, false},
        {"CA-APP-PUB-1234567890123456~1234567890", false, false, false},
        {" ca-app-pub-1234567890123456~1234567890", false, false, false},
        {"gem1", false, false, true},
        {"com.lanefighter.gems_200", false, false, true},
        {"Gem1", false, false, false},
        {"_gem", false, false, false},
        {"gem 1", false, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A check returns a text about the fault, so empty means accepted. Each value goes through
        // all three, which also catches a form accepted by the wrong check.
        EXPECT_EQ(ServiceSettings::checkAppKey(c.value).empty(), c.appKey);
        EXPECT_EQ(ServiceSettings::checkAdUnit(c.value).empty(), c.adUnit);
        EXPECT_EQ(ServiceSettings::checkProductId(c.value).empty(), c.productId);
    }
    // Only the length is wrong here: 101 letters, each of them allowed.
    EXPECT_FALSE(ServiceSettings::checkProductId(std::string(101, 'a')).empty());
}

TEST(ServiceSettings, TheCommandLineOverridesTheEnvironmentWhichOverridesContent) {
    std::vector<std::string> problems;
    // pack1 is set in two layers, pack2 in all three and bannerId in content alone, so each step
    // of the order shows.
    auto s = resolve({{"LF_STORE_PACK1", "env.gem1"}, {"LF_STORE_PACK2", "env.gem2"}},
                     {{"store.pack2", "cli.gem2"}}, problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    EXPECT_EQ(s.get("store.pack1"), "env.gem1");
    EXPECT_EQ(s.get("store.pack2"), "cli.gem2");
    EXPECT_EQ(s.get("ads.bannerId"), "ca-app-pub-1234567890123456/0000000002");
    EXPECT_EQ(s.localAds().loadSeconds, 2.5f);
    // The word in localStore.fail turns on just the failure it names.
    EXPECT_TRUE(s.localStore().failPurchases);
    EXPECT_FALSE(s.localStore().failInitialize);
    ASSERT_EQ(s.localStore().listing.size(), 1u);
    EXPECT_EQ(s.localStore().listing[0].price, "$1.99");
    // The dot becomes an underscore and the letters capitals after the LF_ prefix; the capital
    // inside localAds adds no underscore.
    EXPECT_EQ(ServiceSettings::environmentName("localAds.fail"), "LF_LOCALADS_FAIL");
}

TEST(ServiceSettings, AMalformedSettingIsNamedWithWhereItsValueCameFrom) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<ServiceSettings::Override> commandLine;
        std::vector<const char*> expected;  // fragments of the one problem
    };
    // Each case puts one override on valid content. Two are well formed in themselves and clash
    // with another setting: the banner's publisher differs from the app key's, and gem1 for pack2
    // is already pack1's id from content. Such rules therefore compare the values left after the
    // layers are merged. "banner,popup" is read as a list, since the message must quote 'popup'
    // alone.
    const Case cases[] = {
        {{{"LF_ADS_BANNERID", "banner"}},
         {},
         {"ads.bannerId", "LF_ADS_BANNERID", "'banner'", "ad unit id"}},
        {{},
         {{"ads.appKey", "ca-app-pub-1~2"}},
         {"ads.appKey", "--setting ads.appKey", "application id"}},
        {{},
         {{"ads.bannerId", "ca-app-pub-9999999999999999/0000000002"}},
         {"ads.bannerId", "publisher"}},
        {{}, {{"store.pack2", "gem1"}}, {"store.pack", "'gem1' is also the product id"}},
        {{}, {{"store.pack1", "Gem1"}}, {"store.pack1", "product id"}},
        {{}, {{"localAds.loadSeconds", "soon"}}, {"localAds.loadSeconds", "seconds"}},
        {{}, {{"localAds.fail", "banner,popup"}}, {"localAds.fail", "'popup'"}},
        {{}, {{"ads.bannerID", "x"}}, {"--setting ads.bannerID", "unknown setting"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        resolve(c.env, c.commandLine, problems);
        ASSERT_EQ(problems.size(), 1u) << c.expected[0];
        // Only fragments are compared, so the wording around the name, source and value may
        // change.
        for (const char* fragment : c.expected)
            EXPECT_NE(problems[0].find(fragment), std::string::npos)
                << problems[0] << " lacks " << fragment;
    }
    std::vector<std::string> problems;
    // A copy, as the other tests share kContent.
    json content = kContent;
    content["services"]["ads.colour"] = "blue";
    content["services"]["store.pack3"] = 7;
    content["services"]["shop.pack1"] = "gem1";
    resolve({}, {}, problems, content);
    // Three entries were added but two problems are expected; the number in store.pack3 brings
    // none of its own. shop.pack1 comes first although its key sorts after ads.colour, so the
    // problems do not follow the order of the keys.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("/services/shop.pack1: unknown setting"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("ads.colour (from settings.json /services/ads.colour)"),
              std::string::npos)
        << problems[1];
}

TEST(ServiceSettings, TheGameRefusesToStartWithAMalformedSetting) {
    // The name is known, but the value has 2 digits after the slash where 10 are needed.
    auto r = testsupport::runGame(
        "--headless --frames 1 --setting ads.videoId=ca-app-pub-0000000000000000/12");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("setting ads.videoId (from --setting ads.videoId) is malformed"),
              std::string::npos)
        << r.output;
    // Without an equals sign the argument itself is malformed, so the message is about its form
    // and not about the setting.
    r = testsupport::runGame("--headless --frames 1 --setting localAds.fail");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("--setting takes NAME=VALUE"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace engine
