#pragma once

// A score data agent for tests: tags with sample histories that the test
// writes, or that grow by a scripted source at every RefreshTagValues (the
// scoring step's sample). SelectTag answers from a script.

#include "scoring/ScoreSystemDataAgent.h"

#include <deque>
#include <functional>
#include <vector>

class ScriptedScoreAgent : public CScoreSystemDataAgent {
public:
    // The value of a tag at the n-th sample taken by RefreshTagValues
    // (counting from 0).
    using Source = std::function<double(int n)>;

    struct Tag {
        CString name;
        std::vector<double> samples;
        Source source;
    };

    // Returns the tag's index.
    int AddTag(const CString& name, std::vector<double> samples = {}, Source source = {})
    {
        tags.push_back({name, std::move(samples), std::move(source)});
        return static_cast<int>(tags.size()) - 1;
    }

    void DoTagInitialize() override { ++tagInitializations; }
    void RefreshTagValues() override
    {
        for (Tag& tag : tags) {
            if (tag.source)
                tag.samples.push_back(tag.source(refreshes));
        }
        ++refreshes;
    }
    void Serialize(CArchive&) override {}
    double GetTagValue(int index) override
    {
        const Tag* tag = Find(index);
        return tag && !tag->samples.empty() ? tag->samples.back() : 0.0;
    }
    std::vector<double> GetTagValues(int index, int count) override
    {
        const Tag* tag = Find(index);
        if (!tag || count <= 0)
            return {};
        const std::size_t n = std::min(tag->samples.size(), static_cast<std::size_t>(count));
        return std::vector<double>(tag->samples.end() - static_cast<std::ptrdiff_t>(n), tag->samples.end());
    }
    int GetTagIndex(CString name) override
    {
        for (int i = static_cast<int>(tags.size()) - 1; i >= 0; --i) {
            if (tags[static_cast<std::size_t>(i)].name == name)
                return i;
        }
        return -1;
    }
    // Registers the scripted caption (when new) and returns it; empty once
    // the script is used up.
    CString SelectTag() override
    {
        if (selections.empty())
            return {};
        const CString name = selections.front();
        selections.pop_front();
        if (!name.IsEmpty() && GetTagIndex(name) < 0)
            AddTag(name);
        return name;
    }

    std::vector<Tag> tags;
    std::deque<CString> selections;
    int refreshes = 0;
    int tagInitializations = 0;

private:
    const Tag* Find(int index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < tags.size() ? &tags[static_cast<std::size_t>(index)]
                                                                             : nullptr;
    }
};
