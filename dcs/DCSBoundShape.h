#pragma once

// CDCSBoundShape: a DCS shape bound to a process data item by its ID (the
// instruments, switches and valve boxes). The ID names an item of the data
// center the shape was made under: a copy remembers that center, and a copy
// pasted under another one (into another project) drops its binding, which
// would name an unrelated item there, and keeps its own settings.

class CDCSBoundShape {
public:
    virtual ~CDCSBoundShape() = default;

    // A pasted copy: unbound when it was copied under another data center
    // than the current one; from now on it is the current center's.
    void TakePastedBinding();

protected:
    CDCSBoundShape() = default;
    // The copy remembers the data center of the source's binding.
    CDCSBoundShape(const CDCSBoundShape& source);
    CDCSBoundShape& operator=(const CDCSBoundShape&) = default;

    // The shape without an item, showing what an unbound one shows.
    virtual void Unbind() = 0;

private:
    // The serial of the data center a copy's binding names; 0 for a shape
    // of the current one.
    unsigned m_nCopiedUnder = 0;
};
