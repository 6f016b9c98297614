// velmor-matmul-backend-info: prints which MatMul backends this build holds,
// which one a request resolves to and why, and the Metal and CUDA runtime
// status, as one JSON document on standard output.
//
// Exit status: 0 after the report or the usage line for --help/-h, 1 after an
// argument error (a message and the usage line on standard error, nothing on
// standard output). The command line is the only input: no file, no
// environment variable.
//
// Output that does not arrive is a failure, not a success: when the report or
// the usage line of --help/-h cannot be written to standard output in full
// (a full device, a closed stream, a file size limit with SIGXFSZ ignored),
// the program says so in one line on standard error and exits with 1. A
// reader that closes the pipe still ends the program by SIGPIPE, as usual.
// A failure to write the argument error messages to standard error cannot be
// reported anywhere and leaves their exit status 1.

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "backendinfo/matmul_backend.h"
#include "backendinfo/report.h"
#include "json/univalue.h"

namespace {

// Writes the usage line, a newline and a flush to `out`. The program name is
// fixed: argv[0] is never read.
void PrintUsage(std::ostream& out)
{
    out << "Usage: velmor-matmul-backend-info [--backend <cpu|metal|mlx|cuda>]" << std::endl;
}

// Called once the report or the usage line has been written and flushed:
// returns 0 when all of it reached standard output, otherwise writes one
// error line to standard error and returns 1.
int FinishStandardOutput()
{
    // A refused or short write, in the text or in the final flush, leaves the
    // stream failed; it never recovers, so one look at the end suffices.
    if (std::cout) return 0;
    std::cerr << "error: cannot write to standard output" << std::endl;
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    static constexpr char kBackendPrefix[] = "--backend=";
    static constexpr std::size_t kBackendPrefixSize = sizeof(kBackendPrefix) - 1;

    std::string requested = "cpu";
    // Every argument is compared whole and byte for byte; a help request or an
    // argument error ends the scan at once, and the last backend option wins.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const std::size_t size = std::strlen(arg);
        if ((size == 6 && std::memcmp(arg, "--help", 6) == 0) ||
            (size == 2 && std::memcmp(arg, "-h", 2) == 0)) {
            PrintUsage(std::cout);
            return FinishStandardOutput();
        }
        if (size == 9 && std::memcmp(arg, "--backend", 9) == 0) {
            if (i + 1 >= argc) {
                std::cerr << "error: --backend requires a value" << std::endl;
                PrintUsage(std::cerr);
                return 1;
            }
            // The value is taken as it is, even when it looks like an option.
            requested.assign(argv[++i]);
            continue;
        }
        if (size >= kBackendPrefixSize &&
            std::strncmp(arg, kBackendPrefix, kBackendPrefixSize) == 0) {
            requested.assign(arg + kBackendPrefixSize, size - kBackendPrefixSize);
            continue;
        }
        std::cerr << "error: unknown argument: ";
        std::cerr.write(arg, static_cast<std::streamsize>(size));
        std::cerr << std::endl;
        PrintUsage(std::cerr);
        return 1;
    }

    const MatMulBackendSelection selection = SelectMatMulBackend(requested);
    const std::vector<MatMulBackendCapability> capabilities = ListMatMulBackendCapabilities();
    const UniValue report = BuildBackendReport(selection, capabilities);
    const std::string text = report.ToJson(2, 0);
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout << std::endl;
    return FinishStandardOutput();
}
