/*
 * Keeps the registry that turns a class name into a class description and a new object, and the
 * default behaviour of CObject. Static initialisers fill the registry through Register, and
 * lookups by name read it later. Kinship is decided by following base class pointers.
 */
#include "platform/afx/Object.h"

#include "platform/afx/Archive.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

std::map<std::string, const CRuntimeClass*>& ClassesByName()
{
    // Built on first call, so static initialisers in other source files can register in whatever
    // order they run.
    static std::map<std::string, const CRuntimeClass*> classes;
    return classes;
}

} // namespace

CObject::~CObject()
{
    // The derived parts are already destroyed here, so the pointer identifies the object but no
    // longer reaches its derived class.
    CArchive::ForgetObject(this);
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Compares description addresses, not names; a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    const auto& classes = ClassesByName();
    const auto it = classes.find(className ? className : "");
    return it == classes.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* runtimeClass = FromName(className);
    return runtimeClass ? runtimeClass->CreateObject() : nullptr;
}

void CRuntimeClass::Register(const CRuntimeClass* runtimeClass)
{
    const auto [it, added] = ClassesByName().emplace(runtimeClass->m_lpszClassName, runtimeClass);
    // Registering the same description again changes nothing; emplace keeps the first entry, so a
    // different one under that name is detected here.
    if (!added && it->second != runtimeClass) {
        std::fprintf(stderr, "two classes are named %s\n", runtimeClass->m_lpszClassName);
        std::abort();
    }
}

const CRuntimeClass* CObject::GetThisClass()
{
    // The null base pointer ends every walk that reaches CObject.
    static const CRuntimeClass runtimeClass{"CObject", NOT_SERIALIZABLE_SCHEMA, nullptr, nullptr};
    return &runtimeClass;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

void CObject::Serialize(CArchive&)
{
}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}
