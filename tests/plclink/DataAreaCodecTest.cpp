// The data-area layout and value encodings: sizes, padding, bit and byte
// order, the WORD scale (signed 16-bit, clamped) and Real.

#include "plclink/DataAreaCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A byte the assembler never writes: padding keeps it.
constexpr BYTE kUntouched = 0xEE;

// Field order is value, low, high, so {7.0, 50.0, 50.0} is the value 7 on a flat 50..50 scale.
struct Analog {
    double value;
    double low = 0.0;
    double high = 100.0;
};

CDataSourceList Digital(const std::vector<double>& values)
{
    CDataSourceList list;
    for (const double value : values)
        list.push_back(CDataSource{"", "", value, 100.0, 0.0, 0});
    return list;
}

// CDataSource takes the upper bound before the lower one, the reverse of Analog, so the two are
// swapped here. Passing them straight through would invert each scale.
CDataSourceList AnalogList(const std::vector<Analog>& points)
{
    CDataSourceList list;
    for (const Analog& point : points)
        list.push_back(CDataSource{"", "", point.value, point.high, point.low, 0});
    return list;
}

TEST(DataAreaCodecTest, SizeFollowsTheDigitalWordsAndTheAnalogWidth)
{
    struct Case {
        int format, digital, analog, size;
        bool fits;
    };
    // Digital points take whole 16-bit words: 17 bits need two words, 4 bytes. An analog point
    // adds 2 bytes as WORD and 4 as Real, so one bit and one Real give 2 + 4 = 6. The area holds
    // 400 bytes: 3200 bits fill it exactly and 3201 need 402. An unknown format has size 0 and
    // therefore fits.
    const Case cases[] = {
        {kFormatWord, 1, 1, 4, true},      {kFormatReal, 1, 1, 6, true},   {kFormatWord, 9, 0, 2, true},
        {kFormatWord, 16, 0, 2, true},     {kFormatWord, 17, 0, 4, true},  {kFormatWord, 0, 2, 4, true},
        {kFormatReal, 0, 2, 8, true},      {kFormatWord, 0, 200, 400, true}, {kFormatWord, 0, 201, 402, false},
        {kFormatReal, 0, 100, 400, true},  {kFormatReal, 1, 100, 402, false}, {kFormatWord, 3200, 0, 400, true},
        {kFormatWord, 3201, 0, 402, false}, {2, 3, 3, 0, true},             {-1, 40, 900, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << ", " << c.digital << " digital, " << c.analog
                                        << " analog");
        EXPECT_EQ(CalcDataSize(c.format, c.digital, c.analog), c.size);
        EXPECT_EQ(FitsDataArea(c.format, c.digital, c.analog), c.fits);
    }
}

TEST(DataAreaCodecTest, AnalogOffsetsStartAfterTheEvenDigitalPart)
{
    EXPECT_EQ(AnalogOffset(kFormatWord, 0, 0), 0);
    EXPECT_EQ(AnalogOffset(kFormatReal, 0, 0), 0);
    // Three bits occupy one word, so analog point 1 starts at 2 + 2 = 4 as WORD and, on the next
    // line, at 2 + 4 = 6 as Real. An unknown format gives -1.
    EXPECT_EQ(AnalogOffset(kFormatWord, 3, 1), 4);
    EXPECT_EQ(AnalogOffset(kFormatReal, 3, 1), 6);
    EXPECT_EQ(AnalogOffset(kFormatWord, 17, 0), 4);
    EXPECT_EQ(AnalogOffset(3, 3, 0), -1);
}

TEST(DataAreaCodecTest, AssembledAreasHaveTheDocumentedBytes)
{
    struct Case {
        const char* name;
        int format;
        std::vector<double> digital;
        std::vector<Analog> analog;
        std::vector<BYTE> expected;
    };
    std::vector<double> seventeen(17, 0.0);
    // Point 16 is the first bit of the third byte, so the expected bytes are 00 00 01 and the
    // fourth byte is padding.
    seventeen[16] = 1.0;
    // Words are big-endian with 27648 (0x6C00) at the upper bound: 50 on 0..100 is 13824, or 0x36
    // 0x00. 200 would be 55296 and clamps to 0x7FFF. Bits count from the lowest of each byte, so
    // points 0 and 4 set give 0x11; negative values and NaN leave a bit clear.
    const Case cases[] = {
        {"one bit, padding, one word", kFormatWord, {1.0}, {{50.0}}, {0x01, kUntouched, 0x36, 0x00}},
        {"nine bits fill two bytes", kFormatWord, {1, 0, 0, 0, 0, 0, 0, 0, 1}, {}, {0x01, 0x01}},
        {"seventeen bits and a padding byte", kFormatWord, seventeen, {}, {0x00, 0x00, 0x01, kUntouched}},
        {"a bit is set above zero only", kFormatWord, {0.5, 0.0, -1.0, kNaN, 2.0}, {}, {0x11, kUntouched}},
        {"words from byte 0 without bits", kFormatWord, {}, {{100.0}, {-0.0075}}, {0x6C, 0x00, 0xFF, 0xFF}},
        {"words beyond INT clamp", kFormatWord, {}, {{200.0}, {-200.0}}, {0x7F, 0xFF, 0x80, 0x00}},
        {"a flat scale and NaN give 0", kFormatWord, {}, {{7.0, 50.0, 50.0}, {kNaN}}, {0, 0, 0, 0}},
        {"reals from byte 0", kFormatReal, {}, {{1.5}}, {0x3F, 0xC0, 0x00, 0x00}},
        {"reals after the bits", kFormatReal, {1, 1, 1}, {{1.5}, {-2.0}},
         {0x07, kUntouched, 0x3F, 0xC0, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> area(kDataAreaSize, kUntouched);
        if (c.format == kFormatWord)
            AssembleDatatoPlc_WORD(Digital(c.digital), AnalogList(c.analog), area);
        else
            AssembleDatatoPlc_IEEE754(Digital(c.digital), AnalogList(c.analog), area);
        EXPECT_EQ(std::vector<BYTE>(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(c.expected.size())),
                  c.expected);
        // The byte just behind the expected ones must still hold the filler, which shows that the
        // assembler stopped at the end of its data.
        EXPECT_EQ(area[c.expected.size()], kUntouched);
    }
}

TEST(DataAreaCodecTest, ReadWordsAreSignedIntsOfTheScale)
{
    struct Case {
        BYTE high, low;
        Analog scale;
        double expected;
    };
    // Decoding does not clamp: 0x8000 is -32768 and lands below the lower bound. 0x6C00 on 20..80
    // gives 80, and a flat 50..50 scale gives 50 whatever the raw word is.
    const Case cases[] = {
        {0x6C, 0x00, {0, 0, 100}, 100.0},
        {0x36, 0x00, {0, 0, 100}, 50.0},
        {0xFF, 0xFF, {0, 0, 100}, -100.0 / 27648.0},
        {0x80, 0x00, {0, 0, 100}, -32768.0 * 100.0 / 27648.0},
        {0x6C, 0x00, {0, 20, 80}, 80.0},
        {0x12, 0x34, {0, 50, 50}, 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.high) << int(c.low));
        CDataSourceList digital;
        CDataSourceList analog = AnalogList({c.scale});
        const std::vector<BYTE> area = {c.high, c.low};
        HandleDatafromPlc_WORD(area, digital, analog);
        EXPECT_DOUBLE_EQ(analog[0].m_dValue, c.expected);
    }
}

TEST(DataAreaCodecTest, ReadAreasFillBitsAndReals)
{
    // The points start at 9, neither 0 nor 1, so a bit that was not stored would show. 0x81 sets
    // points 0 and 7 and the next 0x01 sets point 8. Nine bits fill two bytes, so the Real starts
    // at byte 2.
    CDataSourceList digital = Digital({9, 9, 9, 9, 9, 9, 9, 9, 9});
    CDataSourceList analog = AnalogList({{0.0}});
    const std::vector<BYTE> area = {0x81, 0x01, 0x3F, 0xC0, 0x00, 0x00};
    HandleDatafromPlc_IEEE754(area, digital, analog);
    const std::vector<double> bits = {1, 0, 0, 0, 0, 0, 0, 1, 1};
    for (std::size_t point = 0; point < bits.size(); ++point)
        EXPECT_EQ(digital[point].m_dValue, bits[point]) << "point " << point;
    EXPECT_EQ(analog[0].m_dValue, 1.5);
}

TEST(DataAreaCodecTest, InRangeWordsSurviveARoundTrip)
{
    for (const double value : {0.0, 12.5, 33.3, 99.99, 100.0}) {
        const std::int16_t raw = EncodeScaledWord(value, 0.0, 100.0);
        // The tolerance is one raw step of the scale, 100 / 27648 or about 0.0036.
        EXPECT_NEAR(DecodeScaledWord(raw, 0.0, 100.0), value, 100.0 / 27648.0) << value;
    }
}

TEST(DataAreaCodecTest, ListsBeyondTheBufferLeaveItAlone)
{
    std::vector<BYTE> area(4, kUntouched);
    // One bit and two words need 2 + 4 = 6 bytes but the buffer has 4. Nothing is written then,
    // not even the bit that would fit.
    AssembleDatatoPlc_WORD(Digital({1}), AnalogList({{50}, {50}}), area);
    EXPECT_EQ(area, std::vector<BYTE>(4, kUntouched));
    CDataSourceList analog = AnalogList({{7}, {7}, {7}});
    CDataSourceList digital;
    HandleDatafromPlc_WORD(area, digital, analog);
    // Three words need 6 bytes, so the third lies beyond the 4-byte buffer and its point keeps the
    // old value.
    EXPECT_EQ(analog[2].m_dValue, 7.0);
}

} // namespace
