// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/NumberText.h"

#include "NumberSamples.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <locale.h>
#include <string>

namespace vorn {
namespace {

// Checks the conversions between numbers and text. FormatNumber is held against fixed texts and
// against the slower FormatNumberByPrintf, ParseNumber against fixed values and strtold, and a
// round trip joins the two. Both take the decimal separator as an argument, so the user's locale
// matters just to the UserDecimalSeparator tests at the end, which change the process environment
// and restore it.
TEST(FormatNumber, GeneralFormatWithFifteenDigits) {
    struct Row {
        // Extended precision is needed here: 1e4000L lies far beyond the range of a double.
        long double value;
        const char* text;
    };
    // Fifteen whole digits are written in full, but 1e15 has sixteen and takes an exponent. On the
    // small side 0.0001 stays plain and 0.00001 becomes 1E-5. Negative zero loses its sign.
    const Row rows[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {1.0L / 3.0L, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1, "0.1"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {1e15L, "1E15"},
        {999999999999999.0L, "999999999999999"},
        {9999999999999999.0L, "1E16"},  // rounding carries into a new digit
        {123456789.0L, "123456789"},
        {-2.5e30L, "-2.5E30"},
        {1e-3L, "0.001"},
        {12.5L, "12.5"},
        {100.0L, "100"},
        {-0.25L, "-0.25"},
        {1.5e-300L, "1.5E-300"},
        {1e4000L, "1E4000"},
        // The exact sixteenth digit decides: 5 rounds up, not to even.
        {1234567890123465.0L, "1.23456789012347E15"},
        {1234567890123464.0L, "1.23456789012346E15"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FormatNumber(row.value, '.'), row.text);
    }
}

// The fast routine must give printf's text on every value; the differential tool runs the same
// comparison on 10^7 values.
TEST(FormatNumber, GivesTheTextOfThePrintfRoutineOnEveryKindOfValue) {
    // The fixed seed makes a differing value come up again on the next run.
    test::NumberSamples samples(20261222);
    int differences = 0;
    for (int i = 0; i < 200000; ++i) {
        const long double value = samples.Next();
        const char separator = (i & 1) ? ',' : '.';
        const std::string reference = FormatNumberByPrintf(value, separator);
        // The count goes up just when the texts differ, since && stops at an equal pair. The first
        // ten differences are printed, and the total is checked after the loop.
        if (FormatNumber(value, separator) != reference && ++differences <= 10)
            ADD_FAILURE() << static_cast<double>(value) << ": " << FormatNumber(value, separator) << ", printf " << reference;
    }
    EXPECT_EQ(differences, 0);
}

// The decimal exponent changes at each power of ten: the extended values right at and next to
// each one, where the digits, the layout and the route change, read as printf's do.
TEST(FormatNumber, AgreesWithThePrintfRoutineNextToEveryPowerOfTen) {
    for (int exponent = -45; exponent <= 40; ++exponent) {
        const long double power = std::pow(10.0L, exponent);
        long double below = power, above = power;
        for (int step = 0; step < 3; ++step) {
            // In the first step below and above are both the power itself; the next two steps test
            // its first and second neighbours on either side.
            for (const long double value : {below, above, -below}) {
                SCOPED_TRACE(exponent);
                EXPECT_EQ(FormatNumber(value, '.'), FormatNumberByPrintf(value, '.'));
            }
            // The long double overload moves by one extended unit, much finer than a step between
            // doubles.
            below = std::nextafter(below, 0.0L);
            above = std::nextafter(above, HUGE_VALL);
        }
    }
}

TEST(FormatNumber, UsesTheGivenSeparatorAndNamesNonFiniteValues) {
    EXPECT_EQ(FormatNumber(-2.5e30L, ','), "-2,5E30");
    EXPECT_EQ(FormatNumber(0.25L, ','), "0,25");
    EXPECT_EQ(FormatNumber(HUGE_VALL, '.'), "INF");
    EXPECT_EQ(FormatNumber(-HUGE_VALL, '.'), "-INF");
    EXPECT_EQ(FormatNumber(std::nanl(""), '.'), "NAN");
}

// Blanks around the number are dropped, digits may be missing on either side of the separator, and
// an exponent mark without digits counts as exponent 0, so "1e+" is 1.
TEST(ParseNumber, AcceptsTheNumberForms) {
    struct Row {
        const char* text;
        long double value;
    };
    const Row rows[] = {
        {"2.5", 2.5L},   {"  -2.5  ", -2.5L}, {"+7", 7.0L},  {".5", 0.5L},
        {"5.", 5.0L},    {".", 0.0L},         {"1E3", 1e3L}, {"1e-3", 1e-3L},
        {"1E", 1.0L},    {"1e+", 1.0L},       {"-0", 0.0L},  {"0.1", 0.1L},
        {"1E-5000", 0.0L},  // below the range it fades to zero
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // "0.1" must equal 0.1L, which a value rounded to double on the way would not.
        EXPECT_EQ(ParseNumber(row.text, '.'), row.value);
    }
    EXPECT_EQ(ParseNumber("2,5", ','), 2.5L);
}

// Short numbers are read without strtold: they must come out exactly as strtold reads them.
TEST(ParseNumber, ShortNumbersReadAsStrtoldReadsThem) {
    std::mt19937_64 random(7);
    // Gives between 0 and most digits, so either side of the point may come out empty.
    auto digits = [&](int most) {
        std::string text;
        for (int i = static_cast<int>(random() % static_cast<unsigned>(most + 1)); i > 0; --i)
            text += static_cast<char>('0' + random() % 10);
        return text;
    };
    // strtold_l with the C locale expects a full stop whatever locale the process runs in.
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    for (int i = 0; i < 100000; ++i) {
        std::string text = (random() % 3 == 0 ? "-" : "") + digits(12);
        if (random() % 2) text += "." + digits(12);
        // A text such as "-." gets a digit and becomes "-.7". This has to come before the exponent
        // is added, whose digits would satisfy the search and leave a text like "E5", which
        // ParseNumber refuses.
        if (text.find_first_of("0123456789") == std::string::npos) text += "7";
        if (random() % 3 == 0) text += "E" + std::string(random() % 2 ? "-" : "") + std::to_string(random() % 40);
        const long double expected = strtold_l(text.c_str(), nullptr, c);
        SCOPED_TRACE(text);
        const long double read = ParseNumber(text, '.');
        // Compares the ten bytes that hold an x87 extended value; the rest of the long double is
        // padding with no defined content. Unlike ==, this also tells -0 from 0.
        EXPECT_EQ(std::memcmp(&read, &expected, 10), 0);
        std::string comma = text;
        if (auto point = comma.find('.'); point != std::string::npos) comma[point] = ',';
        EXPECT_EQ(ParseNumber(comma, ','), expected);
    }
    freelocale(c);
}

// Hexadecimal, "inf" and "nan" are refused although strtold takes them, and so are tabs and line
// ends, unlike blanks. Too large an exponent is an error, where too small a one gives 0.
TEST(ParseNumber, RefusesOtherTexts) {
    const char* rows[] = {"",    " ",   "abc",  "1 2", "1..2", "2,5", "--1", "+",  "E5",
                          "1x",  "\t1", "1\n",  "1E5E", "0x10", "inf", "nan", "1E99999",
                          "1,000.5"};
    for (const char* text : rows) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseNumber(text, '.'), EConvertError);
    }
    EXPECT_THROW(ParseNumber("2.5", ','), EConvertError);
    // The explicit length keeps the NUL inside the string; as a plain literal it would end at "1"
    // and be accepted.
    EXPECT_THROW(ParseNumber(std::string("1\0", 2), '.'), EConvertError);
}

TEST(ParseNumber, RoundTripsWhatFormatNumberWrites) {
    for (long double value : {0.1L, -2.5e30L, 1.0L / 3.0L, 123456789.0L, 1e-5L}) {
        std::string text = FormatNumber(value, ',');
        // Texts are compared, not values: 1/3 is written with 15 digits, so reading it back gives
        // a slightly different number.
        EXPECT_EQ(FormatNumber(ParseNumber(text, ','), ','), text);
    }
}

// Starts each test with the three locale variables unset and puts them back afterwards, because
// the environment is shared by the whole process.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Copied at once, since the pointer from getenv may not outlive the unsetenv below.
            saved_[index(name)] = value ? std::string(value) : std::string();
            // Keeps a variable that was set but empty apart from one that was not set, so TearDown
            // can restore either state.
            hadValue_[index(name)] = value != nullptr;
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : kNames) {
            if (hadValue_[index(name)])
                setenv(name, saved_[index(name)].c_str(), 1);
            else
                unsetenv(name);
        }
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};

private:
    // Gives the slot in saved_ and hadValue_; a name other than the first two falls to slot 2,
    // LANG.
    static int index(const char* name) {
        return std::string(name) == "LC_ALL" ? 0 : std::string(name) == "LC_NUMERIC" ? 1 : 2;
    }
    std::string saved_[3];
    bool hadValue_[3] = {};
};

// The settings add up: LANG is still "C" when LC_ALL names an unknown locale.
TEST_F(LocaleEnvironment, UnsetCAndUnknownLocalesUseAFullStop) {
    EXPECT_EQ(UserDecimalSeparator(), '.');
    setenv("LANG", "C", 1);
    EXPECT_EQ(UserDecimalSeparator(), '.');
    setenv("LC_ALL", "POSIX", 1);
    EXPECT_EQ(UserDecimalSeparator(), '.');
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(UserDecimalSeparator(), '.');
}

TEST_F(LocaleEnvironment, LcAllComesBeforeLcNumericBeforeLang) {
    // Needs a locale with a comma; skipped where none is installed.
    locale_t probe = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (probe == static_cast<locale_t>(0)) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    freelocale(probe);

    // Each setting overrules the one before and flips the answer, from comma to full stop and
    // back, so a wrong order of precedence would show.
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(UserDecimalSeparator(), ',');
    setenv("LC_NUMERIC", "C", 1);
    EXPECT_EQ(UserDecimalSeparator(), '.');
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(UserDecimalSeparator(), ',');
    // The process's own locale is left as it was.
    EXPECT_STREQ(localeconv()->decimal_point, ".");
}

}  // namespace
}  // namespace vorn
