/*
 * Queues doubles in a ring whose head marks the oldest value; when full, the values move to a
 * larger ring.
 */
#include "controllogic/SLDelayLine.h"

#include <algorithm>

void CSLDelayLine::Reserve(std::size_t count)
{
    if (count <= m_ring.size()) return;
    std::vector<double> ring(std::max(count, 2 * m_ring.size()));
    // operator[] still reads the old ring and head here, so the copy starts at slot 0.
    for (std::size_t i = 0; i < m_count; ++i) ring[i] = (*this)[i];
    m_ring = std::move(ring);
    m_head = 0;
}

void CSLDelayLine::push_back(double value)
{
    Reserve(m_count + 1);
    m_ring[Slot(m_count)] = value;
    ++m_count;
}

void CSLDelayLine::pop_front() { drop_front(1); }

void CSLDelayLine::drop_front(std::size_t count)
{
    count = std::min(count, m_count);
    // An emptied line skips Slot, whose modulo would divide by zero while the ring has no storage.
    if (m_count > count) m_head = Slot(count);
    else m_head = 0;
    m_count -= count;
}

void CSLDelayLine::grow_to(std::size_t count, double value)
{
    Reserve(count);
    while (m_count < count) push_back(value);
}

void CSLDelayLine::clear()
{
    m_head = 0;
    m_count = 0;
}
