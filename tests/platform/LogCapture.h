#pragma once

#include "platform/core/Debug.h"

#include <string>
#include <vector>

namespace EngineTests {

// Collects every log line written while it lives and keeps them off stderr, so tests can check
// that an error was reported exactly once and what it named.
class LogCapture {
public:
    LogCapture() {
        Engine::Debug::SetStderrEnabled(false);
        _Previous = Engine::Debug::SetSink([this](Engine::LogLevel level, const std::string& line) {
            _Lines.push_back({level, line});
        });
    }
    ~LogCapture() {
        Engine::Debug::SetSink(std::move(_Previous));
        Engine::Debug::SetStderrEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        Engine::LogLevel Level;
        std::string Text;
    };
    const std::vector<Line>& Lines() const { return _Lines; }
    std::size_t Errors() const {
        std::size_t n = 0;
        for (const Line& line : _Lines)
            n += line.Level == Engine::LogLevel::Error ? 1 : 0;
        return n;
    }
    std::string All() const {
        std::string out;
        for (const Line& line : _Lines)
            out += line.Text + "\n";
        return out;
    }
    void Clear() { _Lines.clear(); }

private:
    std::vector<Line> _Lines;
    Engine::Debug::Sink _Previous;
};

} // namespace EngineTests
