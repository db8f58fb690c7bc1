#pragma once

// CArchive: the binary form of the project file. Numbers are little-endian;
// texts carry a length prefix and CP936 bytes; objects are written with class
// tags (schema and class name) and later references point back to the first
// occurrence of a class or an object.
//
// Reading never trusts the file: a truncated record, a reference to nothing,
// an unknown class or a count larger than the bytes left raises
// CArchiveException.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <cstdint>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CFile;

// The largest magnitude a stored real may have: far above the 1e20 that
// stands for a blocked flow, an absent coefficient or an open limit, far
// below where arithmetic on it overflows.
inline constexpr double kMaxStoredMagnitude = 1e30;

// A real a file takes: finite and within kMaxStoredMagnitude.
bool IsStorableReal(double value);

class CArchive {
public:
    // loadOwnRecord reads bytes this program stored a moment ago (a copy, a
    // snapshot), never a file: every real is taken as it was written.
    enum Mode : UINT { store = 0, load = 1, loadOwnRecord = 3 };

    // The first real stored that no file takes, and the part of the file it
    // was written in.
    struct UnstorableReal {
        double value = 0.0;
        CString part;
    };

    // The file is not owned and must outlive the archive.
    CArchive(CFile* file, UINT mode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }

    void Write(const void* buffer, UINT count);
    // Reads exactly count bytes or throws endOfFile.
    void Read(void* buffer, UINT count);
    void Flush();

    // Bytes not yet read when loading.
    std::uint64_t GetBytesLeft() const;
    // Throws when count records of at least minRecordSize bytes each cannot
    // fit in what is left of the file; negative counts are damage too.
    void CheckCount(std::int64_t count, std::uint64_t minRecordSize) const;

    CArchive& operator<<(BYTE v) { return WriteRaw(v); }
    CArchive& operator<<(WORD v) { return WriteRaw(v); }
    CArchive& operator<<(DWORD v) { return WriteRaw(v); }
    CArchive& operator<<(std::int8_t v) { return WriteRaw(v); }
    CArchive& operator<<(std::int16_t v) { return WriteRaw(v); }
    CArchive& operator<<(std::int32_t v) { return WriteRaw(v); }
    CArchive& operator<<(long long v) { return WriteRaw(v); }
    CArchive& operator<<(unsigned long long v) { return WriteRaw(v); }
    // A real no file takes is written all the same (a record compared or
    // copied in memory holds what the program holds) and noted: a save
    // refuses an archive holding one.
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(bool v) { return WriteRaw(static_cast<BYTE>(v ? 1 : 0)); }
    CArchive& operator<<(const CString& text);
    CArchive& operator<<(const CObject* object) { WriteObject(object); return *this; }
    // The platform long is 64 bits here but 32 in the file: write LONG
    // (int32) or long long (LONGLONG) to say which you mean.
    CArchive& operator<<(long) = delete;
    CArchive& operator<<(unsigned long) = delete;

    CArchive& operator>>(BYTE& v) { return ReadRaw(v); }
    CArchive& operator>>(WORD& v) { return ReadRaw(v); }
    CArchive& operator>>(DWORD& v) { return ReadRaw(v); }
    CArchive& operator>>(std::int8_t& v) { return ReadRaw(v); }
    CArchive& operator>>(std::int16_t& v) { return ReadRaw(v); }
    CArchive& operator>>(std::int32_t& v) { return ReadRaw(v); }
    CArchive& operator>>(long long& v) { return ReadRaw(v); }
    CArchive& operator>>(unsigned long long& v) { return ReadRaw(v); }
    // A stored real is a value of the plant or of its pictures: one that is
    // not finite or beyond kMaxStoredMagnitude is damage (no field and no
    // save writes it), refused as it is read, except from an own record.
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(bool& v);
    CArchive& operator>>(CString& text);
    CArchive& operator>>(long&) = delete;
    CArchive& operator>>(unsigned long&) = delete;

    // Objects: a null tag, a back-reference to an object already written, or
    // the object's class (new or referenced) followed by its Serialize.
    void WriteObject(const CObject* object);
    // The caller owns the returned object unless it is a back-reference to an
    // object read earlier. Throws badClass when the object is not of the
    // requested class (null accepts any class).
    CObject* ReadObject(const CRuntimeClass* requested);
    // The same for an object the caller will own and may delete: a reference
    // to an object read earlier is damage here (its first reader may have
    // deleted it) and raises badIndex.
    CObject* ReadNewObject(const CRuntimeClass* requested);

    void WriteClass(const CRuntimeClass* runtimeClass);
    const CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr);

    // Every object tells the loading archives of its thread when it is
    // deleted: a later reference to it in the file is then damage, never a
    // pointer to freed memory (a reader may drop what it read, such as a
    // stored copy it only takes values from).
    static void ForgetObject(const CObject* object);

    // Storing: names the part of the file written from now on, for the
    // message of a save that cannot be.
    void SetPartName(const CString& name) { m_partName = name; }
    // Storing: the first real written that no file takes, if any.
    const std::optional<UnstorableReal>& GetUnstorableReal() const { return m_unstorable; }

    // The schema stored for the object being read; -1 once asked, so a class
    // asks once, in its own Serialize.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_objectSchema = schema; }

private:
    template <typename T>
    CArchive& WriteRaw(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Write(&value, sizeof value);
        return *this;
    }

    template <typename T>
    CArchive& ReadRaw(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Read(&value, sizeof value);
        return *this;
    }

    void NoteReal(double value);
    void CheckReadReal(double value) const;
    void WriteTag(DWORD index, DWORD bigFlag);
    // Reads a tag: returns the map index, with isClass telling whether the
    // tag named a class (new classes are read and entered into the map).
    DWORD ReadTag(bool& isClass, UINT& schema);
    DWORD NextMapIndex();
    CObject* ReadObject(const CRuntimeClass* requested, bool acceptEarlier);
    void RequireLoading() const;
    void RequireStoring() const;

    struct LoadedEntry {
        const CRuntimeClass* runtimeClass = nullptr;
        CObject* object = nullptr;
        UINT schema = 0;
    };

    CFile* m_file;
    bool m_loading;
    bool m_ownRecord;
    std::uint64_t m_length = 0;
    std::uint64_t m_position = 0;
    UINT m_objectSchema = static_cast<UINT>(-1);
    DWORD m_mapCount = 1;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadedEntry> m_loadMap;
    std::unordered_map<const CObject*, DWORD> m_loadedObjects;
    CArchive* m_nextLoading = nullptr;
    CString m_partName;
    std::optional<UnstorableReal> m_unstorable;
};

// Reads an object that must be a T (or derived from it) and that the caller
// will own: null for a null tag, never an object read earlier.
template <typename T>
    requires std::is_base_of_v<CObject, T>
T* ReadNewObject(CArchive& ar)
{
    return static_cast<T*>(ar.ReadNewObject(RUNTIME_CLASS(T)));
}

// Reads an object that must be a T (or derived from it).
template <typename T>
    requires std::is_base_of_v<CObject, T>
CArchive& operator>>(CArchive& ar, T*& object)
{
    object = static_cast<T*>(ar.ReadObject(RUNTIME_CLASS(T)));
    return ar;
}
