/*
 * Turns the program's arguments into the fields of a CommandLine and holds the help text. Parse
 * walks the list once from left to right and stops at the first problem, which it returns as a
 * sentence for the user; an empty string means success. Fields are written as the walk goes, so
 * after an error the output may be partly filled. Numbers are checked for form and range before
 * they are narrowed, while several names are kept as plain text without being looked up.
 */
#include "platform/core/CommandLine.h"

#include "platform/input/PointerInjector.h"
#include "platform/services/HttpUrlPolicy.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {
// About eleven and a half days: past any run we make, and its frames still fit an int.
constexpr double MaxSeconds = 1000000.0;

// Succeeds only when the whole string is a number: "12x" stops at the x and fails, and so do an
// empty string, a leading plus or space, and a value too large for long long.
bool ToInt(const std::string& s, long long& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool ToDouble(const std::string& s, double& out) {
    // On an empty string strtod stops where it began, which is also the end, so the last test
    // would accept it as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod is more lenient than ToInt: it skips leading spaces and reads "1e3", "inf" and "nan".
    // An overflowing number comes back as infinity. Callers therefore have to check that the
    // result is finite.
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// --input: the device the injected gestures use.
std::string ParseInput(const std::string& value, InputMode& out) {
    if (!PointerInjector::TryParseMode(value, out))
        return "--input needs touch, mouse or both, not '" + value + "'";
    // As in Parse, an empty string means the value was accepted.
    return {};
}
} // namespace

// When an option that takes a value is repeated, the later one overwrites the earlier. A new
// option needs its branch here and its line in Usage.
std::string CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it as an option. It does not look at the text: in "--script --headless" the file is
        // named "--headless". At the end of the list it returns false and leaves v as it was.
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        // Scratch values, fresh for each argument, so nothing carries over from one option to the
        // next.
        std::string v;
        long long n = 0;
        double d = 0.0;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--validate-levels") {
            out.validateLevels = true;
        } else if (a == "--trace-saves") {
            out.traceSaves = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option further along still returns an error in
            // spite of the help request.
            out.help = true;
        } else if (a == "--data-dir") {
            // An empty folder would quietly fall back to the real profile's folder.
            if (!value(out.dataDir) || out.dataDir.empty()) return "--data-dir needs a folder";
        } else if (a == "--assets") {
            if (!value(out.assetsDir)) return "--assets needs a folder";
        } else if (a == "--script") {
            if (!value(out.scriptFile)) return "--script needs a file";
        } else if (a == "--screenshot") {
            if (!value(out.screenshotFile)) return "--screenshot needs a file";
        } else if (a == "--scene") {
            if (!value(out.scene) || out.scene.empty()) return "--scene needs a scene name";
        } else if (a == "--now") {
            // Only the presence of a value is checked; the text is stored without being read as a
            // date.
            if (!value(out.now)) return "--now needs YYYY-MM-DDTHH:MM:SS";
        } else if (a == "--seed") {
            // The tests run in order, so n is compared only after it has been read. Reading into a
            // long long lets 4294967296 be refused here instead of wrapping to 0 in the cast
            // below.
            if (!value(v) || !ToInt(v, n) || n < 0 || n > 0xFFFFFFFFLL)
                return "--seed needs a whole number 0..4294967295";
            out.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--frames") {
            // The limit of 100000000 lies well below the largest int, so the cast keeps the value.
            if (!value(v) || !ToInt(v, n) || n < 0 || n > 100000000)
                return "--frames needs a whole number of frames";
            out.frames = static_cast<int>(n);
        } else if (a == "--seconds") {
            // NaN passes every comparison and a huge value overflows the frame count it becomes.
            if (!value(v) || !ToDouble(v, d) || !std::isfinite(d) || d < 0.0 || d > MaxSeconds)
                return "--seconds needs a number of seconds, 0 to 1000000";
            // Fractions and exponents both get this far: "0.5" is half a second and "1e3" is 1000,
            // while "1e7" has been refused.
            out.seconds = d;
        } else if (a == "--slow-writes") {
            if (!value(v) || !ToInt(v, n) || n < 0 || n > 10000)
                return "--slow-writes needs a number of milliseconds";
            out.slowWritesMs = static_cast<int>(n);
        } else if (a == "--autoplay") {
            if (!value(v) || !ToInt(v, n) || n < 0 || n > 100000)
                return "--autoplay needs a number of levels";
            out.autoplay = static_cast<int>(n);
        } else if (a == "--input") {
            if (!value(v)) return "--input needs touch, mouse or both";
            if (std::string error = ParseInput(v, out.input); !error.empty()) return error;
        } else if (a == "--colour-vision") {
            // Only an empty value is refused here; the word itself is not compared with the names
            // in the message.
            if (!value(out.colourVision) || out.colourVision.empty())
                return "--colour-vision needs normal, protan, deutan or tritan";
        } else if (a == "--cvd") {
            out.cvd = true;
        } else if (a == "--opened-from") {
            if (!value(out.openedFrom) || out.openedFrom.empty()) return "--opened-from needs a reminder id";
        } else if (a == "--consent") {
            if (!value(v) || (v != "required" && v != "not-required"))
                return "--consent needs required or not-required";
            // The test above let just two words through, so false here means "not-required".
            out.consentRequired = v == "required";
        } else if (a == "--ads") {
            std::optional<AdsMode> mode;
            // The assignment inside the condition runs only when a value was there. An unknown
            // word leaves mode empty, and then out.ads is not touched.
            if (!value(v) || !(mode = ParseAdsMode(v)))
                return "--ads needs off, instant, normal, nofill or error";
            out.ads = *mode;
        } else if (a == "--remote-config") {
            if (!value(out.remoteConfig) || out.remoteConfig.empty())
                return "--remote-config needs a URL or a file";
            // The "://" decides between the two kinds: "conf.json" counts as a file and skips the
            // URL rules, while text with a scheme must pass HttpUrlPolicy. Whether the file exists
            // is not looked at here.
            const bool url = out.remoteConfig.find("://") != std::string::npos;
            if (std::string why = url ? HttpUrlPolicy::Problem(out.remoteConfig) : std::string();
                !why.empty())
                return "--remote-config '" + out.remoteConfig + "': " + why;
        } else if (a == "--analytics-url") {
            if (!value(out.analyticsUrl) || out.analyticsUrl.empty()) return "--analytics-url needs a URL";
            // No file form exists for this option, so its value goes through the URL rules
            // whatever it looks like.
            if (std::string why = HttpUrlPolicy::Problem(out.analyticsUrl); !why.empty())
                return "--analytics-url '" + out.analyticsUrl + "': " + why;
        } else if (a == "--size") {
            if (!value(v)) return "--size needs WxH";
            // Splits at the first small x: "1080x1920" has it at index 4, giving "1080" and
            // "1920". In "1080x1920x2" the second part is "1920x2", which ToInt refuses.
            std::size_t x = v.find('x');
            long long w = 0, h = 0;
            // The test for a missing x has to come first, since npos + 1 wraps round to 0. Each
            // side must lie within 16 to 16384, and out gets neither until both have passed.
            if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 16384 || h > 16384)
                return "--size needs WxH, e.g. 1080x1920";
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
        } else if (a == "--mode") {
            if (!value(v)) return "--mode needs relax, time or moves";
            // A wrong word is quoted back to the user, while a missing value gets the plain
            // message above.
            if (v != "relax" && v != "time" && v != "moves")
                return "--mode needs relax, time or moves, not '" + v + "'";
            out.mode = v;
        } else if (a == "--level") {
            // The star slots end at 400; whether the pack has that many is known once it loads.
            if (!value(v) || !ToInt(v, n) || n < 1 || n > 400)
                return "--level needs a level number, 1 to 400";
            out.level = static_cast<int>(n);
        } else if (a == "--dump") {
            if (!value(out.dumpFile) || out.dumpFile.empty()) return "--dump needs a file";
        } else if (a == "--list-screens") {
            out.listScreens = true;
        } else if (a == "--show") {
            // The "screen:" or "popup:" prefix is not checked here, only that some text is there.
            if (!value(out.show) || out.show.empty()) return "--show needs screen:NAME or popup:NAME";
        } else {
            // Options are compared as whole strings, so "--frames=10" ends up here, and so does a
            // stray word without dashes.
            return "unknown option '" + a + "'";
        }
    }
    // Reached only when each argument was accepted; an empty argument list gets here too and
    // changes nothing in out.
    return {};
}

// The limits, defaults and names in this text are written by hand, so a change in Parse has to be
// repeated here. The script commands at the end are not read by Parse, which only stores the
// script's file name. The pieces join into one string, so each line has to bring its own line
// break.
std::string CommandLine::Usage() {
    return "usage: prismory [options]\n"
           "  --data-dir DIR            where the save file and preferences live\n"
           "  --headless                no window: software rendering, virtual clock, no audio device\n"
           "  --size WxH                screen size in pixels (headless default 1080x1920)\n"
           "  --seconds S | --frames N  run that long, then quit as the app would (saving)\n"
           "  --script FILE             drive input from a script (see README)\n"
           "  --autoplay N              play N levels of the mode through the real input path, then\n"
           "                            let the game run 3 s more and quit\n"
           "  --input touch|mouse|both  the device scripted and autoplayed gestures use (default both)\n"
           "  --ads off|instant|normal|nofill|error\n"
           "                            how the house adverts answer (default normal; with --autoplay\n"
           "                            instant)\n"
           "  --screenshot FILE         write the last frame as PNG on quit\n"
           "  --dump FILE               write the scene as JSON on quit (objects, widgets, texts)\n"
           "  --mode relax|time|moves   play in that mode at launch, past the menus and any lock\n"
           "  --level N                 play level N at launch (with --mode, or in Relax); unlocks\n"
           "                            change only once it is played\n"
           "  --show screen:NAME|popup:NAME\n"
           "                            open that screen or popup once the launch has chosen its first\n"
           "                            screen (e.g. screen:MainMenu, popup:LevelEnd)\n"
           "  --list-screens            print the names --show takes, one a line, and exit\n"
           "  --now YYYY-MM-DDTHH:MM:SS the local clock the game reads\n"
           "  --seed N                  seed for every random source\n"
           "  --scene NAME              open this scene instead of the start scene\n"
           "  --assets DIR              where the resource tree is\n"
           "  --validate-levels         check every level of the pack, print the segment table, exit\n"
           "  --cvd                     with --validate-levels: also each board as seen red-, green- and\n"
           "                            blue-weak, authored and remapped\n"
           "  --colour-vision MODE      normal|protan|deutan|tritan: store the colour-vision mode, then run\n"
           "  --trace-saves             log the size and checksum of every save, and every board resumed\n"
           "  --slow-writes MS          pause after each block a file write hands to the system\n"
           "  --opened-from ID          start as if opened from that reminder (1_Hour ... 168_Hour)\n"
           "  --consent MODE            required: the consent form asks on launch; not-required (default)\n"
           "  --remote-config URL|FILE  remote configuration document (JSON object of key and value)\n"
           "  --analytics-url URL       post analytics lines in batches to this collector\n"
           "script commands (positions in screen pixels from the top-left):\n"
           "  tap X Y | down X Y | move X Y | up [X Y] | drag X1 Y1 X2 Y2 S | hold X Y S | key NAME\n"
           "  wait S | frames N | screenshot FILE | dump FILE | log TEXT\n"
           "  autoplay N                play N levels, then go on with the script\n"
           "  tapon TEXT                tap the one live, interactable widget whose text (else name)\n"
           "                            holds TEXT; fails when none or several do\n"
           "  expect TEXT               fail unless a live widget shows a text holding TEXT\n"
           "  wheel X Y N               turn the mouse wheel N notches at (X, Y); N > 0 away from you\n";
}

} // namespace Engine
