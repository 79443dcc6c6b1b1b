// The car files read back as exactly the line-up table they were written from: every
// field of every car, compared bit for bit.
#include <gtest/gtest.h>

#include "content/cars/CarLineup.h"
#include "content/cars/CarLoader.h"

namespace vornask::test {
namespace {

// Loads the car folder through CarLoader and walks the result in step with CarLineup's built-in
// table, pairing cars by index, so order counts as well as content. Numbers are compared with
// plain equality and no tolerance, so a float that loses its last digit on the way through a file
// fails. Outlines go through a helper that checks the point count before indexing both lists; its
// ASSERT leaves only the helper, and the caller goes on to the next field.
void ExpectSameLine(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x) << what << "[" << i << "]";
        EXPECT_EQ(a[i].y, b[i].y) << what << "[" << i << "]";
    }
}

TEST(CarFilesMatchTable, EveryFieldOfEveryCar) {
    CarFolderLoad load = CarLoader::LoadFolder(CarLoader::CarFolder());
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // error list.
    EXPECT_TRUE(load.errors.empty()) << load.errors.front();
    const auto& table = CarLineup::Designs();
    // Must stop the test here: the loop indexes load.designs by the table's size, and a shorter
    // list would be read past its end.
    ASSERT_EQ(load.designs.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const CarDesign& t = table[i];
        const CarDesign& f = load.designs[i];
        SCOPED_TRACE(t.name);
        EXPECT_EQ(f.name, t.name);
        EXPECT_EQ(f.model, t.model);
        // The fields are listed by hand, so one newly added to a design goes uncompared until it
        // gets a line here. EXPECT rather than ASSERT lets one run report every field that
        // differs.
        const CarShape &ts = t.shape, &fs = f.shape;
        EXPECT_EQ(fs.style, ts.style);
        EXPECT_EQ(fs.length, ts.length);
        EXPECT_EQ(fs.width, ts.width);
        EXPECT_EQ(fs.wheelbase, ts.wheelbase);
        EXPECT_EQ(fs.track, ts.track);
        EXPECT_EQ(fs.wheelRadius, ts.wheelRadius);
        EXPECT_EQ(fs.tyreWidth, ts.tyreWidth);
        EXPECT_EQ(fs.rimShare, ts.rimShare);
        EXPECT_EQ(fs.spokes, ts.spokes);
        EXPECT_EQ(fs.sill, ts.sill);
        // With 9 points against 8, say, this reports one size mismatch labelled topLine and
        // compares no points.
        ExpectSameLine(fs.topLine, ts.topLine, "topLine");
        ExpectSameLine(fs.roofLine, ts.roofLine, "roofLine");
        EXPECT_EQ(fs.tumblehome, ts.tumblehome);
        EXPECT_EQ(fs.noseTaper, ts.noseTaper);
        EXPECT_EQ(fs.tailTaper, ts.tailTaper);
        EXPECT_EQ(fs.rounding, ts.rounding);
        EXPECT_EQ(static_cast<unsigned>(fs.features), static_cast<unsigned>(ts.features));
        for (int c = 0; c < 4; ++c) EXPECT_EQ(f.paint[c], t.paint[c]) << "paint " << c;
        EXPECT_EQ(f.metallic, t.metallic);
        EXPECT_EQ(f.glossiness, t.glossiness);
        const CarHandling &th = t.handling, &fh = f.handling;
        EXPECT_EQ(fh.mass, th.mass);
        EXPECT_EQ(fh.maxspeed, th.maxspeed);
        EXPECT_EQ(fh.torque, th.torque);
        EXPECT_EQ(fh.redline, th.redline);
        EXPECT_EQ(fh.gears, th.gears);
        EXPECT_EQ(fh.gearSpread, th.gearSpread);
        EXPECT_EQ(fh.shiftTime, th.shiftTime);
        EXPECT_EQ(fh.frontWeight, th.frontWeight);
        EXPECT_EQ(fh.comHeight, th.comHeight);
        EXPECT_EQ(fh.grip, th.grip);
        EXPECT_EQ(fh.rearGrip, th.rearGrip);
        EXPECT_EQ(fh.spring, th.spring);
        EXPECT_EQ(fh.rearSpring, th.rearSpring);
        EXPECT_EQ(fh.restCompression, th.restCompression);
        const CarGarageData &tg = t.garage, &fg = f.garage;
        EXPECT_EQ(fg.price, tg.price);
        EXPECT_EQ(fg.health, tg.health);
        EXPECT_EQ(fg.unlockedByDefault, tg.unlockedByDefault);
        EXPECT_EQ(fg.purchaseWithShare, tg.purchaseWithShare);
        EXPECT_EQ(fg.customizeColor, tg.customizeColor);
        EXPECT_EQ(fg.defaultSuspension, tg.defaultSuspension);
        EXPECT_EQ(fg.minCamber, tg.minCamber);
        EXPECT_EQ(fg.maxCamber, tg.maxCamber);
        EXPECT_EQ(fg.videos, tg.videos);
    }
}

} // namespace
} // namespace vornask::test
