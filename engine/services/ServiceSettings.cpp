/*
 * Merges the service settings from content, the environment and the command line into one map of
 * text values, each kept with a note of its source, and checks them. resolve fills the map in that
 * order and then runs check, which picks the rule for a value from the kind its name has. Only
 * content can introduce a setting; the two later layers replace values already in the map.
 * Problems are appended to the caller's list instead of stopping the work, so one run reports them
 * together. localAds and localStore later turn the texts into typed configurations.
 */
#include "engine/services/ServiceSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

namespace {

constexpr const char* kAdPrefix = "ca-app-pub-";
constexpr size_t kPublisherDigits = 16;
constexpr size_t kNumberDigits = 10;
constexpr size_t kMaxProductId = 100;

enum class Kind { AppKey, AdUnit, ProductId, Seconds, AdFailures, StoreFailures, Unknown };

// The exact names come before the prefixes because ads.appKey also starts with "ads." and would
// otherwise be taken for an ad unit. A prefix alone, such as "store.", is Unknown, since something
// must follow it.
Kind kindOf(const std::string& name) {
    auto starts = [&](const char* prefix) {
        return name.rfind(prefix, 0) == 0 && name.size() > std::strlen(prefix);
    };
    if (name == "ads.appKey") return Kind::AppKey;
    if (name == "localAds.loadSeconds" || name == "localAds.interstitialCloseSeconds" ||
        name == "localAds.videoSeconds" || name == "localStore.loadSeconds")
        return Kind::Seconds;
    if (name == "localAds.fail") return Kind::AdFailures;
    if (name == "localStore.fail") return Kind::StoreFailures;
    if (starts("ads.")) return Kind::AdUnit;
    if (starts("store.")) return Kind::ProductId;
    return Kind::Unknown;
}

bool digits(const std::string& s, size_t from, size_t count) {
    if (from + count > s.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

/// The publisher number of an identifier "ca-app-pub-<16 digits><sep><10 digits>", or "" when
/// the value has another form.
std::string publisherOf(const std::string& value, char separator) {
    const size_t p = std::strlen(kAdPrefix);
    // With the 11-character prefix the length must be exactly 11 + 16 + 1 + 10 = 38, which also
    // keeps the separator's index, 27, inside the string.
    if (value.size() != p + kPublisherDigits + 1 + kNumberDigits) return "";
    if (value.compare(0, p, kAdPrefix) != 0 || !digits(value, p, kPublisherDigits) ||
        value[p + kPublisherDigits] != separator ||
        !digits(value, p + kPublisherDigits + 1, kNumberDigits))
        return "";
    return value.substr(p, kPublisherDigits);
}

// Spaces are dropped wherever they stand and empty entries are skipped: "banner, ,video" gives
// banner and video.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    // The added comma ends the last word, which would otherwise never be pushed.
    for (char c : text + ",") {
        if (c == ',') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else if (c != ' ') {
            word += c;
        }
    }
    return out;
}

// Writes out only on success; localAds and localStore rely on this to keep a default when the text
// is absent or malformed.
bool parseSeconds(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // Text left over after the number, as in "5s", is refused. The negated comparison also refuses
    // NaN, for which v < 0 would be false.
    if (*end != '\0' || !(v >= 0) || v > 600) return false;
    out = v;
    return true;
}

// Returns the message for the first unknown word, or "" when all are known; an empty list has no
// words and passes.
std::string checkList(const std::string& value, std::initializer_list<const char*> allowed) {
    for (auto& word : splitList(value)) {
        bool known = false;
        for (const char* a : allowed) known = known || word == a;
        if (!known) {
            std::string names;
            for (const char* a : allowed) names += std::string(names.empty() ? "" : ", ") + a;
            return fmt::format("'{}' is not one of {} (a comma-separated list, or empty)", word,
                               names);
        }
    }
    return "";
}

bool listHas(const std::string& value, const char* word) {
    for (auto& w : splitList(value))
        if (w == word || w == "all") return true;
    return false;
}

}  // namespace

std::string ServiceSettings::environmentName(const std::string& name) {
    std::string out = "LF_";
    for (char c : name)
        out += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string ServiceSettings::checkAppKey(const std::string& value) {
    if (!publisherOf(value, '~').empty()) return "";
    return fmt::format(
        "'{}' is not an application id ({}, a 16-digit publisher number, '~', a 10-digit number)",
        value, kAdPrefix);
}

std::string ServiceSettings::checkAdUnit(const std::string& value) {
    if (!publisherOf(value, '/').empty()) return "";
    return fmt::format(
        "'{}' is not an ad unit id ({}, a 16-digit publisher number, '/', a 10-digit number)",
        value, kAdPrefix);
}

// The i > 0 test keeps '.' and '_' out of first place: "a.b_1" fits, ".a" does not. An empty value
// fails before the loop.
std::string ServiceSettings::checkProductId(const std::string& value) {
    bool ok = !value.empty() && value.size() <= kMaxProductId;
    for (size_t i = 0; ok && i < value.size(); ++i) {
        const char c = value[i];
        const bool lowerOrDigit = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        ok = lowerOrDigit || (i > 0 && (c == '.' || c == '_'));
    }
    if (ok) return "";
    return fmt::format(
        "'{}' is not a product id (1 to {} lower-case letters, digits, '.' and '_', "
        "starting with a letter or digit)",
        value, kMaxProductId);
}

ServiceSettings ServiceSettings::resolve(const nlohmann::json& contentSettings,
                                         const Environment& environment,
                                         const std::vector<Override>& commandLine,
                                         std::vector<std::string>& problems) {
    ServiceSettings s;
    if (contentSettings.is_object() && contentSettings.contains("services")) {
        const auto& services = contentSettings["services"];
        if (!services.is_object())
            problems.push_back("settings.json: \"services\" is an object of settings");
        else
            for (auto& [name, value] : services.items()) {
                // Kept as the value's source, so a later report can say where a bad value came
                // from. A JSON number is stored as its text, 2.5 as "2.5".
                const std::string where = "settings.json /services/" + name;
                if (kindOf(name) == Kind::Unknown)
                    problems.push_back(fmt::format("{}: unknown setting", where));
                else if (!value.is_string() && !value.is_number())
                    problems.push_back(fmt::format("{}: expected text or a number", where));
                else
                    s.values_[name] = {value.is_string() ? value.get<std::string>() : value.dump(),
                                       where};
            }
    }
    if (contentSettings.is_object() && contentSettings.contains("localStoreListing")) {
        const auto& listing = contentSettings["localStoreListing"];
        bool ok = listing.is_array();
        // Stops at the first bad item; the ones before it stay in the list, and a single problem
        // is reported.
        for (size_t i = 0; ok && i < listing.size(); ++i) {
            const auto& item = listing[i];
            ok = item.is_object() && item.contains("title") && item["title"].is_string() &&
                 item.contains("price") && item["price"].is_string();
            if (ok)
                s.listing_.push_back(
                    {item["title"].get<std::string>(), item["price"].get<std::string>()});
        }
        if (!ok)
            problems.push_back(
                "settings.json /localStoreListing: expected a list of {\"title\": text, \"price\": "
                "text}");
    }
    // Asks only for names content has given, so a variable for another setting has no effect. An
    // empty Environment function is skipped.
    for (auto& [name, value] : s.values_) {
        const std::string variable = environmentName(name);
        if (auto text = environment ? environment(variable) : std::nullopt)
            value = {*text, "the environment (" + variable + ")"};
    }
    // Runs after the environment so that the command line wins; of two overrides for one name the
    // last stays. A name content did not give is reported, even one kindOf would recognise.
    for (auto& [name, text] : commandLine) {
        auto it = s.values_.find(name);
        if (it == s.values_.end())
            problems.push_back(fmt::format("--setting {}: unknown setting", name));
        else
            it->second = {text, "--setting " + name};
    }
    // Checked only now, so a malformed content value that an override has replaced is not
    // reported.
    s.check(problems);
    return s;
}

void ServiceSettings::check(std::vector<std::string>& problems) const {
    auto report = [&](const std::string& name, const std::string& what) {
        problems.push_back(fmt::format("setting {} (from {}) is malformed: {}", name,
                                       values_.at(name).source, what));
    };
    if (!has("ads.appKey") && std::any_of(values_.begin(), values_.end(),
                                          [](auto& v) { return kindOf(v.first) == Kind::AdUnit; }))
        problems.push_back("setting ads.appKey is missing: the ad units need their application id");
    // Empty when the key is missing or malformed; the ad units are then not compared with it, so
    // one bad key does not make each unit a problem too.
    const std::string publisher = publisherOf(get("ads.appKey"), '~');
    std::map<std::string, std::string> products;  // id -> setting
    for (auto& [name, value] : values_) {
        const std::string& text = value.text;
        std::string wrong;
        float seconds = 0;
        switch (kindOf(name)) {
            case Kind::AppKey:
                wrong = checkAppKey(text);
                break;
            case Kind::AdUnit:
                wrong = checkAdUnit(text);
                if (wrong.empty() && !publisher.empty() && publisherOf(text, '/') != publisher)
                    wrong = fmt::format("'{}' is not of the publisher {} that ads.appKey names",
                                        text, publisher);
                break;
            case Kind::ProductId:
                wrong = checkProductId(text);
                // The map runs in name order, so the later name is blamed: if store.a and store.b
                // are both "coins", store.b is reported as repeating store.a. emplace keeps the
                // first owner.
                if (wrong.empty() && products.count(text))
                    wrong = fmt::format("'{}' is also the product id of {}", text, products[text]);
                products.emplace(text, name);
                break;
            case Kind::Seconds:
                if (!parseSeconds(text, seconds))
                    wrong = fmt::format("'{}' is not a number of seconds (0 to 600)", text);
                break;
            case Kind::AdFailures:
                wrong = checkList(text, {"banner", "interstitial", "video", "all"});
                break;
            case Kind::StoreFailures:
                wrong = checkList(text, {"initialize", "purchases", "all"});
                break;
            // resolve stores no setting of this kind.
            case Kind::Unknown:
                break;
        }
        if (!wrong.empty()) report(name, wrong);
    }
}

std::string ServiceSettings::get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second.text;
}

// A time that is absent or malformed leaves the default of LocalAdConfig. With localAds.fail as
// "banner, video", failBanner and failVideo become true and failInterstitial false; "all" sets all
// three.
LocalAdConfig ServiceSettings::localAds() const {
    LocalAdConfig c;
    parseSeconds(get("localAds.loadSeconds"), c.loadSeconds);
    parseSeconds(get("localAds.interstitialCloseSeconds"), c.interstitialCloseSeconds);
    parseSeconds(get("localAds.videoSeconds"), c.videoSeconds);
    const std::string fail = get("localAds.fail");
    c.failBanner = listHas(fail, "banner");
    c.failInterstitial = listHas(fail, "interstitial");
    c.failVideo = listHas(fail, "video");
    return c;
}

// The listing is the one read from content; no override can change it.
LocalStoreConfig ServiceSettings::localStore() const {
    LocalStoreConfig c;
    parseSeconds(get("localStore.loadSeconds"), c.loadSeconds);
    const std::string fail = get("localStore.fail");
    c.failInitialize = listHas(fail, "initialize");
    c.failPurchases = listHas(fail, "purchases");
    c.listing = listing_;
    return c;
}

}  // namespace engine
