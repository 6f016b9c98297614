#include "util/chaintype.h"

#include <cassert>

std::string ChainTypeToString(ChainType chain)
{
    // No default case: the compiler warns about an enumerator left out, and a
    // value outside the six reaches the assertion below.
    switch (chain) {
        case ChainType::MAIN:
            return "main";
        case ChainType::TESTNET:
            return "test";
        case ChainType::SIGNET:
            return "signet";
        case ChainType::REGTEST:
            return "regtest";
        case ChainType::TESTNET4:
            return "testnet4";
        case ChainType::SHIELDEDV2DEV:
            return "shieldedv2dev";
    }
    assert(false);
}

std::optional<ChainType> ChainTypeFromString(std::string_view chain)
{
    if (chain == "main") return ChainType::MAIN;
    if (chain == "test") return ChainType::TESTNET;
    if (chain == "signet") return ChainType::SIGNET;
    if (chain == "regtest") return ChainType::REGTEST;
    if (chain == "testnet4") return ChainType::TESTNET4;
    if (chain == "shieldedv2dev") return ChainType::SHIELDEDV2DEV;
    return std::nullopt;
}
