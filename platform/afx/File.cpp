/*
 * Implements the byte streams over a stdio file and over a growing memory buffer. Reads report a
 * shortage through their count, while failed writes throw. The memory stream has one position for
 * reading and writing, so reading back what was written needs SeekToBegin first.
 */
#include "platform/afx/File.h"

#include "platform/afx/ArchiveException.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

CFile::~CFile()
{
    CFile::Close();
}

bool CFile::Open(const std::string& path, UINT flags)
{
    Close();
    // Only the modeWrite bit selects the mode; "wb" creates the file or empties an existing one.
    const bool writing = (flags & modeWrite) != 0;
    m_file = std::fopen(path.c_str(), writing ? "wb" : "rb");
    if (!m_file)
        return false;
    m_path = path;
    return true;
}

void CFile::Close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

UINT CFile::Read(void* buffer, UINT count)
{
    return m_file ? static_cast<UINT>(std::fread(buffer, 1, count, m_file)) : 0;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (!m_file || std::fwrite(buffer, 1, count, m_file) != count)
        throw CArchiveException(CArchiveException::genericException,
                                "cannot write " + m_path + ": " + std::strerror(errno));
}

std::uint64_t CFile::GetLength() const
{
    if (!m_file)
        return 0;
    const long here = std::ftell(m_file);
    // The length is found by seeking to the end, so the old position must be restored or the next
    // read would start there.
    std::fseek(m_file, 0, SEEK_END);
    const long end = std::ftell(m_file);
    std::fseek(m_file, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

std::uint64_t CFile::GetPosition() const
{
    const long here = m_file ? std::ftell(m_file) : 0;
    return here < 0 ? 0 : static_cast<std::uint64_t>(here);
}

void CFile::Flush()
{
    if (m_file && std::fflush(m_file) != 0)
        throw CArchiveException(CArchiveException::genericException,
                                "cannot write " + m_path + ": " + std::strerror(errno));
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // The position never passes the size, so the subtraction cannot wrap: with 10 bytes held and
    // position 8, a request for 5 copies 2.
    const std::size_t n = std::min<std::size_t>(count, m_data.size() - m_position);
    std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    const auto* bytes = static_cast<const BYTE*>(buffer);
    // Overwrites in place and grows only past the end: writing 5 bytes at position 8 of 10 resizes
    // to 13.
    if (m_position + count > m_data.size())
        m_data.resize(m_position + count);
    std::copy(bytes, bytes + count, m_data.begin() + static_cast<std::ptrdiff_t>(m_position));
    m_position += count;
}
