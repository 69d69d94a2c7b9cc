// The real binary driven by a script as a phone's finger (--input touch) or as a desktop mouse
// (--input mouse): the rules that differ between the two, the fingertip's margin on a tray piece
// and the flick of the tray, run end to end through the window-less game.

#include "platform/TempFolder.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using EngineTests::TempFolder;

namespace {

// Every run starts the same way: a fresh launch opens Relax level 1 and deals it into the tray.
const char* const Launch = "--seed 1 --now 2026-01-05T10:00:00";
const char* const Dealt = "wait 5\n";

struct Point {
    float X = 0.0f, Y = 0.0f;
};

// What a dump says about the tray and the pieces.
struct Scene {
    std::optional<Point> ContentAt;       // the tray's strip, in world units
    std::vector<std::string> TrayPieces;  // names, left to right
    std::vector<Point> TrayPieceScreen;   // their centres in script pixels
    std::vector<std::string> LoosePieces; // pieces with no holder (being dragged)
    float Width = 0.0f;                   // the screen, in script pixels
};

Scene ReadScene(const std::string& path) {
    Scene scene;
    const nlohmann::json dump = nlohmann::json::parse(Testing::ReadFile(path), nullptr, false);
    if (dump.is_discarded()) return scene;
    const float width = dump["screen"][0].get<float>(), height = dump["screen"][1].get<float>();
    scene.Width = width;
    float ortho = 5.0f, cameraX = 0.0f, cameraY = 0.0f;
    for (const auto& o : dump["objects"])
        if (o.contains("camera") && o["camera"].is_object()) {
            ortho = o["camera"]["orthographicSize"].get<float>();
            cameraX = o["position"][0].get<float>();
            cameraY = o["position"][1].get<float>();
        }
    const float pixelsPerUnit = height / (2.0f * ortho);
    const std::string content = "Gameplay/Deck/Content";
    const std::string slot = content + "/Deck Holder/";
    for (const auto& o : dump["objects"]) {
        const std::string p = o["path"].get<std::string>();
        const float x = o["position"][0].get<float>(), y = o["position"][1].get<float>();
        if (p == content) scene.ContentAt = Point{x, y};
        const std::size_t slash = p.rfind('/');
        const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
        if (name.rfind("Piece ", 0) != 0) continue;
        if (p.rfind(slot, 0) == 0 && p.find('/', slot.size()) == std::string::npos) {
            scene.TrayPieces.push_back(name);
            scene.TrayPieceScreen.push_back({width / 2.0f + (x - cameraX) * pixelsPerUnit,
                                             height / 2.0f - (y - cameraY) * pixelsPerUnit});
        } else if (p == name) {
            scene.LoosePieces.push_back(name);
        }
    }
    return scene;
}

// Runs `script` after the deal with --input `mode` (none: the default), and reads its "dump".
Scene PlayScript(const std::string& mode, const std::string& script) {
    TempFolder dir("input-" + (mode.empty() ? std::string("default") : mode));
    const std::string file = dir / "script.txt", dump = dir / "scene.json";
    std::ofstream(file) << Dealt << script << "dump " << dump << "\n";
    std::string args = std::string(Launch) + " --script '" + file + "'";
    if (!mode.empty()) args += " --input " + mode;
    const Testing::GameRun run = Testing::RunGame(dir, args);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    return ReadScene(dump);
}

class InputModeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dealt_ = PlayScript("", "");
        ASSERT_TRUE(Dealt_.ContentAt);
        ASSERT_GE(Dealt_.TrayPieces.size(), 3u) << "level 1 deals more pieces than that";
        ASSERT_TRUE(Dealt_.LoosePieces.empty());
    }

    // `frames` moves of (dx, dy) script pixels a frame from the centre of tray piece `index`.
    std::string Drag(std::size_t index, float dx, float dy, int frames, bool lift, bool flick = false) const {
        Point at = Dealt_.TrayPieceScreen[index];
        std::ostringstream s;
        s << "down " << at.X << " " << at.Y << "\n";
        for (int i = 0; i < frames; ++i) {
            at.X += dx;
            at.Y += dy;
            s << "move " << at.X << " " << at.Y << "\n";
        }
        if (flick)
            s << "up " << at.X + dx << " " << at.Y + dy << "\n";
        else if (lift)
            s << "up\n";
        return s.str();
    }

    // The first level's tutorial lets only the piece it demonstrates be picked: the tray piece
    // nearest the screen's centre line.
    std::size_t Demonstrated() const {
        std::size_t best = 0;
        for (std::size_t k = 1; k < Dealt_.TrayPieceScreen.size(); ++k)
            if (std::fabs(Dealt_.TrayPieceScreen[k].X - Dealt_.Width / 2.0f) <
                std::fabs(Dealt_.TrayPieceScreen[best].X - Dealt_.Width / 2.0f))
                best = k;
        return best;
    }

    Scene Dealt_;
};

// Sideways by 8 pixels a frame and up by 4: a mouse moves sideways and scrolls the tray; for a
// finger that is within the 5-pixel margin, so it reads as holding still, and the piece is picked
// once the hold has lasted. Without --input the script is a phone's touch, which drives both.
TEST_F(InputModeRunTest, AFingerWithinItsMarginPicksTheTrayPieceWhereAMouseScrollsTheTray) {
    const std::string gesture = Drag(Demonstrated(), 8.0f, -4.0f, 20, false) + "frames 1\n";
    const std::string& piece = Dealt_.TrayPieces[Demonstrated()];
    for (const std::string mode : {"touch", ""}) {
        SCOPED_TRACE(mode.empty() ? "default" : mode);
        const Scene s = PlayScript(mode, gesture);
        ASSERT_TRUE(s.ContentAt);
        EXPECT_EQ(s.LoosePieces, std::vector<std::string>{piece}) << "the piece was not picked";
        EXPECT_NEAR(s.ContentAt->X, Dealt_.ContentAt->X, 1e-4f) << "the tray moved under the finger";
    }
    const Scene mouse = PlayScript("mouse", gesture);
    ASSERT_TRUE(mouse.ContentAt);
    EXPECT_TRUE(mouse.LoosePieces.empty()) << "the mouse picked the piece";
    EXPECT_GT(mouse.ContentAt->X, Dealt_.ContentAt->X + 0.5f) << "the tray did not follow the mouse";
}

// A swipe that lifts while still moving: the finger's tray keeps going and slows; the mouse's
// stops where it was let go, as the finger's does when it lifts still.
TEST_F(InputModeRunTest, AFlickedFingerFlingsTheTrayOnAndAMouseDoesNot) {
    const std::string flick = Drag(2, -40.0f, 0.0f, 6, true, true) + "frames 8\n";
    const std::string still = Drag(2, -40.0f, 0.0f, 6, true) + "frames 8\n";
    const Scene touchFlick = PlayScript("touch", flick), touchStill = PlayScript("touch", still);
    const Scene mouseFlick = PlayScript("mouse", flick), mouseStill = PlayScript("mouse", still);
    for (const Scene* s : {&touchFlick, &touchStill, &mouseFlick, &mouseStill}) {
        ASSERT_TRUE(s->ContentAt);
        EXPECT_TRUE(s->LoosePieces.empty()) << "a swipe picked a piece";
    }
    EXPECT_LT(touchFlick.ContentAt->X, touchStill.ContentAt->X - 0.3f)
        << "flicked " << touchFlick.ContentAt->X << ", lifted still " << touchStill.ContentAt->X;
    EXPECT_NEAR(mouseFlick.ContentAt->X, mouseStill.ContentAt->X, 1e-3f);
}

TEST(InputModeRun, AnUnknownInputIsRefusedWithTwoNamingTheOption) {
    TempFolder dir("input-bad");
    for (const char* args : {"--input pen", "--input"}) {
        SCOPED_TRACE(args);
        const Testing::GameRun run = Testing::RunGame(dir, std::string(args) + " --frames 1");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output().find("--input needs touch, mouse or both"), std::string::npos) << run.output();
    }
}

} // namespace
