// JSON library speed: tokenizing, parsing and writing (compact and indented) three
// classic documents, reported in bytes per second of JSON text, and building
// large objects member by member.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "json/json_token.h"
#include "json/univalue.h"

namespace {

std::string ReadDocument(const std::string& name)
{
    std::ifstream in(std::string(DUNMARK_BENCH_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a document, or stops the benchmark with an error.
bool LoadDocument(benchmark::State& state, const std::string& name, std::string& text)
{
    text = ReadDocument(name);
    if (text.empty()) {
        state.SkipWithError(("cannot read " + name).c_str());
        return false;
    }
    return true;
}

void ParseDocument(benchmark::State& state, const std::string& name)
{
    std::string text;
    if (!LoadDocument(state, name, text)) return;
    for (auto _ : state) {
        UniValue value;
        if (!value.ParseJson(text)) {
            state.SkipWithError(("parse failed: " + name).c_str());
            break;
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The tokenizer alone: every token of the document, no tree.
void TokenizeDocument(benchmark::State& state, const std::string& name)
{
    std::string text;
    if (!LoadDocument(state, name, text)) return;
    std::string tokenText;
    for (auto _ : state) {
        const char* p = text.data();
        const char* const end = p + text.size();
        unsigned consumed = 0;
        JsonToken token;
        while ((token = NextJsonToken(tokenText, consumed, p, end)) != JsonToken::EndOfInput &&
               token != JsonToken::Invalid) {
            p += consumed;
        }
        if (token == JsonToken::Invalid) {
            state.SkipWithError(("invalid token in " + name).c_str());
            break;
        }
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void WriteDocument(benchmark::State& state, const std::string& name, std::uint32_t indent)
{
    std::string text;
    if (!LoadDocument(state, name, text)) return;
    UniValue value;
    if (!value.ParseJson(text)) {
        state.SkipWithError(("parse failed: " + name).c_str());
        return;
    }
    std::size_t written = 0;
    for (auto _ : state) {
        std::string out = value.ToJson(indent, 0);
        written = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}

void BM_Tokenize(benchmark::State& state, const char* name) { TokenizeDocument(state, name); }
void BM_ParseJson(benchmark::State& state, const char* name) { ParseDocument(state, name); }
void BM_WriteCompact(benchmark::State& state, const char* name) { WriteDocument(state, name, 0); }
void BM_WriteIndented(benchmark::State& state, const char* name) { WriteDocument(state, name, 2); }

BENCHMARK_CAPTURE(BM_Tokenize, twitter, "twitter.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tokenize, citm_catalog, "citm_catalog.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tokenize, canada, "canada.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseJson, twitter, "twitter.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseJson, citm_catalog, "citm_catalog.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseJson, canada, "canada.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteCompact, twitter, "twitter.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteCompact, citm_catalog, "citm_catalog.json")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteCompact, canada, "canada.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteIndented, twitter, "twitter.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteIndented, citm_catalog, "citm_catalog.json")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteIndented, canada, "canada.json")->Unit(benchmark::kMillisecond);

// Member names "k0", "k1", ... made before timing starts.
std::vector<std::string> MemberNames(std::size_t count)
{
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(std::string("k").append(std::to_string(i)));
    return names;
}

// An object of 100,000 members added with AppendMember (no search).
void BM_AppendMember100k(benchmark::State& state)
{
    const std::vector<std::string> names = MemberNames(100'000);
    for (auto _ : state) {
        UniValue object(UniValue::Kind::Object);
        for (std::size_t i = 0; i < names.size(); ++i) {
            object.AppendMember(names[i], UniValue(static_cast<std::uint64_t>(i)));
        }
        benchmark::DoNotOptimize(object);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_AppendMember100k)->Unit(benchmark::kMillisecond);

// An object of 1,000 members added with SetMember, which searches for each
// name first.
void BM_SetMember1k(benchmark::State& state)
{
    const std::vector<std::string> names = MemberNames(1'000);
    for (auto _ : state) {
        UniValue object(UniValue::Kind::Object);
        for (std::size_t i = 0; i < names.size(); ++i) {
            object.SetMember(names[i], UniValue(static_cast<std::uint64_t>(i)));
        }
        benchmark::DoNotOptimize(object);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_SetMember1k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
