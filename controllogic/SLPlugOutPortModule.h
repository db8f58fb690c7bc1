#pragma once

// CSLPlugOutPortModule: the data output block (type 801). Each tick it
// writes its input into one process data item with the control logic's
// writer code, clamped to its limits; in increment mode the input is added
// to the item's present value first. The item takes the value only when
// the control logic is its writer.

#include "controllogic/SLBaseSinkModule.h"

class CSLPlugOutPortModule : public CSLBaseSinkModule {
public:
    CSLPlugOutPortModule() = default;

    // The write: needs an input link, the item, a valid input; the value
    // (plus the item's value in increment mode) is clamped to the limits,
    // the lower limit winning when they cross, and written when finite.
    void SetOutputData() override;
    // The base part, item ID, a spare text, caption, a spare int (-1),
    // increment flag, upper limit, lower limit.
    void Serialize(CArchive& ar) override;

    // No item (-1) and no caption; the other settings stay.
    void UnbindItem() override;

    int GetItemID() const { return m_nItemID; }
    void SetItemID(int id) { m_nItemID = id; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& caption) { m_strCaption = caption; }
    bool IsIncrement() const { return m_nIncrement != 0; }
    void SetIncrement(bool increment) { m_nIncrement = increment ? 1 : 0; }
    double GetUpperLimit() const { return m_dUpperLimit; }
    void SetUpperLimit(double limit) { m_dUpperLimit = limit; }
    double GetLowerLimit() const { return m_dLowerLimit; }
    void SetLowerLimit(double limit) { m_dLowerLimit = limit; }

protected:
    bool IsConfigured() const override { return m_nItemID >= 0; }
    const char* GetMissingConfigText() const override { return "控制输出点缺乏连接信息！"; }

private:
    int m_nItemID = -1;
    CString m_strSpare;
    CString m_strCaption;
    int m_nSpare = -1;
    int m_nIncrement = 0;
    double m_dUpperLimit = 100.0;
    double m_dLowerLimit = 0.0;
};
