// Conversions at the edges run on whole documents (exports, automation text transfer).
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <string>

#include "platform/base/CString.h"
#include "platform/base/CodePage.h"
#include "platform/base/Utf8Append.h"

namespace {

// Repeats one CRLF-ended line mixing double-byte and ASCII characters until the text reaches at
// least the asked bytes.
std::string MakeText(size_t bytes) {
  const std::string line = "漢字とかなのテキスト abc 123 表示①\r\n";
  std::string text;
  // The loop can go past bytes by up to one line, so the reserve covers that, and appending never
  // reallocates.
  text.reserve(bytes + line.size());
  while (text.size() < bytes) text += line;
  return text;
}

void BM_CP932ToUTF16(benchmark::State& state) {
  const std::string text = MakeText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CP932ToUTF16(text));
  // The rate is counted on the CP932 input bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
// Texts of 1 MB and 10 MB.
BENCHMARK(BM_CP932ToUTF16)->Arg(1 << 20)->Arg(10 << 20);

// The editing control's text goes in and out in the exact form.
void BM_CP932ToUTF16Exact(benchmark::State& state) {
  const std::string text = MakeText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CP932ToUTF16Exact(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CP932ToUTF16Exact)->Arg(1 << 20)->Arg(10 << 20);

void BM_UTF16ToCP932Exact(benchmark::State& state) {
  const std::u16string text = CP932ToUTF16Exact(MakeText(static_cast<size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(UTF16ToCP932Exact(text));
  // Here text.size() counts UTF-16 units, two bytes each, so the rate is in input units, not
  // bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_UTF16ToCP932Exact)->Arg(1 << 20)->Arg(10 << 20);

// The exports' UTF-8: whole pages through iconv, pieces through the table into a reused buffer.
void BM_CP932ToUTF8(benchmark::State& state) {
  const std::string text = MakeText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CP932ToUTF8(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CP932ToUTF8)->Arg(1 << 20)->Arg(10 << 20);

void BM_WriteCP932AsUTF8(benchmark::State& state) {
  const std::string text = MakeText(static_cast<size_t>(state.range(0)));
  // Kept outside the loop so each pass writes into the same string, as the exports reuse theirs.
  std::string out;
  for (auto _ : state) benchmark::DoNotOptimize(WriteCP932AsUTF8(text, out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WriteCP932AsUTF8)->Arg(1 << 20)->Arg(10 << 20);

// iconv alone into one output block large enough for all of it: the floor for the conversion.
void BM_IconvAlone(benchmark::State& state) {
  std::string text = MakeText(static_cast<size_t>(state.range(0)));
  // Each CP932 character, one byte or two, becomes one two-byte UTF-16 unit, so twice the input
  // always suffices: 1 MB in needs at most 2 MB out.
  std::string out(text.size() * 2, '\0');
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  for (auto _ : state) {
    // iconv advances these four, so each pass sets them again to convert the whole text.
    char* in = text.data();
    size_t inLeft = text.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    benchmark::DoNotOptimize(iconv(cd, &in, &inLeft, &dst, &dstLeft));
  }
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_IconvAlone)->Arg(1 << 20)->Arg(10 << 20);

void BM_FindInLongText(benchmark::State& state) {
  CString text(MakeText(static_cast<size_t>(state.range(0))));
  // The text holds no "needle" before this, so each Find scans the whole text to its end.
  text += "needle";
  for (auto _ : state) benchmark::DoNotOptimize(text.Find("needle"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.GetLength());
}
BENCHMARK(BM_FindInLongText)->Arg(1 << 20)->Arg(10 << 20);

}  // namespace

// Defines main, which runs every benchmark registered above.
BENCHMARK_MAIN();
