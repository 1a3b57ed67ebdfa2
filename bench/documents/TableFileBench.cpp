// SPDX-License-Identifier: GPL-3.0-or-later
// The reader and the writer in process, on tables built in memory: time per byte should stay flat
// as a line grows (the reader cuts fields by position, never by copying the rest of the line).
#include <benchmark/benchmark.h>

#include <string>

#include "documents/TableFile.h"

namespace {

// One header line and one record line, each of Fields fields.
std::string WideTable(int Fields) {
    std::string header, record;
    for (int i = 0; i < Fields; ++i) {
        const char* sep = i ? "," : "";
        header += sep + std::string("field") + std::to_string(i);
        record += sep + std::to_string(i * 7);
    }
    return header + "\r\n" + record + "\r\n";
}

std::string TallTable(int Rows) {
    std::string text = "id,name,price,count,note,a,b,c,d,e\r\n";
    // The first record holds no quoted comma: it must show as many lone commas as the header.
    for (int row = 0; row < Rows; ++row)
        text += std::to_string(row) + ",item" + std::to_string(row) + ",12.5,3," + (row ? "\"a, b\"" : "ab") +
                ",x,y,z,w,v\r\n";
    return text;
}

void ReadWide(benchmark::State& State) {
    const std::string text = WideTable(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        vorn::RecordTable table(1, 2);
        vorn::ReadTableText(table, text);
        benchmark::DoNotOptimize(table.ColCount());
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * text.size()));
}
BENCHMARK(ReadWide)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void ReadTall(benchmark::State& State) {
    const std::string text = TallTable(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        vorn::RecordTable table(1, 2);
        vorn::ReadTableText(table, text);
        benchmark::DoNotOptimize(table.RowCount());
        if (table.ColCount() != 10) State.SkipWithError("the comma was not detected");
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * text.size()));
}
BENCHMARK(ReadTall)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void WriteTall(benchmark::State& State) {
    vorn::RecordTable table(1, 2);
    vorn::ReadTableText(table, TallTable(static_cast<int>(State.range(0))));
    std::size_t bytes = 0;
    for (auto _ : State) {
        bytes = 0;
        vorn::WriteTable(table, [&](std::string_view Piece) { bytes += Piece.size(); });
        benchmark::DoNotOptimize(bytes);
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * bytes));
}
BENCHMARK(WriteTall)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void SortRecords(benchmark::State& State) {
    vorn::RecordTable table(1, 2);
    vorn::ReadTableText(table, TallTable(static_cast<int>(State.range(0))));
    for (auto _ : State) benchmark::DoNotOptimize(table.SortByColumn(1));
}
BENCHMARK(SortRecords)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
