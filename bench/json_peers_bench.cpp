// UniValue beside two peer JSON libraries, in the same process and run:
// reading and writing (compact and with indentation 2) three classic
// documents, in bytes per second of the input text, and building an object of
// 100,000 members, per member. Every benchmark name ends in the side it times
// (/univalue, /nlohmann, /rapidjson) so that bench/ratios.py can pair them.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "json/univalue.h"

namespace {

constexpr const char* kDocuments[] = {"twitter.json", "citm_catalog.json", "canada.json"};
constexpr std::size_t kMembers = 100'000;

std::string ReadDocument(const std::string& name)
{
    std::ifstream in(std::string(DUNMARK_BENCH_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The three sides behind one interface: Parse turns text into the side's
// tree, Write turns that tree back into text with `indent` 0 (compact) or 2.
struct UniValueSide {
    UniValue tree;
    bool Parse(const std::string& text)
    {
        tree = UniValue();
        return tree.ParseJson(text);
    }
    std::string Write(int indent) const
    {
        return tree.ToJson(static_cast<std::uint32_t>(indent), 0);
    }
};

struct NlohmannSide {
    nlohmann::json tree;
    bool Parse(const std::string& text)
    {
        tree = nlohmann::json::parse(text, nullptr, false);
        return !tree.is_discarded();
    }
    std::string Write(int indent) const { return tree.dump(indent == 0 ? -1 : indent); }
};

struct RapidJsonSide {
    rapidjson::Document tree;
    bool Parse(const std::string& text)
    {
        rapidjson::Document fresh;
        fresh.Parse(text.c_str(), text.size());
        tree.Swap(fresh);
        return !tree.HasParseError();
    }
    std::string Write(int indent) const
    {
        rapidjson::StringBuffer buffer;
        if (indent == 0) {
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            tree.Accept(writer);
        } else {
            rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
            writer.SetIndent(' ', static_cast<unsigned>(indent));
            tree.Accept(writer);
        }
        return {buffer.GetString(), buffer.GetSize()};
    }
};

// Reading: a fresh tree from the text per iteration (the old tree is freed
// inside the loop for every side alike).
template <typename Side>
void BM_Read(benchmark::State& state, const char* name)
{
    const std::string text = ReadDocument(name);
    if (text.empty()) {
        state.SkipWithError("cannot read the document");
        return;
    }
    Side side;
    for (auto _ : state) {
        if (!side.Parse(text)) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(side.tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Writing the tree read from the document; bytes are those of the input
// text, so both sides are priced on the same count whatever their number
// formatting.
template <typename Side>
void BM_Write(benchmark::State& state, const char* name, int indent)
{
    const std::string text = ReadDocument(name);
    Side side;
    if (text.empty() || !side.Parse(text)) {
        state.SkipWithError("cannot read the document");
        return;
    }
    for (auto _ : state) {
        std::string out = side.Write(indent);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Building: an object of kMembers members named "k0", "k1", ..., each name
// copied into the object with an unsigned number as its value. UniValue
// appends with AppendMember (no search), RapidJSON with AddMember (no
// search), nlohmann/json with emplace (a map insertion).
void AddMembers(UniValue& object, const std::vector<std::string>& names)
{
    object = UniValue(UniValue::Kind::Object);
    for (std::size_t i = 0; i < names.size(); ++i)
        object.AppendMember(names[i], UniValue(static_cast<std::uint64_t>(i)));
}

void AddMembers(rapidjson::Document& object, const std::vector<std::string>& names)
{
    object.SetObject();
    rapidjson::Document::AllocatorType& alloc = object.GetAllocator();
    for (std::size_t i = 0; i < names.size(); ++i) {
        rapidjson::Value key(names[i].data(), static_cast<rapidjson::SizeType>(names[i].size()),
                             alloc);
        object.AddMember(key, rapidjson::Value(static_cast<std::uint64_t>(i)), alloc);
    }
}

void AddMembers(nlohmann::json& object, const std::vector<std::string>& names)
{
    object = nlohmann::json::object();
    for (std::size_t i = 0; i < names.size(); ++i) object.emplace(names[i], i);
}

std::vector<std::string> MemberNames()
{
    std::vector<std::string> names(kMembers);
    for (std::size_t i = 0; i < kMembers; ++i)
        names[i] = std::string("k").append(std::to_string(i));
    return names;
}

template <typename Tree>
void BM_Build(benchmark::State& state)
{
    const std::vector<std::string> names = MemberNames();
    for (auto _ : state) {
        Tree object;  // destroyed inside the timed loop, alike for every side
        AddMembers(object, names);
        benchmark::DoNotOptimize(object);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kMembers));
}

// Diagnostic of where AppendMember's time goes: ReserveSlots sizes keys and
// items first, so nothing regrows.
void BM_BuildReserved(benchmark::State& state)
{
    const std::vector<std::string> names = MemberNames();
    for (auto _ : state) {
        UniValue object(UniValue::Kind::Object);
        object.ReserveSlots(kMembers);
        for (std::size_t i = 0; i < names.size(); ++i) {
            object.AppendMember(names[i], UniValue(static_cast<std::uint64_t>(i)));
        }
        benchmark::DoNotOptimize(object);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kMembers));
}

// Registers one benchmark per document, operation and side, named
// "<operation>/<document>/<side>".
void RegisterAll()
{
    for (const char* doc : kDocuments) {
        const std::string stem = std::string(doc).substr(0, std::string(doc).find('.'));
        auto name = [&](const char* op, const char* side) {
            return std::string(op) + "/" + stem + "/" + side;
        };
        benchmark::RegisterBenchmark(name("Read", "univalue").c_str(), BM_Read<UniValueSide>, doc);
        benchmark::RegisterBenchmark(name("Read", "nlohmann").c_str(), BM_Read<NlohmannSide>, doc);
        benchmark::RegisterBenchmark(name("Read", "rapidjson").c_str(), BM_Read<RapidJsonSide>,
                                     doc);
        for (int indent : {0, 2}) {
            const char* op = indent == 0 ? "WriteCompact" : "WriteIndent2";
            benchmark::RegisterBenchmark(name(op, "univalue").c_str(), BM_Write<UniValueSide>, doc,
                                         indent);
            benchmark::RegisterBenchmark(name(op, "nlohmann").c_str(), BM_Write<NlohmannSide>, doc,
                                         indent);
            benchmark::RegisterBenchmark(name(op, "rapidjson").c_str(), BM_Write<RapidJsonSide>,
                                         doc, indent);
        }
    }
    benchmark::RegisterBenchmark("BuildObject100k/members/univalue", BM_Build<UniValue>);
    benchmark::RegisterBenchmark("BuildObject100k/members/rapidjson",
                                 BM_Build<rapidjson::Document>);
    benchmark::RegisterBenchmark("BuildObject100k/members/nlohmann", BM_Build<nlohmann::json>);
    // A diagnostic of the UniValue side, priced against the same RapidJSON run.
    benchmark::RegisterBenchmark("BuildObject100k/reserved/univalue", BM_BuildReserved);
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
