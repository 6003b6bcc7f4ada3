// The byte text core must hand out exactly what the QTextStream routines
// gave: the same lines, counters, ends, tokens and numbers, on odd files too.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTextCodec>
#include <QTextStream>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "formats/fileio.h"
#include "formats/readerutil.h"

using namespace orvix::formats;
using orvix::test::io::writeFile;

namespace {

// The bytes of a literal, NUL bytes inside included.
template <size_t N> QByteArray literal(const char (&text)[N])
{
    // N counts the closing NUL of the literal, which is not part of the data. Passing the length
    // keeps inner NULs that strlen would stop at.
    return QByteArray(text, int(N - 1));
}

bool sameDouble(double a, double b)
{
    // Comparing the bits tells -0.0 from 0.0, which == would not. NaNs differ in sign and payload,
    // so two of them count as equal whatever their bits.
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// The count conversion's outcome as one comparable string.
QString countOf(const std::function<int()> &convert)
{
    // A thrown error becomes text too, so both conversions must fail with the same code as well as
    // agree on values: 7 gives "7", a thrown code 3 gives "error 3".
    try {
        return QString::number(convert());
    } catch (errors e) {
        return QStringLiteral("error %1").arg(int(e));
    }
}

// Every conversion of one token, old (Qt over the decoded token) and new.
void expectSameNumbers(std::string_view bytes)
{
    const QString text = decodeText(bytes);
    // The reference points into text, which therefore has to stay alive and unchanged for the rest
    // of the function.
    const QStringRef ref(&text);
    const std::string shown(bytes);
    EXPECT_EQ(bytesToInt(bytes), ref.toInt()) << shown;
    EXPECT_TRUE(sameDouble(bytesToDouble(bytes), ref.toDouble())) << shown;
    // The expected float is the double narrowed, so bytesToFloat must round the way that two-step
    // conversion does. Widening both to double loses nothing and lets sameDouble compare them.
    EXPECT_TRUE(sameDouble(double(bytesToFloat(bytes)), double(float(ref.toDouble())))) << shown;
    EXPECT_EQ(bytesToIndex(bytes), indexValue(ref)) << shown;
    const Tokens old(text);
    // toCount(0) needs a token with index 0, so counts are compared just when the old splitter
    // sees the text as one token.
    if (old.count() == 1) {
        EXPECT_EQ(countOf([&] { return bytesToCount(bytes); }), countOf([&] { return old.toCount(0); })) << shown;
    }
}

TEST(ByteNumbers, ConvertOddTokensAsQtDoes)
{
    // Covers the int limits and one past them, doubles that overflow, underflow or are subnormal,
    // half-written exponents, and multi-byte sequences whole and cut short. Some literals are
    // split, as in "\xA0" "1", because a hex escape would otherwise swallow the digit after it.
    const char *const odd[] = {
        "0", "-0", "007", "1", "-1", "+1", "+", "-", ".", "1.", ".5", "-.5", "1.e5", ".e5", "1e", "1e+", "1e+5",
        "1E-5", "1e05", "1.5e-0", "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999",
        "1e400", "-1e400", "1e-400", "4e-320", "2.2250738585072014e-308", "inf", "-inf", "+inf", "Inf",
        "infinity", "nan", "-nan", "NaN", "0x10", "1,5", "1.2.3", "1-2", "--1", "1e5.5", "1d5", "\t1", "1\t",
        "1\v", "1\x01", "\xC2\xA0" "1", "1\xC2\xA0", "\xEF\xBB\xBF" "1", "1\xE2\x80\x80", "\xE2\x82", "\xFF",
        "\xD9\xA1", "\xEF\xBC\x91", "1.0000000000000000000000000000000000000000000000000000000000000000000001",
        "0.1000000000000000055511151231257827021181583404541015625",
        "123456789012345678901234567890123456789012345678901234567890123456789e-50",
    };
    for (const char *token : odd)
        expectSameNumbers(token);
    // The explicit length keeps the NUL in the token; a view built from the bare literal would end
    // before it.
    expectSameNumbers(std::string_view("1\0", 2));
    expectSameNumbers(std::string_view("\0", 1));
    // An empty view with a null data pointer must convert like an empty string.
    expectSameNumbers(std::string_view());
}

TEST(ByteNumbers, ConvertRandomNumbersAsQtDoes)
{
    // The fixed seed repeats the same sequence on each run, so a failing token can be reproduced.
    std::mt19937_64 random(20270105);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-320, 310);
    std::uniform_int_distribution<int> digits(1, 19);
    for (int i = 0; i < 20000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        char buffer[64];
        const int precision = digits(random);
        // i % 3 rotates through exponent, shortest and fixed notation. The fixed form of a large
        // value can exceed the buffer; snprintf then cuts it to 63 characters, which is still a
        // token both sides must read alike.
        std::snprintf(buffer, sizeof buffer, i % 3 == 0 ? "%.*e" : (i % 3 == 1 ? "%.*g" : "%.*f"), precision,
                      i % 3 == 2 ? value / std::pow(10.0, exponent(random) / 2) : value);
        expectSameNumbers(buffer);
        // The random shift spreads the numbers over all lengths, from one digit to beyond the int
        // range, so overflow is met as well as ordinary values.
        expectSameNumbers(std::to_string(int64_t(random() >> (random() % 64))));
        // A shift of 33 to 63 leaves at most 31 bits, so these negative numbers stay within int,
        // down to -2147483647.
        expectSameNumbers(std::to_string(-int64_t(random() >> (33 + random() % 31))));
    }
}

// The lines the old routines give of a file and the new ones, step by step.
struct Reading
{
    QStringList lines;  // each result, with the counter and the end flag
};

QString step(const QString &line, int counter, bool atEnd)
{
    // The flag is written as 0 or 1: line "a" with counter 1 at the end of the file gives "a|1|1".
    return QStringLiteral("%1|%2|%3").arg(line).arg(counter).arg(atEnd);
}

// The pattern picks readNextLine (0) or readDataLine (1) for each step.
Reading readOld(const QString &path, TextCodec codec, bool textMode, const std::vector<int> &pattern,
                QStringList &tokens)
{
    // A file that cannot be opened gives an empty reading, which shows as a difference when the
    // other side did read lines.
    Reading r;
    QFile file;
    // NotOpen is zero, so without text mode it adds no flag to ReadOnly.
    if (!openRegularFile(file, path, QIODevice::ReadOnly | (textMode ? QIODevice::Text : QIODevice::NotOpen)))
        return r;
    QTextStream stream(&file);
    // For the other codec the stream keeps its default, the locale's codec, which the Latin locale
    // test replaces.
    if (codec == TextCodec::utf8)
        stream.setCodec("UTF-8");
    // One counter runs through both routines, so a mixed sequence also shows whether each of them
    // advances it rightly. The pattern may run on past the last line, which compares the behaviour
    // at the end of the file.
    int counter = 0;
    for (int kind : pattern) {
        QString line;
        if (kind == 0)
            readNextLine(stream, line, counter);
        else
            line = readDataLine(stream, counter);
        r.lines.append(step(line, counter, stream.atEnd()));
        const Tokens t(line);
        for (int i = 0; i < t.count(); ++i)
            tokens.append(t.at(i).toString());
    }
    return r;
}

Reading readNew(const QString &path, TextCodec codec, bool textMode, const std::vector<int> &pattern,
                QStringList &tokens)
{
    Reading r;
    ByteText text;
    if (!text.open(path, codec, textMode))
        return r;
    int counter = 0;
    // One token object serves all lines, so tokens left over from a longer line would show up as
    // extra ones after assign().
    ByteTokens t;
    for (int kind : pattern) {
        const std::string_view line = kind == 0 ? text.nextLine(counter) : text.dataLine(counter);
        r.lines.append(step(decodeText(line), counter, text.atEnd()));
        t.assign(line);
        for (int i = 0; i < t.count(); ++i) {
            tokens.append(decodeText(t.at(i)));
            // Tokens cut from real lines go through the number checks too, with the bytes of the
            // rest of the line lying directly behind them.
            expectSameNumbers(t.at(i));
        }
    }
    return r;
}

// In text mode, as the readers open their files, and without it, as readers
// of binary blocks behind text lines do.
void expectSameReading(const QByteArray &bytes, TextCodec codec, const std::vector<int> &pattern)
{
    const QString path = writeFile(QStringLiteral("bytetext.txt"), bytes);
    for (bool textMode : {true, false}) {
        // Tokens are gathered apart from the lines, so a splitting difference is reported even
        // when the lines agree.
        QStringList oldTokens, newTokens;
        const Reading before = readOld(path, codec, textMode, pattern, oldTokens);
        const Reading after = readNew(path, codec, textMode, pattern, newTokens);
        // A failed ASSERT leaves just this function, so the callers go on to their next file. The
        // message shows the bytes in hex because many of them cannot be printed.
        ASSERT_EQ(before.lines.join(QLatin1Char('\n')).toStdString(), after.lines.join(QLatin1Char('\n')).toStdString())
            << bytes.toHex().constData() << " text mode " << textMode;
        ASSERT_EQ(oldTokens.join(QLatin1Char('\n')).toStdString(), newTokens.join(QLatin1Char('\n')).toStdString())
            << bytes.toHex().constData() << " text mode " << textMode;
    }
}

void readOddFiles()
{
    // Mixes line endings, byte order marks at the start and in the middle, Unicode spaces, and
    // sequences broken off by a line end or the end of the file.
    const char *const files[] = {
        "", "\n", "\n\n", "a", "a\n", "a\r\n b \r\n\r\n", "lone\rcr\r", "1\r2 3\n", "\xEF\xBB\xBF" "solid x\n",
        "\xEF\xBB\xBF", "\xEF\xBB\xBF\n1 2\n", "x \xEF\xBB\xBF" "1\n\xEF\xBB\xBF#c\n", "\t\v\f 1\t2 3 \t\n",
        "\xC2\xA0 1 2\xC2\xA0\n", "\xC2\x85" "5\xC2\x85\n", "\xE2\x80\x80 7 \xE3\x80\x80\n", "\xE2\x80\x8B" "7\n",
        "\xE2\x80\xA8 8 \xE2\x80\xA9", "\xE1\x9A\x80" "9", "# c\n#\n  # d\n4 5\n", "\xFF\xFE", "\xFE\xFF",
        "a\xE2\x82\n1.5\xE2\n\xE2\x80", "1.5 \xC3", "\xC0\xA0 1 \xC0\xA0", "\xED\xA0\x80 2", "2 \xE2\x80\n",
        "\x1C 1 \x1F\n", "1 2 3 garbage\ntrailing", "\r\xEF\xBB\xBFx", "\xEF\r\xBB\xBF" "1",
        "\r\xFF\xFE" "x", "\xC3\r\n1\r\n", "\xEF\xBB\xBF\xEF\xBB\xBF" "2", "\xFF\xFE" "1\0 \0" "2\0\n\0",
        "a\r\n\xC3\r\xA9 2\n",
    };
    // Ten reads are more than any of these files has lines, so the last steps compare what both
    // sides return after the end.
    const std::vector<int> pattern{0, 1, 0, 1, 1, 0, 0, 1, 0, 1};
    for (size_t i = 0; i < sizeof files / sizeof *files; ++i) {
        // strlen ends an entry at its first NUL; files that must keep NULs inside are built with
        // literal() below.
        const QByteArray bytes(files[i], int(std::strlen(files[i])));
        for (TextCodec codec : {TextCodec::locale, TextCodec::utf8})
            expectSameReading(bytes, codec, pattern);
    }
    const QByteArray withNul = literal("nul\0 1\n\0\n2\r\n");
    const QByteArray utf16 = literal("\xFF\xFE" "1\0 \0" "2\0\n\0#\0\n\0" "3\0");
    for (const QByteArray &bytes : {withNul, utf16})
        for (TextCodec codec : {TextCodec::locale, TextCodec::utf8})
            expectSameReading(bytes, codec, pattern);
}

void readRandomFiles()
{
    // Entries listed more than once, such as the space and the newline, are picked more often, so
    // files get many lines and tokens. Incomplete sequences land beside arbitrary neighbours.
    const char *const pieces[] = {
        " ", " ", " ", "\t", "\n", "\n", "\r\n", "\r", "#", "1", "-2", "3.5", "1e5", "+4", "inf", "nan", "x",
        "solid", "\xC2\xA0", "\xC2\x85", "\xE2\x80\x80", "\xE3\x80\x80", "\xE2\x82", "\xFF", "\xC3", "\xEF\xBB\xBF",
        "\xD0\x96", "\v", "\f", "0.25", "2147483648", "7/8/9", "1.",
    };
    const int pieceCount = int(sizeof pieces / sizeof *pieces);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, pieceCount - 1);
    // A length of 0 gives a file with no pieces, which keeps the empty file in the mix.
    std::uniform_int_distribution<int> length(0, 40);
    for (int file = 0; file < 600; ++file) {
        QByteArray bytes;
        if (file % 10 == 0)
            bytes.append("\xEF\xBB\xBF");
        for (int n = length(random); n > 0; --n)
            bytes.append(pieces[pick(random)]);
        // The rules overlap: file 70 starts with the three-byte mark, ends in a NUL and, being
        // even, is read with the locale's codec.
        if (file % 7 == 0)
            bytes.append('\0');
        std::vector<int> pattern;
        for (int i = 0; i < 30; ++i)
            pattern.push_back(int(random() % 2));
        expectSameReading(bytes, file % 2 ? TextCodec::utf8 : TextCodec::locale, pattern);
    }
}

TEST(ByteText, ReadsOddAndRandomFilesAsTheStreamDid)
{
    readOddFiles();
    readRandomFiles();
}

// A locale whose codec is not UTF-8 decodes the bytes beyond ASCII otherwise.
TEST(ByteText, ReadsAsTheStreamDidUnderALatinLocale)
{
    // The locale codec is global to the process, so it is put back at the end for the tests that
    // follow. The ASSERTs inside the helpers do not leave this test, so the restoring line is
    // still reached.
    QTextCodec *const before = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    readOddFiles();
    readRandomFiles();
    QTextCodec::setCodecForLocale(before);
}

TEST(ByteText, ReadsBinaryBlocksBehindTextLines)
{
    const QByteArray bytes = literal("head\r\n\x01\x02\r\x03tail\n");
    ByteText text;
    // Without text mode the '\r' inside the block stays, yet the line before it must still lose
    // its "\r\n".
    text.setBytes(bytes, TextCodec::utf8, false);
    int counter = 0;
    EXPECT_EQ(text.nextLine(counter), "head");
    // Nine bytes remain after the first line: four of the block, "tail" and the newline.
    EXPECT_EQ(text.binaryRest(), std::string_view("\x01\x02\r\x03tail\n", 9));
    // Asking for ten of the nine bytes must throw and leave the position alone, since the skip of
    // four that follows has to land on "tail".
    EXPECT_THROW(text.skipBytes(10), errors);
    text.skipBytes(4);
    EXPECT_EQ(text.nextLine(counter), "tail");
    // Just the two text lines count; skipped bytes do not move the counter.
    EXPECT_EQ(counter, 2);
    // Where '\r' was dropped the bytes are no longer the file's.
    text.setBytes(bytes, TextCodec::utf8, true);
    text.nextLine(counter);
    EXPECT_TRUE(text.binaryRest().empty());
}

// Another program may cut a file short while it is being read: the pages
// past the new end read as zeros instead of ending the process with SIGBUS,
// and the reader's boundary reports the file as ending early.
TEST(ByteText, AFileCutShortWhileReadEndsEarlyInsteadOfCrashing)
{
    // About 200 kB, so the file spans many pages and most of them lie far from the first line.
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "line " + QByteArray::number(i) + "\n";
    const QString path = writeFile(QStringLiteral("cut_short.txt"), bytes);
    // The codes 2 and 99 mark a failed open or resize, so neither can pass for the early end that
    // the test expects.
    const int result = orvix::formats::guardReader(nullptr, [&] {
        ByteText text;
        if (!text.open(path, TextCodec::utf8))
            return 2;
        if (!QFile::resize(path, 0))
            return 99;
        int counter = 0;
        // No line of the file is empty, so an empty result ends the loop. The 0 returned after it
        // must be replaced by the guard with the early-end error.
        while (!text.nextLine(counter).empty()) {
        }
        return 0;
    });
    EXPECT_EQ(result, int(errUnexpectedEnd));
    // A whole file read afterwards is not blamed for it.
    writeFile(QStringLiteral("cut_short.txt"), bytes);
    // Runs in the same process after the cut file, so a cut remembered from the first call would
    // turn this 0 into an error.
    const int again = orvix::formats::guardReader(nullptr, [&] {
        ByteText text;
        int counter = 0, lines = 0;
        if (!text.open(path, TextCodec::utf8))
            return 2;
        while (!text.nextLine(counter).empty())
            ++lines;
        return lines == 20000 ? 0 : 98;
    });
    EXPECT_EQ(again, 0);
}

// A reader that brings a mapping's pages in itself may ask for any run, past
// either end too, and reads the file; should the file be cut short
// meanwhile, what lies past the cut reads as zeros and the reader reports
// the early end, as with a mapping brought in whole.
TEST(FileBytes, RunsBroughtInByTheReaderReadTheFileOrZerosPastACut)
{
    QByteArray bytes(300000, '\0');
    // The alphabet does not divide a page evenly: byte 4096 is 'o', not 'a', so a page in the
    // wrong place would show. No byte is zero, so zeros later can only come from beyond the cut.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + i % 26);
    const QString path = writeFile(QStringLiteral("runs.bin"), bytes);
    FileBytes file;
    ASSERT_TRUE(file.open(path, FileBytes::Paging::byRuns));
    ASSERT_EQ(file.size(), bytes.size());
    // In turn: wholly before the file, over both ends, the first byte, across the page border at
    // 4096, over the end, wholly behind it, and a negative count. The second run covers the whole
    // file, so all of it can be compared afterwards.
    const std::pair<int64_t, int64_t> runs[] = {{-10, 5},      {-10, 400000}, {0, 1}, {4095, 2},
                                                {299990, 100}, {400000, 10},  {5, -3}};
    for (const auto &[offset, count] : runs)
        file.prefetch(offset, count);
    EXPECT_EQ(QByteArray(file.data(), int(file.size())), bytes);
    const int result = guardReader(nullptr, [&] {
        if (!QFile::resize(path, 1000))
            return 99;
        file.prefetch(0, file.size());
        // The check starts at 4096 because the first page still holds the 1000 bytes left in the
        // file. One byte in each later page is enough to touch that page.
        for (int64_t at = 4096; at < file.size(); at += 4096)
            if (file.data()[at] != 0)
                return 98;
        return 0;
    });
    EXPECT_EQ(result, int(errUnexpectedEnd));
}

TEST(ByteText, TokenCursorRunsAcrossLinesAndDropsTheRestOfALine)
{
    ByteText text;
    text.setBytes("1 2\n\n# 9\n3 x\n4 5\n", TextCodec::utf8);
    int counter = 0;
    TokenCursor cursor(text, counter, true);
    QStringList seen;
    // The first line is expected in seen although the handler is set after construction, so the
    // cursor must read its first line on demand. The blank line and the "#" line are not reported.
    cursor.onLine = [&](std::string_view line) { seen.append(decodeText(line)); };
    EXPECT_EQ(cursor.nextInt(), 1);
    EXPECT_EQ(cursor.nextInt(), 2);
    EXPECT_EQ(cursor.nextInt(), 3);
    // Drops the "x" left on the line; otherwise the next call would meet it instead of 4.
    cursor.finishLine();
    EXPECT_DOUBLE_EQ(cursor.nextDouble(), 4.0);
    EXPECT_EQ(cursor.nextIndex(), 5);
    // With no tokens left the cursor must throw rather than return a made-up value.
    EXPECT_THROW(cursor.nextValue(), errors);
    EXPECT_EQ(seen, QStringList({"1 2", "3 x", "4 5"}));
    // The text has five lines, blank and comment lines included; the sixth count comes from the
    // read that found the end.
    EXPECT_EQ(counter, 6);
}

TEST(ByteText, CaselessSearchMatchesQt)
{
    // The long s in one entry folds to "s" in Unicode, which a comparison of ASCII letters alone
    // would miss. The expected result is taken from Qt, so no answer is written down here.
    const char *const lines[] = {"endsolid", "  EndSolid x", "endsoli", "ENDſOLID", "end solid", "xENDSOLIDx",
                                 "\xC3\xA9ndsolid"};
    for (const char *line : lines)
        EXPECT_EQ(containsCaseless(line, "endsolid"),
                  QString::fromUtf8(line).contains(QLatin1String("endsolid"), Qt::CaseInsensitive))
            << line;
}

}  // namespace
