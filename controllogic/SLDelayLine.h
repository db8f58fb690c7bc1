#pragma once

// CSLDelayLine: the values a pure lag holds back, oldest first, in a ring
// that grows only when it must hold more values than ever before, so a
// line of settled length shifts without allocating.

#include <cstddef>
#include <vector>

class CSLDelayLine {
public:
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    double front() const { return m_ring[m_head]; }
    double back() const { return m_ring[Slot(m_count - 1)]; }
    // The value i places after the oldest.
    double operator[](std::size_t i) const { return m_ring[Slot(i)]; }

    void push_back(double value);
    void pop_front();
    // Drops the count oldest values (all when there are fewer).
    void drop_front(std::size_t count);
    // Appends copies of the value until count values are held.
    void grow_to(std::size_t count, double value);
    void clear();

private:
    std::size_t Slot(std::size_t i) const { return (m_head + i) % m_ring.size(); }
    // Room for count values, the values kept in order.
    void Reserve(std::size_t count);

    std::vector<double> m_ring;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};
