// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libvorn, Vorn's calculator for C++ programs.
//
// Stable: everything declared in this header, under the version node VORN_1 of libvorn.so.1.
// Names are only ever added, never renamed or removed. The handles (Calculator, Expression,
// Program) keep their data behind a pointer; the plain structs and RecordHost change their members
// only with a new SONAME. So a program built against one libvorn.so.1 runs with a later one.
//
// The contract in short:
// - A Calculator holds named variables (doubles; names are identifiers, case-insensitive, held in
//   upper case) and has the fixed variables A, B, C, D, E, T, X and Y and the function library.
// - Compile gives an Expression: the text is compiled once and evaluated as often as wanted. It
//   sees the calculator's variables by reference: a later SetVariable changes what it gives.
// - Every step is computed in 80-bit extended precision and stored as a double.
// - The engine's errors are exceptions of one hierarchy under vorn::api::Exception, whose what()
//   is the engine's message exactly ("Expression has blanks", "Floating point division by zero").
// - A Program is a program text prepared once and run as often as wanted; a ProgramHost answers
//   INPUT and receives PRINT, GET and SET on a record.
// - EvaluateBulk runs one expression over columns of variable values, on several threads on
//   request, each with a copy of the calculator; the results are those of one thread, row by row.
//
// One Calculator, with its Expressions and Programs, is for one thread at a time; two calculators
// share nothing.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(VORN_BUILDING_LIBRARY)
#define VORN_API __attribute__((visibility("default")))
#else
#define VORN_API
#endif

namespace vorn::api {

// The version of the library, "MAJOR.MINOR.PATCH".
VORN_API const char* Version() noexcept;

// Every error the library reports, one code each; the C API returns the same numbers.
enum class ErrorCode : int {
    None = 0,
    // Evaluation: the platform's arithmetic errors.
    InvalidOp = 1,    // "Invalid floating point operation"
    ZeroDivide = 2,   // "Floating point division by zero"
    Overflow = 3,     // "Floating point overflow"
    DivByZero = 4,    // "Division by zero" (DIV and MOD)
    // Compilation: the expression engine's own errors.
    MathParserError = 10,
    ExpressionHasBlanks = 11,   // "Expression has blanks"
    MissMatchingBracket = 12,   // "Missing brackets in expression"
    SyntaxError = 13,           // "Error parsing expression:\r..."
    TooManyNestings = 14,       // "Expression contains too many nestings"
    ExpressionTooComplex = 15,  // "Expression is too complex"
    ParserInternalError = 16,   // "TParser internal error"
    BadName = 17,               // the rejected variable name, in upper case
    // The library's own.
    OutOfMemory = 30,     // "out of memory"
    InvalidArgument = 31, // a null pointer, a row count that does not fit, a column named twice
    Busy = 32,            // a program asked to run while it runs (from one of its host's calls)
    Other = 33,           // any other failure, with its text
};

// The fixed message of a code ("Floating point overflow"); the empty text for codes whose
// message varies (SyntaxError, BadName, Other) and for None.
VORN_API const char* FixedMessage(ErrorCode code) noexcept;

// The root of the engine's errors (the platform's Exception). what() is the engine's message.
class VORN_API Exception : public std::exception {
public:
    Exception(ErrorCode code, std::string message);
    ~Exception() override;
    const char* what() const noexcept override;
    ErrorCode Code() const noexcept { return code_; }
    // The engine's name of the class: "EZeroDivide", "ESyntaxError", "EBadName", ...
    const char* ClassName() const noexcept;

private:
    ErrorCode code_;
    std::string message_;
};

// The arithmetic errors of an evaluation.
class VORN_API EInvalidOp : public Exception { public: using Exception::Exception; ~EInvalidOp() override; };
class VORN_API EZeroDivide : public Exception { public: using Exception::Exception; ~EZeroDivide() override; };
class VORN_API EOverflow : public Exception { public: using Exception::Exception; ~EOverflow() override; };
class VORN_API EDivByZero : public Exception { public: using Exception::Exception; ~EDivByZero() override; };

// The errors of a compilation, and EBadName of SetVariable.
class VORN_API EMathParserError : public Exception { public: using Exception::Exception; ~EMathParserError() override; };
class VORN_API EExpressionHasBlanks : public EMathParserError { public: using EMathParserError::EMathParserError; ~EExpressionHasBlanks() override; };
class VORN_API EMissMatchingBracket : public EMathParserError { public: using EMathParserError::EMathParserError; ~EMissMatchingBracket() override; };
class VORN_API ESyntaxError : public EMathParserError { public: using EMathParserError::EMathParserError; ~ESyntaxError() override; };
class VORN_API ETooManyNestings : public EMathParserError { public: using EMathParserError::EMathParserError; ~ETooManyNestings() override; };
class VORN_API EExpressionTooComplex : public EMathParserError { public: using EMathParserError::EMathParserError; ~EExpressionTooComplex() override; };
class VORN_API EParserInternalError : public EMathParserError { public: using EMathParserError::EMathParserError; ~EParserInternalError() override; };
class VORN_API EBadName : public EMathParserError { public: using EMathParserError::EMathParserError; ~EBadName() override; };

// Raises the exception class of a code with the message (for bindings that turn codes back into
// exceptions); OutOfMemory raises std::bad_alloc, the library's own codes a plain Exception.
[[noreturn]] VORN_API void Raise(ErrorCode code, const std::string& message);

// One function of the library.
struct FunctionInfo {
    std::string name;         // "SIN"
    int arguments = 1;        // 1 or 2
    std::string signature;    // "SIN(x)"
    std::string description;  // one line: "sine of x, x in radians"
};
// Every function, the one-argument ones first ("TAN" to "RANDOM"), then "MAX" to "ARG".
VORN_API std::vector<FunctionInfo> Functions();

class Expression;
struct CalculatorCore;  // the engine's calculator behind the handle

class VORN_API Calculator {
public:
    // A calculator with the fixed variables A, B, C, D, E, T, X and Y (all 0) and the functions.
    Calculator();
    ~Calculator();
    // A copy holds the same variables with the same values and the same number format, but
    // cells of its own; its random draws start afresh.
    Calculator(const Calculator& other);
    Calculator& operator=(const Calculator& other);
    Calculator(Calculator&& other) noexcept;
    Calculator& operator=(Calculator&& other) noexcept;

    // Creates or updates a variable; the value is stored rounded to a double. A name that is not
    // an identifier raises EBadName with the name in upper case.
    void SetVariable(std::string_view name, double value);
    // The variable's value; 0 when there is none (and none is created).
    double GetVariable(std::string_view name) const;
    bool HasVariable(std::string_view name) const;
    // The names of the variables, upper case and sorted.
    std::vector<std::string> VariableNames() const;
    // Removes every variable; the eight letters become variables again at their next SetVariable.
    void ClearVariables();

    // Number literals: the Pascal format (true, the default: "1.5", "1E3") or the decimal
    // separator below. Takes effect at the next compilation; an Expression compiled before is
    // compiled again, in the new format, at its next evaluation (as after ClearVariables), so
    // set the format before compiling.
    bool PascalNumberformat() const;
    void SetPascalNumberformat(bool pascal);
    char DecimalSeparator() const;
    void SetDecimalSeparator(char separator);

    // Compiles a text once; raises the engine's compilation error (EMathParserError and below).
    // The empty text compiles to an expression whose value is 0.
    Expression Compile(std::string_view text);
    // Compiles and evaluates once.
    double Evaluate(std::string_view text);

    // For the library's own classes.
    const std::shared_ptr<CalculatorCore>& Core() const noexcept { return core_; }

private:
    std::shared_ptr<CalculatorCore> core_;
};

struct ExpressionCore;

// A compiled text. It keeps its calculator alive and reads its variables when evaluated.
class VORN_API Expression {
public:
    ~Expression();
    Expression(const Expression& other);
    Expression& operator=(const Expression& other);
    Expression(Expression&& other) noexcept;
    Expression& operator=(Expression&& other) noexcept;

    const std::string& Text() const noexcept;
    // The value with the variables' current values; raises the arithmetic errors (EZeroDivide, ...).
    double Evaluate();
    double operator()() { return Evaluate(); }
    // The value, or the error's code with the value NaN: never raises for an arithmetic error.
    double Evaluate(ErrorCode& error) noexcept;

    // For the library's own classes.
    const std::shared_ptr<ExpressionCore>& Core() const noexcept { return core_; }

private:
    friend class Calculator;
    explicit Expression(std::shared_ptr<ExpressionCore> core);
    std::shared_ptr<ExpressionCore> core_;
};

// One column of a bulk evaluation: the values a variable takes, one per row.
struct BulkColumn {
    std::string_view name;  // the variable
    const double* values;   // rows values
};

struct BulkOptions {
    // 1: the calling thread alone; 0: one thread per core; n: n threads. An expression that draws
    // random numbers (RND, RANDOM) always runs on one thread, so that its draws come in row order.
    unsigned threads = 1;
};

// How a bulk evaluation went: the rows that failed, and the first of them.
struct BulkSummary {
    std::size_t failedRows = 0;
    std::size_t firstFailedRow = 0;  // meaningful when failedRows > 0
};

// Evaluates the expression's text once per row, with each column's variable set to the row's
// value and every other variable as the expression's calculator holds it, on a copy of that
// calculator per thread (the calculator itself is not changed). results[row] gets the value, or
// NaN when the row failed; errors[row] (when errors is not null) the row's code, None when it did
// not fail (the message is FixedMessage(code)). A column name that is no identifier raises
// EBadName; two columns of one name raise Exception with InvalidArgument.
VORN_API BulkSummary EvaluateBulk(const Expression& expression, const std::vector<BulkColumn>& columns,
                                  std::size_t rows, double* results, ErrorCode* errors,
                                  const BulkOptions& options = {});

// What a running program asks of the program around it. Every call is made on the thread that
// runs the program; an exception thrown from one makes its statement fail ("Print Error", ...).
class VORN_API ProgramHost {
public:
    virtual ~ProgramHost();
    // A line PRINT writes (the value formatted as PRINT formats it), without a line end.
    virtual void Print(std::string_view line);
    // INPUT's answer to the prompt; no answer (the default) ends the run with "end of input".
    virtual std::optional<std::string> Input(std::string_view prompt);
    // The record GET and SET work on: one field per row, counted from 0. The default has none.
    virtual int FieldCount() const;
    virtual std::string FieldName(int field) const;
    virtual std::string FieldValue(int field) const;
    virtual void SetFieldValue(int field, std::string_view value);
    // Asked after every 1000 executed lines: true stops the run there (it ends "ready", stopped).
    virtual bool ShouldStop(std::int64_t executedLines);
    // The decimal separator of every number the program reads and writes; '.' by default.
    virtual char DecimalSeparator() const;
};

// A host with a record of its own and a list of answers for INPUT (the printed lines are in the
// outcome).
class VORN_API RecordHost : public ProgramHost {
public:
    RecordHost();
    ~RecordHost() override;
    // The record: field names and values, in order.
    std::vector<std::pair<std::string, std::string>> record;
    // INPUT's answers, taken from the front; when they are used up INPUT ends the run.
    std::vector<std::string> input;
    std::size_t inputUsed = 0;
    // At most this many lines executed, then the run stops; 0: no limit.
    std::int64_t lineLimit = 0;
    char decimalSeparator = '.';

    void Print(std::string_view line) override;
    std::optional<std::string> Input(std::string_view prompt) override;
    int FieldCount() const override;
    std::string FieldName(int field) const override;
    std::string FieldValue(int field) const override;
    void SetFieldValue(int field, std::string_view value) override;
    bool ShouldStop(std::int64_t executedLines) override;
    char DecimalSeparator() const override;
};

// A syntax error a run met: the line (from 0) whose text the calculator refused, the message.
struct ProgramSyntaxError {
    int line = 0;
    std::string message;
};

// What a run did.
struct ProgramOutcome {
    // As Vorn's status bar shows it: "ready", "Ready" (a program without lines), "end of input",
    // or the failing statement's message ("Get Error", "Assign Error", "label x not found").
    std::string status;
    bool failed = false;   // a statement failed (status is its message)
    bool stopped = false;  // the host stopped the run
    int line = -1;         // the failing (or last, when stopped) line, from 0; -1: none
    std::string cause;     // why the statement failed, when there is more to say than status
    std::vector<ProgramSyntaxError> syntaxErrors;  // the run went on past them (their value was 0)
    std::vector<std::string> printed;  // the lines PRINT wrote, in order
    std::int64_t executedLines = 0;
};

struct ProgramCore;

// A program text, split into lines and given their kinds once, run on a calculator's variables.
class VORN_API Program {
public:
    Program(Calculator& calculator, std::string_view text);
    ~Program();
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the program with the host (or one without a record that answers no INPUT). A syntax
    // error does not end the run: the text's value is 0 and the outcome lists it.
    ProgramOutcome Run(ProgramHost& host);
    ProgramOutcome Run();

private:
    std::unique_ptr<ProgramCore> core_;
};

// Prepares and runs a program text once on the calculator.
VORN_API ProgramOutcome RunProgram(Calculator& calculator, std::string_view text, ProgramHost& host);

}  // namespace vorn::api
