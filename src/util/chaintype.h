#ifndef DUNMARK_UTIL_CHAINTYPE_H
#define DUNMARK_UTIL_CHAINTYPE_H

#include <optional>
#include <string>
#include <string_view>

// The chains the system distinguishes, with their text names.
enum class ChainType : int {
    MAIN = 0,           // "main"
    TESTNET = 1,        // "test"
    SIGNET = 2,         // "signet"
    REGTEST = 3,        // "regtest"
    TESTNET4 = 4,       // "testnet4"
    SHIELDEDV2DEV = 5,  // "shieldedv2dev"
};

// The lower-case name of `chain`.
// WARNING: a value that is none of the six enumerators is a broken
// precondition: the process aborts with an assertion report.
std::string ChainTypeToString(ChainType chain);

// The chain whose name equals `chain` byte for byte (case, length and all),
// or an empty optional. Never fails.
std::optional<ChainType> ChainTypeFromString(std::string_view chain);

#endif  // DUNMARK_UTIL_CHAINTYPE_H
