#pragma once

// CProcessDataBinder: the part of a shape or block that names process data
// items by their IDs (DCS instruments, switches and valve boxes, the control
// logic's data sources and outputs, the process diagram's text indicators
// and instruments). An ID names an item of one data center, one project's:
// a copy remembers the center its source's IDs name, and pasted under
// another center (into another project) it drops its binding, which would
// name an unrelated item there, and keeps its own settings. Pasted under
// the same center it keeps its binding.

#include <memory>

class CProcessHoldane;

class CProcessDataBinder {
public:
    virtual ~CProcessDataBinder() = default;

    // Whether this copy's IDs name items of another data center than the
    // one its module works with now.
    bool NamesAnotherCenter() const;
    // A pasted copy: unbound when it names another center; from now on its
    // IDs are the current center's.
    void TakePastedBinding();

    // The binder's unbound state, showing what an unbound one shows.
    virtual void Unbind() = 0;

protected:
    CProcessDataBinder() = default;
    // The copy remembers the center of the source's binding.
    CProcessDataBinder(const CProcessDataBinder& source);
    CProcessDataBinder& operator=(const CProcessDataBinder&) = default;

    // The data center the binder's module works with now (null when none).
    virtual const CProcessHoldane* GetBindingCenter() const = 0;

private:
    // The serial of the center a copy's IDs name; 0 for a binder of the
    // current one.
    unsigned m_nCopiedUnder = 0;
};

// A shape or block made anew for a pasted copy, with the copy's settings:
// unbound when the copy names another center.
template <typename Shape>
void TakeBindingOfCopy(const Shape& copy, Shape& pasted)
{
    const auto* copied = dynamic_cast<const CProcessDataBinder*>(&copy);
    auto* binder = dynamic_cast<CProcessDataBinder*>(&pasted);
    if (copied != nullptr && binder != nullptr && copied->NamesAnotherCenter())
        binder->Unbind();
}

// The pasted copy of a shape or block, its binding taken as a paste takes
// it.
template <typename Pasted>
std::unique_ptr<Pasted> WithPastedBinding(std::unique_ptr<Pasted> pasted)
{
    if (auto* binder = dynamic_cast<CProcessDataBinder*>(pasted.get()))
        binder->TakePastedBinding();
    return pasted;
}
