#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/LocalAdService.h"
#include "engine/services/LocalPurchaseService.h"

namespace engine {

/// The platform services' settings: the ad network's identifiers ("ads.appKey" and the unit
/// ids "ads.*"), the store's product ids ("store.*") and the local services' behaviour
/// ("localAds.*", "localStore.*"). Content gives them (settings.json "services"); the
/// environment (LF_ADS_BANNERID for "ads.bannerId") and then the command line
/// (--setting ads.bannerId=...) override them. Values are text.
class ServiceSettings {
public:
    using Environment = std::function<std::optional<std::string>(const std::string& variable)>;
    using Override = std::pair<std::string, std::string>;

    ServiceSettings() = default;

    /// Reads settings.json's "services" and "localStoreListing", applies the overrides and checks
    /// every value against its form. Each problem names the setting and where its value came
    /// from; the game refuses to start with any.
    static ServiceSettings resolve(const nlohmann::json& contentSettings,
                                   const Environment& environment,
                                   const std::vector<Override>& commandLine,
                                   std::vector<std::string>& problems);

    /// The value, or "" when the setting is absent.
    [[nodiscard]] std::string get(const std::string& name) const;
    [[nodiscard]] bool has(const std::string& name) const { return values_.count(name) > 0; }
    [[nodiscard]] LocalAdConfig localAds() const;
    [[nodiscard]] LocalStoreConfig localStore() const;

    /// "ads.bannerId" is read from LF_ADS_BANNERID.
    [[nodiscard]] static std::string environmentName(const std::string& name);

    /// The forms a value is checked against: empty when it fits, else what is wrong.
    [[nodiscard]] static std::string checkAppKey(const std::string& value);
    [[nodiscard]] static std::string checkAdUnit(const std::string& value);
    [[nodiscard]] static std::string checkProductId(const std::string& value);

private:
    struct Value {
        std::string text;
        std::string source;
    };
    void check(std::vector<std::string>& problems) const;

    std::map<std::string, Value> values_;
    std::vector<LocalStoreItem> listing_;
};

}  // namespace engine
