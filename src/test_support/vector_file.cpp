/*
 * Reads vector files into records and runs checks over them. Load groups each blank-line-separated
 * block of `Name = value` lines into one Record, reporting bad lines through ADD_FAILURE and
 * carrying on. A Record marks each field it hands out, so that ExpectAllUsed, called by ForEach
 * after each check, can report the rest.
 */
#include "test_support/vector_file.h"

#include <algorithm>
#include <fstream>
#include <utility>

namespace testvectors {

std::string Record::Text(const std::string& name)
{
    const auto it = m_fields.find(name);
    if (it == m_fields.end()) {
        ADD_FAILURE() << m_where << ": missing field " << name;
        return {};
    }
    m_used.insert(name);
    return it->second;
}

std::vector<unsigned char> Record::Bytes(const std::string& name)
{
    const std::string hex = Text(name);
    std::vector<unsigned char> out;
    // The failure is reported but not fatal: the loop decodes whole pairs only, so "abc" gives
    // {0xab} and the last digit is dropped.
    if (hex.size() % 2 != 0) ADD_FAILURE() << m_where << ": odd hex length in " << name;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

uint64_t Record::Number(const std::string& name) { return std::stoull(Text(name)); }

void Record::ExpectAllUsed() const
{
    for (const auto& [name, value] : m_fields) {
        if (m_used.count(name) == 0) ADD_FAILURE() << m_where << ": unused field " << name;
    }
}

std::vector<Record> Load(const std::string& path, const std::set<std::string>& known)
{
    std::ifstream in(path);
    std::vector<Record> records;
    if (!in) {
        ADD_FAILURE() << "cannot open " << path;
        return records;
    }
    bool has_source = false;
    std::map<std::string, std::string> fields;
    std::string start;
    std::string line;
    int number = 0;
    // Clearing after the move leaves a known empty map, and an empty map adds no record, so runs
    // of blank lines add none.
    const auto flush = [&] {
        if (!fields.empty()) records.emplace_back(start, std::move(fields));
        fields.clear();
    };
    while (std::getline(in, line)) {
        ++number;
        // Checked before the comment skip below, since this line is itself a comment.
        if (line.rfind("# source:", 0) == 0) has_source = true;
        if (!line.empty() && line[0] == '#') continue;
        // A line of only spaces, tabs or CR is blank, so CRLF files split the same way.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            flush();
            continue;
        }
        const std::size_t eq = line.find(" =");
        if (eq == std::string::npos) {
            ADD_FAILURE() << path << ":" << number << ": not `Name = value`: " << line;
            continue;
        }
        const std::string name = line.substr(0, eq);
        std::string value = line.substr(eq + 2);
        // E.g. "Length =  12\r" gives name "Length" and value "12".
        value.erase(0, std::min(value.find_first_not_of(' '), value.size()));
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        if (known.count(name) == 0) {
            ADD_FAILURE() << path << ":" << number << ": unknown field " << name;
            continue;
        }
        // Where names the line of the record's first accepted field.
        if (fields.empty()) start = path + ":" + std::to_string(number);
        if (!fields.emplace(name, value).second) {
            ADD_FAILURE() << path << ":" << number << ": field given twice: " << name;
        }
    }
    // The last block may end at end of file without a blank line.
    flush();
    if (!has_source) ADD_FAILURE() << path << ": no `# source:` line";
    if (records.empty()) ADD_FAILURE() << path << ": no records";
    return records;
}

void ForEach(const std::string& path, const std::set<std::string>& known,
             const std::function<void(Record&)>& check)
{
    for (Record& record : Load(path, known)) {
        SCOPED_TRACE(record.Where());
        check(record);
        record.ExpectAllUsed();
    }
}

const char* FeedName(Feed feed)
{
    switch (feed) {
        case Feed::kOneShot:
            return "one-shot";
        case Feed::kPieces:
            return "in pieces";
        case Feed::kByteByByte:
            return "byte by byte";
    }
    return "?";
}

std::vector<unsigned char> Message(Record& record)
{
    // When both fields are given, Length is never read, so ExpectAllUsed fails the record.
    if (record.Has("Input")) return record.Bytes("Input");
    std::vector<unsigned char> message(record.Number("Length"));
    for (std::size_t i = 0; i < message.size(); ++i) {
        // E.g. byte 0 is 3, byte 36 is 255, and byte 37 is 262 mod 256 = 6.
        message[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    return message;
}

}  // namespace testvectors
