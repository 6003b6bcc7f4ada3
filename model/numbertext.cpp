#include "model/numbertext.h"

#include <charconv>

namespace {

// The text of a to_chars result; a value that does not fit (it cannot, at the
// precisions used here) leaves the text empty rather than half written.
int textSize(const char *begin, std::to_chars_result result)
{
    return result.ec == std::errc() ? int(result.ptr - begin) : 0;
}

}  // namespace

NumberText NumberText::exact(double value)
{
    NumberText n;
    n.size = textSize(n.chars, std::to_chars(n.chars, n.chars + sizeof n.chars, value));
    return n;
}

NumberText NumberText::single(float value)
{
    NumberText n;
    n.size = textSize(n.chars, std::to_chars(n.chars, n.chars + sizeof n.chars, value));
    return n;
}

NumberText NumberText::scientific(double value, int decimals)
{
    NumberText n;
    n.size = textSize(n.chars, std::to_chars(n.chars, n.chars + sizeof n.chars, value,
                                             std::chars_format::scientific, decimals));
    return n;
}

NumberText floatToText(float value)
{
    return NumberText::scientific(double(value), 8);
}
