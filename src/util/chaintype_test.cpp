/*
 * Pins each chain's numeric value and name in both directions. It checks that ChainTypeFromString
 * rejects near misses of every kind, and that ChainTypeToString of a value outside the enumerators
 * dies with the assertion report.
 */
#include "util/chaintype.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

TEST(ChainType, NamesBothWays)
{
    struct Case {
        ChainType chain;
        int value;
        const char* name;
    };
    // The values are pinned too, so reordering or renumbering the enumerators fails here.
    const Case cases[] = {
        {ChainType::MAIN, 0, "main"},         {ChainType::TESTNET, 1, "test"},
        {ChainType::SIGNET, 2, "signet"},     {ChainType::REGTEST, 3, "regtest"},
        {ChainType::TESTNET4, 4, "testnet4"}, {ChainType::SHIELDEDV2DEV, 5, "shieldedv2dev"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.chain), c.value);
        EXPECT_EQ(ChainTypeToString(c.chain), c.name);
        EXPECT_EQ(ChainTypeFromString(c.name), c.chain) << c.name;
    }
}

TEST(ChainType, FromStringMatchesExactlyOnly)
{
    // "main" followed by more bytes, and a view that ends early.
    const std::string_view mainnet = "mainnet";
    // The length is given for "main\0" because a bare literal would stop at the NUL; substr(0, 3)
    // is "mai" inside a longer buffer.
    const std::string_view unknown[] = {
        "",
        "testnet",
        "Main",
        "MAIN",
        " main",
        "main ",
        "main\n",
        "Test",
        "signet ",
        "regtest4",
        "testnet5",
        "shielded",
        "mainnet",
        mainnet.substr(0, 3),
        "testn",
        "SHIELDEDV2DEV",
        std::string_view("main\0", 5),
    };
    for (const std::string_view text : unknown) {
        EXPECT_EQ(ChainTypeFromString(text), std::nullopt) << '"' << text << '"';
    }
    // A view of "main" cut from "mainnet" matches, because only the view's bytes are compared.
    EXPECT_EQ(ChainTypeFromString(mainnet.substr(0, 4)), ChainType::MAIN);
}

TEST(ChainTypeDeathTest, ToStringOfUnknownValueAborts)
{
    // The report names the expression, the file relative to the source root
    // and the function signature.
    for (const int value : {6, -1, 1000}) {
        // Dots and parentheses are escaped so that they match literally.
        EXPECT_DEATH(ChainTypeToString(static_cast<ChainType>(value)),
                     ": util/chaintype\\.cpp:[0-9]+: std::string "
                     "ChainTypeToString\\(ChainType\\): Assertion `false' failed\\.")
            << value;
    }
}

}  // namespace
