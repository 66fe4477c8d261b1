// A text's transform against the plain rule it stands for, bit for bit:
// its axes from the arbitrary axis rule and its rotation, the images of
// those axes under the matrix, the new normal, height, width factor,
// thickness and rotation from them. The entity takes short ways for the
// common cases (a text unturned in the world plane, a zero angle); they
// must give every bit the rule gives, the sign of a zero included, and the
// same answer where the matrix is refused.
#include "ArxTestSupport.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/ArxTextFrames.h"
#include "platform/arx/base/AcGePlane.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// What a transform changes in a text.
struct TextState {
    AcGePoint3d position, alignment;
    AcGeVector3d normal;
    double height = 0.0, widthFactor = 1.0, rotation = 0.0, thickness = 0.0;
};

TextState stateOf(const AcDbText& t)
{
    return {t.position(), t.alignmentPoint(), t.normal(), t.height(), t.widthFactor(), t.rotation(), t.thickness()};
}

// The rule, written out without any short way.
Acad::ErrorStatus ruleTransform(TextState& t, const AcGeMatrix3d& xform)
{
    const AcGeVector3d ocsX = t.normal.perpVector();
    const AcGeVector3d ocsY = t.normal.crossProduct(ocsX).normal();
    const AcGeVector3d dirX = ocsX * std::cos(t.rotation) + ocsY * std::sin(t.rotation);
    const AcGeVector3d dirY = t.normal.crossProduct(dirX).normal();
    const AcGeVector3d newX = xform * dirX;
    const AcGeVector3d newY = xform * dirY;
    AcGeVector3d newN = newX.crossProduct(newY);
    const double sx = newX.length(), sy = newY.length(), sn = newN.length();
    const double zero = AcGeContext::gTol.equalVector();
    if (sx <= zero || sy <= zero || sn <= zero) return Acad::eDegenerateGeometry;
    newN = {newN.x / sn, newN.y / sn, newN.z / sn};
    t.position = xform * t.position;
    t.alignment = xform * t.alignment;
    t.height *= sy;
    t.widthFactor *= sx / sy;
    t.thickness *= (xform * t.normal).length();
    t.normal = newN;
    const AcGeVector3d ax = newN.perpVector();
    const AcGeVector3d ay = newN.crossProduct(ax).normal();
    double a = std::fmod(std::atan2(newX.dotProduct(ay), newX.dotProduct(ax)), kTwoPi);
    t.rotation = a < 0.0 ? a + kTwoPi : a;
    return Acad::eOk;
}

// A number that is none compares as any other: its sign and payload follow
// which operand of a sum the compiled code hands the processor first, which
// differs between builds (the sanitizer build's among them) and means nothing.
std::vector<uint64_t> bitsOf(const TextState& t)
{
    std::vector<uint64_t> out;
    for (const double v : {t.position.x, t.position.y, t.position.z, t.alignment.x, t.alignment.y, t.alignment.z,
                           t.normal.x, t.normal.y, t.normal.z, t.height, t.widthFactor, t.rotation, t.thickness})
        out.push_back(std::isnan(v) ? ~uint64_t{0} : std::bit_cast<uint64_t>(v));
    return out;
}

// A fixed sequence of numbers in [-1, 1): the same cases on every run.
struct Numbers {
    uint64_t state = 0x9e3779b97f4a7c15u;
    double next()
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(state >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }
};

AcGeMatrix3d withEntry(AcGeMatrix3d m, int row, int column, double v)
{
    m.entry[row][column] = v;
    return m;
}

// Matrices of every kind the drawing meets and some it should not:
// block placements as references make them, turns, mirrors, stretches,
// signed zeros in the linear part, refused (flat) ones and ones holding
// an infinity or no number.
std::vector<AcGeMatrix3d> matrices()
{
    std::vector<AcGeMatrix3d> out;
    Numbers n;
    const AcGePoint3d at(1234.5, -678.25, 0.0);
    out.push_back(AcGeMatrix3d::kIdentity);
    out.push_back(AcGeMatrix3d::translation(AcGeVector3d(10, -20, 0.5)));
    for (const double s : {1.0, 20.0, 0.37, 7.5, 1e-3, 3.0e5})
        for (const double angle : {0.0, -0.0, std::numbers::pi / 2, std::numbers::pi, 0.3, -1.2, 4.0})
            for (const AcGeVector3d& normal : {AcGeVector3d::kZAxis, AcGeVector3d(0, 0, -1), AcGeVector3d(0.6, 0, 0.8)}) {
                AcDbBlockReference ref(at, AcDbObjectId::kNull);
                ref.setScaleFactors(AcGeScale3d(s));
                ref.setRotation(angle);
                ref.setNormal(normal);
                out.push_back(ref.blockTransform());
                ref.setScaleFactors(AcGeScale3d(s, -s, 2 * s));
                out.push_back(ref.blockTransform());
            }
    for (int k = 0; k < 16; ++k) out.push_back(AcGeMatrix3d::rotation(k * std::numbers::pi / 8, AcGeVector3d::kZAxis, at));
    out.push_back(AcGeMatrix3d::alignCoordSys(at, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, at,
                                              AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis));
    out.push_back(AcGeMatrix3d::mirroring(AcGePlane(at, AcGeVector3d::kXAxis)));
    out.push_back(AcGeMatrix3d::mirroring(AcGePlane(at, AcGeVector3d(1, 1, 0))));
    for (int k = 0; k < 40; ++k) {
        AcGeMatrix3d m;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) m.entry[r][c] = n.next() * (c == 3 ? 1000.0 : 3.0);
        out.push_back(m);
        out.push_back(AcGeMatrix3d::rotation(n.next() * 7.0, AcGeVector3d(n.next(), n.next(), n.next()), at) *
                      AcGeMatrix3d::scaling(1.0 + n.next() * 0.5, at));
    }
    // Signed zeros and exact ones in the linear part: the additions of the
    // products with the text's zero components decide the zeros' signs.
    AcGeMatrix3d negativeZeros;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) negativeZeros.entry[r][c] = r == c ? 2.0 : -0.0;
    out.push_back(negativeZeros);
    out.push_back(withEntry(negativeZeros, 0, 0, -0.0));
    out.push_back(withEntry(withEntry(negativeZeros, 1, 1, -0.0), 0, 1, 1.0));
    out.push_back(withEntry(AcGeMatrix3d::kIdentity, 0, 0, -1.0));
    out.push_back(withEntry(AcGeMatrix3d::kIdentity, 2, 2, -3.0));
    out.push_back(withEntry(AcGeMatrix3d::kIdentity, 0, 1, -2.0));
    // Refused: flat in the text's plane, or everything onto a point.
    out.push_back(withEntry(AcGeMatrix3d::kIdentity, 0, 0, 0.0));
    out.push_back(withEntry(AcGeMatrix3d::kIdentity, 1, 1, 0.0));
    out.push_back(withEntry(AcGeMatrix3d::kIdentity, 2, 2, 0.0));
    out.push_back(AcGeMatrix3d::scaling(0.0, at));
    // No number and infinities, in the linear part and the translation.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double bad : {inf, -inf, nan})
        for (const int r : {0, 2})
            for (const int c : {0, 1, 2, 3}) out.push_back(withEntry(AcGeMatrix3d::kIdentity, r, c, bad));
    return out;
}

// Texts of every placement: in the world plane (with zeros of either
// sign), upside down, in slanted planes; unturned (either zero), turned,
// beyond a full turn; with and without thickness.
std::vector<TextState> texts()
{
    const AcGeVector3d normals[] = {{0.0, 0.0, 1.0},  {-0.0, 0.0, 1.0}, {0.0, -0.0, 1.0}, {0.0, 0.0, -1.0},
                                    {1e-3, 0.0, 1.0}, {0.6, 0.0, 0.8},  {0.0, 1.0, 0.0}, {-0.48, 0.6, 0.64}};
    const double rotations[] = {0.0, -0.0, std::numbers::pi / 2, 0.3, 5.5, -2.0, 7.0};
    const double thicknesses[] = {0.0, -0.0, 2.5};
    std::vector<TextState> out;
    for (const AcGeVector3d& n : normals)
        for (const double r : rotations)
            for (const double t : thicknesses) {
                TextState s;
                s.position = AcGePoint3d(-1.0, 0.0, 0.0);
                s.alignment = AcGePoint3d(6.123233995736766e-17, 1.0, -0.0);
                s.normal = n;
                s.height = 0.25;
                s.widthFactor = 0.8;
                s.rotation = r;
                s.thickness = t;
                out.push_back(s);
            }
    return out;
}

std::unique_ptr<AcDbText> textOf(const TextState& s)
{
    auto text = std::make_unique<AcDbText>(s.position, u"P1", AcDbObjectId::kNull, s.height, s.rotation);
    text->setAlignmentPoint(s.alignment);
    text->setNormal(s.normal);
    text->setWidthFactor(s.widthFactor);
    text->setThickness(s.thickness);
    return text;
}

std::string describe(const TextState& s, size_t matrix)
{
    return "normal (" + std::to_string(s.normal.x) + (std::signbit(s.normal.x) ? "-" : "") + ", " +
           std::to_string(s.normal.y) + (std::signbit(s.normal.y) ? "-" : "") + ", " + std::to_string(s.normal.z) +
           ") rotation " + std::to_string(s.rotation) + (std::signbit(s.rotation) ? "-" : "") + " thickness " +
           std::to_string(s.thickness) + (std::signbit(s.thickness) ? "-" : "") + " matrix " + std::to_string(matrix);
}

} // namespace

TEST(TextTransform, EveryTextUnderEveryMatrixGetsTheRulesBits)
{
    const std::vector<AcGeMatrix3d> ms = matrices();
    const std::vector<TextState> ts = texts();
    int compared = 0, refused = 0, failures = 0;
    for (const TextState& start : ts) {
        // The normal as the entity keeps it (set through setNormal).
        const TextState kept = stateOf(*textOf(start));
        for (size_t i = 0; i < ms.size(); ++i) {
            const std::unique_ptr<AcDbText> text = textOf(start);
            TextState rule = kept;
            const Acad::ErrorStatus expected = ruleTransform(rule, ms[i]);
            const Acad::ErrorStatus got = text->transformBy(ms[i]);
            if (got != expected || bitsOf(stateOf(*text)) != bitsOf(rule)) {
                if (++failures <= 5) ADD_FAILURE() << describe(kept, i);
            }
            ++compared;
            if (expected != Acad::eOk) ++refused;
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(refused, 0) << "some matrices are refused";
    EXPECT_GT(compared - refused, compared / 2) << "most are taken";
}

// An attribute is transformed twice on its way into a fitting: by its
// block's placement and then by the fitting's alignment. Both steps give
// the rule's bits, and the first one leaves the text in the state that
// the short way of the second one takes.
TEST(TextTransform, TheTwoStepsOfAnAttributeGiveTheRulesBits)
{
    const std::vector<AcGeMatrix3d> ms = matrices();
    const TextState start = texts().front();
    int failures = 0;
    for (const double scale : {1.0, 20.0, 0.37, 7.5}) {
        AcDbBlockReference ref(AcGePoint3d(812.0, -0.5, 0.0), AcDbObjectId::kNull);
        ref.setScaleFactors(AcGeScale3d(scale));
        const AcGeMatrix3d first = ref.blockTransform();
        for (size_t i = 0; i < ms.size(); ++i) {
            const std::unique_ptr<AcDbText> text = textOf(start);
            TextState rule = stateOf(*text);
            ASSERT_EQ(text->transformBy(first), Acad::eOk);
            ASSERT_EQ(ruleTransform(rule, first), Acad::eOk);
            ASSERT_EQ(bitsOf(stateOf(*text)), bitsOf(rule));
            // An unturned text in the world plane stays one.
            ASSERT_EQ(std::bit_cast<uint64_t>(text->rotation()), 0u);
            ASSERT_EQ(std::bit_cast<uint64_t>(text->normal().x), 0u);
            ASSERT_EQ(std::bit_cast<uint64_t>(text->normal().y), 0u);
            ASSERT_EQ(text->normal().z, 1.0);
            const Acad::ErrorStatus expected = ruleTransform(rule, ms[i]);
            if (text->transformBy(ms[i]) != expected || bitsOf(stateOf(*text)) != bitsOf(rule)) {
                if (++failures <= 5) ADD_FAILURE() << "scale " << scale << " matrix " << i;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// A frame taken from the memo is the one worked out anew: every text under
// every matrix, through one memo that fills up and gives way, against the
// plain transform. Inputs that differ only in a zero's sign follow each
// other (each matrix is followed by its twin with every zero negated, the
// second round takes the texts with the normal changing fastest), and the
// same linear parts come back with other translations.
TEST(TextTransform, AFrameFromTheMemoHasTheBitsOfOneWorkedOutAnew)
{
    std::vector<AcGeMatrix3d> ms;
    for (const AcGeMatrix3d& m : matrices()) {
        ms.push_back(m);
        AcGeMatrix3d twin = m;
        for (auto& row : twin.entry)
            for (double& v : row)
                if (v == 0.0) v = -v;
        ms.push_back(twin);
    }
    for (size_t i = 0, n = ms.size(); i < n; ++i) {
        AcGeMatrix3d moved = ms[i];
        moved.entry[0][3] += 17.25;
        moved.entry[1][3] -= 3.5;
        ms.push_back(moved);
    }
    const std::vector<TextState> ts = texts();
    // The table's texts by normal, then rotation, then thickness; the
    // second order walks the normals fastest.
    std::vector<size_t> byNormal;
    const size_t normals = 8, rotations = 7, thicknesses = 3;
    ASSERT_EQ(ts.size(), normals * rotations * thicknesses);
    for (size_t r = 0; r < rotations; ++r)
        for (size_t t = 0; t < thicknesses; ++t)
            for (size_t n = 0; n < normals; ++n) byNormal.push_back((n * rotations + r) * thicknesses + t);
    ArxTextFrames frames;
    int failures = 0, refused = 0;
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < ms.size(); ++i) {
            ArxTextFrames::Under& under = frames.under(ms[i]);
            for (size_t k = 0; k < ts.size(); ++k) {
                const TextState& start = ts[round == 0 ? k : byNormal[k]];
                // Each text twice: the second time its frame is kept.
                for (int time = 0; time < 2; ++time) {
                    const std::unique_ptr<AcDbText> plain = textOf(start);
                    const std::unique_ptr<AcDbText> kept = textOf(start);
                    const Acad::ErrorStatus expected = plain->transformBy(ms[i]);
                    const Acad::ErrorStatus got = kept->transformBy(ms[i], under);
                    if (got != expected || bitsOf(stateOf(*kept)) != bitsOf(stateOf(*plain))) {
                        if (++failures <= 5)
                            ADD_FAILURE() << describe(stateOf(*textOf(start)), i) << " round " << round;
                    }
                    if (expected != Acad::eOk) ++refused;
                }
            }
        }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(refused, 0) << "refusals are kept too";
    EXPECT_EQ(frames.size(), 16) << "the memo filled up and gave way";
}

// The tolerance is an input: a frame kept under one is not handed back
// under another that refuses the matrix, nor the refusal after it is set
// back.
TEST(TextTransform, AFrameKeptUnderOneToleranceIsNotTakenUnderAnother)
{
    const double saved = AcGeContext::gTol.equalVector();
    const AcGeMatrix3d small = AcGeMatrix3d::scaling(1e-3);
    ArxTextFrames frames;
    struct Step {
        double tol;
        Acad::ErrorStatus status;
    };
    for (const Step& step : {Step{saved, Acad::eOk}, Step{0.5, Acad::eDegenerateGeometry}, Step{saved, Acad::eOk}}) {
        AcGeContext::gTol.setEqualVector(step.tol);
        AcDbText text(AcGePoint3d(2.0, 3.0, 0.0), u"P1", AcDbObjectId::kNull, 0.25);
        EXPECT_EQ(text.transformBy(small, frames.under(small)), step.status) << "tolerance " << step.tol;
        EXPECT_EQ(text.height(), step.status == Acad::eOk ? 0.25 * 1e-3 : 0.25);
    }
    AcGeContext::gTol.setEqualVector(saved);
}
