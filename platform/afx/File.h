#pragma once

// Byte streams an archive reads from and writes to: a file on disk (CFile)
// or a buffer in memory (CMemFile).

#include "platform/afx/AfxTypes.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,
    };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False when the file cannot be opened; errno tells why.
    bool Open(const std::string& path, UINT flags);
    virtual void Close();

    // Reads up to count bytes; returns how many were read.
    virtual UINT Read(void* buffer, UINT count);
    // Throws CArchiveException when the bytes cannot be written.
    virtual void Write(const void* buffer, UINT count);
    virtual std::uint64_t GetLength() const;
    virtual std::uint64_t GetPosition() const;
    virtual void Flush();

    const std::string& GetFilePath() const { return m_path; }

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
};

class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<BYTE> contents) : m_data(std::move(contents)) {}

    void Close() override {}
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    std::uint64_t GetLength() const override { return m_data.size(); }
    std::uint64_t GetPosition() const override { return m_position; }
    void Flush() override {}

    void SeekToBegin() { m_position = 0; }
    const std::vector<BYTE>& GetData() const { return m_data; }

private:
    std::vector<BYTE> m_data;
    std::size_t m_position = 0;
};
