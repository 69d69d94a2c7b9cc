// The input script language. A script that parses must read back to the same commands when
// written out again; one that does not must say what is wrong, one line per mistake, each naming
// a line of the script. Neither may crash.

#include "FuzzSupport.h"
#include "platform/input/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

using Engine::InputScript;
using Engine::InputScriptCommand;
using Kind = Engine::InputScriptCommand::Kind;

namespace {

constexpr std::string_view Target = "InputScriptFuzz";
constexpr const char* Name = "fuzzed.txt";

// Nine significant digits bring every float back exactly.
std::string Number(float value) {
    // The longest form "%.9g" gives a float, such as -1.17549435e-38, has 15 characters, so 32
    // bytes hold it with its closing zero.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string Point(const Engine::Vector2& p) {
    return Number(p.x) + " " + Number(p.y);
}

// Frames as seconds that turn back into the same frame count.
std::string Seconds(int frames) {
    // Seventeen significant digits bring a double back exactly, so the text adds no error to the
    // division. At a rate of 60, for example, 90 frames would be written as 1.5.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", frames / static_cast<double>(InputScript::FramesPerSecond));
    return text;
}

// Gives the script text of one command from just the fields its kind uses. A kind added to the
// language needs a case here, since a value without one runs past the switch into Fail and ends
// the run.
std::string Write(const InputScriptCommand& c) {
    switch (c.Command) {
    case Kind::Tap:
        return "tap " + Point(c.From);
    case Kind::Down:
        return "down " + Point(c.From);
    case Kind::Move:
        return "move " + Point(c.From);
    case Kind::Up:
        // The position after "up" is optional. LiftsAt tells whether one was given, and Same
        // compares that flag, so a bare "up" must be written bare again.
        return c.LiftsAt ? "up " + Point(c.From) : "up";
    case Kind::Drag:
        return "drag " + Point(c.From) + " " + Point(c.To) + " " + Seconds(c.Frames);
    case Kind::Hold:
        return "hold " + Point(c.From) + " " + Seconds(c.Frames);
    case Kind::Wheel:
        // The wheel amount sits in To.y. To.x has no place in the text although Same compares it,
        // so both parses must fill it with the same value.
        return "wheel " + Point(c.From) + " " + Number(c.To.y);
    case Kind::Key:
        return "key " + std::string(Engine::KeyCodeName(c.Key));
    case Kind::Wait:
        return "wait " + Seconds(c.Frames);
    case Kind::Frames:
        return "frames " + std::to_string(c.Frames);
    case Kind::Screenshot:
        return "screenshot " + c.Text;
    case Kind::Dump:
        return "dump " + c.Text;
    case Kind::Log:
        return "log " + c.Text;
    case Kind::Autoplay:
        return "autoplay " + std::to_string(c.Levels);
    case Kind::TapOn:
        return "tapon " + c.Text;
    case Kind::Expect:
        return "expect " + c.Text;
    }
    // Fail does not return, so this path needs no return value.
    Fuzz::Fail(Target, "a command of no known kind");
}

// Each command on the line it came from, so the line numbers must come back too.
std::string WriteScript(const InputScript& script) {
    std::string text;
    int line = 1;
    for (const InputScriptCommand& c : script.Commands()) {
        for (; line < c.Line; ++line)
            text += '\n';
        text += Write(c);
    }
    return text;
}

// Floats are compared exactly, which Number's nine digits allow. A NaN differs from itself, so a
// command holding one would count as changed.
bool Same(const InputScriptCommand& a, const InputScriptCommand& b) {
    return a.Command == b.Command && a.Line == b.Line && a.From.x == b.From.x && a.From.y == b.From.y &&
           a.To.x == b.To.x && a.To.y == b.To.y && a.Frames == b.Frames && a.Levels == b.Levels &&
           a.Text == b.Text && a.LiftsAt == b.LiftsAt;
}

// Cuts the text at its newlines and holds each message to the form "fuzzed.txt:LINE: reason", with
// LINE from 1 to the given number of lines.
void CheckErrors(std::string_view errors, int lines) {
    Fuzz::Check(!errors.empty(), Target, "a refused script gave no reason");
    const std::string prefix = std::string(Name) + ":";
    std::size_t pos = 0;
    // The bound includes errors.size(), so a newline at the very end yields one last empty
    // message, which fails the prefix check. Afterwards pos is size + 1 and the loop ends.
    while (pos <= errors.size()) {
        std::size_t end = errors.find('\n', pos);
        if (end == std::string_view::npos) end = errors.size();
        const std::string_view message = errors.substr(pos, end - pos);
        Fuzz::Check(message.substr(0, prefix.size()) == prefix, Target,
                    "an error line does not name the script");
        std::size_t digits = prefix.size();
        int line = 0;
        // Reading stops once the value passes the line count, so a long run of digits cannot keep
        // growing the int. With 3 lines, "12345" stops at 12 and fails the range check below.
        while (digits < message.size() && message[digits] >= '0' && message[digits] <= '9' && line <= lines)
            line = line * 10 + (message[digits++] - '0');
        Fuzz::Check(digits > prefix.size() && line >= 1 && line <= lines, Target,
                    "an error line names no line of the script");
        Fuzz::Check(message.substr(digits, 2) == ": " && message.size() > digits + 2, Target,
                    "an error line says nothing after its line number");
        pos = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    std::string errors;
    if (!InputScript::Parse(text, Name, script, errors)) {
        Fuzz::Check(script.Commands().empty(), Target, "a refused script kept commands");
        int lines = 1;
        for (char c : text)
            lines += c == '\n' ? 1 : 0;
        CheckErrors(errors, lines);
        return 0;
    }
    Fuzz::Check(errors.empty(), Target, "a script that parsed reported errors");

    const std::string written = WriteScript(script);
    InputScript again;
    if (!InputScript::Parse(written, Name, again, errors))
        Fuzz::Fail(Target, "a script written from parsed commands does not parse: " + errors);
    // The sizes must agree before the loop below, which uses one index for both command lists.
    Fuzz::Check(again.Commands().size() == script.Commands().size(), Target,
                "the written script has another number of commands");
    for (std::size_t i = 0; i < script.Commands().size(); ++i)
        Fuzz::Check(Same(script.Commands()[i], again.Commands()[i]), Target,
                    "command " + std::to_string(i) + " reads back changed: " + Write(script.Commands()[i]));
    Fuzz::Check(again.TotalFrames() == script.TotalFrames(), Target, "the written script lasts another time");
    return 0;
}
