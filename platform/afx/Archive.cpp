/*
 * Stores and loads a binary record of numbers, CP936 text and linked objects. Classes and objects
 * share one sequence of indices, given out in order of first appearance, so loading must register
 * entries in exactly the order storing did or later references resolve wrongly. WriteObject emits
 * a class and then the object's own Serialize data; ReadObject mirrors it through ReadTag. Input
 * that does not fit ends in a CArchiveException, while an unstorable real met on storing is only
 * noted. Loading archives are also linked per thread, so that ForgetObject can reach them.
 */
#include "platform/afx/Archive.h"

#include "platform/afx/Cp936.h"
#include "platform/afx/File.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

static_assert(std::endian::native == std::endian::little, "the file layout is little-endian");

namespace {

constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
// Keeps indices clear of bit 31, which marks a class in a 32-bit tag.
constexpr DWORD kMaxMapCount = 0x3FFFFFFEu;
// Longer stored class names are damage, never a class of ours.
constexpr WORD kMaxClassNameLength = 64;

// The archives loading on this thread, newest first, linked through
// m_nextLoading (a plain pointer: objects may die after the thread's
// destructors have run).
thread_local CArchive* t_loadingArchives = nullptr;

} // namespace

CArchive::CArchive(CFile* file, UINT mode)
    : m_file(file), m_loading((mode & load) != 0), m_ownRecord(mode == loadOwnRecord)
{
    if (m_loading) {
        m_length = file->GetLength();
        // Loading starts where the file stands, which need not be its beginning.
        m_position = file->GetPosition();
        m_loadMap.resize(1); // index 0 is the null object
        m_nextLoading = t_loadingArchives;
        t_loadingArchives = this;
    }
}

CArchive::~CArchive()
{
    // Searches the whole list instead of popping its head, so archives may be destroyed in any
    // order. A storing archive was never linked and is simply not found.
    for (CArchive** link = &t_loadingArchives; *link; link = &(*link)->m_nextLoading) {
        if (*link == this) {
            *link = m_nextLoading;
            break;
        }
    }
}

void CArchive::ForgetObject(const CObject* object)
{
    for (CArchive* archive = t_loadingArchives; archive; archive = archive->m_nextLoading) {
        const auto it = archive->m_loadedObjects.find(object);
        if (it != archive->m_loadedObjects.end()) {
            // The slot stays, since removing it would shift the later indices. Emptied, it makes
            // ReadTag refuse a later reference to this object instead of returning a dangling
            // pointer.
            archive->m_loadMap[it->second].object = nullptr;
            archive->m_loadedObjects.erase(it);
        }
    }
}

void CArchive::RequireLoading() const
{
    if (!m_loading)
        throw CArchiveException(CArchiveException::writeOnly, "");
}

void CArchive::RequireStoring() const
{
    if (m_loading)
        throw CArchiveException(CArchiveException::readOnly, "");
}

void CArchive::Write(const void* buffer, UINT count)
{
    RequireStoring();
    m_file->Write(buffer, count);
}

void CArchive::Read(void* buffer, UINT count)
{
    RequireLoading();
    // The count is compared with the bytes left before the file is touched, and a short read
    // throws too, so the position advances only after a complete read.
    if (count > GetBytesLeft() || m_file->Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile, m_file->GetFilePath());
    m_position += count;
}

void CArchive::Flush()
{
    if (!m_loading)
        m_file->Flush();
}

std::uint64_t CArchive::GetBytesLeft() const
{
    // A position past the end gives 0; the unsigned subtraction would otherwise wrap to a huge
    // number.
    return m_position < m_length ? m_length - m_position : 0;
}

void CArchive::CheckCount(std::int64_t count, std::uint64_t minRecordSize) const
{
    if (count < 0)
        throw CArchiveException(CArchiveException::genericException,
                                "negative count " + std::to_string(count));
    const std::uint64_t n = static_cast<std::uint64_t>(count);
    // Dividing the bytes left avoids the overflow that multiplying n could cause. With 100 bytes
    // left and records of at least 8, 12 passes and 13 throws. A minimum size of 0 skips this
    // test.
    if (minRecordSize > 0 && n > GetBytesLeft() / minRecordSize)
        throw CArchiveException(CArchiveException::endOfFile,
                                "count " + std::to_string(count) + " exceeds the bytes left");
}

bool IsStorableReal(double value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxStoredMagnitude;
}

void CArchive::NoteReal(double value)
{
    // Only the first offender is kept, with the part name current at that moment; storing goes on
    // and the value is still written.
    if (!m_unstorable && !IsStorableReal(value))
        m_unstorable = UnstorableReal{value, m_partName};
}

void CArchive::CheckReadReal(double value) const
{
    // An archive opened with loadOwnRecord accepts every real, including NaN and infinities.
    if (m_ownRecord || IsStorableReal(value))
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    throw CArchiveException(CArchiveException::genericException, std::string("a stored value that cannot be: ") + text);
}

CArchive& CArchive::operator<<(float v)
{
    NoteReal(v);
    return WriteRaw(v);
}

CArchive& CArchive::operator<<(double v)
{
    NoteReal(v);
    return WriteRaw(v);
}

CArchive& CArchive::operator>>(float& v)
{
    ReadRaw(v);
    CheckReadReal(v);
    return *this;
}

CArchive& CArchive::operator>>(double& v)
{
    ReadRaw(v);
    CheckReadReal(v);
    return *this;
}

CArchive& CArchive::operator>>(bool& v)
{
    BYTE b = 0;
    ReadRaw(b);
    // Any nonzero byte counts as true, so 2 reads as true as well.
    v = b != 0;
    return *this;
}

CArchive& CArchive::operator<<(const CString& text)
{
    std::string bytes;
    try {
        // Converted before anything is written, so text that cannot be encoded leaves no partial
        // length behind. The length stored is that of the CP936 bytes, not of the UTF-8 text.
        bytes = cp936::FromUtf8(text.str());
    } catch (const CEncodingError& e) {
        throw CArchiveException(CArchiveException::genericException, e.what());
    }
    const std::uint64_t length = bytes.size();
    // The length takes 1, 3 or 7 bytes. A text of 300 bytes is preceded by FF 2C 01: the escape
    // byte, then the WORD 0x012C. The WORD form stops at 0xFFFD because 0xFFFE marks wide text for
    // the reader and 0xFFFF announces a DWORD.
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        if (length > 0xFFFFFFFFu)
            throw CArchiveException(CArchiveException::genericException, "text too long");
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(length);
    }
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return *this;
}

CArchive& CArchive::operator>>(CString& text)
{
    BYTE shortLength = 0;
    *this >> shortLength;
    DWORD length = shortLength;
    if (shortLength == 0xFF) {
        WORD wordLength = 0;
        *this >> wordLength;
        length = wordLength;
        if (wordLength == 0xFFFE)
            throw CArchiveException(CArchiveException::genericException, "wide text is not supported");
        if (wordLength == 0xFFFF)
            *this >> length;
    }
    // Checked before the string is allocated, so a damaged length cannot request up to 4 GB.
    CheckCount(length, 1);
    std::string bytes(length, '\0');
    Read(bytes.data(), length);
    try {
        text = CString(cp936::ToUtf8(bytes));
    } catch (const CEncodingError& e) {
        throw CArchiveException(CArchiveException::genericException, e.what());
    }
    return *this;
}

DWORD CArchive::NextMapIndex()
{
    if (m_mapCount >= kMaxMapCount)
        throw CArchiveException(CArchiveException::badIndex, "too many objects");
    return m_mapCount++;
}

void CArchive::WriteTag(DWORD index, DWORD bigFlag)
{
    // Class 5 is written as 0x8005 and object 5 as 0x0005. Index 0x7FFF cannot use the short form:
    // as an object it would equal the big-tag marker, and as a class it would become 0xFFFF, the
    // new-class marker.
    if (index < kBigObjectTag)
        *this << static_cast<WORD>((bigFlag ? kClassTag : 0) | index);
    else
        *this << kBigObjectTag << static_cast<DWORD>(bigFlag | index);
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass)
{
    RequireStoring();
    if (!runtimeClass->IsSerializable())
        throw CArchiveException(CArchiveException::badClass,
                                std::string(runtimeClass->m_lpszClassName) + " cannot be stored");
    const auto it = m_storeMap.find(runtimeClass);
    if (it != m_storeMap.end()) {
        WriteTag(it->second, kBigClassTag);
        return;
    }
    // The name is stored without a terminator, so the reader relies on this length.
    const auto nameLength = static_cast<WORD>(std::strlen(runtimeClass->m_lpszClassName));
    *this << kNewClassTag << runtimeClass->GetStoredSchema() << nameLength;
    Write(runtimeClass->m_lpszClassName, nameLength);
    // The class takes its index before the object that follows it, as in ReadTag.
    m_storeMap[runtimeClass] = NextMapIndex();
}

void CArchive::WriteObject(const CObject* object)
{
    RequireStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    const auto it = m_storeMap.find(object);
    if (it != m_storeMap.end()) {
        WriteTag(it->second, 0);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // Registered before Serialize, so an object that refers back to itself, directly or through
    // others, is written as a reference instead of recursing without end.
    m_storeMap[object] = NextMapIndex();
    const_cast<CObject*>(object)->Serialize(*this);
}

DWORD CArchive::ReadTag(bool& isClass, UINT& schema)
{
    WORD tag = 0;
    *this >> tag;
    if (tag == kNewClassTag) {
        WORD storedSchema = 0;
        WORD nameLength = 0;
        *this >> storedSchema >> nameLength;
        if (nameLength == 0 || nameLength >= kMaxClassNameLength)
            throw CArchiveException(CArchiveException::badClass, "bad class name length");
        std::string name(nameLength, '\0');
        Read(name.data(), nameLength);
        const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name.c_str());
        if (!runtimeClass || !runtimeClass->IsSerializable())
            throw CArchiveException(CArchiveException::badClass, "unknown class " + name);
        // A versionable class accepts a different schema and can learn the stored one through
        // GetObjectSchema.
        if (runtimeClass->GetStoredSchema() != storedSchema && !runtimeClass->IsVersionable())
            throw CArchiveException(CArchiveException::badSchema,
                                    name + " schema " + std::to_string(storedSchema));
        const DWORD index = NextMapIndex();
        // Each NextMapIndex on loading is paired with one push, which keeps the index equal to the
        // entry's place in the vector. The first class read lands at 1 and its object at 2.
        m_loadMap.push_back({runtimeClass, nullptr, storedSchema});
        isClass = true;
        schema = storedSchema;
        return index;
    }
    DWORD fullTag = 0;
    // A short tag is widened to the big layout by moving its class bit from 15 to 31: 0x8003
    // becomes 0x80000003, class 3.
    if (tag == kBigObjectTag)
        *this >> fullTag;
    else
        fullTag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    isClass = (fullTag & kBigClassTag) != 0;
    const DWORD index = fullTag & ~kBigClassTag;
    // An entry holds either a class or an object, so a tag of the wrong kind is refused along with
    // one out of range. Index 0 passes as an object, being the stored null.
    if (index >= m_loadMap.size() || (isClass && !m_loadMap[index].runtimeClass) ||
        (!isClass && index != 0 && !m_loadMap[index].object))
        throw CArchiveException(CArchiveException::badIndex, "reference " + std::to_string(index));
    schema = m_loadMap[index].schema;
    return index;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema)
{
    RequireLoading();
    bool isClass = false;
    UINT storedSchema = 0;
    const DWORD index = ReadTag(isClass, storedSchema);
    // A null tag ends here as well, since it counts as an object reference.
    if (!isClass)
        throw CArchiveException(CArchiveException::badIndex, "expected a class");
    const CRuntimeClass* runtimeClass = m_loadMap[index].runtimeClass;
    if (requested && !runtimeClass->IsDerivedFrom(requested))
        throw CArchiveException(CArchiveException::badClass, runtimeClass->m_lpszClassName);
    if (schema)
        *schema = storedSchema;
    return runtimeClass;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested)
{
    return ReadObject(requested, true);
}

CObject* CArchive::ReadNewObject(const CRuntimeClass* requested)
{
    return ReadObject(requested, false);
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested, bool acceptEarlier)
{
    RequireLoading();
    bool isClass = false;
    UINT schema = 0;
    const DWORD index = ReadTag(isClass, schema);
    if (!isClass) {
        CObject* earlier = m_loadMap[index].object;
        // A caller that takes sole ownership must not get the same pointer twice, or it would be
        // deleted twice. A stored null passes in either mode.
        if (earlier && !acceptEarlier)
            throw CArchiveException(CArchiveException::badIndex, "a second reference to an owned object");
        if (earlier && requested && !earlier->IsKindOf(requested))
            throw CArchiveException(CArchiveException::badClass, earlier->GetRuntimeClass()->m_lpszClassName);
        return earlier;
    }
    const CRuntimeClass* runtimeClass = m_loadMap[index].runtimeClass;
    if (requested && !runtimeClass->IsDerivedFrom(requested))
        throw CArchiveException(CArchiveException::badClass, runtimeClass->m_lpszClassName);
    // Held here until Serialize returns, so an exception while loading destroys the object;
    // afterwards the caller receives the raw pointer.
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    if (!object)
        throw CArchiveException(CArchiveException::badClass,
                                std::string(runtimeClass->m_lpszClassName) + " cannot be created");
    const DWORD objectIndex = NextMapIndex();
    // Registered before Serialize, matching WriteObject, so references inside the object's own
    // data already find it.
    m_loadMap.push_back({nullptr, object.get(), 0});
    m_loadedObjects[object.get()] = objectIndex;
    // Serialize may read further objects, each setting its own schema; restoring this one lets the
    // outer object still ask for its schema after them.
    const UINT savedSchema = m_objectSchema;
    m_objectSchema = schema;
    object->Serialize(*this);
    m_objectSchema = savedSchema;
    return object.release();
}

UINT CArchive::GetObjectSchema()
{
    const UINT schema = m_objectSchema;
    // The schema can be asked for once per object; a second call gets the UINT value of -1.
    m_objectSchema = static_cast<UINT>(-1);
    return schema;
}
