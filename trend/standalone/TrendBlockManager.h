#pragma once

// CTrendBlockManager: up to 10 trend blocks and a window-less update timer
// whose procedure does nothing (the trends are fed by their caller).

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "trend/standalone/Slots.h"
#include "trend/standalone/TrendBlock.h"

class CTrendBlockManager {
public:
    static constexpr int kMaxBlocks = 10;

    CTrendBlockManager();
    // A copy has blocks of its own and no running timer.
    CTrendBlockManager(const CTrendBlockManager& other);
    CTrendBlockManager& operator=(const CTrendBlockManager& other);
    // Stops the timer; deletes every block.
    ~CTrendBlockManager();

    // A new block with that name, rectangle and index = slot in the first
    // free slot; null when every slot is taken.
    CTrendBlock* AddTrendBlock(const CString& name, const TrendBlockRect& rect);
    // The manager takes the block into its first free slot and sets its
    // index: 1, or -1 when every slot is taken (the block stays the caller's).
    int AddTrendBlock(CTrendBlock* block);
    // Null for a slot outside the slots or an empty one.
    CTrendBlock* GetTrendBlockByIndex(int slot) const;
    int GetTrendBlockCount() const { return m_blockCount; }
    int GetTrendBlockMaxCount() const { return kMaxBlocks; }
    int GetBasicalUpdateRate() const { return m_updateRate; }
    void SetBasicalUpdateRate(int rate) { m_updateRate = rate; }

    // Starts the update timer with the basic rate as its period.
    void UpdateData();
    void StopUpdateData();
    bool IsUpdating() const { return m_timerId != 0; }

    // No configuration file is read or written: both return false.
    bool LoadConfiguration(const CString& path);
    bool SaveConfiguration(const CString& path);

private:
    Slots<CTrendBlock> m_blocks;
    int m_updateRate = 100;
    UINT m_timerId = 0;
    int m_blockCount = 0;
};
