/*
 * Tests the text scripts that play pointer, key and wheel input into the engine. The parsing tests
 * give text to InputScript::Parse and check either the error text, with its file name and line
 * number, or the commands and frame counts that come out. The running tests hand a parsed script
 * to an InputScriptRunner, which is asked before a frame and then followed by one Rt->Step(). A
 * recorder component in the scene writes one line per frame into the fixture's Seen, so the
 * expected vectors read as frame-by-frame traces. Seen must be cleared between two runs in one
 * test, because they share it.
 */
#include "platform/input/InputScript.h"

#include "platform/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/input/InputScriptRunner.h"
#include "platform/input/PointerInjector.h"
#include "platform/render/Screen.h"
#include "platform/resources/Files.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Engine;
using EngineTests::TempFolder;

namespace {

// Uses EXPECT rather than ASSERT because the function returns a value, so a script that fails to
// parse is reported and the test goes on. The name "test.txt" given here is the one that runner
// errors start with further down.
InputScript MustParse(const std::string& text) {
    InputScript script;
    std::string errors;
    EXPECT_TRUE(InputScript::Parse(text, "test.txt", script, errors)) << errors;
    return script;
}

// Writes down, every frame, what a component sees of the first touch, the left button and the
// back key.
class InputRecorder : public Component {
public:
    // Borrowed from the fixture and written through without a null check, so it has to be set
    // before the first Update.
    std::vector<std::string>* Out = nullptr;
    // Puts the touch part first, then the mouse, the back key and the other keys. A tap sent as
    // mouse only therefore reads "- mouse-down 100,1720": no touch, then the button and its
    // position.
    void Update() override {
        std::ostringstream line;
        if (Input::touchCount() == 0) {
            line << "-";
        } else {
            Touch t = Input::GetTouch(0);
            // Indexed by the numeric value of the phase, so the names must stay in the order of
            // TouchPhase.
            const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            line << phases[static_cast<int>(t.phase)] << " " << t.position.x << "," << t.position.y;
        }
        if (Input::GetMouseButtonDown(0)) line << " mouse-down";
        if (Input::GetMouseButtonUp(0)) line << " mouse-up";
        // The position is written only while the button is held, which is why a release frame ends
        // in a bare "mouse-up".
        if (Input::GetMouseButton(0))
            line << " " << Input::mousePosition().x << "," << Input::mousePosition().y;
        if (Input::GetBackKeyDown()) line << " back";
        // Keys pressed in the same frame are written in the order of this list.
        for (KeyCode key : {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::Enter,
                            KeyCode::Space, KeyCode::Tab})
            if (Input::GetKeyDown(key)) line << " " << KeyCodeName(key);
        Out->push_back(line.str());
    }
};

// Gives each test a one-object scene whose recorder reports into Seen.
class InputScriptRunTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        // Expected positions depend on this height: a script y of 200 becomes 1920 - 200 = 1720.
        Screen::SetSize(1080, 1920);
        Rt->LoadScene("script",
                      [this] { GameObject::Create("Recorder")->AddComponent<InputRecorder>()->Out = &Seen; });
        Rt->Step(); // starts the recorder
        // Drops what the starting frame recorded, so that Seen[0] is the script's first frame and
        // Seen.size() counts frames from there.
        Seen.clear();
    }
    // Runs the script to its end plus `extra` frames, as the app loop does.
    void Run(InputScriptRunner& runner, int extra = 0) {
        // BeforeFrame must come before the step, since it injects the input that the step then
        // samples. Once it returns false, at the end or after a failure, no further step is made
        // for the script.
        while (runner.BeforeFrame())
            Rt->Step();
        // These frames get no BeforeFrame call, so they show what input is left over after the
        // last command.
        for (int i = 0; i < extra; ++i)
            Rt->Step();
    }
    // One entry per frame stepped; the screenshot test also uses its size as a frame clock.
    std::vector<std::string> Seen;
};

} // namespace

TEST(InputScriptParse, ErrorsNameTheirLine) {
    struct Case {
        // May hold two lines when the mistake needs an earlier "down" to be one.
        const char* badLine;
        const char* message;
    } cases[] = {
        {"tap 10", "missing argument: tap X Y"},
        {"tap 10 20 30", "too many arguments"},
        {"tap 10 x", "bad number 'x'"},
        {"move 1e999 2", "bad number"},
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"wait -1", "bad number '-1'"},
        {"wait soon", "bad number 'soon'"},
        {"frames 2.5", "bad number '2.5' (a whole number of frames)"},
        {"hold 1 2", "missing argument: hold X Y SECONDS"},
        {"drag 1 2 3 4", "missing argument: drag X1 Y1 X2 Y2 SECONDS"},
        {"key home", "unknown key 'home' (back, escape, left, right, up, down, enter, space or tab)"},
        {"key Tab", "unknown key 'Tab'"},
        {"key", "missing argument: key NAME"},
        {"wheel 1 2", "missing argument: wheel X Y NOTCHES"},
        {"wheel 1 2 up", "bad number 'up'"},
        {"screenshot", "missing argument: screenshot FILE"},
        {"dump   ", "missing argument: dump FILE"},
        {"up", "'up' without a 'down'"},
        {"up 5 5", "'up' without a 'down'"},
        {"down 1 1\nup 5", "too many arguments: up [X Y]"},
        {"down 1 1\nup 5 y", "bad number 'y'"},
        {"down 1 1\ntap 2 2", "tap while the pointer is still down"},
        {"tapon", "missing argument: tapon TEXT"},
        {"expect  ", "missing argument: expect TEXT"},
        {"down 1 1\ntapon Play", "tapon while the pointer is still down"},
        {"autoplay", "missing argument: autoplay N"},
        {"autoplay 1 2", "too many arguments: autoplay N"},
        {"autoplay 0", "bad number '0' (a whole number of levels, 1 to 100000)"},
        {"autoplay 1.5", "bad number '1.5'"},
        {"autoplay 100001", "bad number '100001'"},
        {"autoplay many", "bad number 'many'"},
        {"down 1 1\nautoplay 1", "autoplay while the pointer is still down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badLine);
        // Comments and blank lines count as lines too; the bad line is the fifth (or the sixth
        // when the case brings its own "down" first).
        std::string text =
            "# a comment\n\nwait 0.5\n   # indented comment\n" + std::string(c.badLine) + "\nlog done\n";
        int expectedLine = std::string(c.badLine).find('\n') == std::string::npos ? 5 : 6;
        InputScript script;
        std::string errors;
        EXPECT_FALSE(InputScript::Parse(text, "flow.txt", script, errors));
        // Searching for the message lets a case give only its beginning, such as "bad number" for
        // 1e999, while the file name and line number in front must match exactly.
        EXPECT_NE(errors.find("flow.txt:" + std::to_string(expectedLine) + ": " + c.message),
                  std::string::npos)
            << errors;
        // The good lines around the bad one are not handed back either: a failed parse leaves no
        // commands.
        EXPECT_TRUE(script.Commands().empty());
    }
}

TEST(InputScriptParse, EveryMistakeIsReportedBeforeAnythingRuns) {
    InputScript script;
    std::string errors;
    EXPECT_FALSE(InputScript::Parse("tap 1 2\nfly\ntap 3 4\nwait x\n", "s.txt", script, errors));
    EXPECT_NE(errors.find("s.txt:2: unknown command 'fly'"), std::string::npos);
    EXPECT_NE(errors.find("s.txt:4: bad number 'x'"), std::string::npos);
    EXPECT_EQ(errors.find("s.txt:1:"), std::string::npos);
}

TEST(InputScriptParse, ABadTokenIsQuotedShortWithItsControlBytesEscaped) {
    const std::string huge(10 * 1024 * 1024, 'x');
    struct Case {
        const char* Name;
        // A std::string rather than a char pointer, because one case contains a zero byte that
        // would end a C string early.
        std::string Line;
        std::string Quoted;
    };
    // A long token is cut to 80 characters plus "...", and control or non-ASCII bytes become \xNN
    // in upper-case hex. The binary case passes its length explicitly: 6 characters of "tap 1 "
    // and 4 raw bytes make 10, zero byte included.
    const Case cases[] = {
        {"a 10 MB command", huge, "unknown command '" + std::string(80, 'x') + "...'"},
        {"a 10 MB number", "wait " + huge, "bad number '" + std::string(80, 'x') + "...'"},
        {"a 10 MB key", "key " + huge, "unknown key '" + std::string(80, 'x') + "...'"},
        {"terminal commands", "\x1b]0;title\x07\x1b[2J 1", "unknown command '\\x1B]0;title\\x07\\x1B[2J'"},
        {"binary junk in a number", std::string("tap 1 \x01\xff\x00\x9b", 10),
         "bad number '\\x01\\xFF\\x00\\x9B'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        InputScript script;
        std::string errors;
        EXPECT_FALSE(InputScript::Parse(c.Line + "\n", "junk.txt", script, errors));
        // rfind with position 0 tests for a prefix without searching the rest. The failure text is
        // cut to 300 characters so that a broken limit does not print 10 MB.
        EXPECT_EQ(errors.rfind("junk.txt:1: " + c.Quoted, 0), 0u) << errors.substr(0, 300);
        // For the long command: 12 characters of place, 17 up to the opening quote, 83 of
        // shortened token and the closing quote make 113.
        EXPECT_LT(errors.size(), 200u);
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // pass for control bytes. A line break is below 0x20 as well, so a single error must not
        // end in one.
        for (char ch : errors)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << "raw byte " << int(ch);
    }
}

TEST(InputScriptParse, AMissingFileIsAnErrorNamingIt) {
    InputScript script;
    std::string errors;
    EXPECT_FALSE(InputScript::Load("/nonexistent/flow.txt", script, errors));
    EXPECT_NE(errors.find("/nonexistent/flow.txt"), std::string::npos);
}

TEST(InputScriptParse, CommandsKeepTheirArgumentsAndFrameCounts) {
    // The first line ends in \r\n to show that the carriage return is not taken for part of the
    // last argument.
    InputScript s = MustParse("tap 10 20\r\n"
                              "drag 1 2 3.5 4 0.5\n"
                              "hold 5 6 1\n"
                              "wait 0.25\n"
                              "frames 7\n"
                              "key back\n"
                              "screenshot shots/level 1.png\n"
                              "log  hello   world \n"
                              "hold 0 0 0\n"
                              "tapon  Next  level \n"
                              "expect LEVEL 2\n"
                              "autoplay 3\n"
                              "wheel 30 40 -2.5\n");
    const auto& c = s.Commands();
    // ASSERT, because the checks below index up to c[12].
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[0].Command, InputScriptCommand::Kind::Tap);
    EXPECT_EQ(c[0].From, Vector2(10, 20));
    EXPECT_EQ(c[1].To, Vector2(3.5f, 4));
    // Seconds become frames at 60 per second: 0.5 gives 30, the hold of 1 gives 60 and the wait of
    // 0.25 gives 15.
    EXPECT_EQ(c[1].Frames, 30);
    EXPECT_EQ(c[1].Line, 2);
    EXPECT_EQ(c[2].Frames, 60);
    EXPECT_EQ(c[3].Frames, 15);
    EXPECT_EQ(c[4].Frames, 7);
    EXPECT_EQ(c[6].Text, "shots/level 1.png");
    // Spaces at both ends are trimmed, those between the words are kept.
    EXPECT_EQ(c[7].Text, "hello   world");
    EXPECT_EQ(c[8].Frames, 1); // a hold always lasts at least a frame
    EXPECT_EQ(c[9].Command, InputScriptCommand::Kind::TapOn);
    EXPECT_EQ(c[9].Text, "Next  level");
    EXPECT_EQ(c[10].Command, InputScriptCommand::Kind::Expect);
    EXPECT_EQ(c[10].Text, "LEVEL 2");
    EXPECT_EQ(c[11].Command, InputScriptCommand::Kind::Autoplay);
    EXPECT_EQ(c[11].Levels, 3);
    EXPECT_EQ(c[12].Command, InputScriptCommand::Kind::Wheel);
    // A wheel command keeps the pointer position in From and the notches in To, sign included.
    EXPECT_EQ(c[12].From, Vector2(30, 40));
    EXPECT_EQ(c[12].To, Vector2(0, -2.5f));
    // 2 + (30 + 2) + (60 + 1) + 15 + 7 + 1 + 0 + 0 + (1 + 1) + 2 + 0 + 0 + 1: an autoplay lasts as
    // long as its levels take.
    EXPECT_EQ(s.TotalFrames(), 123);
}

TEST_F(InputScriptRunTest, TapDragAndHoldAreSeenFrameByFrameInTheEnginesCoordinates) {
    // Script y counts from the top: y=200 on a 1920 px screen is 1720 from the bottom.
    InputScriptRunner runner(MustParse("tap 100 200\n"
                                       "drag 100 200 400 800 0.05\n"
                                       "hold 500 500 0.05\n"
                                       "key back\n"));
    // The one extra frame yields the closing "-", which proves that nothing stays pressed.
    Run(runner, 1);
    // 0.05 s is 3 frames. The drag goes down, moves in 3 equal steps of 100 across and 200 down
    // the screen, and lifts in a frame of its own, 5 in all. The hold counts its down frame among
    // the 3, so 2 stationary frames follow before the release.
    std::vector<std::string> expected = {
        "Began 100,1720 mouse-down 100,1720",
        "Ended 100,1720 mouse-up",
        "Began 100,1720 mouse-down 100,1720",
        "Moved 200,1520 200,1520",
        "Moved 300,1320 300,1320",
        "Moved 400,1120 400,1120",
        "Ended 400,1120 mouse-up",
        "Began 500,1420 mouse-down 500,1420",
        "Stationary 500,1420 500,1420",
        "Stationary 500,1420 500,1420",
        "Ended 500,1420 mouse-up",
        "- back",
        "-", // after the script: nothing held
    };
    EXPECT_EQ(Seen, expected);
    EXPECT_TRUE(runner.Finished());
    // 2 for the tap, 5 for the drag, 4 for the hold and 1 for the key; the extra frame is not the
    // runner's.
    EXPECT_EQ(runner.FramesRun(), 12);
}

// Each key is down for the one frame its line takes; escape is the back key under another name.
TEST_F(InputScriptRunTest, KeysAreDownForTheirFrameOnly) {
    // "key up" and "key down" are arrow keys here and leave the pointer alone, so each line starts
    // with "-".
    InputScriptRunner runner(MustParse("key tab\nkey escape\nkey left\nframes 1\nkey right\nkey up\n"
                                       "key down\nkey enter\nkey space\n"));
    Run(runner, 1);
    std::vector<std::string> expected = {"- tab", "- back", "- left",  "-",       "- right",
                                         "- up",  "- down", "- enter", "- space", "-"};
    EXPECT_EQ(Seen, expected);
}

TEST_F(InputScriptRunTest, DownMoveUpAndWaitsTakeTheirFrames) {
    // Script y 1910 is 1920 - 1910 = 10 from the bottom. One frame for the down, three for the
    // wait, one each for the move, the pause and the up give seven lines.
    InputScriptRunner runner(MustParse("down 10 1910\nwait 0.05\nmove 20 1900\nframes 1\nup\n"));
    Run(runner);
    std::vector<std::string> expected = {
        "Began 10,10 mouse-down 10,10", "Stationary 10,10 10,10", "Stationary 10,10 10,10",
        "Stationary 10,10 10,10",       "Moved 20,20 20,20",      "Stationary 20,20 20,20",
        "Ended 20,20 mouse-up",
    };
    EXPECT_EQ(Seen, expected);
}

// "up X Y" lifts with motion in its last frame, which is what flicks the tray on.
TEST_F(InputScriptRunTest, AnUpWithAPointLiftsThereInTheSameFrame) {
    InputScriptRunner runner(MustParse("down 10 1910\nmove 20 1910\nup 60 1910\n"));
    Run(runner);
    std::vector<std::string> expected = {"Began 10,10 mouse-down 10,10", "Moved 20,10 20,10",
                                         "Ended 60,10 mouse-up"};
    EXPECT_EQ(Seen, expected);
    // Asked directly because the recorder writes no mouse position once the button is up.
    EXPECT_EQ(Input::mousePosition(), Vector2(60, 10));
}

// Each mode sends the gesture as its own device only.
TEST_F(InputScriptRunTest, TheInputModeChoosesTheDeviceTheGestureIsSentAs) {
    const struct {
        InputMode Mode;
        std::vector<std::string> Expected;
    } cases[] = {
        {InputMode::Both, {"Began 100,1720 mouse-down 100,1720", "Ended 100,1720 mouse-up"}},
        {InputMode::Touch, {"Began 100,1720", "Ended 100,1720"}},
        {InputMode::Mouse, {"- mouse-down 100,1720", "- mouse-up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PointerInjector::ModeName(c.Mode));
        // All modes run in the same scene, so the trace of the previous one has to go.
        Seen.clear();
        // The empty second argument is the screenshot callback, which a tap does not need.
        InputScriptRunner runner(MustParse("tap 100 200\n"), {}, c.Mode);
        Run(runner);
        EXPECT_EQ(Seen, c.Expected);
    }
}

TEST_F(InputScriptRunTest, ScreenshotDumpAndLogTakeNoFrameAndFailuresNameTheirLine) {
    TempFolder dir("script");
    std::vector<std::string> shots;
    std::string script = "screenshot " + (dir / "a.png") + "\nframes 2\ndump " + (dir / "scene.json") +
                         "\nlog halfway\nscreenshot " + (dir / "b.png") + "\n";
    // The callback notes how many frames had been recorded when it was called, which places a shot
    // between frames: the first before any, the second after both. Its return value tells the
    // runner whether the file was written.
    InputScriptRunner runner(MustParse(script), [&](const std::string& path) {
        shots.push_back(path + " after " + std::to_string(Seen.size()));
        return true;
    });
    Run(runner);
    EXPECT_EQ(Seen.size(), 2u);
    EXPECT_EQ(shots, (std::vector<std::string>{dir / "a.png" + " after 0", dir / "b.png" + " after 2"}));
    EXPECT_TRUE(Files::Exists(dir / "scene.json"));
    EXPECT_TRUE(Logged("script: halfway"));
    EXPECT_FALSE(runner.Failed());

    InputScriptRunner failing(MustParse("frames 1\n\nscreenshot /x.png\nframes 5\n"),
                              [](const std::string&) { return false; });
    Seen.clear();
    Run(failing);
    EXPECT_TRUE(failing.Failed());
    EXPECT_EQ(failing.Error(), "test.txt:3: cannot write the screenshot '/x.png'");
    EXPECT_EQ(Seen.size(), 1u); // nothing after the failure ran

    // With no callback a screenshot line cannot succeed, and the run must fail on that line.
    InputScriptRunner noPixels(MustParse("screenshot a.png\n"));
    Run(noPixels);
    EXPECT_TRUE(noPixels.Failed());
    EXPECT_NE(noPixels.Error().find("test.txt:1:"), std::string::npos);
}

// The autoplayer is the game's: the runner hands it the line's level count and the frames until it
// says it is done, and the next line starts on the frame after.
TEST_F(InputScriptRunTest, AnAutoplayLineGivesTheFramesToTheAutoplayerUntilItsLevelsArePlayed) {
    InputScriptRunner runner(MustParse("frames 1\nautoplay 2\ntap 100 200\n"));
    std::vector<int> begun;
    int frames = 0;
    // The first callback starts the play with the level count, the second is called once per frame
    // and returns true for as long as it wants more frames.
    runner.SetAutoplay({[&](int levels) { begun.push_back(levels); },
                        [&](std::string&) {
                            ++frames;
                            return frames < 4; // three frames of play, then done
                        }});
    Run(runner);
    EXPECT_FALSE(runner.Failed()) << runner.Error();
    EXPECT_EQ(begun, std::vector<int>{2});
    EXPECT_EQ(frames, 4);
    // frames 1, four frames of autoplay (the last sees it end), then the tap's two.
    ASSERT_EQ(Seen.size(), 7u);
    // Seen[0] is the plain frame and Seen[1] to Seen[4] belong to the autoplayer, so the tap
    // begins at Seen[5].
    EXPECT_EQ(Seen[4], "-");
    EXPECT_EQ(Seen[5].rfind("Began 100,1720", 0), 0u) << Seen[5];
    EXPECT_EQ(runner.FramesRun(), 7);
}

TEST_F(InputScriptRunTest, AFailedOrMissingAutoplayerFailsItsLine) {
    InputScriptRunner failing(MustParse("autoplay 1\nframes 5\n"));
    // Returning false ends the play in both outcomes; the error text is what makes it a failure,
    // as the test above returns false with none and passes.
    failing.SetAutoplay({[](int) {},
                         [](std::string& error) {
                             error = "autoplay: level 1 (4x5): no progress for 60 s";
                             return false;
                         }});
    Run(failing);
    EXPECT_TRUE(failing.Failed());
    EXPECT_EQ(failing.Error(), "test.txt:1: autoplay: level 1 (4x5): no progress for 60 s");
    EXPECT_TRUE(Seen.empty()); // nothing after the failure ran

    InputScriptRunner without(MustParse("log before\nautoplay 1\n"));
    Run(without);
    EXPECT_TRUE(without.Failed());
    EXPECT_EQ(without.Error(), "test.txt:2: autoplay: this run has no autoplayer");
}
