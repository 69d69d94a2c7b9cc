/*
 * Checks a simulation of colour vision deficiencies from its inputs to its results. The matrices
 * in the code are compared with a CSV copy read from PRISMORY_SHARED_DATA_DIR, and a few colours
 * are then run through the whole path of decoding, multiplying, clamping and encoding. The last
 * two tests cover what has to pass through unchanged and the text names of the vision modes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "colors/ColorVision.h"
#include "colors/CvdSimulation.h"
#include "platform/math/Color.h"

using Engine::Color;
using Varnet::Colors::ColorVision;
using Varnet::Colors::CvdSimulation;

namespace {

// type -> rows, as printed in the paper's severity-1.0 tables.
std::map<std::string, CvdSimulation::Matrix> ReadPublishedMatrices() {
    // An unreadable file leaves the map empty, and the caller's size check reports it.
    std::ifstream in(std::string(PRISMORY_SHARED_DATA_DIR) + "/machado2009-cvd-matrices.csv");
    std::map<std::string, CvdSimulation::Matrix> out;
    std::string line;
    while (std::getline(in, line)) {
        // Only blank and # lines are skipped. There is no header handling, so a line of column
        // titles would make std::stoi throw.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string type, cell;
        std::getline(fields, type, ',');
        std::getline(fields, cell, ',');
        // A line holds a type, a row number and three coefficients. Row numbers count from 0 and
        // index the matrix directly, so they must be 0, 1 or 2.
        const int row = std::stoi(cell);
        for (int c = 0; c < 3; ++c) {
            std::getline(fields, cell, ',');
            // The map creates a type's matrix on its first line, and that type's later lines fill
            // the same matrix, so the lines may come in any order.
            out[type][static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = std::stod(cell);
        }
    }
    return out;
}

TEST(CvdSimulationTest, UsesThePublishedMatricesAtFullSeverity) {
    const auto published = ReadPublishedMatrices();
    // Stops here when data is missing, since the lookup by name further down would otherwise
    // throw.
    ASSERT_EQ(published.size(), 3u) << "matrices missing from " << PRISMORY_SHARED_DATA_DIR;
    const std::pair<const char*, ColorVision> types[] = {
        {"protan", ColorVision::Protan}, {"deutan", ColorVision::Deutan}, {"tritan", ColorVision::Tritan}};
    for (const auto& [name, vision] : types) {
        SCOPED_TRACE(name);
        const CvdSimulation::Matrix& m = CvdSimulation::MatrixOf(vision);
        // Row and column are checked in place, so a matrix stored transposed is caught as well as
        // a mistyped digit.
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t c = 0; c < 3; ++c)
                EXPECT_DOUBLE_EQ(m[r][c], published.at(name)[r][c]) << "row " << r << " column " << c;
    }
}

// Expected values from an independent evaluation of the model: decode sRGB, multiply, clamp,
// encode. Applying the matrix to the gamma-encoded values instead moves every one of them.
TEST(CvdSimulationTest, AppliesTheMatrixInLinearRgbAndClamps) {
    // Pure red is (1, 0, 0) in linear RGB, so its result is the first column of the matrix,
    // clamped and encoded. In the Protan row, the red output of 0.426608 decodes to about 0.1523,
    // which is the matrix's top left coefficient.
    struct Case {
        Color In;
        ColorVision Vision;
        Color Out;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, ColorVision::Protan, {0.426608f, 0.372654f, 0.0f}},
        {{1.0f, 0.0f, 0.0f}, ColorVision::Deutan, {0.640060f, 0.565807f, 0.0f}},
        {{1.0f, 0.0f, 0.0f}, ColorVision::Tritan, {1.0f, 0.0f, 0.058386f}},
        {{0.0f, 1.0f, 0.0f}, ColorVision::Protan, {1.0f, 0.899428f, 0.0f}}, // red clamped from 1.05
        {{0.0f, 0.0f, 1.0f}, ColorVision::Tritan, {0.0f, 0.420380f, 0.587279f}},
        {{0.8f, 0.4f, 0.2f}, ColorVision::Protan, {0.511696f, 0.457628f, 0.175910f}},
        {{0.8f, 0.4f, 0.2f}, ColorVision::Deutan, {0.608539f, 0.546899f, 0.191920f}},
        {{0.8f, 0.4f, 0.2f}, ColorVision::Tritan, {0.876656f, 0.315624f, 0.357130f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Varnet::Colors::ColorVisionName(c.Vision) << " of (" << c.In.r
                                        << ", " << c.In.g << ", " << c.In.b << ")");
        const Color seen = CvdSimulation::Simulate(c.In, c.Vision);
        EXPECT_NEAR(seen.r, c.Out.r, 2e-6);
        EXPECT_NEAR(seen.g, c.Out.g, 2e-6);
        EXPECT_NEAR(seen.b, c.Out.b, 2e-6);
    }
}

TEST(CvdSimulationTest, NormalVisionAndAlphaPassThrough) {
    // 0.25 differs from the alpha of 1 that a colour gets when none is given, so a dropped alpha
    // would be noticed.
    const Color c{0.3f, 0.6f, 0.9f, 0.25f};
    EXPECT_EQ(CvdSimulation::Simulate(c, ColorVision::Normal), c);
    for (ColorVision vision : Varnet::Colors::Deficiencies)
        EXPECT_EQ(CvdSimulation::Simulate(c, vision).a, 0.25f);
}

TEST(CvdSimulationTest, ModeNamesReadBackAndNothingElseReads) {
    for (ColorVision vision :
         {ColorVision::Normal, ColorVision::Protan, ColorVision::Deutan, ColorVision::Tritan})
        EXPECT_EQ(Varnet::Colors::ParseColorVision(Varnet::Colors::ColorVisionName(vision)), vision);
    // Matching is exact: other capitals, longer words, surrounding whitespace and numbers are all
    // refused.
    for (const char* bad : {"", "Protan", "protanopia", " deutan", "tritan\n", "3"})
        EXPECT_FALSE(Varnet::Colors::ParseColorVision(bad).has_value()) << bad;
}

} // namespace
