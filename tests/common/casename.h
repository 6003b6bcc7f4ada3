#pragma once
// Names for the cases of parameterised tests.  ctest lists a case, and
// reports it when it fails, as "Table/Suite.Test/<name>"; without a name it
// would be the case's index or its raw bytes.  A name may hold only letters,
// digits and '_', and must be unique within its table.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cctype>
#include <sstream>
#include <string>
#include <type_traits>

namespace orvix::test {

// Letters and digits kept, every other run of characters one '_', none at
// either end.
inline std::string validName(const std::string &text)
{
    std::string name;
    bool gap = false;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty())
                name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

// `name` when on, nothing when off: a flag shows in the name only when set.
inline const char *flag(bool on, const char *name)
{
    return on ? name : "";
}

namespace detail {

inline std::string part(const char *text)
{
    return text ? text : "";
}
inline std::string part(const std::string &text)
{
    return text;
}
inline std::string part(const QString &text)
{
    return text.toStdString();
}
inline std::string part(const QByteArray &text)
{
    return text.toStdString();
}
// A number keeps its sign and point as letters: -0.5 is "m0p5", 1e-30 "1em30".
template <typename T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>, int> = 0>
std::string part(T value)
{
    static_assert(!std::is_same_v<T, bool>, "name a bool through flag()");
    std::ostringstream out;
    if constexpr (std::is_enum_v<T>)
        out << static_cast<long long>(value);
    else
        out << +value;
    std::string text;
    for (const char c : out.str())
        text += c == '-' ? std::string("m") : c == '.' ? std::string("p") : c == '+' ? std::string() : std::string(1, c);
    return text;
}

}  // namespace detail

// The parts joined by '_' (empty ones left out) as a valid name.
template <typename... Parts>
std::string caseName(const Parts &...parts)
{
    std::string text;
    ((text += detail::part(parts), text += ' '), ...);
    return validName(text);
}

// The name generator that names each case by one of its members (a text):
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::Values(...), NameBy<&Case::what>());
template <auto Member>
struct NameBy
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return caseName(info.param.*Member);
    }
};

}  // namespace orvix::test
