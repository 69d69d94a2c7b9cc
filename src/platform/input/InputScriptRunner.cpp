#include "platform/input/InputScriptRunner.h"

#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneDump.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace Engine {

namespace {
using Kind = InputScriptCommand::Kind;

// Scripts are written like screenshots are read: y down from the top edge.
Vector2 ToEngine(Vector2 scriptPoint) {
    return {scriptPoint.x, static_cast<float>(Screen::height()) - scriptPoint.y};
}
} // namespace

InputScriptRunner::InputScriptRunner(InputScript script, ScreenshotHook screenshot, InputMode input)
    : _script(std::move(script)), _screenshot(std::move(screenshot)), _pointer(input) {}

bool InputScriptRunner::BeforeFrame() {
    const auto& commands = _script.Commands();
    while (!Failed() && _index < commands.size()) {
        const InputScriptCommand& c = commands[_index];
        int frames = InputScript::FramesOf(c);
        if (frames == 0) {
            if (c.Command == Kind::Screenshot || c.Command == Kind::Dump || c.Command == Kind::Log)
                RunInstant(c);
            ++_index;
            continue;
        }
        RunStep(c, _step);
        if (++_step >= frames) {
            _step = 0;
            ++_index;
        }
        ++_framesRun;
        return true;
    }
    return false;
}

void InputScriptRunner::Fail(const InputScriptCommand& c, const std::string& message) {
    _error = _script.Name() + ":" + std::to_string(c.Line) + ": " + message;
    Debug::LogError(_error);
}

void InputScriptRunner::RunInstant(const InputScriptCommand& c) {
    switch (c.Command) {
    case Kind::Screenshot:
        if (!_screenshot)
            Fail(c, "cannot take a screenshot: this run draws no pixels");
        else if (!_screenshot(c.Text))
            Fail(c, "cannot write the screenshot '" + c.Text + "'");
        break;
    case Kind::Dump: {
        Scene* scene = Scene::Active();
        if (scene == nullptr || !SceneDump::WriteFile(*scene, c.Text))
            Fail(c, "cannot write the dump '" + c.Text + "'");
        break;
    }
    case Kind::Log:
        Debug::Log("script: " + c.Text);
        break;
    default:
        break;
    }
}

void InputScriptRunner::RunStep(const InputScriptCommand& c, int step) {
    switch (c.Command) {
    case Kind::Down:
        _pointer.Press(ToEngine(c.From));
        break;
    case Kind::Move:
        _pointer.MoveTo(ToEngine(c.From));
        break;
    case Kind::Up:
        if (c.LiftsAt)
            _pointer.ReleaseAt(ToEngine(c.From));
        else
            _pointer.Release();
        break;
    case Kind::KeyBack:
        Input::InjectBackKey();
        break;
    case Kind::Tap:
        if (step == 0)
            _pointer.Press(ToEngine(c.From));
        else
            _pointer.Release();
        break;
    case Kind::Hold:
        if (step == 0)
            _pointer.Press(ToEngine(c.From));
        else if (step == c.Frames)
            _pointer.Release();
        break;
    case Kind::Drag:
        if (step == 0) {
            _pointer.Press(ToEngine(c.From));
        } else if (step <= c.Frames) {
            float t = static_cast<float>(step) / static_cast<float>(c.Frames);
            _pointer.MoveTo(ToEngine(Vector2::Lerp(c.From, c.To, t)));
        } else {
            _pointer.Release();
        }
        break;
    case Kind::Wait:
    case Kind::Frames:
    case Kind::Screenshot:
    case Kind::Dump:
    case Kind::Log:
        break;
    }
}

} // namespace Engine
