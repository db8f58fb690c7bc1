#pragma once

// The workbench's score data agent: watched tags in registration order, each
// the ID of a data item of the project's data center, with a bounded history
// of its values.

#include "platform/afx/AfxTypes.h"
#include "scoring/ScoreSystemDataAgent.h"

#include <deque>

class CProcessHoldane;

class CEvalutionSystemAgent : public CScoreSystemDataAgent {
public:
    // The longest history a tag keeps: four hours of one-second ticks.
    static constexpr std::size_t kMaxSamples = 14400;

    struct Tag {
        DWORD id = 0;
        CString name;
        std::deque<double> samples;
        CString text;
    };

    explicit CEvalutionSystemAgent(CProcessHoldane* dataCenter);

    void DoTagInitialize() override;
    // One sample of each tag's item; a tag whose item is not found (its
    // device deleted) loses its history and reads 0.
    void RefreshTagValues() override;
    // The tag list: count, then name, ID and text of each tag; samples are
    // not stored. Loading appends to the list.
    void Serialize(CArchive& ar) override;
    double GetTagValue(int index) override;
    std::vector<double> GetTagValues(int index, int count) override;
    int GetTagIndex(CString name) override;
    CString SelectTag() override;

    // A tag of the same name takes the new ID and keeps its history;
    // otherwise the tag is appended.
    void RegisterTag(Tag tag);
    const std::vector<Tag>& GetTags() const { return m_tags; }

private:
    const Tag* FindTag(int index) const;

    CProcessHoldane* m_dataCenter;
    std::vector<Tag> m_tags;
};
