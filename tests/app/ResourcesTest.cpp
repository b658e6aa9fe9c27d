// The resources as the program carries them: strings, the version record and the icon groups.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "IconGroups.h"
#include "QtResources.h"
#include "StringTable.h"
#include "VersionRecord.h"
#include "resource.h"

// Looks up strings, the version record and the icon groups by their ids and compares them with
// literal values, so a changed or dropped resource fails here. The icon test runs once for each
// GroupCase: it finds the group, reads each image's file from the Qt resources under :/icons/, and
// holds the PNG's own header and decoded size against what the group's table claims. The sizes and
// depths gathered on the way are then compared with the case's list.
TEST(StringTableTest, HoldsTheApplicationsOwnRows) {
    EXPECT_STREQ(FindString(IDP_OLE_INIT_FAILED),
                 "OLE initialization failed.  Make sure that the OLE libraries are the correct "
                 "version.");
    EXPECT_STREQ(FindString(AFX_IDS_APP_TITLE), "SweepDemo");
    EXPECT_STREQ(FindString(AFX_IDS_IDLEMESSAGE), "Ready");
    const char* const fields[] = {
        "SweepDemo", "", "SweepDemo", "", "", "SweepDemo.Document", "SweepDemo.Document"};
    // The empty fields hold their places: if they were skipped, the first "SweepDemo.Document"
    // would be found at index 2 instead of 5.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(StringField(IDR_MAINFRAME, i), fields[i]) << i;
    // An index past the last field reads as an empty string, just as an empty field does.
    EXPECT_EQ(StringField(IDR_MAINFRAME, 7), "");
    // An id without a row gives null, not an empty string.
    EXPECT_EQ(FindString(ID_COMMAND_INITIALIZE), nullptr);
    EXPECT_EQ(StringField(ID_FILE_MRU_FILE1, 0), "Open this document");
    EXPECT_EQ(StringField(ID_FILE_PRINT_PREVIEW, 1), "Print Preview");
}

TEST(VersionRecordTest, Is1001InUsEnglishAsSweepDemoExe) {
    const VersionRecord& version = GetVersionRecord();
    EXPECT_EQ(version.fileVersion, (std::array<uint16_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(version.productVersion, (std::array<uint16_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(version.language, 0x0409);
    EXPECT_EQ(version.codePage, 1252);
    EXPECT_STREQ(version.internalName, "SweepDemo.exe");
    EXPECT_STREQ(version.originalFilename, "SweepDemo.exe");
}

// The images are compared as one vector, so their order in the group counts as well as their sizes
// and depths.
struct GroupCase {
    int id;
    std::vector<std::pair<int, int>> images;  // size, bits per pixel
};

// Names the case in the test list.
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << "icon group " << c.id;
}

class IconGroupTest : public ::testing::TestWithParam<GroupCase> {};

// Every image is compiled in, square at its size, and a PNG of its colour depth: a palette of
// 4 or 8 bits, or 8-bit RGBA for 32 bits.
TEST_P(IconGroupTest, HoldsItsImagesAtTheirSizesAndDepths) {
    const IconGroup* group = FindIconGroup(GetParam().id);
    ASSERT_NE(group, nullptr);
    std::vector<std::pair<int, int>> found;
    for (const IconImage& image : group->images) {
        found.emplace_back(image.size, image.bitsPerPixel);
        QFile file(QStringLiteral(":/icons/") + image.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << image.file;
        const QByteArray png = file.readAll();
        // Bytes 24 and 25 are read below: a PNG has an 8-byte signature, then the header chunk's
        // length, type, width and height of 4 bytes each, which puts the bit depth at 8 + 16 = 24
        // and the colour type after it.
        ASSERT_GT(png.size(), 26);
        const int bitDepth = static_cast<unsigned char>(png[24]);
        const int colourType = static_cast<unsigned char>(png[25]);
        // Colour type 6 is RGB with alpha, four channels of 8 bits; type 3 is a palette, whose bit
        // depth is the width of one index.
        if (image.bitsPerPixel == 32) {
            EXPECT_EQ(colourType, 6) << image.file;
            EXPECT_EQ(bitDepth, 8) << image.file;
        } else {
            EXPECT_EQ(colourType, 3) << image.file;
            EXPECT_EQ(bitDepth, image.bitsPerPixel) << image.file;
        }
        // Data that cannot be decoded gives a null image of size 0 x 0, so this comparison catches
        // that too.
        const QImage decoded = QImage::fromData(png);
        EXPECT_EQ(decoded.size(), QSize(image.size, image.size)) << image.file;
    }
    EXPECT_EQ(found, GetParam().images);
}

INSTANTIATE_TEST_SUITE_P(Groups, IconGroupTest,
                         ::testing::Values(GroupCase{IDR_MAINFRAME,
                                                     {{48, 4},
                                                      {32, 4},
                                                      {24, 4},
                                                      {16, 4},
                                                      {48, 8},
                                                      {32, 8},
                                                      {24, 8},
                                                      {16, 8},
                                                      {256, 32},
                                                      {48, 32},
                                                      {32, 32},
                                                      {24, 32},
                                                      {16, 32}}},
                                           GroupCase{IDI_SECOND_ICON,
                                                     {{32, 4}, {16, 4}, {32, 8}, {16, 8}}}));

TEST(IconGroupTest, TheApplicationIconOffersItsSizes) {
    const QIcon icon = LoadIconGroup(IDR_MAINFRAME);
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(256, 256).width(), 256);
    EXPECT_TRUE(LoadIconGroup(999).isNull());
}
