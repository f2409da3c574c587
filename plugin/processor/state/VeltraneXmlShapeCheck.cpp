#include "processor/state/VeltraneXmlShapeCheck.h"

#include <vector>

namespace VeltraneXmlShapeCheck
{
namespace
{
bool isSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The characters JUCE's parser takes for names.
bool isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == ':' || c == '.';
}

bool isHexDigit (char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

class Walker
{
public:
    Walker (std::string_view t, Limits l) : text (t), limits (l) {}

    Verdict run()
    {
        if (text.size() > limits.maximumBytes)
            return Verdict::tooLarge;

        skipSpace();
        if (startsWith ("<?xml"))
        {
            const auto end = text.find ("?>", pos + 5);
            if (end == std::string_view::npos)
                return Verdict::malformed;
            pos = end + 2;
        }

        if (! skipMisc() || ! startsWith ("<") || ! readElements())
            return verdict;
        if (! skipMisc() || pos != text.size())
            return Verdict::malformed;
        return Verdict::fine;
    }

private:
    bool startsWith (std::string_view s) const noexcept { return text.substr (pos, s.size()) == s; }

    void skipSpace() noexcept
    {
        while (pos < text.size() && isSpace (text[pos]))
            ++pos;
    }

    bool fail (Verdict v = Verdict::malformed) noexcept
    {
        verdict = v;
        return false;
    }

    // Moves past the next occurrence of the terminator.
    bool skipPast (std::string_view terminator) noexcept
    {
        const auto end = text.find (terminator, pos);
        if (end == std::string_view::npos)
            return fail();
        pos = end + terminator.size();
        return true;
    }

    // Whitespace and comments outside the root element.
    bool skipMisc() noexcept
    {
        for (;;)
        {
            skipSpace();
            if (! startsWith ("<!--"))
                return true;
            pos += 4;
            if (! skipPast ("-->"))
                return false;
        }
    }

    bool readName (std::string_view& name) noexcept
    {
        const auto start = pos;
        while (pos < text.size() && isNameChar (text[pos]))
            ++pos;
        name = text.substr (start, pos - start);
        return ! name.empty() || fail();
    }

    // At '&': one of the five named entities or a character reference.
    bool readEntity() noexcept
    {
        const auto end = text.find (';', pos);
        if (end == std::string_view::npos || end - pos > 12)
            return fail();
        const auto body = text.substr (pos + 1, end - pos - 1);
        pos = end + 1;

        if (body == "lt" || body == "gt" || body == "amp" || body == "quot" || body == "apos")
            return true;

        if (body.size() < 2 || body[0] != '#')
            return fail();
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const auto digits = body.substr (hex ? 2 : 1);
        if (digits.empty())
            return fail();
        for (const char c : digits)
            if (! (hex ? isHexDigit (c) : (c >= '0' && c <= '9')))
                return fail();
        return true;
    }

    bool readAttributeValue() noexcept
    {
        const char quote = text[pos++];
        while (pos < text.size() && text[pos] != quote)
        {
            if (text[pos] == '<')
                return fail();
            if (text[pos] == '&')
            {
                if (! readEntity())
                    return false;
            }
            else
            {
                ++pos;
            }
        }
        if (pos == text.size())
            return fail();
        ++pos;
        return true;
    }

    // At '<' of a start tag; selfClosing tells whether it ended in "/>".
    bool readStartTag (std::string_view& name, bool& selfClosing) noexcept
    {
        ++pos;
        if (! readName (name))
            return false;

        for (;;)
        {
            skipSpace();
            if (startsWith ("/>"))
            {
                pos += 2;
                selfClosing = true;
                return true;
            }
            if (startsWith (">"))
            {
                ++pos;
                selfClosing = false;
                return true;
            }

            std::string_view attribute;
            if (! readName (attribute))
                return false;
            skipSpace();
            if (! startsWith ("="))
                return fail();
            ++pos;
            skipSpace();
            if (pos == text.size() || (text[pos] != '"' && text[pos] != '\''))
                return fail();
            if (! readAttributeValue())
                return false;
        }
    }

    // From the root's '<' to the end of its end tag, without recursion.
    bool readElements()
    {
        std::vector<std::string_view> open;

        for (;;)
        {
            if (startsWith ("</"))
            {
                pos += 2;
                std::string_view name;
                if (! readName (name) || open.empty() || name != open.back())
                    return fail();
                skipSpace();
                if (! startsWith (">"))
                    return fail();
                ++pos;
                open.pop_back();
                if (open.empty())
                    return true;
            }
            else if (startsWith ("<!--"))
            {
                pos += 4;
                if (! skipPast ("-->"))
                    return false;
            }
            else if (startsWith ("<![CDATA["))
            {
                pos += 9;
                if (! skipPast ("]]>"))
                    return false;
            }
            else if (startsWith ("<!") || startsWith ("<?"))
            {
                return fail();
            }
            else if (startsWith ("<"))
            {
                std::string_view name;
                bool selfClosing = false;
                if (! readStartTag (name, selfClosing))
                    return false;
                if (open.size() + 1 > (std::size_t) limits.maximumDepth)
                    return fail (Verdict::tooDeep);
                if (selfClosing && open.empty())
                    return true;
                if (! selfClosing)
                    open.push_back (name);
            }
            else if (pos == text.size())
            {
                return fail(); // an element left open
            }
            else if (text[pos] == '&')
            {
                if (! readEntity())
                    return false;
            }
            else
            {
                ++pos;
            }
        }
    }

    std::string_view text;
    Limits limits;
    std::size_t pos = 0;
    Verdict verdict = Verdict::malformed;
};
} // namespace

Verdict check (std::string_view text, Limits limits) noexcept
{
    try
    {
        return Walker (text, limits).run();
    }
    catch (...) // the stack of open names could not grow
    {
        return Verdict::tooDeep;
    }
}

const char* describe (Verdict verdict) noexcept
{
    switch (verdict)
    {
        case Verdict::fine:      return "well-formed";
        case Verdict::tooLarge:  return "too large";
        case Verdict::tooDeep:   return "nested too deeply";
        case Verdict::malformed: return "not well-formed XML";
    }
    return "not well-formed XML";
}
} // namespace VeltraneXmlShapeCheck
