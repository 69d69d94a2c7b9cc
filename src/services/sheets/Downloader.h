#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <functional>
#include <optional>
#include <string>

namespace Varnet::GoogleSheet {

// Fetches the export of an online spreadsheet document as text and hands it to a callback,
// remembering the last successful download in the preference "LastDataDownloaded". When the
// service cannot be reached, that remembered text is handed back instead. Nothing of the game
// starts a download; this is an entry point for tools and later features.
//
// Only BaseAddress is ever contacted: the document id and the format are percent-encoded into
// the path and query, and redirects are not followed.
class Downloader : public Engine::Component {
public:
    using Callback = std::function<void(const std::optional<std::string>&)>;

    static constexpr const char* FullName = "Varnet.GoogleSheet.Downloader";
    static constexpr const char* LastDataKey = "LastDataDownloaded";
    static constexpr std::size_t MaxBodyBytes = 1024 * 1024;

    // The spreadsheet service; https (plain http only on the loopback address, for tests).
    static inline std::string BaseAddress = "https://docs.google.com";

    // Starts DownloadData on this component.
    void Begin(std::string googleSheetDocID, std::string format, Callback onCompleted);

    // The callback runs exactly once: with the body on success; with the last downloaded text (or
    // nothing) on a connection error; with nothing on any other outcome, also when the routine
    // is stopped before the answer comes.
    static Engine::Routine DownloadData(std::string googleSheetDocID, std::string format,
                                        Callback onCompleted);

    // The address asked for, or nothing (with why) when the base or the id cannot be used.
    static std::optional<std::string> ExportUrl(const std::string& docId, const std::string& format,
                                                std::string& problem);

    std::string TypeName() const override { return "Downloader"; }
};

} // namespace Varnet::GoogleSheet
