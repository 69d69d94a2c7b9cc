/*
 * Turns the text of an input script into a list of commands and says how many frames each one
 * takes. Load reads a file and hands its text to Parse, which cuts it into lines and gives those
 * that are neither blank nor start with '#' to ParseLine. ParseLine picks the command by the first
 * word and checks its arguments through LineParser. One flag, pressed, passes from line to line,
 * so presses and lifts are checked in the order written. A bad line adds to the error text and
 * parsing goes on, but then no commands are handed out.
 */
#include "platform/input/InputScript.h"

#include "platform/core/LogText.h"
#include "platform/resources/Files.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace Engine {

namespace {

using Kind = InputScriptCommand::Kind;

// Longer than any flow we script; stops a typo like "wait 6000000" from running for days.
constexpr double MaxSeconds = 3600.0;
// As many as the command line's --autoplay takes.
constexpr double MaxLevels = 100000.0;

// A token as an error line shows it: a script may hold anything, and a 10 MB word or raw
// control bytes must not take over the terminal or the log.
std::string Quote(std::string_view token) {
    return LogText::Excerpt(token);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // A '\r' is dropped only at the end, so a file with CRLF line ends parses like one with LF.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The words are views into s, not copies, so they hold only while its text lives; Rest relies on
// this to find a word's place in the line.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The rest of the line after the command word, for file names and log text.
std::string_view Rest(std::string_view line, std::string_view word) {
    // The word must be a view into this same line, since its offset comes from subtracting the two
    // data pointers. Blanks inside the rest are kept, only those around it go.
    return Trim(line.substr(static_cast<std::size_t>(word.data() - line.data()) + word.size()));
}

bool ToNumber(std::string_view word, double& out) {
    // strtod needs a terminated string, which a view does not promise, hence the copy.
    std::string s(word);
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // fail a good number.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be used up, so "12px" fails; "1e999" fails by errno, "inf" and "nan" by
    // isfinite.
    return end == s.c_str() + s.size() && errno == 0 && std::isfinite(out);
}

// Checks the arguments of one line. Each check writes the reason before it returns false, so calls
// chained with && or || stop at the first mistake and keep its message. Count has to pass first,
// because the other checks index the words without testing the bounds. The words and the error are
// held by reference and must outlive the parser.
class LineParser {
public:
    LineParser(const std::vector<std::string_view>& words, std::string& error) : _w(words), _error(error) {}

    bool Count(std::size_t n, const char* usage) {
        // The command word is in the list too and is taken off: "tap 5 6" has three words, two
        // arguments. An empty list would make the unsigned subtraction wrap.
        if (_w.size() - 1 < n) return Fail("missing argument: " + std::string(usage));
        if (_w.size() - 1 > n) return Fail("too many arguments: " + std::string(usage));
        return true;
    }
    bool Coordinate(std::size_t i, float& out) {
        double v = 0;
        // Negative values pass, so a point may lie off the screen; the wheel command reads its
        // notches through this check as well.
        if (!ToNumber(_w[i], v) || std::fabs(v) > 1e6)
            return Fail("bad number '" + Quote(_w[i]) + "' (a position in pixels)");
        out = static_cast<float>(v);
        return true;
    }
    bool Seconds(std::size_t i, int& frames) {
        double v = 0;
        if (!ToNumber(_w[i], v) || v < 0.0 || v > MaxSeconds)
            return Fail("bad number '" + Quote(_w[i]) + "' (seconds, 0 to 3600)");
        frames = InputScript::SecondsToFrames(v);
        return true;
    }
    bool WholeFrames(std::size_t i, int& frames) {
        double v = 0;
        // floor leaves only whole numbers unchanged, so "2.5" is refused and "3.0" is taken as 3.
        // The upper limit is 3600 * 60 = 216000 frames.
        if (!ToNumber(_w[i], v) || v < 0.0 || v != std::floor(v) ||
            v > MaxSeconds * InputScript::FramesPerSecond)
            return Fail("bad number '" + Quote(_w[i]) + "' (a whole number of frames)");
        frames = static_cast<int>(v);
        return true;
    }
    bool Fail(std::string message) {
        _error = std::move(message);
        return false;
    }

private:
    const std::vector<std::string_view>& _w;
    std::string& _error;
};

// Parses one non-empty, non-comment line; false with the reason in error.
bool ParseLine(std::string_view line, InputScriptCommand& cmd, bool& pressed, std::string& error) {
    std::vector<std::string_view> w = Words(line);
    LineParser p(w, error);
    std::string_view name = w[0];
    auto needsReleased = [&](const char* what) {
        if (pressed) return p.Fail(std::string(what) + " while the pointer is still down (add 'up' first)");
        return true;
    };
    if (name == "tap" || name == "down" || name == "hold") {
        const char* usage = name == "hold" ? "hold X Y SECONDS" : (name == "tap" ? "tap X Y" : "down X Y");
        cmd.Command = name == "tap" ? Kind::Tap : (name == "down" ? Kind::Down : Kind::Hold);
        if (!p.Count(name == "hold" ? 3 : 2, usage) || !p.Coordinate(1, cmd.From.x) ||
            !p.Coordinate(2, cmd.From.y))
            return false;
        if (name == "hold" && !p.Seconds(3, cmd.Frames)) return false;
        if (!needsReleased(std::string(name).c_str())) return false;
        // A hold of 0.001 s rounds to 0 frames. It is raised to 1 because the runner presses at
        // step 0 and lifts at step Frames, so the two must differ.
        if (cmd.Command == Kind::Hold) cmd.Frames = cmd.Frames < 1 ? 1 : cmd.Frames;
        // Tap and hold lift by themselves; only down leaves the pointer pressed for the lines
        // after it.
        pressed = cmd.Command == Kind::Down;
        return true;
    }
    if (name == "move") {
        cmd.Command = Kind::Move;
        // The pressed flag is not asked here, so a move is accepted with the pointer up as well.
        return p.Count(2, "move X Y") && p.Coordinate(1, cmd.From.x) && p.Coordinate(2, cmd.From.y);
    }
    if (name == "up") {
        cmd.Command = Kind::Up;
        // "up X Y" lifts somewhere else than the last point, so the lift frame still moves: a flick.
        if (w.size() == 3) {
            if (!p.Coordinate(1, cmd.From.x) || !p.Coordinate(2, cmd.From.y)) return false;
            cmd.LiftsAt = true;
        } else if (!p.Count(0, "up [X Y]")) {
            return false;
        }
        if (!pressed) return p.Fail("'up' without a 'down' before it");
        pressed = false;
        return true;
    }
    if (name == "drag") {
        cmd.Command = Kind::Drag;
        if (!p.Count(5, "drag X1 Y1 X2 Y2 SECONDS") || !p.Coordinate(1, cmd.From.x) ||
            !p.Coordinate(2, cmd.From.y) || !p.Coordinate(3, cmd.To.x) || !p.Coordinate(4, cmd.To.y) ||
            !p.Seconds(5, cmd.Frames))
            return false;
        // With 0 moves the runner would lift right after the press and never reach the end point.
        cmd.Frames = cmd.Frames < 1 ? 1 : cmd.Frames;
        return needsReleased("drag");
    }
    if (name == "wheel") {
        cmd.Command = Kind::Wheel;
        // Only To.y is written; the line has no argument for a sideways turn.
        return p.Count(3, "wheel X Y NOTCHES") && p.Coordinate(1, cmd.From.x) &&
               p.Coordinate(2, cmd.From.y) && p.Coordinate(3, cmd.To.y);
    }
    if (name == "key") {
        cmd.Command = Kind::Key;
        if (!p.Count(1, "key NAME")) return false;
        const std::optional<KeyCode> key = KeyCodeFromName(w[1]);
        if (!key)
            return p.Fail("unknown key '" + Quote(w[1]) +
                          "' (back, escape, left, right, up, down, enter, space or tab)");
        cmd.Key = *key;
        return true;
    }
    if (name == "wait") {
        cmd.Command = Kind::Wait;
        return p.Count(1, "wait SECONDS") && p.Seconds(1, cmd.Frames);
    }
    if (name == "frames") {
        cmd.Command = Kind::Frames;
        return p.Count(1, "frames N") && p.WholeFrames(1, cmd.Frames);
    }
    if (name == "screenshot" || name == "dump") {
        cmd.Command = name == "screenshot" ? Kind::Screenshot : Kind::Dump;
        // Taken from the whole line instead of the second word, so a file name may contain blanks.
        cmd.Text = std::string(Rest(line, name));
        if (cmd.Text.empty()) return p.Fail("missing argument: " + std::string(name) + " FILE");
        return true;
    }
    if (name == "log") {
        cmd.Command = Kind::Log;
        cmd.Text = std::string(Rest(line, name));
        return true;
    }
    if (name == "tapon" || name == "expect") {
        cmd.Command = name == "tapon" ? Kind::TapOn : Kind::Expect;
        cmd.Text = std::string(Rest(line, name));
        if (cmd.Text.empty()) return p.Fail("missing argument: " + std::string(name) + " TEXT");
        // expect only looks at the scene, so it may stand between a down and its up.
        return name == "expect" || needsReleased("tapon");
    }
    if (name == "autoplay") {
        cmd.Command = Kind::Autoplay;
        double v = 0;
        if (!p.Count(1, "autoplay N")) return false;
        if (!ToNumber(w[1], v) || v < 1.0 || v != std::floor(v) || v > MaxLevels)
            return p.Fail("bad number '" + Quote(w[1]) + "' (a whole number of levels, 1 to 100000)");
        // The range was checked above, so the value fits an int and loses no fraction.
        cmd.Levels = static_cast<int>(v);
        // Its gestures need the finger.
        return needsReleased("autoplay");
    }
    return p.Fail("unknown command '" + Quote(name) + "'");
}

} // namespace

int InputScript::SecondsToFrames(double seconds) {
    // nearbyint rounds by the current rounding mode, by default to the nearest with halves to
    // even: 0.125 s is 7.5 and gives 8, 0.375 s is 22.5 and gives 22.
    return static_cast<int>(std::nearbyint(seconds * FramesPerSecond));
}

bool InputScript::Parse(std::string_view text, const std::string& name, InputScript& out,
                        std::string& errors) {
    out = InputScript{};
    errors.clear();
    InputScript script;
    script._name = name;
    bool pressed = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    // With <= the text after the last newline counts as a line even when it is empty. Empty text
    // is thus one blank line and parses to a script without commands.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers match what an editor
        // shows.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        InputScriptCommand cmd;
        cmd.Line = lineNumber;
        std::string error;
        if (ParseLine(line, cmd, pressed, error))
            script._commands.push_back(std::move(cmd));
        else
            errors += name + ":" + std::to_string(lineNumber) + ": " + error + "\n";
    }
    if (!errors.empty()) {
        // Drops the last newline, so newlines only separate the errors.
        errors.pop_back();
        return false;
    }
    out = std::move(script);
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& errors) {
    std::string text, reason;
    if (!Files::ReadAll(path, text, &reason)) {
        out = InputScript{};
        errors = path + ": cannot read the script: " + (reason.empty() ? "cannot open the file" : reason);
        return false;
    }
    return Parse(text, path, out, errors);
}

// These counts must agree with the steps InputScriptRunner::RunStep acts on; one too few would cut
// off the lift of a gesture.
int InputScript::FramesOf(const InputScriptCommand& c) {
    switch (c.Command) {
    case Kind::Tap:
    case Kind::TapOn:
        return 2;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Key:
    case Kind::Wheel:
        return 1;
    case Kind::Drag:
        // The press, the moves and the lift: 0.1 s gives 6 moves and 8 frames.
        return c.Frames + 2;
    case Kind::Hold:
        // The lift comes Frames frames after the press: 0.5 s gives 30, so 31 with the press.
        return c.Frames + 1;
    case Kind::Wait:
    case Kind::Frames:
        return c.Frames;
    case Kind::Screenshot:
    case Kind::Dump:
    case Kind::Log:
    case Kind::Expect:
    case Kind::Autoplay:
        return 0;
    }
    // Reached only by a value outside the enum, as the switch names every Kind.
    return 0;
}

int InputScript::TotalFrames() const {
    int total = 0;
    for (const InputScriptCommand& c : _commands)
        total += FramesOf(c);
    return total;
}

} // namespace Engine
