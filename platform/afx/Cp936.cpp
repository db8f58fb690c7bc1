/*
 * Converts text between UTF-8 and CP936 through iconv. Each direction keeps one converter per
 * thread, opened at first use and reused by later calls. Both share one loop, which stops with
 * CEncodingError at the first input it cannot convert.
 */
#include "platform/afx/Cp936.h"

#include <cerrno>
#include <iconv.h>

namespace {

class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        // Throwing here means the destructor does not run, so iconv_close never gets the invalid
        // handle.
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw CEncodingError(std::string("no converter from ") + from + " to " + to);
    }
    ~IconvHandle() { iconv_close(m_cd); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    std::string Convert(std::string_view in, const char* what)
    {
        std::string out(in.size() * 2 + 16, '\0');
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        char* outPtr = out.data();
        size_t outLeft = out.size();
        // Resets the conversion state, which an earlier call that threw may have left midway.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG) {
                // Resizing may move the buffer, so the write pointer is rebuilt from the bytes
                // used; inPtr already stands past the converted input, and the loop resumes there.
                const size_t used = out.size() - outLeft;
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = out.size() - used;
                continue;
            }
            // Invalid and cut-off sequences both end here; the offset counts from zero, so a bad
            // byte after "ab" is reported at byte 2.
            throw CEncodingError(std::string(what) + " at byte " +
                                 std::to_string(in.size() - inLeft));
        }
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t m_cd;
};

} // namespace

namespace cp936 {

std::string FromUtf8(std::string_view utf8)
{
    thread_local IconvHandle converter("CP936", "UTF-8");
    return converter.Convert(utf8, "text has a character that CP936 cannot hold");
}

bool CanEncode(std::string_view utf8)
{
    // Runs the whole conversion and drops the result; a converter that cannot be opened also gives
    // false.
    try {
        FromUtf8(utf8);
        return true;
    } catch (const CEncodingError&) {
        return false;
    }
}

std::string ToUtf8(std::string_view bytes)
{
    thread_local IconvHandle converter("UTF-8", "CP936");
    return converter.Convert(bytes, "text is no valid CP936");
}

} // namespace cp936
