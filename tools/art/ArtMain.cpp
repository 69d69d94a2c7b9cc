// Draws every sprite of the game into <assets> under its resource path, then the contact sheet.

#include "AdArt.h"
#include "AssetWriter.h"
#include "BoardArt.h"
#include "ContactSheet.h"
#include "EffectArt.h"
#include "MockScreen.h"
#include "PictureArt.h"
#include "PiecePreview.h"
#include "PieceSet.h"
#include "RewardArt.h"
#include "WidgetArt.h"

#include <cstdio>
#include <exception>
#include <string>

using namespace Varnet::Art;

namespace {

// Writes one theme's images under its own folder. File names count from 1 while the arrays count
// from 0, so for theme 2 Bodies[0] becomes "Sprites/Pieces/Theme 2/Pieces/1". Bodies, outlines and
// keys share the folder as their section, while shadows get a section of their own.
void SavePieces(AssetWriter& out, const PieceSet& set) {
    const std::string folder = "Sprites/Pieces/Theme " + std::to_string(set.Theme);
    for (int body = 1; body <= 4; ++body) {
        const auto& image = set.Bodies[static_cast<std::size_t>(body - 1)];
        out.Save(folder + "/Pieces/" + std::to_string(body), image.Pixels, image.Settings(), folder);
    }
    for (int body = 1; body <= 4; ++body) {
        const auto& image = set.Outlines[static_cast<std::size_t>(body - 1)];
        out.Save(folder + "/Outlines/" + std::to_string(body), image.Pixels, image.Settings(), folder);
    }
    // The loop index doubles as a Side value, so Keys must be stored in the numeric order of that
    // enum or images land under the wrong names.
    for (int side = 0; side < 4; ++side) {
        const auto& image = set.Keys[static_cast<std::size_t>(side)];
        out.Save(folder + "/Keys/" + PieceLayout::KeyImage(static_cast<Side>(side)), image.Pixels,
                 image.Settings(), folder);
    }
    for (const auto& [name, image] : set.Shadows)
        out.Save(folder + "/Shadows/" + name, image.Pixels, image.Settings(), folder + "/Shadows");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <assets folder> <contact sheet.png>\n", argv[0]);
        return 2;
    }
    // A bad layout stops the run before the writer exists, so no sprite on disk is touched. It
    // exits with 1, against 2 for wrong arguments.
    if (const std::string problem = PieceLayout::Check(); !problem.empty()) {
        std::fprintf(stderr, "piece layout: %s\n", problem.c_str());
        return 1;
    }
    AssetWriter out(argv[1]);
    std::vector<ContactSheet::Picture> pictures;
    // The sets stay alive past their saving because the picture art, the previews and the mock
    // screens below all draw from them.
    std::vector<PieceSet> sets;
    for (int theme = 1; theme <= 4; ++theme) {
        sets.push_back(PieceSet::Make(theme));
        SavePieces(out, sets.back());
    }
    BoardArt::Draw(out);
    WidgetArt::Draw(out);
    RewardArt::Draw(out);
    EffectArt::Draw(out);
    AdArt::Draw(out);
    PictureArt::Draw(out, sets.front());
    for (const PieceSet& set : sets) {
        const std::string name = "Theme " + std::to_string(set.Theme);
        pictures.push_back({name + ", tabs in the neighbour's colour",
                            PiecePreview::Board(set, 5, 4, PiecePreview::Style::Keys, 0.0, 90)});
        pictures.push_back(
            {name + ", pulled apart", PiecePreview::Board(set, 5, 4, PiecePreview::Style::Keys, 0.22, 90)});
        pictures.push_back({name + ", outline style",
                            PiecePreview::Board(set, 5, 4, PiecePreview::Style::Outline, 0.0, 90)});
    }
    // An exception here ends the run before the contact sheet is written, though the sprites saved
    // above are already on disk.
    try {
        pictures.push_back({"A level in play (Theme 1)", MockScreen::Play(out, sets.front())});
        pictures.push_back({"The level-end popup", MockScreen::LevelEnd(out, sets.front())});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mock screens: %s\n", e.what());
        return 1;
    }
    for (const PieceSet& set : sets)
        pictures.push_back({"Theme " + std::to_string(set.Theme) + " up close",
                            PiecePreview::Board(set, 3, 3, PiecePreview::Style::Keys, 0.12, 190)});
    // Entries also holds sprites whose files failed to write, since Save records the image either
    // way.
    if (!ContactSheet::Write(argv[2], out.Entries(), pictures)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    // A failed sprite does not stop the run, so one pass lists the failed paths together and then
    // exits with 1.
    for (const std::string& failure : out.Failures())
        std::fprintf(stderr, "cannot write %s\n", failure.c_str());
    return out.Ok() ? 0 : 1;
}
