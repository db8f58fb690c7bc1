/*
 * Pins the archive's stored format byte by byte and checks that damaged input ends in the archive
 * exception. StoreBytes runs a lambda on a storing archive and hands back the bytes; LoadBytes
 * runs one on a loading archive over given bytes, so a test can store, compare and read back, or
 * start from handmade bytes. The small classes in the unnamed namespace are the stored objects;
 * their schemas and ownership flags decide what a load accepts and who deletes the result. The
 * last tests cover the class registry through which objects are created by name.
 */
#include "platform/afx/Archive.h"
#include "platform/afx/Cp936.h"
#include "platform/afx/File.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Takes ints so that hex values and character literals can stand in one list without narrowing
// errors; each is cut to its low byte.
std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> out;
    for (int v : values)
        out.push_back(static_cast<BYTE>(v));
    return out;
}

// Copies count bytes starting at first. There is no range check, so first + count must not exceed
// the size.
std::vector<BYTE> Slice(const std::vector<BYTE>& bytes, size_t first, size_t count)
{
    return {bytes.begin() + static_cast<std::ptrdiff_t>(first),
            bytes.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

// A small stored class with one number.
class CSampleNode : public CObject {
    DECLARE_SERIAL(CSampleNode)
public:
    // Loading needs this constructor: the object is created empty from its class name and then
    // filled by Serialize.
    CSampleNode() = default;
    explicit CSampleNode(std::int32_t value) : m_value(value) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_value;
        } else {
            // This is the schema found in the stored bytes, not the one the class declares now:
            // bytes written at schema 1 give 1 although the class is at 2.
            m_loadedSchema = ar.GetObjectSchema();
            ar >> m_value;
        }
    }
    std::int32_t m_value = 0;
    UINT m_loadedSchema = 0;
};
// The flag lets Serialize see objects of another schema instead of the load refusing them; the
// number stored is the plain 2.
IMPLEMENT_SERIAL(CSampleNode, CObject, VERSIONABLE_SCHEMA | 2)

// A class whose schema must match exactly.
class CStrictNode : public CObject {
    DECLARE_SERIAL(CStrictNode)
public:
    // Stores no data of its own, so a load of this class can only fail on its class header.
    void Serialize(CArchive&) override {}
};
// Without the versionable flag, a stored schema other than 3 raises badSchema.
IMPLEMENT_SERIAL(CStrictNode, CObject, 3)

// Holds a pointer to another object; the archive writes it as a reference.
class CSampleLink : public CObject {
    DECLARE_SERIAL(CSampleLink)
public:
    ~CSampleLink() override
    {
        // A link built by a test points at an object on the test's stack, so deletion happens only
        // after a load has set the flag.
        if (m_owns)
            delete m_target;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_target;
        } else {
            ar >> m_target;
            // Set after the read: if the read throws, the flag stays false and the destructor
            // deletes nothing. Where the target also has another owner, the caller must clear it
            // again.
            m_owns = true;
        }
    }
    CSampleNode* m_target = nullptr;
    bool m_owns = false;
};
IMPLEMENT_SERIAL(CSampleLink, CObject, 1)

} // namespace

TEST(ArchiveNumbers, AreLittleEndianWithMfcWidths)
{
    const auto bytes = StoreBytes([](CArchive& ar) {
        ar << BYTE{0x11} << WORD{0x2233} << std::int32_t{-2} << DWORD{0x01020304} << 1.0f << 1.0 << true;
    });
    // The widths add up to 1 + 2 + 4 + 4 + 4 + 8 + 1 = 24 bytes with no padding. The low byte
    // comes first: 0x2233 is stored as 33 22, and -2 as FE FF FF FF.
    EXPECT_EQ(bytes, Bytes({0x11, 0x33, 0x22, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
                            0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x01}));
    LoadBytes(bytes, [](CArchive& ar) {
        BYTE b; WORD w; std::int32_t i; DWORD d; float f; double x; bool flag;
        ar >> b >> w >> i >> d >> f >> x >> flag;
        EXPECT_EQ(b, 0x11); EXPECT_EQ(w, 0x2233); EXPECT_EQ(i, -2); EXPECT_EQ(d, 0x01020304u);
        EXPECT_EQ(f, 1.0f); EXPECT_EQ(x, 1.0); EXPECT_TRUE(flag);
    });
}

// What a file's load refuses its store notes (the first such real, with
// the part it was written in) for a save to refuse; a record the program
// reads back itself takes every real as written.
template <typename Real>
void ExpectNotedAndRefused(Real v)
{
    SCOPED_TRACE(v);
    std::optional<CArchive::UnstorableReal> noted;
    // The part name is set between the first two reals, so the note must carry the name in force
    // when v was written. The real after v must not replace the note.
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        ar << Real(1);
        ar.SetPartName("内控组态");
        ar << v << Real(1e35);
        noted = ar.GetUnstorableReal();
    });
    ASSERT_TRUE(noted.has_value());
    // NaN is unequal even to itself, so it needs the second half of the condition.
    EXPECT_TRUE(noted->value == double(v) || (std::isnan(noted->value) && std::isnan(v))) << noted->value;
    EXPECT_EQ(noted->part, "内控组态");
    Real read = 7;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { ar >> read >> read; }), CArchiveException);
    Real first = 7;
    // The same bytes load in this mode without an exception; the third real is simply left unread.
    LoadBytes(bytes, [&](CArchive& ar) { ar >> first >> read; }, CArchive::loadOwnRecord);
    // Compares bits rather than values, because a NaN read back correctly would still fail an
    // equality check.
    EXPECT_EQ(std::memcmp(&read, &v, sizeof v), 0);
}

TEST(ArchiveNumbers, ARealNoFieldCanHoldIsDamageAndTheOpenLimitsAreNot)
{
    // The nextafter value is the first double above the limit. Together with the limit itself in
    // the accepted list below, it fixes the bound as inclusive.
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 1e308, -1e308,
                           std::nextafter(kMaxStoredMagnitude, 1e300)})
        ExpectNotedAndRefused(v);
    // 3e38f is a finite float, yet beyond the stored limit, so being finite is not enough.
    for (const float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e38f})
        ExpectNotedAndRefused(v);
    // Blocked flows, absent coefficients and open limits are stored as 1e20.
    for (const double v : {0.0, -0.0, 2.5e5, 1e20, -1e20, kMaxStoredMagnitude, -kMaxStoredMagnitude,
                           std::numeric_limits<double>::denorm_min()}) {
        SCOPED_TRACE(v);
        // Starts at a value that is not in the list, so a load that leaves it untouched shows up.
        double read = 7.0;
        LoadBytes(StoreBytes([v](CArchive& ar) {
                      ar << v;
                      EXPECT_FALSE(ar.GetUnstorableReal().has_value());
                  }),
                  [&](CArchive& ar) { ar >> read; });
        EXPECT_EQ(read, v);
    }
}

TEST(ArchiveString, LengthPrefixFormsAtTheirBoundaries)
{
    struct Case {
        size_t length;
        std::vector<BYTE> prefix;
    };
    // Up to 254 the length is one byte. From 255 on, FF announces a two-byte length, and from
    // 65534 on, FF FF FF announces a four-byte one. The two-byte form ends at 65533 because FFFE
    // is MFC's mark for Unicode text. 70000 is 0x00011170, stored as 70 11 01 00.
    const std::vector<Case> cases = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CString text(std::string(c.length, 'a'));
        const auto bytes = StoreBytes([&](CArchive& ar) { ar << text; });
        // Must stop the test on a mismatch, since Slice below relies on the prefix bytes being
        // there.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_EQ(Slice(bytes, 0, c.prefix.size()), c.prefix);
        CString back;
        LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
        EXPECT_EQ(back, text);
    }
}

TEST(ArchiveString, ChineseTextIsStoredAsCp936)
{
    const auto bytes = StoreBytes([](CArchive& ar) { ar << CString("模型回冷态"); });
    // The prefix 0x0A counts encoded bytes, not characters: five characters of two bytes each. The
    // same text takes 15 bytes in UTF-8.
    EXPECT_EQ(bytes, Bytes({0x0A, 0xC4, 0xA3, 0xD0, 0xCD, 0xBB, 0xD8, 0xC0, 0xE4, 0xCC, 0xAC}));
    CString back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back, "模型回冷态");
}

TEST(ArchiveString, TextCp936CannotHoldIsRefused)
{
    // The four bytes are one emoji in UTF-8. The store itself throws, so no substitute character
    // ends up in the file.
    EXPECT_THROW(StoreBytes([](CArchive& ar) { ar << CString("pump \xF0\x9F\x98\x80"); }), CArchiveException);
}

TEST(Cp936, CanEncodeTellsWhatAProjectFileCanHold)
{
    EXPECT_TRUE(cp936::CanEncode("出口温度 ℃ m3/h"));
    EXPECT_TRUE(cp936::CanEncode(""));
    // The same text the archive refuses to store above, so asking beforehand and storing give the
    // same verdict.
    EXPECT_FALSE(cp936::CanEncode("pump \xF0\x9F\x98\x80"));
}

TEST(ArchiveString, LengthBeyondTheFileIsDamage)
{
    // Claims 4 GiB of text in a seven-byte file.
    const auto bytes = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    CString text;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { ar >> text; }), CArchiveException);
}

TEST(ArchiveObjects, ClassTagsReferencesAndNull)
{
    CSampleNode first(7);
    CSampleNode second(9);
    const auto bytes = StoreBytes([&](CArchive& ar) {
        ar << static_cast<const CObject*>(&first) << static_cast<const CObject*>(&second)
           << static_cast<const CObject*>(&first) << static_cast<const CObject*>(nullptr);
    });
    // Classes and objects share one numbering in order of appearance, with 0 kept for null: the
    // class takes 1, the first object 2, the second 3. The high bit marks a class, so 0x8001 means
    // a new object of class 1, while a plain 2 points back to the first object. The name is
    // preceded by its length, 0x0B for 11 letters.
    const auto expected = Bytes({
        0xFF, 0xFF, 0x02, 0x00, 0x0B, 0x00, 'C', 'S', 'a', 'm', 'p', 'l', 'e', 'N', 'o', 'd', 'e', // new class, schema 2
        0x07, 0x00, 0x00, 0x00,                                                                 // first object
        0x01, 0x80,                                                                             // class index 1
        0x09, 0x00, 0x00, 0x00,                                                                 // second object
        0x02, 0x00,                                                                             // object index 2
        0x00, 0x00,                                                                             // null
    });
    EXPECT_EQ(bytes, expected);

    LoadBytes(bytes, [](CArchive& ar) {
        CSampleNode* a = nullptr;
        CSampleNode* b = nullptr;
        CSampleNode* again = nullptr;
        CSampleNode* none = nullptr;
        ar >> a >> b >> again >> none;
        // Only two objects were created; again is a second pointer to the first, so giving it an
        // owner too would delete that object twice.
        std::unique_ptr<CSampleNode> ownA(a), ownB(b);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->m_value, 7);
        EXPECT_EQ(b->m_value, 9);
        EXPECT_EQ(again, a);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(a->m_loadedSchema, 2u);
    });
}

TEST(ArchiveObjects, AnOwnedObjectIsNeverASecondReference)
{
    CSampleNode node(7);
    const auto bytes = StoreBytes([&](CArchive& ar) {
        // The second write of the same node becomes a reference to index 2, which ReadNewObject
        // must refuse even though a plain read would accept it.
        ar << static_cast<const CObject*>(&node) << static_cast<const CObject*>(&node)
           << static_cast<const CObject*>(nullptr);
    });
    LoadBytes(bytes, [](CArchive& ar) {
        std::unique_ptr<CSampleNode> owned(ReadNewObject<CSampleNode>(ar));
        ASSERT_NE(owned, nullptr);
        // The first reader owns it and may already have deleted it.
        EXPECT_THROW(ReadNewObject<CSampleNode>(ar), CArchiveException);
    });
    // A null tag is no reference to an earlier object, so it loads as a null pointer without an
    // exception.
    LoadBytes(std::vector<BYTE>{0x00, 0x00}, [](CArchive& ar) { EXPECT_EQ(ReadNewObject<CSampleNode>(ar), nullptr); });
}

TEST(ArchiveObjects, AReferenceToAnObjectDeletedWhileLoadingIsDamage)
{
    CSampleNode node(7);
    CSampleLink link;
    link.m_target = &node;
    const auto bytes = StoreBytes([&](CArchive& ar) {
        // The node goes first, so the link's pointer is stored as a mere reference to it. The
        // other way round, the link would carry the node's data itself.
        ar << static_cast<const CObject*>(&node) << static_cast<const CObject*>(&link);
    });
    LoadBytes(bytes, [](CArchive& ar) {
        // A reader that only takes values from what it read drops it at once;
        // the reference is refused before anything touches the freed object.
        delete ReadNewObject<CSampleNode>(ar);
        try {
            delete ReadNewObject<CSampleLink>(ar);
            ADD_FAILURE() << "a reference to a deleted object was accepted";
        } catch (const CArchiveException& e) {
            // The cause matters: badIndex shows that the reference itself was refused, not that
            // the bytes ran out or the class was wrong.
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << e.what();
        }
    });
    LoadBytes(bytes, [](CArchive& ar) {
        std::unique_ptr<CSampleNode> kept(ReadNewObject<CSampleNode>(ar));
        std::unique_ptr<CSampleLink> linked(ReadNewObject<CSampleLink>(ar));
        EXPECT_EQ(linked->m_target, kept.get());
        // Loading made the link an owner, but kept owns the same node. Without this line both
        // would delete it.
        linked->m_owns = false;
    });
}

TEST(ArchiveObjects, VersionableClassReadsAnOlderSchema)
{
    // CSampleNode stored by an older program at schema 1.
    const auto bytes = Bytes({0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00, 'C', 'S', 'a', 'm', 'p', 'l', 'e', 'N', 'o',
                              'd', 'e', 0x05, 0x00, 0x00, 0x00});
    LoadBytes(bytes, [](CArchive& ar) {
        CSampleNode* node = nullptr;
        ar >> node;
        std::unique_ptr<CSampleNode> own(node);
        EXPECT_EQ(node->m_loadedSchema, 1u);
        EXPECT_EQ(node->m_value, 5);
    });
}

TEST(ArchiveObjects, DamageRaisesTheArchiveException)
{
    // Each of these is cut down to the one fault it shows. The strict class declares schema 3 and
    // is given 1; the references name index 5 and class 1 while nothing has been read yet; the
    // last claims a class name of 0x7FFF, that is 32767, bytes.
    const auto strictAtSchema1 = Bytes({0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00, 'C', 'S', 't', 'r', 'i', 'c', 't', 'N',
                                        'o', 'd', 'e'});
    const auto unknownClass = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x04, 0x00, 'C', 'B', 'a', 'd'});
    const auto danglingObject = Bytes({0x05, 0x00});
    const auto danglingClass = Bytes({0x01, 0x80});
    const auto hugeName = Bytes({0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x7F});
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        CArchiveException::Cause cause;
    };
    const std::vector<Case> cases = {
        {"schema mismatch", strictAtSchema1, CArchiveException::badSchema},
        {"unknown class", unknownClass, CArchiveException::badClass},
        {"reference to nothing", danglingObject, CArchiveException::badIndex},
        {"class reference to nothing", danglingClass, CArchiveException::badIndex},
        {"class name too long", hugeName, CArchiveException::badClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Passing null asks for no particular class, so the exception can only come from the
            // bytes. Should an object come back after all, delete frees it before the failure is
            // recorded.
            LoadBytes(c.bytes, [](CArchive& ar) { delete ar.ReadObject(nullptr); });
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << e.what();
        }
    }
}

TEST(ArchiveObjects, WrongClassIsRefused)
{
    CSampleLink link;
    const auto bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&link); });
    LoadBytes(bytes, [](CArchive& ar) {
        CSampleNode* node = nullptr;
        // The stored class is registered and intact; only the pointer type being read into makes
        // it wrong. The throw leaves node null, so there is nothing to free.
        EXPECT_THROW(ar >> node, CArchiveException);
    });
}

TEST(ArchiveObjects, EveryTruncationOfAnObjectGraphFailsCleanly)
{
    CSampleNode target(3);
    CSampleLink link;
    link.m_target = &target;
    const auto bytes = StoreBytes([&](CArchive& ar) {
        // The target is first written inside the link, so the last item is only a reference back
        // to it. The cuts therefore fall in class headers, numbers, text and reference tags alike.
        ar << static_cast<const CObject*>(&link) << CString("模型") << static_cast<const CObject*>(&target);
    });
    // Stops one byte short of the full size, because the complete bytes would load without an
    // exception.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(LoadBytes(Slice(bytes, 0, length), [](CArchive& ar) {
            CSampleLink* loaded = nullptr;
            CString text;
            CSampleNode* again = nullptr;
            ar >> loaded;
            // Takes ownership before the next read can throw; the link then frees its target as
            // well. The pointer again refers to that same target and must not be deleted.
            std::unique_ptr<CSampleLink> own(loaded);
            ar >> text >> again;
        }), CArchiveException);
    }
}

// Two libraries' classes of one name, each in its library's namespace.
namespace first_library {
class CSameName : public CObject {
    DECLARE_SERIAL(CSameName)
};
// The namespace is passed in so that it becomes part of the registered name; with the bare name
// the two classes would collide.
IMPLEMENT_SERIAL_IN_NAMESPACE(first_library, CSameName, CObject, 0)
} // namespace first_library
namespace second_library {
class CSameName : public CObject {
    DECLARE_SERIAL(CSameName)
};
IMPLEMENT_SERIAL_IN_NAMESPACE(second_library, CSameName, CObject, 0)
} // namespace second_library

TEST(RuntimeClass, ClassesOfNamespacesRegisterUnderTheirQualifiedNamesAndNamesStayUnique)
{
    EXPECT_EQ(CRuntimeClass::FromName("first_library::CSameName"), RUNTIME_CLASS(first_library::CSameName));
    EXPECT_EQ(CRuntimeClass::FromName("second_library::CSameName"), RUNTIME_CLASS(second_library::CSameName));
    EXPECT_EQ(CRuntimeClass::FromName("CSameName"), nullptr);
    static const CRuntimeClass impostor{"CSampleNode", 0, nullptr, RUNTIME_CLASS(CObject)};
    // The death test runs in a child process, so the impostor never enters this process's registry
    // and later tests still find the real class.
    EXPECT_DEATH(CRuntimeClass::Register(&impostor), "two classes are named CSampleNode");
    CRuntimeClass::Register(RUNTIME_CLASS(CSampleNode));  // the same class again changes nothing
}

TEST(RuntimeClass, CreatesByNameAndKnowsItsBases)
{
    std::unique_ptr<CObject> created(CRuntimeClass::CreateObject("CSampleNode"));
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CSampleNode)));
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(created->IsKindOf(RUNTIME_CLASS(CSampleLink)));
    // An unknown name gives null here, whereas the same situation inside an archive raises
    // badClass.
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_TRUE(RUNTIME_CLASS(CSampleNode)->IsVersionable());
    // The versionable flag is stripped: the class is declared with the flag and 2 combined, and 2
    // is what gets stored.
    EXPECT_EQ(RUNTIME_CLASS(CSampleNode)->GetStoredSchema(), 2);
}
