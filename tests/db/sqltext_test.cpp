/*
 * Tests of the text and number helpers the SQL layer uses: how doubles print, how round2 settles
 * half-cent ties, how dates print and parse whatever the machine's locale, how number text is read
 * back, and how SQL literals are quoted or masked. Two tests check a quick path against Qt's own
 * formatting or parsing over every whole cent from -200 to 200 and some larger or awkward values,
 * so any difference is reported with the value that caused it.
 */
#include "db/Errors.h"
#include "db/SqlText.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

// The expected texts follow the general format at fifteen significant digits with an upper-case E:
// 1.0 / 3.0 stops at fifteen threes, 0.1 + 0.2 prints as 0.3, 123456789012345 stays plain while
// 1e15 takes an exponent, 0.00001 stays plain while 0.000001 becomes 1E-6, and -0.0 prints without
// its sign.
TEST(NumText, GeneralFormatFifteenDigits)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1234.5"}, {70, "70"}, {0.05, "0.05"}, {0, "0"}, {-0.0, "0"}, {-12.25, "-12.25"},
        {0.1 + 0.2, "0.3"}, {1.0 / 3.0, "0.333333333333333"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E15"}, {0.00001, "0.00001"}, {0.000001, "1E-6"}, {99999999.99, "99999999.99"},
        {6.0000000000000001, "6"}, {100.0 / 7.0, "14.2857142857143"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Whole cents take a short way; it must print what the general format prints, which for
// these magnitudes is fifteen significant digits without an exponent.
TEST(NumText, WholeCentsPrintAsTheGeneralFormat)
{
    // Every whole cent from -200.00 to 200.00, 40001 values, built by dividing an integer count by
    // 100.
    std::vector<double> values;
    for (long long c = -20000; c <= 20000; ++c)
        values.push_back(double(c) / 100);
    // Cent counts of twelve to fifteen digits in both signs; 999999999999999 / 100 is
    // 9999999999999.99, fifteen digits that the general format still prints without an exponent.
    for (long long c : {99999999999999LL, 999999999999999LL, 123456789012LL, 100000000000000LL, 999999999999LL})
        for (long long sign : {1LL, -1LL})
            values.push_back(double(sign * c) / 100);
    // Values that need not be exact cents in binary, such as 2.675 and 12.345, must agree with the
    // reference too.
    for (double v : {1e12, 9999999999999.99, 0.07, 1.1, 2.675, 1e-2, 0.5e-2, 12.345})
        values.push_back(v);
    for (double v : values) {
        // Zero is skipped here; how it prints, -0.0 included, is fixed by the first test.
        if (v == 0)
            continue;
        // QString::number writes a lower-case e, so the reference is upper-cased to match the 1E15
        // style numText prints.
        EXPECT_EQ(numText(v), QString::number(v, 'g', 15).toUpper()) << v;
    }
}

// A tie at the half cent goes to the even cent: 0.125 gives 0.12 and 0.375 gives 0.38. Values that
// are not exact in binary, 2.675, 12.345 and 1.005, are treated as decimal ties too, giving 2.68,
// 12.34 and 1.0.
TEST(Round2, TiesGoToEven)
{
    const struct {
        double in, out;
    } cases[] = {
        {0.125, 0.12}, {0.375, 0.38}, {0.025, 0.02}, {0.135, 0.14}, {2.675, 2.68}, {-0.125, -0.12},
        {12.345, 12.34}, {1.005, 1.0}, {17.0, 17.0}, {-8.0, -8.0}, {0.004, 0.0}, {0.1 + 0.2, 0.3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(round2(c.in), c.out) << c.in;
    // A small negative value that rounds to zero must print as "0", not "-0".
    EXPECT_EQ(numText(round2(-0.001)), QStringLiteral("0"));
}

// Month and day carry no leading zero, minutes and seconds are padded to two digits, and the long
// form uses 年月日.
TEST(Dates, ShortAndLongTextIgnoreMachineLocale)
{
    EXPECT_EQ(shortDate(QDate(2008, 3, 5)), QStringLiteral("2008/3/5"));
    EXPECT_EQ(shortDate(QDate(2026, 12, 19)), QStringLiteral("2026/12/19"));
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2026, 1, 2), QTime(8, 5, 3))), QStringLiteral("2026/1/2 8:05:03"));
    EXPECT_EQ(chineseDate(QDate(2008, 3, 5)), QStringLiteral("2008年3月5日"));
}

TEST(Dates, AYearBelowOneThousandReadsBackAsWritten)
{
    // Found by fuzzing: "0004/4/15 8:05:00" was read as year 4 and written as "4/4/15 8:05:00".
    const QDateTime typed = parseDateText(QStringLiteral("0004/4/15 8:05:00"));
    ASSERT_TRUE(typed.isValid());
    EXPECT_EQ(dateTimeText(typed), QStringLiteral("0004/4/15 8:05:00"));
    // A year below 1000 is padded to four digits so its text parses back to the same year;
    // four-digit years and unpadded months and days are left as they are.
    EXPECT_EQ(shortDate(QDate(204, 4, 15)), QStringLiteral("0204/4/15"));
    EXPECT_EQ(shortDate(QDate(2026, 1, 5)), QStringLiteral("2026/1/5"));
    EXPECT_EQ(shortDate(QDate(2026, 12, 31)), QStringLiteral("2026/12/31"));
    EXPECT_EQ(shortDate(QDate(9, 10, 1)), QStringLiteral("0009/10/1"));
    EXPECT_EQ(parseDateText(shortDate(QDate(204, 4, 15))).date(), QDate(204, 4, 15));
}

// Slash or dash dates, an optional pair of #, and a time after a space or an ISO T are all
// accepted; an impossible date such as February 30 or text that is not a date gives an invalid
// QDateTime.
TEST(Dates, ParseAcceptsTheFormsTheProgramWrites)
{
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2026/12/9", QDateTime(QDate(2026, 12, 9), QTime(0, 0))},
        {"2026-12-09", QDateTime(QDate(2026, 12, 9), QTime(0, 0))},
        {"#2026/1/5#", QDateTime(QDate(2026, 1, 5), QTime(0, 0))},
        {"2026/1/5 8:05:03", QDateTime(QDate(2026, 1, 5), QTime(8, 5, 3))},
        {"2026-01-05T08:05:03", QDateTime(QDate(2026, 1, 5), QTime(8, 5, 3))},
        {"2026/2/30", QDateTime()},
        {"abc", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDateText(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// toNumber trims surrounding spaces and throws ConversionError on text that is not a plain
// decimal, a comma separator and a lone dot included; the message quotes the text exactly as
// given.
TEST(Numbers, ConversionErrorNamesTheText)
{
    EXPECT_EQ(toNumber(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_EQ(toNumber(QStringLiteral("-3")), -3);
    for (const char* bad : {"12a", "", "1,5", "--1", "."}) {
        try {
            toNumber(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' is not a valid floating point value").arg(QString::fromLatin1(bad)));
        }
    }
}

// Figures are read back by a quick path; it must give the very double the full reading gives.
TEST(Numbers, AFigureReadsAsTheFullReadingReadsIt)
{
    // Forms the quick path must handle: signs, a missing integer or fraction part, leading zeros,
    // an exponent, a leading space, sixteen digits, and the seventeen-digit text of 0.1 + 0.2.
    QStringList texts{QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("+7"), QStringLiteral(".5"),
                      QStringLiteral("5."), QStringLiteral("000000000000012.5"), QStringLiteral("999999999999999"),
                      QStringLiteral("0.000000000000001"), QStringLiteral("123456789.012345"),
                      QStringLiteral("-98074749.03"), QStringLiteral("0.1"), QStringLiteral("1e3"), QStringLiteral(" 4.5"),
                      QStringLiteral("1234567890123456"), QStringLiteral("0.30000000000000004")};
    // Plus every text numText writes for the whole cents from -200 to 200.
    for (int cents = -20000; cents <= 20000; ++cents)
        texts << numText(cents / 100.0);
    for (const QString& text : texts) {
        ASSERT_TRUE(isNumber(text)) << text.toStdString();
        const double full = text.trimmed().toDouble();
        const double quick = toNumber(text);
        // The bytes are compared because -0.0 == 0.0 holds for doubles, so a comparison by value
        // would let the sign of zero differ.
        EXPECT_EQ(std::memcmp(&full, &quick, sizeof full), 0) << text.toStdString(); // -0 stays -0
    }
}

// The contents of each closed literal, doubled quotes included, become one '?'; a literal left
// open at the end is kept as typed. '''' is a single literal holding one quote.
TEST(Quoting, LiteralContentsAreReplacedWholeUpToAnOpenOne)
{
    const struct {
        const char* sql;
        const char* replaced;
    } cases[] = {
        {"select * from t", "select * from t"},
        {"select * from t where a='x' and b='y'", "select * from t where a='?' and b='?'"},
        {"where a='王''s' and b=''", "where a='?' and b='?'"},
        {"where a='x' and b='open", "where a='?' and b='open"},
        {"''''", "'?'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withLiteralContents(QString::fromUtf8(c.sql), u"?"), QString::fromUtf8(c.replaced)) << c.sql;
}

TEST(Quoting, DoublesEmbeddedQuotes)
{
    // Each quote inside is doubled and the whole is wrapped in quotes, so the second text stays
    // one string literal; a null QString gives ''.
    EXPECT_EQ(quoted(QStringLiteral("王's 商行")), QStringLiteral("'王''s 商行'"));
    EXPECT_EQ(quoted(QStringLiteral("'; drop table J_spb; --")), QStringLiteral("'''; drop table J_spb; --'"));
    EXPECT_EQ(quoted(QString()), QStringLiteral("''"));
}
