#pragma once

#include "platform/services/HttpClient.h"
#include "platform/services/RemoteConfigService.h"

#include <optional>

namespace Engine {

// Our own remote configuration: one JSON object of key → value, read from an https address (or
// http on this machine) or from a file. With no source every fetch fails, which is the offline
// path. A document that is not a JSON object, or longer than MaxDocumentBytes, fails the fetch and
// activates nothing. A fetch sooner than the fetch interval after the last successful one is
// throttled: it activates nothing, so that launch runs on the defaults. The time of the last
// successful fetch is kept in the state file (when one is given), so the interval spans launches;
// a clock set back never throttles.
class JsonRemoteConfigService final : public RemoteConfigService {
public:
    static constexpr std::size_t MaxDocumentBytes = 1024 * 1024;

    // source: "" (none), an http(s) URL, or a file path. fetchIntervalSeconds: 0 never throttles.
    // statePath: "" keeps the time of the last fetch in memory only.
    explicit JsonRemoteConfigService(std::string source, double fetchIntervalSeconds = 0.0,
                                     std::string statePath = "", std::shared_ptr<HttpClient> http = nullptr);

    void SetDefaults(std::map<std::string, nlohmann::json> defaults) override;
    void FetchAndActivate(FetchCallback onDone) override;
    RemoteConfigInfo Info() const override { return _Info; }
    RemoteConfigValue GetValue(const std::string& key) const override;

    const std::string& SourceName() const { return _Source; }
    static bool IsUrl(const std::string& source);

private:
    void Finish(const FetchCallback& onDone, const std::string& text, const std::string& error);

    void LoadState();
    void SaveState() const;

    std::string _Source;
    double _FetchInterval;
    std::string _StatePath;
    std::shared_ptr<HttpClient> _Http;
    std::map<std::string, nlohmann::json> _Defaults;
    std::map<std::string, nlohmann::json> _Active;
    RemoteConfigInfo _Info;
    std::optional<DateTime> _LastSuccess;
    // Lets a fetch answered after this service was replaced find out, and do nothing.
    std::shared_ptr<bool> _Alive = std::make_shared<bool>(true);
};

} // namespace Engine
