#pragma once

// Makes an object of a run-time class when it is a T; null when the class is
// missing, cannot be created or is no T.

#include "platform/afx/Object.h"

#include <memory>

template <class T>
T* CreateFromClass(const CRuntimeClass* runtimeClass)
{
    if (!runtimeClass)
        return nullptr;
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    T* created = dynamic_cast<T*>(object.get());
    if (created)
        object.release();
    return created;
}
