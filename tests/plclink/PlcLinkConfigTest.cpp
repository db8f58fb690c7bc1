// The PLC link's part of the project file and the checks of its values
// before the link uses them.

#include "platform/afx/Archive.h"
#include "plclink/PlcLinkConfig.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The four counts agree with the lists filled below. The DB numbers and start offsets all differ,
// so two of them stored in the wrong order would change the bytes.
CPlcLinkConfig SampleConfig()
{
    CPlcLinkConfig config;
    config.m_strIP = "10.0.0.7";
    config.m_nRack = 1;
    config.m_nSlot = 2;
    config.m_nConnectionType = 3;
    config.m_nAsyncMode = 0;
    config.m_nDBToPlc = 11;
    config.m_nDBFromPlc = 12;
    config.m_nStartOffsetToPlc = 4;
    config.m_nStartOffsetFromPlc = 6;
    config.m_nDigitalCountToPlc = 1;
    config.m_nAnalogCountToPlc = 0;
    config.m_nDigitalCountFromPlc = 0;
    config.m_nAnalogCountFromPlc = 1;
    config.m_nDataFormat = 1;
    config.m_nPlcType = 1;
    config.m_DigitalToPlc.push_back({"泵运行", "P-101", 1.0, 100.0, 0.0, 501});
    // This id lies above the signed 32-bit range, so it shows that ids keep all 32 bits when
    // stored and loaded.
    config.m_AnalogFromPlc.push_back({"阀位", "FV-201", 37.5, 80.0, 20.0, 0x80000001u});
    return config;
}

TEST(PlcLinkConfigTest, PartHasTheProjectFileLayout)
{
    CPlcLinkConfig config = SampleConfig();
    // The layout is written out by hand, independent of Serialize: the address, fourteen ints,
    // then four lists, each led by its count. A point is two strings, value, upper bound, lower
    // bound and id. Changing this order would make existing project files unreadable.
    const std::vector<BYTE> expected = StoreBytes([](CArchive& ar) {
        ar << CString("10.0.0.7");
        for (const std::int32_t value : {1, 2, 3, 0, 11, 12, 4, 6, 1, 0, 0, 1, 1, 1})
            ar << value;
        ar << std::int32_t{1} << CString("泵运行") << CString("P-101") << 1.0 << 100.0 << 0.0 << std::int32_t{501};
        ar << std::int32_t{0} << std::int32_t{0};
        ar << std::int32_t{1} << CString("阀位") << CString("FV-201") << 37.5 << 80.0 << 20.0 << DWORD{0x80000001u};
    });
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { config.Serialize(ar); });
    EXPECT_EQ(stored, expected);

    CPlcLinkConfig loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded, config);
}

TEST(PlcLinkConfigTest, DamagedPartRaisesAndKeepsTheConfiguration)
{
    std::vector<BYTE> bytes = StoreBytes([](CArchive& ar) { SampleConfig().Serialize(ar); });
    // The first list's count (after the address and the fourteen ints) now
    // claims more points than the bytes left can hold.
    const std::size_t countAt = 1 + 8 + 14 * 4;
    // The count is little-endian, so setting its two low bytes turns 1 into 65535.
    bytes[countAt] = 0xFF;
    bytes[countAt + 1] = 0xFF;

    // The target starts with an address of its own. Loading must be all or nothing: a part that
    // fails halfway may not leave some fields replaced.
    CPlcLinkConfig config;
    config.m_strIP = "192.168.1.50";
    const CPlcLinkConfig before = config;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { config.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(config, before);

    bytes.resize(bytes.size() - 3);
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { config.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(config, before);
}

TEST(PlcLinkConfigTest, LinkRefusesValuesItCannotUse)
{
    struct Case {
        const char* name;
        void (*change)(CPlcLinkConfig&);
        const char* reason; // empty: accepted
    };
    // Each case changes the default configuration, which is itself accepted. The sizes sit at the
    // 400-byte limit: 200 words fill it, 201 need 402 bytes and 101 Reals need 404. DB numbers are
    // tried at 255, the last one allowed, and just outside at 0 and 256.
    const Case cases[] = {
        {"defaults", [](CPlcLinkConfig&) {}, ""},
        {"address", [](CPlcLinkConfig& c) { c.m_strIP = "192.168.0"; }, "\"192.168.0\" 不是 IPv4 地址"},
        {"rack", [](CPlcLinkConfig& c) { c.m_nRack = 8; }, "机架号 8 不在 0..7 之内"},
        {"slot", [](CPlcLinkConfig& c) { c.m_nSlot = 32; }, "槽号 32 不在 0..31 之内"},
        {"connection type", [](CPlcLinkConfig& c) { c.m_nConnectionType = 0; }, "连接类型 0 不在 1..3 之内"},
        {"DB 255", [](CPlcLinkConfig& c) { c.m_nDBToPlc = c.m_nDBFromPlc = 255; }, ""},
        {"DB 0", [](CPlcLinkConfig& c) { c.m_nDBToPlc = 0; }, "DB 块号（写入 PLC） 0 不在 1..255 之内"},
        {"DB 256", [](CPlcLinkConfig& c) { c.m_nDBFromPlc = 256; }, "DB 块号（读自 PLC） 256 不在 1..255 之内"},
        {"offset", [](CPlcLinkConfig& c) { c.m_nStartOffsetFromPlc = -1; }, "起始偏移量为负数"},
        {"200 words", [](CPlcLinkConfig& c) { c.m_AnalogToPlc.resize(200); }, ""},
        {"201 words", [](CPlcLinkConfig& c) { c.m_AnalogToPlc.resize(201); },
         "写入 PLC 的位号表超过 400 字节"},
        {"101 reals", [](CPlcLinkConfig& c) { c.m_nDataFormat = 1; c.m_AnalogFromPlc.resize(101); },
         "读自 PLC 的位号表超过 400 字节"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlcLinkConfig config;
        c.change(config);
        // CheckForLink returns the reason as text, and an empty text means that the link may use
        // the values.
        EXPECT_EQ(config.CheckForLink(), c.reason);
    }
}

} // namespace
