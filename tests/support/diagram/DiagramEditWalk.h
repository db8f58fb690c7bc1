#pragma once

// A walk of random edits over a diagram's model (shapes added, renamed,
// recaptioned, removed, pasted; undo, redo; saved and read again; emptied),
// after each of which what the model keeps as its shapes change is what a
// look at each of its shapes in turn finds: every unique name and caption it
// gives is the smallest free number of the base, as the model always gave
// it, and its live shapes are the live ones of its list, in list order.

#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FOLiveShape.h"
#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/FOPortShape.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

struct UniqueNameRule {
    enum class Kind { Name, Caption };
    UINT type;
    CString base;
    Kind kind;
    // A name is taken also by the shapes the model keeps out of its list
    // for undo.
    bool keptShapesTakeIt;
};

class DiagramEditWalk {
public:
    // Shapes are added of the types; links drawn between any two ports when
    // the model takes them so.
    DiagramEditWalk(CFODataModel& model, std::vector<UINT> types, std::vector<UniqueNameRule> rules, bool drawsLinks)
        : m_model(model), m_types(std::move(types)), m_rules(std::move(rules)), m_drawsLinks(drawsLinks)
    {
    }

    // Runs the steps; the first difference fails the test, naming the step.
    void Run(unsigned seed, int steps)
    {
        m_random.seed(seed);
        for (int step = 0; step < steps; ++step) {
            const int edit = Pick(20);
            Edit(edit);
            for (const UniqueNameRule& rule : m_rules) {
                const CString given = rule.kind == UniqueNameRule::Kind::Name ? m_model.GetUniqueName(rule.type)
                                                                              : m_model.GetUniqueCaption(rule.type);
                ASSERT_EQ(given, FoundByLooking(rule))
                    << "seed " << seed << ", step " << step << " (edit " << edit << "), type " << rule.type
                    << (rule.kind == UniqueNameRule::Kind::Name ? " name" : " caption");
            }
            ASSERT_EQ(m_model.GetLiveShapes(), LiveShapesFoundByLooking())
                << "seed " << seed << ", step " << step << " (edit " << edit << "): live shapes";
        }
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    // A name or caption a shape may be given: a base with a small number,
    // in any case, or nothing.
    CString SomeName()
    {
        if (Pick(8) == 0) return CString();
        const UniqueNameRule& rule = m_rules[static_cast<std::size_t>(Pick(static_cast<int>(m_rules.size())))];
        CString name;
        name.Format("%s%d", rule.base.GetString(), 1 + Pick(6));
        if (Pick(3) == 0) name.MakeUpper();
        return name;
    }

    std::vector<CFODrawShape*> Kept() const
    {
        std::vector<CFODrawShape*> kept;
        std::copy_if(m_made.begin(), m_made.end(), std::back_inserter(kept),
                     [this](CFODrawShape* shape) { return m_model.IsDetached(shape) != FALSE; });
        return kept;
    }

    CFODrawShape* SomeShape(bool keptToo)
    {
        std::vector<CFODrawShape*> shapes = m_model.GetFormObjects();
        if (keptToo) {
            const std::vector<CFODrawShape*> kept = Kept();
            shapes.insert(shapes.end(), kept.begin(), kept.end());
        }
        return shapes.empty() ? nullptr : shapes[static_cast<std::size_t>(Pick(static_cast<int>(shapes.size())))];
    }

    void Edit(int edit)
    {
        CRect box(10 * Pick(50), 10 * Pick(50), 0, 0);
        box.right = box.left + 60;
        box.bottom = box.top + 40;
        switch (edit) {
        case 0: case 1: case 2: case 3:
            if (CFODrawShape* shape = m_model.AddShapeByType(m_types[static_cast<std::size_t>(Pick(static_cast<int>(m_types.size())))], box))
                m_made.push_back(shape);
            break;
        case 4: case 5:
            if (CFODrawShape* shape = SomeShape(true)) shape->SetObjectName(SomeName());
            break;
        case 6: case 7:
            if (CFODrawShape* shape = SomeShape(true)) shape->SetObjectCaption(SomeName());
            break;
        case 8: case 9:
            if (CFODrawShape* shape = SomeShape(false)) m_model.RemoveShape(shape);
            break;
        case 10: case 11:
            m_model.Undo();
            break;
        case 12:
            m_model.Redo();
            break;
        case 13: case 14: {
            std::vector<std::unique_ptr<CFODrawShape>> copies;
            for (int i = Pick(4); i > 0; --i) {
                if (CFODrawShape* shape = SomeShape(false); shape != nullptr && shape->AsLink() == nullptr)
                    copies.push_back(m_model.DoCreatePastedShape(*shape));
            }
            std::erase(copies, nullptr);
            for (CFODrawShape* shape : m_model.AddShapes(std::move(copies))) m_made.push_back(shape);
            break;
        }
        case 15: case 16: {
            CFODrawShape* from = SomeShape(false);
            CFODrawShape* to = SomeShape(false);
            if (!m_drawsLinks || from == nullptr || to == nullptr || from->GetPortsCount() == 0 ||
                to->GetPortsCount() == 0)
                break;
            CFOPortShape* out = from->GetPortAt(Pick(from->GetPortsCount()));
            CFOPortShape* in = to->GetPortAt(Pick(to->GetPortsCount()));
            if (CFODrawShape* link = m_model.AddLinkShape(FO_COMP_LINK, {out->GetSpotPoint(), in->GetSpotPoint()}, out, in, 0))
                m_made.push_back(link);
            break;
        }
        case 17: {
            const std::vector<BYTE> bytes = SerializedBytes(m_model);
            LoadBytes(bytes, [this](CArchive& ar) { m_model.Serialize(ar); });
            m_made = m_model.GetFormObjects();
            break;
        }
        case 18:
            if (Pick(4) == 0) {
                m_model.ResetContent();
                m_made.clear();
            }
            break;
        default:
            break;
        }
    }

    CString FoundByLooking(const UniqueNameRule& rule) const
    {
        std::vector<CFODrawShape*> shapes = m_model.GetFormObjects();
        const std::size_t listed = shapes.size();
        if (rule.keptShapesTakeIt) {
            const std::vector<CFODrawShape*> kept = Kept();
            shapes.insert(shapes.end(), kept.begin(), kept.end());
        }
        for (unsigned n = 1;; ++n) {
            CString candidate;
            candidate.Format("%s%u", rule.base.GetString(), n);
            bool taken = false;
            for (std::size_t i = 0; i < shapes.size() && !taken; ++i) {
                taken = rule.kind == UniqueNameRule::Kind::Name
                            ? shapes[i]->GetObjectName().CompareNoCase(candidate) == 0
                            : i < listed && shapes[i]->GetObjectCaption() == candidate;
            }
            if (!taken) return candidate;
        }
    }

    CFODrawShapeList LiveShapesFoundByLooking() const
    {
        CFODrawShapeList live;
        for (CFODrawShape* shape : m_model.GetFormObjects()) {
            if (shape->GetLiveShape() != nullptr) live.push_back(shape);
        }
        return live;
    }

    CFODataModel& m_model;
    std::vector<UINT> m_types;
    std::vector<UniqueNameRule> m_rules;
    bool m_drawsLinks;
    std::mt19937 m_random;
    // Every shape made in the model since it was last read or emptied.
    std::vector<CFODrawShape*> m_made;
};
