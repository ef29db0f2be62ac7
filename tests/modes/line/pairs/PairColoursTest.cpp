// The pair colours of the shipped connect page stay apart: on a 12 x 12 board a player must tell
// all 16 from each other and from the empty cells, also with the common colour-vision
// deficiencies. Distances are CIEDE2000 in CIELAB (D65); a deficiency is simulated on linear RGB
// with the full-severity matrices of Machado, Oliveira and Fernandes (2009).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<double, 3>;
using Lab = std::array<double, 3>;
using Matrix = std::array<std::array<double, 3>, 3>;

constexpr double kPi = 3.14159265358979323846;

double Radians(double deg) {
    return deg * kPi / 180;
}

// Undoes the sRGB curve for a channel in 0 to 1, with a straight piece near black and a power
// above it: hex 80 is 0.502 and becomes about 0.216. The vision matrices and the sums in ToLab
// need linear light.
double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Takes "#RRGGBB": the pairs start at 1, 3 and 5, so "#80FF00" gives 0.502, 1, 0. The size check
// is an EXPECT because an ASSERT cannot be used in a function that returns a value.
Rgb ParseHex(const std::string& html) {
    EXPECT_EQ(html.size(), 7u) << html;
    Rgb out{};
    for (int i = 0; i < 3; ++i) out[i] = std::stoi(html.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
    return out;
}

// A null vision means normal sight and skips the simulation.
Lab ToLab(const Rgb& srgb, const Matrix* vision) {
    Rgb l{ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
    if (vision) {
        Rgb m{};
        // The matrices have negative entries and some above 1, so a result can leave the range:
        // pure blue under protanopia gives red -0.204868, which is clamped to 0. The result goes
        // into m because each row needs all three unchanged channels.
        for (int i = 0; i < 3; ++i)
            m[i] = std::clamp((*vision)[i][0] * l[0] + (*vision)[i][1] * l[1] + (*vision)[i][2] * l[2], 0.0,
                              1.0);
        l = m;
    }
    // The divisors are the sums of the x and z rows, so white gives x = y = z = 1 and comes out as
    // L 100, a 0, b 0.
    const double x = (0.4124564 * l[0] + 0.3575761 * l[1] + 0.1804375 * l[2]) / 0.95047;
    const double y = 0.2126729 * l[0] + 0.7151522 * l[1] + 0.0721750 * l[2];
    const double z = (0.0193339 * l[0] + 0.1191920 * l[1] + 0.9503041 * l[2]) / 1.08883;
    // The straight piece avoids the cube root's endless slope at 0 and meets it at the threshold,
    // where both give 6/29. Black gives 16/116 and so L 0.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Ciede2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]), cb = (c1 + c2) / 2;
    // Stretches the a axis for dull colours: g is 0.5 for two greys, about 0.15 at a mean chroma
    // of 25, and nears 0 for strong colours.
    const double g = 0.5 * (1 - std::sqrt(std::pow(cb, 7) / (std::pow(cb, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
    const double c1p = std::hypot(a1, p[2]), c2p = std::hypot(a2, q[2]);
    // Hue in degrees from 0 up to 360. A grey has none and gets 0, which the mean hue below relies
    // on.
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = std::atan2(b, a) * 180 / kPi;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
    const double dL = q[0] - p[0], dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        // Takes the short way round the circle: from 350 to 10 the difference is -340, which
        // becomes 20. With a grey on either side it stays 0.
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    const double lb = (p[0] + q[0]) / 2, cbp = (c1p + c2p) / 2;
    // If one colour is grey, its hue is 0 and the sum is simply the other's hue. Otherwise the
    // mean must lie on the short arc: 350 and 10 are 340 apart and sum to 360, which gives 0 and
    // not 180.
    double hb = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hb = (h1 + h2) / 2;
        else
            hb = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hb - 30)) + 0.24 * std::cos(Radians(2 * hb)) +
                     0.32 * std::cos(Radians(3 * hb + 6)) - 0.20 * std::cos(Radians(4 * hb - 63));
    const double dTheta = 30 * std::exp(-std::pow((hb - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cbp, 7) / (std::pow(cbp, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lb - 50, 2) / std::sqrt(20 + std::pow(lb - 50, 2));
    const double sc = 1 + 0.045 * cbp, sh = 1 + 0.015 * cbp * t;
    // Couples the chroma and hue differences around blue: dTheta peaks at 30 for a mean hue of 275
    // and fades quickly on both sides.
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// The published reference pairs of the formula, so the measure itself is right.
TEST(PairColours, TheDistanceMatchesItsReferenceValues) {
    struct Case {
        Lab p, q;
        double distance;
    } cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Ciede2000(c.p, c.q), c.distance, 1e-4);
        // The distance must not depend on the order of its arguments, because the colour test
        // measures each pair one way only.
        EXPECT_NEAR(Ciede2000(c.q, c.p), c.distance, 1e-4);
    }
}

// Where in the page a component of `type` is, and that component.
const nlohmann::json* FindComponent(const nlohmann::json& node, const std::string& type) {
    // A node's own components come before its children, depth first. The result points into the
    // caller's JSON, which must outlive it.
    if (node.contains("components"))
        for (const auto& c : node["components"])
            if (c.value("type", "") == type) return &c;
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (const nlohmann::json* found = FindComponent(child, type)) return found;
    return nullptr;
}

TEST(PairColours, SixteenColoursStayApartForEveryVision) {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/assets/Window/SquareBlock_Play_Page.json");
    ASSERT_TRUE(file) << "the connect page layout";
    const nlohmann::json page = nlohmann::json::parse(file);
    const nlohmann::json* input = FindComponent(page, "SquareBlockInput");
    ASSERT_NE(input, nullptr);
    std::vector<Rgb> colours;
    for (const auto& c : (*input)["imageColors"]) colours.push_back(ParseHex(c.get<std::string>()));
    // The loops below run over whatever was read, so a short list would pass with fewer pairs
    // checked.
    ASSERT_EQ(colours.size(), 16u) << "one colour per pair of the largest boards";
    // The empty cell the lines are drawn on.
    const nlohmann::json* cellImage = nullptr;
    // Only direct children of the page are matched by name; the Image may lie deeper inside that
    // child.
    for (const auto& child : page["children"])
        if (child.value("name", "") == "Board") cellImage = FindComponent(child, "Image");
    ASSERT_NE(cellImage, nullptr);
    const Rgb cell = ParseHex((*cellImage)["color"].get<std::string>());

    // Each row of these matrices sums to 1 within rounding, so greys stay as they are. That is a
    // quick check after editing a number.
    static const Matrix kProtan{
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix kDeutan{
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const Matrix kTritan{
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    // pairFloor is the least distance between two colours, cellFloor that between a colour and the
    // empty cell. Both are lower for the deficiencies, which leave fewer differences to see.
    struct Vision {
        const char* name;
        const Matrix* matrix;
        double pairFloor, cellFloor;
    } visions[] = {
        {"normal vision", nullptr, 20, 20},
        {"protanopia", &kProtan, 9.5, 15},
        {"deuteranopia", &kDeutan, 9.5, 15},
        {"tritanopia", &kTritan, 9.5, 15},
    };
    for (const Vision& v : visions) {
        std::vector<Lab> lab;
        for (const Rgb& c : colours) lab.push_back(ToLab(c, v.matrix));
        // The cell goes through the same matrix as the colours, since both are seen by the same
        // eye.
        const Lab cellLab = ToLab(cell, v.matrix);
        for (size_t i = 0; i < lab.size(); ++i) {
            EXPECT_GE(Ciede2000(lab[i], cellLab), v.cellFloor)
                << v.name << ": colour " << i << " on an empty cell";
            // Starting at i + 1 takes each pair once, 120 for 16 colours, and keeps a colour from
            // being measured against itself, which would give 0.
            for (size_t k = i + 1; k < lab.size(); ++k)
                EXPECT_GE(Ciede2000(lab[i], lab[k]), v.pairFloor)
                    << v.name << ": colours " << i << " and " << k;
        }
    }
}

}  // namespace
