/*
 * Checks a CIEDE2000 colour difference in three ways: against reference pairs, against known
 * CIELAB values of a few sRGB colours, and as a search for the closest two cells in a list. The
 * pairs are read at run time from a CSV file under PRISMORY_SHARED_DATA_DIR, so the first test
 * needs that directory, while the other two carry their expected values in the code. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "colors/Ciede2000.h"
#include "platform/math/Color.h"

using Engine::Color;
using Varnet::Colors::Ciede2000;

namespace {

struct PublishedPair {
    Ciede2000::Lab First, Second;
    double Expected;
};

// Blank lines and # lines are skipped, and the first line left is dropped as the header. A file
// that cannot be opened gives an empty list, which the caller's size check turns into a failure.
std::vector<PublishedPair> ReadPublishedPairs() {
    std::ifstream in(std::string(PRISMORY_SHARED_DATA_DIR) + "/ciede2000-pairs.csv");
    std::vector<PublishedPair> pairs;
    std::string line;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        std::istringstream fields(line);
        double v[7] = {};
        char comma = 0;
        // No comma precedes the first number, so it is read apart from the six comma-and-number
        // steps.
        fields >> v[0];
        for (int i = 1; i < 7; ++i)
            fields >> comma >> v[i];
        if (!fields) ADD_FAILURE() << "unreadable row: " << line;
        pairs.push_back({{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, v[6]});
    }
    return pairs;
}

TEST(Ciede2000Test, ReproducesPublishedPairsSymmetrically) {
    const std::vector<PublishedPair> pairs = ReadPublishedPairs();
    ASSERT_EQ(pairs.size(), 34u) << "reference pairs missing from " << PRISMORY_SHARED_DATA_DIR;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "pair " << i + 1);
        const PublishedPair& p = pairs[i];
        EXPECT_NEAR(Ciede2000::DeltaE(p.First, p.Second), p.Expected, 5e-5);
        // Swapping the arguments must not change the result.
        EXPECT_NEAR(Ciede2000::DeltaE(p.Second, p.First), p.Expected, 5e-5);
    }
}

TEST(Ciede2000Test, ConvertsSrgbToCielab) {
    // Tolerance is per row: white and black are exact to 1e-9, while red and blue are given to two
    // decimals and get 0.01.
    struct Case {
        Color Rgb;
        double L, A, B, Tolerance;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f, 1.0f}, 100.0, 0.0, 0.0, 1e-9},
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0.0, 0.0, 0.0, 1e-9},
        {{1.0f, 0.0f, 0.0f, 1.0f}, 53.24, 80.09, 67.20, 0.01},
        {{0.0f, 0.0f, 1.0f, 1.0f}, 32.30, 79.19, -107.86, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rgb " << c.Rgb.r << ", " << c.Rgb.g << ", " << c.Rgb.b);
        const Ciede2000::Lab lab = Ciede2000::FromColor(c.Rgb);
        EXPECT_NEAR(lab.L, c.L, c.Tolerance);
        EXPECT_NEAR(lab.A, c.A, c.Tolerance);
        EXPECT_NEAR(lab.B, c.B, c.Tolerance);
    }
}

TEST(Ciede2000Test, SmallestDifferenceComparesEveryPairOfDistinctCells) {
    const Color white{1.0f, 1.0f, 1.0f, 1.0f}, black{0.0f, 0.0f, 0.0f, 1.0f};
    const Color red{1.0f, 0.0f, 0.0f, 1.0f}, blue{0.0f, 0.0f, 1.0f, 1.0f};
    struct Case {
        const char* Name;
        std::vector<Color> Cells;
        double Expected;
    };
    // Black to white is exactly 100: both lack chroma and their mean lightness is 50.
    const Case cases[] = {
        {"a cell is not compared with itself", {white, black}, 100.0},
        {"repeat at the far ends", {black, white, red, black}, 0.0},
        {"repeat in the last two cells", {red, white, black, blue, blue}, 0.0},
        {"alpha is ignored", {white, red, white.WithAlpha(0.0f)}, 0.0},
        {"one cell", {red}, std::numeric_limits<double>::infinity()},
        {"no cells", {}, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const double smallest = Ciede2000::SmallestDifference(c.Cells);
        // Infinity minus infinity is NaN, so a distance to the expected value means nothing for
        // lists with no pair to compare.
        if (std::isinf(c.Expected)) {
            EXPECT_TRUE(std::isinf(smallest));
        } else {
            EXPECT_NEAR(smallest, c.Expected, 1e-9);
        }
    }
}

} // namespace
