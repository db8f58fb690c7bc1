#pragma once

// The owned children of a parent property (compositions, sets, groups), in
// order. Discarding a child deletes it, which also takes it out of the
// engine's property map.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class CSimuProperty;

template <typename Child>
class CSimuPropertyChildList {
public:
    Child* Append(std::unique_ptr<Child> child)
    {
        m_children.push_back(std::move(child));
        return m_children.back().get();
    }

    // The first child with that bind index, null when none.
    Child* FindByBindIndex(UINT bindIndex) const
    {
        for (const auto& child : m_children) {
            if (child->GetBindDataID() == bindIndex)
                return child.get();
        }
        return nullptr;
    }

    template <typename Predicate>
    void RemoveIf(Predicate predicate)
    {
        m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                        [&](const std::unique_ptr<Child>& child) { return predicate(*child); }),
                         m_children.end());
    }

    void Clear() { m_children.clear(); }
    bool IsEmpty() const { return m_children.empty(); }
    std::size_t Size() const { return m_children.size(); }

    std::vector<CSimuProperty*> AsProperties() const
    {
        std::vector<CSimuProperty*> set;
        set.reserve(m_children.size());
        for (const auto& child : m_children)
            set.push_back(child.get());
        return set;
    }

    auto begin() const { return m_children.begin(); }
    auto end() const { return m_children.end(); }

private:
    std::vector<std::unique_ptr<Child>> m_children;
};

// The stored form of a child list: int count, then each child as an object.
template <typename Child>
void WriteChildProperties(CArchive& ar, const CSimuPropertyChildList<Child>& children)
{
    ar << static_cast<std::int32_t>(children.Size());
    for (const auto& child : children)
        ar << static_cast<const CObject*>(child.get());
}

// Reads a stored child count, checked against the bytes left.
std::int32_t ReadChildPropertyCount(CArchive& ar);

// Enters a child in the published engine's property map.
void RegisterChildProperty(CSimuProperty* child);

// Reads one stored child; a missing one is damage.
template <typename Child>
std::unique_ptr<Child> ReadChildProperty(CArchive& ar)
{
    std::unique_ptr<Child> child(ReadNewObject<Child>(ar));
    if (!child)
        throw CArchiveException(CArchiveException::badClass, "a stored child property is missing");
    return child;
}

// Reads a stored child list whose children bind to the model: adopt binds a
// child and keeps it (answering the kept child) or drops it (null). Kept
// children enter the engine's property map.
template <typename Child, typename Adopt>
void ReadBoundChildProperties(CArchive& ar, Adopt adopt)
{
    const std::int32_t count = ReadChildPropertyCount(ar);
    for (std::int32_t i = 0; i < count; ++i) {
        if (Child* kept = adopt(ReadChildProperty<Child>(ar)))
            RegisterChildProperty(kept);
    }
}
