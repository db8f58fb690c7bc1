/*
 * Keeps modules and links in one ordered list that listing, saving and loading all walk. Add and
 * Link append to it; Link also notes the list positions of the two modules it joins, so that
 * Serialize can write the wiring as numbers and, on loading, replay it through Link. Modules
 * therefore have to stand before the links that use them. The run, frame and modified overrides
 * just record the calls in public fields for tests to read.
 */
#pragma once

// A rule diagram built in code: modules and links in shape order, wired
// through the modules' port lists as the diagram editor's shapes wire them.
// It stores its network in the project file (kinds, names, settings and
// wiring) and rebuilds it on loading.

#include "platform/afx/Archive.h"
#include "scoring/LogicConnectorFunction.h"
#include "scoring/LogicGateFunction.h"
#include "scoring/LogicParaFunction.h"
#include "scoring/OpeartionLink.h"
#include "scoring/OperationActionSortRule.h"
#include "scoring/OperationNormalRule.h"
#include "scoring/RuleDiagramDocument.h"

#include <memory>
#include <vector>

class TestRuleDiagram : public CRuleDiagramDocument {
public:
    // Serialize stores these values as numbers, so their order is part of the stored form. A new
    // kind also needs a case in KindOf and in AddKind.
    enum class Kind : int { Link, NormalRule, ActionSortRule, And, Or, Para, Source, Sink };

    template <typename Module>
    Module& Add(const CString& name)
    {
        auto module = std::make_unique<Module>();
        // Taken before the pointer moves into the list. The module stays where it is on the heap,
        // so the reference holds while the list grows, until a load clears it.
        Module& added = *module;
        m_shapes.push_back({KindOf(added), name, std::move(module), nullptr, {}});
        return added;
    }

    // A link from the output port at position fromPort of one module to the
    // input port at position toPort of another, after the shapes so far.
    COpeartionLink& Link(COperationBaseModule& from, std::size_t fromPort, COperationBaseModule& to,
                         std::size_t toPort)
    {
        auto link = std::make_unique<COpeartionLink>();
        // The ports get a plain pointer; the list entry made below owns the link.
        from.Ports().AttachLink(fromPort, link.get());
        to.Ports().AttachLink(toPort, link.get());
        COpeartionLink& added = *link;
        m_shapes.push_back({Kind::Link, "连接线", nullptr, std::move(link), {IndexOf(from), fromPort, IndexOf(to), toPort}});
        return added;
    }

    // Each item carries a module or a link, and the other pointer is null. The pointers belong to
    // the diagram and end with its shapes.
    std::vector<OperationNetworkItem> GetNetworkItems() const override
    {
        std::vector<OperationNetworkItem> items;
        for (const Shape& shape : m_shapes)
            items.push_back({shape.name, shape.module.get(), shape.link.get()});
        return items;
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // The count comes first, then for each shape its kind, its name and either the
            // module's own data or the four numbers of a link. Reading must follow the same order.
            ar << static_cast<std::int32_t>(m_shapes.size());
            for (Shape& shape : m_shapes) {
                ar << static_cast<std::int32_t>(shape.kind) << shape.name;
                if (shape.module)
                    shape.module->Serialize(ar);
                else
                    ar << static_cast<std::int32_t>(shape.ends.from) << static_cast<std::int32_t>(shape.ends.fromPort)
                       << static_cast<std::int32_t>(shape.ends.to) << static_cast<std::int32_t>(shape.ends.toPort);
            }
            return;
        }
        // Loading replaces the network, so references handed out earlier by Add or Link no longer
        // hold; ModuleAt gets the new modules.
        m_shapes.clear();
        std::int32_t count = 0;
        ar >> count;
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t kind = 0;
            CString name;
            ar >> kind >> name;
            if (static_cast<Kind>(kind) == Kind::Link) {
                std::int32_t from = 0, fromPort = 0, to = 0, toPort = 0;
                ar >> from >> fromPort >> to >> toPort;
                // Going through Link attaches the ports again as well as filling the list. A
                // position past the shapes loaded so far makes at() throw.
                Link(*m_shapes.at(static_cast<std::size_t>(from)).module,
                                            static_cast<std::size_t>(fromPort),
                                            *m_shapes.at(static_cast<std::size_t>(to)).module,
                                            static_cast<std::size_t>(toPort));
                // Link gives each new shape a fixed name, so the stored one is put back here.
                m_shapes.back().name = name;
                continue;
            }
            COperationBaseModule& module = AddKind(static_cast<Kind>(kind), name);
            // The module must read exactly what it wrote, or the next kind is taken from the wrong
            // place in the archive.
            module.Serialize(ar);
        }
    }

    void OnStartRun() override { designMode = false; }
    void OnStopRun() override { designMode = true; }
    void UpdateIndicators() override { ++indicatorUpdates; }
    void DoAfterLoadFile() override { ++afterLoads; }
    bool IsModified() const override { return modified; }
    void SetModifiedFlag(bool flag) override { modified = flag; }
    void ShowFrame(int cmdShow) override { shownWith.push_back(cmdShow); }
    // The last show command decides, and 0 hides; a frame that was not shown yet counts as hidden.
    bool IsFrameVisible() const override { return !shownWith.empty() && shownWith.back() != 0; }

    // The position counts links too and must be that of a module. With a module and then a link
    // ahead of it, the next module is at 2. A wrong type throws std::bad_cast.
    template <typename Module>
    Module& ModuleAt(std::size_t shape) const
    {
        return dynamic_cast<Module&>(*m_shapes.at(shape).module);
    }

    bool designMode = true;
    bool modified = false;
    int indicatorUpdates = 0;
    int afterLoads = 0;
    std::vector<int> shownWith;

private:
    // Positions of the two modules in the shape list and of the ports on them; for a module shape
    // they stay 0 and are not stored.
    struct Ends {
        std::size_t from = 0, fromPort = 0, to = 0, toPort = 0;
    };
    struct Shape {
        Kind kind;
        CString name;
        std::unique_ptr<COperationBaseModule> module;
        std::unique_ptr<COpeartionLink> link;
        Ends ends;
    };

    // The first cast that fits decides, so a class derived from another one here has to be tested
    // before its base. What fits none is taken for a Sink and would be loaded as one.
    static Kind KindOf(const COperationBaseModule& module)
    {
        if (dynamic_cast<const COperationActionSortRule*>(&module))
            return Kind::ActionSortRule;
        if (dynamic_cast<const COperationNormalRule*>(&module))
            return Kind::NormalRule;
        if (dynamic_cast<const CLogicAndFunction*>(&module))
            return Kind::And;
        if (dynamic_cast<const CLogicOrFunction*>(&module))
            return Kind::Or;
        if (dynamic_cast<const CLogicParaFunction*>(&module))
            return Kind::Para;
        if (dynamic_cast<const CLogicSourceFunction*>(&module))
            return Kind::Source;
        return Kind::Sink;
    }

    COperationBaseModule& AddKind(Kind kind, const CString& name)
    {
        switch (kind) {
        case Kind::NormalRule: return Add<COperationNormalRule>(name);
        case Kind::ActionSortRule: return Add<COperationActionSortRule>(name);
        case Kind::And: return Add<CLogicAndFunction>(name);
        case Kind::Or: return Add<CLogicOrFunction>(name);
        case Kind::Para: return Add<CLogicParaFunction>(name);
        case Kind::Source: return Add<CLogicSourceFunction>(name);
        case Kind::Sink: return Add<CLogicSinkFunction>(name);
        case Kind::Link: break;
        }
        // Reached for Link, which Serialize handles before it calls this, and for stored numbers
        // outside the enum.
        throw CArchiveException(CArchiveException::badClass, "no such shape kind");
    }

    // Compares addresses, not contents. A module from outside the diagram gives the list's size, a
    // position that names no shape at that moment.
    std::size_t IndexOf(const COperationBaseModule& module) const
    {
        for (std::size_t i = 0; i < m_shapes.size(); ++i) {
            if (m_shapes[i].module.get() == &module)
                return i;
        }
        return m_shapes.size();
    }

    std::vector<Shape> m_shapes;
};
