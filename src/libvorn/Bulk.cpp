// SPDX-License-Identifier: GPL-3.0-or-later
// One expression over columns of variable values: contiguous blocks of rows, one per thread,
// each thread with a calculator of its own, so a row's value does not depend on the threads.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <thread>

#include "Cores.h"
#include "ErrorTranslation.h"
#include "calc/Exceptions.h"
#include "vorn/vorn.hpp"

namespace vorn::api {
namespace {

// Fewer rows than this per thread cost more in starting the thread than they save.
constexpr std::size_t leastRowsPerThread = 4096;

std::string UpperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// A text that may draw random numbers: its draws must come one after another in row order.
bool MayDrawRandomNumbers(const std::string& text) {
    const std::string upper = UpperCased(text);
    return upper.find("RND") != std::string::npos || upper.find("RANDOM") != std::string::npos;
}

// A calculator copy with the columns' variables and the text compiled after them, so the
// handles stay good while the rows run.
struct BlockWorker {
    std::shared_ptr<CalculatorCore> calculator;
    std::vector<TVariableHandle> cells;
    std::shared_ptr<ExpressionCore> expression;

    BlockWorker(const TkwCalc& source, const std::string& text, const std::vector<BulkColumn>& columns) {
        calculator = CopyCalculator(source);
        std::vector<TKeptVariable> kept(columns.size());
        try {
            for (std::size_t i = 0; i < columns.size(); ++i)
                calculator->calc.SetVariable(std::string(columns[i].name), 0, kept[i]);
        } catch (...) {
            RethrowTranslated();
        }
        expression = std::make_shared<ExpressionCore>();
        expression->owner = calculator;
        expression->text = text;
        expression->store.Reset(1);
        expression->liveGeneration = &calculator->calc.LookupGeneration();
        if (!text.empty()) expression->TakeHandle();
        // A column that created its variable moved the lookups on: each is refilled now that all exist.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            calculator->calc.GetVariable(std::string(columns[i].name), kept[i]);
            cells.push_back(calculator->calc.Variable(kept[i]));
            if (!cells.back().Exists()) throw Exception(ErrorCode::Other, "the column's variable was lost");
        }
    }

    // Runs rows [first, last); gives the count of failed rows and the first of them.
    BulkSummary Run(const std::vector<BulkColumn>& columns, std::size_t first, std::size_t last, double* results,
                    ErrorCode* errors) {
        BulkSummary summary;
        for (std::size_t row = first; row < last; ++row) {
            for (std::size_t i = 0; i < cells.size(); ++i) cells[i].Set(columns[i].values[row]);
            ErrorCode code = ErrorCode::None;
            double value;
            try {
                value = expression->EngineValue();
            } catch (...) {
                code = CodeOf(std::current_exception(), nullptr);
                value = std::numeric_limits<double>::quiet_NaN();
                if (summary.failedRows++ == 0) summary.firstFailedRow = row;
            }
            results[row] = value;
            if (errors) errors[row] = code;
        }
        return summary;
    }
};

}  // namespace

BulkSummary EvaluateBulk(const Expression& expression, const std::vector<BulkColumn>& columns, std::size_t rows,
                         double* results, ErrorCode* errors, const BulkOptions& options) {
    if (rows == 0) return {};
    if (!results) throw Exception(ErrorCode::InvalidArgument, "no array for the results");
    std::set<std::string> names;
    for (const BulkColumn& column : columns) {
        if (!column.values) throw Exception(ErrorCode::InvalidArgument, "column " + std::string(column.name) + " has no values");
        if (!names.insert(UpperCased(column.name)).second)
            throw Exception(ErrorCode::InvalidArgument, "column " + UpperCased(column.name) + " is given twice");
    }
    const ExpressionCore& source = *expression.Core();
    std::size_t threads = options.threads == 0 ? std::max(1u, std::thread::hardware_concurrency()) : options.threads;
    threads = std::min(threads, std::max<std::size_t>(1, rows / leastRowsPerThread));
    if (MayDrawRandomNumbers(source.text)) threads = 1;

    // Every worker is made on this thread, so a bad column name is raised here.
    std::vector<BlockWorker> workers;
    workers.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) workers.emplace_back(source.owner->calc, source.text, columns);

    std::vector<BulkSummary> summaries(threads);
    const auto blockStart = [&](std::size_t block) { return rows / threads * block + std::min(block, rows % threads); };
    if (threads == 1) {
        summaries[0] = workers[0].Run(columns, 0, rows, results, errors);
    } else {
        const auto runBlock = [&](std::size_t i) {
            summaries[i] = workers[i].Run(columns, blockStart(i), blockStart(i + 1), results, errors);
        };
        std::vector<std::thread> running;
        running.reserve(threads - 1);
        std::size_t started = 1;
        try {
            for (; started < threads; ++started) running.emplace_back(runBlock, started);
        } catch (...) {
            // No thread to be had: this thread runs the blocks left.
        }
        runBlock(0);
        for (std::size_t i = started; i < threads; ++i) runBlock(i);
        for (std::thread& thread : running) thread.join();
    }
    BulkSummary total;
    for (const BulkSummary& summary : summaries) {
        if (summary.failedRows > 0 && total.failedRows == 0) total.firstFailedRow = summary.firstFailedRow;
        total.failedRows += summary.failedRows;
    }
    return total;
}

}  // namespace vorn::api
