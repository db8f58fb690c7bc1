#pragma once

// Run-time class information, creation by class name and the serial schema
// that the project file records for every stored object.

#include "platform/afx/AfxTypes.h"

class CArchive;
class CObject;

// Set in a class's schema when it reads older schemas itself (it asks the
// archive with GetObjectSchema); without it a stored schema must match.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;
// The schema of a class that cannot be stored.
constexpr UINT NOT_SERIALIZABLE_SCHEMA = 0xFFFFu;

struct CRuntimeClass {
    const char* m_lpszClassName;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // The schema number without the versionable flag, as the file stores it.
    WORD GetStoredSchema() const { return static_cast<WORD>(m_wSchema & ~VERSIONABLE_SCHEMA); }
    bool IsVersionable() const { return (m_wSchema & VERSIONABLE_SCHEMA) != 0; }
    bool IsSerializable() const { return m_wSchema != NOT_SERIALIZABLE_SCHEMA; }

    // Null when the class has no dynamic creation.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // Classes with dynamic creation register themselves by name when their
    // library loads. Two classes of one name are a fault of the program: the
    // second stops it.
    static const CRuntimeClass* FromName(const char* className);
    static CObject* CreateObject(const char* className);
    static void Register(const CRuntimeClass* runtimeClass);
};

// Registers a class at static initialisation.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(const CRuntimeClass* runtimeClass) { CRuntimeClass::Register(runtimeClass); }
};

class CObject {
public:
    virtual ~CObject();
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* runtimeClass) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

    static const CRuntimeClass* GetThisClass();

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                  \
public:                                                              \
    static const CRuntimeClass* GetThisClass();                      \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                \
    DECLARE_DYNAMIC(class_name)                                      \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define AFX_IMPLEMENT_RUNTIMECLASS_NAMED(class_name, registered_name, base_class_name, schema, create) \
    const CRuntimeClass* class_name::GetThisClass()                                                    \
    {                                                                                                  \
        static const CRuntimeClass runtimeClass{registered_name, schema, create,                       \
                                                RUNTIME_CLASS(base_class_name)};                       \
        return &runtimeClass;                                                                          \
    }                                                                                                  \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create) \
    AFX_IMPLEMENT_RUNTIMECLASS_NAMED(class_name, #class_name, base_class_name, schema, create)

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, NOT_SERIALIZABLE_SCHEMA, nullptr)

#define AFX_IMPLEMENT_CREATABLE(class_name, base_class_name, schema)                    \
    CObject* class_name::CreateObject() { return new class_name; }                      \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject) \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    AFX_IMPLEMENT_CREATABLE(class_name, base_class_name, NOT_SERIALIZABLE_SCHEMA)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema) \
    AFX_IMPLEMENT_CREATABLE(class_name, base_class_name, schema)

// A class of a library's own namespace registers under its qualified name
// ("corvane::CExtDataModel"), so that libraries may each have a class of one
// name. Written inside the namespace.
#define IMPLEMENT_SERIAL_IN_NAMESPACE(namespace_name, class_name, base_class_name, schema)             \
    CObject* class_name::CreateObject() { return new class_name; }                                   \
    AFX_IMPLEMENT_RUNTIMECLASS_NAMED(class_name, #namespace_name "::" #class_name, base_class_name,   \
                                     schema, class_name::CreateObject)                                 \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));
