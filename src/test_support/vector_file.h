#ifndef DUNMARK_TEST_SUPPORT_VECTOR_FILE_H
#define DUNMARK_TEST_SUPPORT_VECTOR_FILE_H

// Test support shared by the hash, MAC and keystream tests: a loader for
// vector files and the three ways a test feeds one message to a hasher.
//
// A vector file is a list of records separated by blank lines; each record line
// is `Name = value`, lines starting with `#` are comments, and the file must
// carry a `# source:` line. A test names the fields it knows; the loader fails
// the test on a field it does not know, and on a field the test never read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "span.h"

namespace testvectors {

// One record of a vector file.
class Record {
  public:
    Record(std::string where, std::map<std::string, std::string> fields)
        : m_where(std::move(where)), m_fields(std::move(fields))
    {
    }

    // Where the record starts, "file:line", for failure messages.
    const std::string& Where() const { return m_where; }

    bool Has(const std::string& name) const { return m_fields.count(name) != 0; }

    // The text of a field; fails the test (and gives "") when it is missing.
    std::string Text(const std::string& name);

    // A field of hex digits as bytes.
    std::vector<unsigned char> Bytes(const std::string& name);

    // A field holding a decimal number.
    uint64_t Number(const std::string& name);

    // Fails the test for every field that was never read.
    void ExpectAllUsed() const;

  private:
    std::string m_where;
    std::map<std::string, std::string> m_fields;
    std::set<std::string> m_used;
};

// Loads the records of `path`, failing the test on an unreadable file, a file
// without a `# source:` line, a malformed line, or a field not in `known`.
std::vector<Record> Load(const std::string& path, const std::set<std::string>& known);

// Runs `check` on every record of `path`, then fails the test for every field
// that `check` did not read.
void ForEach(const std::string& path, const std::set<std::string>& known,
             const std::function<void(Record&)>& check);

// How a test feeds a message: whole, in uneven pieces that fall on both sides
// of 64- and 128-byte block edges, or one byte at a time.
enum class Feed { kOneShot, kPieces, kByteByByte };

constexpr Feed kAllFeeds[] = {Feed::kOneShot, Feed::kPieces, Feed::kByteByByte};

// "one-shot", "in pieces" or "byte by byte".
const char* FeedName(Feed feed);

// Calls `write(pointer, length)` over consecutive pieces covering `message`,
// cut as `feed` says. One-shot feeding of an empty message makes one call of
// length 0.
template <typename Write>
void FeedMessage(Span<const unsigned char> message, Feed feed, Write&& write)
{
    constexpr std::size_t kPieceSizes[] = {1, 3, 63, 64, 65, 0, 127, 128, 129, 17, 200};
    if (feed == Feed::kOneShot) {
        write(message.data(), message.size());
        return;
    }
    std::size_t pos = 0;
    for (std::size_t i = 0; pos < message.size(); ++i) {
        std::size_t step = feed == Feed::kByteByByte ? 1 : kPieceSizes[i % std::size(kPieceSizes)];
        step = std::min(step, message.size() - pos);
        write(message.data() + pos, step);
        pos += step;
    }
}

// The message of a record of a digest file: `Input` in hex, or else the
// `Length` bytes with byte i = (i * 7 + 3) mod 256 (the generator scripts make
// the same bytes).
std::vector<unsigned char> Message(Record& record);

// Feeds `message` one-shot, in pieces and byte by byte, each time to a fresh
// hasher from `make` (which has Write(pointer, length), Finalize(out) and
// OUTPUT_SIZE), and expects `expected` as the output, or as its first bytes
// when `expected` is a truncated code of at least 16 bytes.
template <typename Make>
void ExpectDigest(Make&& make, const std::vector<unsigned char>& message,
                  const std::vector<unsigned char>& expected)
{
    for (const Feed feed : kAllFeeds) {
        auto hasher = make();
        FeedMessage(message, feed,
                    [&](const unsigned char* data, std::size_t len) { hasher.Write(data, len); });
        std::vector<unsigned char> digest(decltype(hasher)::OUTPUT_SIZE);
        hasher.Finalize(digest.data());
        ASSERT_GE(expected.size(), 16u);
        ASSERT_LE(expected.size(), digest.size());
        digest.resize(expected.size());
        EXPECT_EQ(digest, expected) << FeedName(feed) << ", " << message.size() << " bytes";
    }
}

// Checks a hasher against every record of a digest file (`Input` or `Length`,
// and `Output`).
template <typename Hasher>
void CheckDigestFile(const std::string& path)
{
    ForEach(path, {"Input", "Length", "Output"}, [](Record& record) {
        const std::vector<unsigned char> message = Message(record);
        ExpectDigest([] { return Hasher(); }, message, record.Bytes("Output"));
    });
}

}  // namespace testvectors

#endif  // DUNMARK_TEST_SUPPORT_VECTOR_FILE_H
