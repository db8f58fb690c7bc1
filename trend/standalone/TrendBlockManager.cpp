/*
 * Keeps trend blocks in owning slots, each added block taking its slot number as index, and runs a
 * timer whose callback is empty. A nonzero timer id is what marks the manager as updating.
 */
#include "trend/standalone/TrendBlockManager.h"

#include "platform/afx/TimerService.h"

#include <algorithm>

namespace {
// The event id the update timer asks for.
constexpr UINT kUpdateTimerEvent = 1;
} // namespace

CTrendBlockManager::CTrendBlockManager() : m_blocks(kMaxBlocks) {}

// The timer id is not copied: it names the other manager's timer, which this destructor would
// otherwise kill.
CTrendBlockManager::CTrendBlockManager(const CTrendBlockManager& other)
    : m_blocks(CopySlots(other.m_blocks)), m_updateRate(other.m_updateRate), m_blockCount(other.m_blockCount)
{
}

CTrendBlockManager& CTrendBlockManager::operator=(const CTrendBlockManager& other)
{
    if (this != &other) {
        m_blocks = CopySlots(other.m_blocks);
        m_updateRate = other.m_updateRate;
        m_blockCount = other.m_blockCount;
    }
    return *this;
}

CTrendBlockManager::~CTrendBlockManager()
{
    StopUpdateData();
}

CTrendBlock* CTrendBlockManager::AddTrendBlock(const CString& name, const TrendBlockRect& rect)
{
    const int slot = FirstFreeSlot(m_blocks);
    if (slot < 0)
        return nullptr;
    auto block = std::make_unique<CTrendBlock>();
    block->SetTrendBlockName(name);
    block->SetTrendBlockRect(rect);
    block->SetIndex(slot);
    // The move empties the local pointer, so the return value is read from the slot.
    m_blocks[static_cast<std::size_t>(slot)] = std::move(block);
    ++m_blockCount;
    return m_blocks[static_cast<std::size_t>(slot)].get();
}

int CTrendBlockManager::AddTrendBlock(CTrendBlock* block)
{
    const int slot = FirstFreeSlot(m_blocks);
    if (slot < 0 || !block)
        return -1;
    block->SetIndex(slot);
    m_blocks[static_cast<std::size_t>(slot)].reset(block);
    ++m_blockCount;
    return 1;
}

CTrendBlock* CTrendBlockManager::GetTrendBlockByIndex(int slot) const
{
    return SlotContent(m_blocks, slot);
}

void CTrendBlockManager::UpdateData()
{
    // A running timer is asked for again under its own id. The rate is raised to at least 1 before
    // the cast, which would turn -5 into a huge period; a changed rate counts from the next call.
    m_timerId = AfxSetTimer(m_timerId ? m_timerId : kUpdateTimerEvent, static_cast<UINT>(std::max(m_updateRate, 1)),
                            [] {});
}

void CTrendBlockManager::StopUpdateData()
{
    if (m_timerId)
        AfxKillTimer(m_timerId);
    // Clearing the id lets the destructor stop again without killing a timer twice.
    m_timerId = 0;
}

bool CTrendBlockManager::LoadConfiguration(const CString&)
{
    return false;
}

bool CTrendBlockManager::SaveConfiguration(const CString&)
{
    return false;
}
