// The shared pieces of the readers: line routines with their counters,
// tokens, checked sizes and the reader boundary.

#include <gtest/gtest.h>

#include <QString>
#include <QTextStream>

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "formats/readerutil.h"
#include "common/casename.h"

using namespace orvix::formats;

namespace {

// One row is a single call on a fresh stream. The counter starts at 10 in the test, so a routine
// that sets the counter instead of adding to it fails.
struct LineCase {
    const char *text;
    bool dataLine;        // readDataLine instead of readNextLine
    const char *expected;
    int counted;          // lines the call adds to the counter
};

class LineRoutines : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRoutines, ReturnLineAndCountEveryPhysicalLine)
{
    const LineCase &c = GetParam();
    QString text = QString::fromLatin1(c.text);
    QTextStream stream(&text);
    int counter = 10;
    QString line;
    if (c.dataLine)
        line = readDataLine(stream, counter);
    else
        readNextLine(stream, line, counter);
    EXPECT_EQ(line, QString::fromLatin1(c.expected));
    EXPECT_EQ(counter, 10 + c.counted);
}

// The first row skips two blank lines, trims "abc" and leaves "next" unread, so it counts 3. A
// comment is skipped by the data line routine alone, which is why "# note" comes back whole from
// the other one. "#only\n#comments" also counts 3: two comments and one more read at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineRoutines,
    ::testing::Values(LineCase{"\n   \n abc \nnext\n", false, "abc", 3},
                      LineCase{"# note\n", false, "# note", 1},
                      LineCase{"", false, "", 1},
                      LineCase{"\n\n", false, "", 2},
                      LineCase{"# one\n   # two\n\n1 2 3\n", true, "1 2 3", 4},
                      LineCase{"#only\n#comments", true, "", 3},
                      LineCase{"\t x\t\n", true, "x", 1}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.dataLine ? "dataLine" : "nextLine", c.text, "lines", c.counted);
    });

TEST(LineRoutinesAtEnd, KeepReturningEmptyLinesAndCounting)
{
    QString text = QStringLiteral("a\n");
    QTextStream stream(&text);
    int counter = 0;
    EXPECT_EQ(readDataLine(stream, counter), QStringLiteral("a"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(readDataLine(stream, counter).isEmpty());
    // One for "a" and one for each of the three reads past the end.
    EXPECT_EQ(counter, 4);
}

// The error a call gives, 0 for none.
template <class Call> int errorOf(Call &&call)
{
    // Catches the readers' own error type alone; any other exception passes through and fails the
    // calling test.
    try {
        call();
        return 0;
    } catch (errors e) {
        return int(e);
    }
}

// What the readers count on: a further line that must exist is an early end
// of the file when there is none (also when only blanks or comments are
// left), while the plain routines keep giving empty lines; every physical
// line read counts either way.
TEST(ByteLinesAtEnd, RequiredLinesAreAnUnexpectedEndAndTheCounterRunsOn)
{
    struct Case {
        const char *text;
        bool dataLine;
        int counted;  // lines the failing call adds to the counter
    };
    // The blank row adds 2 for its two blank lines. The comment row adds 3: two comment lines and
    // the read that meets the end.
    const Case cases[] = {{"a\n", false, 1}, {"a\n", true, 1}, {"a\n  \n\n", false, 2},
                          {"a\n# b\n#\n", true, 3}, {"a", false, 1}, {"a", true, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.dataLine ? " data line" : " next line"));
        ByteText text;
        text.setBytes(c.text, TextCodec::utf8);
        int counter = 0;
        ASSERT_EQ(c.dataLine ? text.requireDataLine(counter) : text.requireNextLine(counter), "a");
        EXPECT_EQ(counter, 1);
        // The counter is captured by reference, so the lines read before the throw must already be
        // counted when the exception leaves the call.
        EXPECT_EQ(errorOf([&] { c.dataLine ? text.requireDataLine(counter) : text.requireNextLine(counter); }),
                  int(errUnexpectedEnd));
        EXPECT_EQ(counter, 1 + c.counted);
        EXPECT_EQ(errorOf([&] { text.requireNextLine(counter); }), int(errUnexpectedEnd));
        EXPECT_EQ(errorOf([&] { text.requireDataLine(counter); }), int(errUnexpectedEnd));
        EXPECT_TRUE(text.nextLine(counter).empty());
        EXPECT_TRUE(text.dataLine(counter).empty());
        // One for "a", the lines of the first failing call, and one for each of the four calls
        // after it, whether they throw or return an empty line.
        EXPECT_EQ(counter, 5 + c.counted);
    }
}

// The readers' byte tokens and the QString tokens they are held to.
template <class T> class ReaderTokens : public ::testing::Test {};
using TokenKinds = ::testing::Types<Tokens, ByteTokens>;
TYPED_TEST_SUITE(ReaderTokens, TokenKinds);

// The branch not taken is discarded for the given T, so the deduced return type can be QString for
// one kind and a view for the other. The view points into the caller's text, which must outlive
// it; the string literals used here do.
template <class T> auto lineOf(const char *text)
{
    if constexpr (std::is_same_v<T, Tokens>)
        return QString::fromUtf8(text);
    else
        return std::string_view(text);
}

TYPED_TEST(ReaderTokens, SplitOnBlanksOnlyAndConvertLikeQt)
{
    const TypeParam t(lineOf<TypeParam>("  1.5e3  abc 7\t8 -4 "));
    // The four tokens are 1.5e3, abc, 7\t8 and -4; leading, doubled and trailing blanks make no
    // empty tokens.
    ASSERT_EQ(t.count(), 4);
    EXPECT_DOUBLE_EQ(t.toDouble(0), 1500.0);
    EXPECT_EQ(t.toInt(1), 0);          // not a number reads as 0
    EXPECT_TRUE(t.at(2) == lineOf<TypeParam>("7\t8"));  // a tab belongs to its token
    // The whole token must be a number: the leading 7 is not taken from it.
    EXPECT_EQ(t.toInt(2), 0);
    EXPECT_EQ(t.toInt(3), -4);
}

TYPED_TEST(ReaderTokens, MissingTokenIsAnUnexpectedEnd)
{
    const TypeParam t(lineOf<TypeParam>("1 2"));
    // Valid indices are 0 and 1, so 2 is the first one past the end.
    for (int index : {-1, 2, 100}) {
        try {
            t.toInt(index);
            ADD_FAILURE() << "token " << index << " was read";
        } catch (errors e) {
            EXPECT_EQ(e, errUnexpectedEnd);
        }
    }
    // The argument is a number of tokens, not an index: 2 passes here, although index 2 is
    // missing.
    EXPECT_NO_THROW(t.require(2));
    EXPECT_THROW(t.require(3), errors);
}

TEST(CheckedSizes, RefuseNegativeAndOverflowingCounts)
{
    const int64_t big = std::numeric_limits<int64_t>::max();
    // The product, 3221225472, does not fit a 32-bit int, so it has to be formed in 64 bits.
    EXPECT_EQ(checkedMul(3, 1 << 30), int64_t(3) << 30);
    // This is 2^62 times 2, or 2^63, just one above the largest int64_t.
    EXPECT_THROW(checkedMul(big / 2 + 1, 2), errors);
    EXPECT_THROW(checkedMul(-1, 12), errors);
    EXPECT_THROW(checkedAdd(big, 1), errors);
    EXPECT_THROW(checkedAdd(2, -3), errors);
    EXPECT_EQ(checkedInt(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    // Widened before adding, since the sum would overflow in int.
    EXPECT_THROW(checkedInt(int64_t(std::numeric_limits<int>::max()) + 1), errors);
}

TEST(CheckedSizes, CountMustFitInTheBytesLeft)
{
    // Ten entries of 12 bytes use up the 120 exactly; the eleventh below would need 132.
    EXPECT_NO_THROW(checkCount(10, 12, 120));
    EXPECT_NO_THROW(checkCount(0, 12, 0));
    EXPECT_THROW(checkCount(11, 12, 120), errors);
    EXPECT_THROW(checkCount(-1, 12, 120), errors);
    // The product is 3 x 2^64, which wraps to 0 in 64 bits, so comparing a plain product with 120
    // would let it through.
    EXPECT_THROW(checkCount(int64_t(1) << 62, 12, 120), errors);  // count x 12 overflows
}

TEST(CheckedSizes, IndicesOutsideTheVertexListAreRefused)
{
    EXPECT_NO_THROW(checkIndex(0, 1));
    EXPECT_NO_THROW(checkIndex(4, 5));
    // The value 2^40 has 32 zero low bits: cut down to an int it would become index 0 and pass.
    for (int64_t bad : {int64_t(-1), int64_t(5), int64_t(1) << 40}) {
        try {
            checkIndex(bad, 5);
            ADD_FAILURE() << bad << " accepted";
        } catch (errors e) {
            EXPECT_EQ(e, errUnknown);
        }
    }
}

TEST(ReaderArrays, ZeroEntriesAreNoMemoryFailure)
{
    // Null is the normal result for zero entries, so callers cannot take null alone as a sign of
    // failure.
    EXPECT_EQ(allocArray<int>(0), nullptr);
    EXPECT_EQ(allocZeroed<double>(0), nullptr);
    EXPECT_THROW(allocArray<int>(-1), errors);
    int *p = allocZeroed<int>(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[2], 0);
    // Resizing to nothing sets the caller's pointer to null, so no free follows here.
    resizeArray(p, 0);
    EXPECT_EQ(p, nullptr);
}

TEST(ReaderArrays, GrowingKeepsContentsAndEndsAtTheExactSize)
{
    int *values = nullptr;
    int64_t capacity = 0;
    const int n = 25000;
    for (int i = 0; i < n; ++i) {
        // Takes the number of entries needed, hence i + 1 before entry i is written. The array may
        // move, so the pointer is updated along with the capacity.
        growArray(values, capacity, i + 1);
        values[i] = i * 7;
    }
    EXPECT_GE(capacity, n);
    EXPECT_LT(capacity, 2 * n);  // growth is geometric, not unbounded
    resizeArray(values, n);
    // Collected in one flag so that a broken copy reports one failure instead of thousands.
    bool same = true;
    for (int i = 0; i < n; ++i)
        same = same && values[i] == i * 7;
    EXPECT_TRUE(same);
    // The caller owns the array and releases it with free, not delete[].
    std::free(values);
}

TEST(ReaderBoundary, TurnsWhatIsThrownIntoResultCodes)
{
    int line = 12;
    EXPECT_EQ(guardReader(&line, [] { return 0; }), 0);
    // The return type is spelled out because a body that only throws would be deduced as void.
    EXPECT_EQ(guardReader(&line, []() -> int { throw errNoPoints; }), 7);
    EXPECT_EQ(guardReader(nullptr, []() -> int { throw errUnexpectedEnd; }), 6);
    EXPECT_EQ(guardReader(&line, []() -> int { throw std::runtime_error("x"); }), 1);
    // bad_alloc is itself a std::exception, yet it must keep its own code 4 and not fall into the
    // general 1.
    EXPECT_EQ(guardReader(&line, []() -> int { throw std::bad_alloc(); }), 4);
    EXPECT_EQ(guardWriter([]() -> int { throw errFileType; }), 3);
    // A thrown type that is neither an error code nor a std::exception gives the general 1, not
    // the number thrown.
    EXPECT_EQ(guardWriter([]() -> int { throw 5; }), 1);
}

}  // namespace
