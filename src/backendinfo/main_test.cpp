// Tests of the built program: each starts it with a command line and compares
// standard output, standard error and the exit status byte for byte.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 when the process did not exit normally
};

std::vector<std::string> SplitWords(const std::string& text)
{
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// How a child's standard streams and limits are set up. By default both
// output streams are collected through pipes.
struct ChildSetup {
    const char* out_file = nullptr;  // standard output goes to this file and collects nothing
    const char* err_file = nullptr;  // likewise for standard error
    bool close_out = false;          // standard output starts closed
    // With a value of 0 or more: the file size limit in bytes, with SIGXFSZ
    // ignored, so that a write past the limit is cut short or refused instead
    // of killing the child.
    long long file_size_limit = -1;
};

// Runs in the forked child: sets up the streams and limits of `setup` and
// executes `file`. Returns only on failure, with errno set.
void ExecChild(const char* file, char* const* args, bool search_path, const ChildSetup& setup,
               int out_fd, int err_fd)
{
    char* env[] = {nullptr};
    const int null_fd = open("/dev/null", O_RDONLY);
    if (null_fd < 0 || dup2(null_fd, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0) return;
    if (null_fd > 2) close(null_fd);
    const char* files[2] = {setup.out_file, setup.err_file};
    for (int i = 0; i < 2; ++i) {
        if (files[i] == nullptr) continue;
        const int fd = open(files[i], O_WRONLY | O_TRUNC);
        if (fd < 0 || dup2(fd, i + 1) < 0) return;
        close(fd);
    }
    if (setup.close_out) close(1);
    if (setup.file_size_limit >= 0) {
        const rlimit limit = {static_cast<rlim_t>(setup.file_size_limit),
                              static_cast<rlim_t>(setup.file_size_limit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR) return;
    }
    if (search_path) {
        execvpe(file, args, env);
    } else {
        execve(file, args, env);
    }
}

// Starts `argv` (argv[0] is the file to run; `name` is what the process sees
// as its own name) with an empty environment, standard input from /dev/null
// and the streams and limits of `setup`, collects both output streams and
// waits for it.
RunResult Spawn(std::vector<std::string> argv, const std::string& name, bool search_path,
                const ChildSetup& setup = {})
{
    RunResult result;
    int out_pipe[2];
    int err_pipe[2];
    int exec_pipe[2];  // carries the child's errno when it cannot start the program
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0 ||
        pipe2(exec_pipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2: " << std::strerror(errno);
        return result;
    }

    const std::string file = argv[0];
    argv[0] = name;
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        ExecChild(file.c_str(), args.data(), search_path, setup, out_pipe[1], err_pipe[1]);
        const int error = errno;
        (void)!write(exec_pipe[1], &error, sizeof(error));
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    close(exec_pipe[1]);
    int exec_error = 0;
    const bool started = pid > 0 && read(exec_pipe[0], &exec_error, sizeof(exec_error)) == 0;
    close(exec_pipe[0]);
    if (!started) {
        ADD_FAILURE() << "cannot start " << file << ": "
                      << std::strerror(pid < 0 ? errno : exec_error);
        close(out_pipe[0]);
        close(err_pipe[0]);
        if (pid > 0) waitpid(pid, nullptr, 0);
        return result;
    }

    // Read both pipes together so that neither can fill up and stall the
    // child.
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_count = 2;
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            ADD_FAILURE() << "poll: " << std::strerror(errno);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof(buffer));
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return result;
}

// Runs the program with `args`, through the emulator in the cross build.
// The process sees `name` as its own name; `setup` is as for `Spawn`.
RunResult RunProgram(const std::vector<std::string>& args,
                     const std::string& name = BACKENDINFO_PROGRAM, const ChildSetup& setup = {})
{
    std::vector<std::string> argv = SplitWords(BACKENDINFO_EMULATOR);
    const bool emulated = !argv.empty();
    if (emulated && name != BACKENDINFO_PROGRAM) {
        // qemu-user gives the program the name that follows its -0 option.
        argv.insert(argv.begin() + 1, {"-0", name});
    }
    argv.push_back(BACKENDINFO_PROGRAM);
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(argv, emulated ? argv[0] : name, emulated, setup);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kUsage = "Usage: velmor-matmul-backend-info [--backend <cpu|metal|mlx|cuda>]\n";
const std::string kMissingValue = "error: --backend requires a value\n";

const std::string& Golden()
{
    static const std::string golden =
        ReadFile(DUNMARK_SRC_DIR "/backendinfo/testdata/report_no_arguments.json");
    return golden;
}

TEST(Program, ReportWithoutArgumentsMatchesGolden)
{
    const RunResult run = RunProgram({});
    EXPECT_EQ(run.out, Golden());
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Program, ReportFollowsTheRequest)
{
    // The first five lines of the report depend on the request; everything
    // from "capabilities" on is the same for every request.
    const std::string tail = Golden().substr(Golden().find("  \"capabilities\""));
    struct Case {
        std::vector<std::string> args;
        std::string input_json;  // "requested_input" as the writer escapes it
        bool known;
        const char* requested;
        const char* reason;
    };
    const char* metal = "metal_unavailable_fallback_to_cpu:disabled_by_build";
    const char* cuda = "cuda_unavailable_fallback_to_cpu:disabled_by_build";
    const char* unknown = "unknown_backend_fallback_to_cpu";
    const char* available = "requested_backend_available";
    const Case cases[] = {
        {{"--backend=cpu"}, "cpu", true, "cpu", available},
        {{"--backend", "CPU"}, "CPU", true, "cpu", available},
        {{"--backend=Metal"}, "Metal", true, "metal", metal},
        {{"--backend=MLX"}, "MLX", true, "metal", metal},
        {{"--backend", "mlx"}, "mlx", true, "metal", metal},
        {{"--backend=cUdA"}, "cUdA", true, "cuda", cuda},
        {{"--backend="}, "", false, "cpu", unknown},
        {{"--backend", ""}, "", false, "cpu", unknown},
        {{"--backend", "--help"}, "--help", false, "cpu", unknown},
        {{"--backend", "--backend"}, "--backend", false, "cpu", unknown},
        {{"--backend", "-h"}, "-h", false, "cpu", unknown},
        {{"--backend= cpu"}, " cpu", false, "cpu", unknown},
        {{"--backend==cpu"}, "=cpu", false, "cpu", unknown},
        {{"--backend=--backend=cuda"}, "--backend=cuda", false, "cpu", unknown},
        // Bytes 0x80 and above pass unchanged; quotes, backslashes and
        // control bytes are escaped by the writer.
        {{"--backend=\xC3\x89\xFF\x80"}, "\xC3\x89\xFF\x80", false, "cpu", unknown},
        {{"--backend=a\"b\\c"}, "a\\\"b\\\\c", false, "cpu", unknown},
        {{"--backend=\x01\t\n\x1F\x7F"}, "\\u0001\\t\\n\\u001f\\u007f", false, "cpu", unknown},
        // The last option wins, in either form.
        {{"--backend=cuda", "--backend", "metal"}, "metal", true, "metal", metal},
        {{"--backend", "metal", "--backend=cuda"}, "cuda", true, "cuda", cuda},
        {{"--backend=cuda", "--backend=x", "--backend=cpu"}, "cpu", true, "cpu", available},
        {{"--backend=cpu", "--backend="}, "", false, "cpu", unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const std::string expected = std::string("{\n") +  //
                                     "  \"requested_input\": \"" + c.input_json + "\",\n" +
                                     "  \"requested_known\": " + (c.known ? "true" : "false") +
                                     ",\n" + "  \"requested_backend\": \"" + c.requested + "\",\n" +
                                     "  \"active_backend\": \"cpu\",\n" +
                                     "  \"selection_reason\": \"" + c.reason + "\",\n" + tail;
        const RunResult run = RunProgram(c.args);
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    }
}

TEST(Program, HelpAndArgumentErrors)
{
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
        int status;
    };
    auto unknown = [](const std::string& arg) {
        return "error: unknown argument: " + arg + "\n" + kUsage;
    };
    const Case cases[] = {
        {{"--help"}, kUsage, "", 0},
        {{"-h"}, kUsage, "", 0},
        {{"--backend=cuda", "--help"}, kUsage, "", 0},
        {{"--help", "--bogus"}, kUsage, "", 0},
        {{"-h", "--backend"}, kUsage, "", 0},
        {{"--bogus", "--help"}, "", unknown("--bogus"), 1},
        {{"--backend"}, "", kMissingValue + kUsage, 1},
        {{"--backend=cuda", "--backend"}, "", kMissingValue + kUsage, 1},
        {{"--backend", "cpu", "--backend"}, "", kMissingValue + kUsage, 1},
        {{"--HELP"}, "", unknown("--HELP"), 1},
        {{"-H"}, "", unknown("-H"), 1},
        {{"-help"}, "", unknown("-help"), 1},
        {{"--help=1"}, "", unknown("--help=1"), 1},
        {{"--help "}, "", unknown("--help "), 1},
        {{"--backendcuda"}, "", unknown("--backendcuda"), 1},
        {{"--backend cuda"}, "", unknown("--backend cuda"), 1},
        {{"--Backend=cuda"}, "", unknown("--Backend=cuda"), 1},
        {{"--backend-"}, "", unknown("--backend-"), 1},
        {{"--backen"}, "", unknown("--backen"), 1},
        {{"-"}, "", unknown("-"), 1},
        {{""}, "", unknown(""), 1},
        {{"cpu"}, "", unknown("cpu"), 1},
        {{"--backend=cpu", "x", "--help"}, "", unknown("x"), 1},
        // The argument is echoed byte for byte, without escaping.
        {{"\xFF\x80\xC3\xA9\"\\\x01\t"}, "", unknown("\xFF\x80\xC3\xA9\"\\\x01\t"), 1},
        {{"a\nb"}, "", unknown("a\nb"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const RunResult run = RunProgram(c.args);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
    }
}

TEST(Program, UsageNamesTheProgramWhateverItIsCalled)
{
    const RunResult help = RunProgram({"--help"}, "another-name");
    EXPECT_EQ(help.out, kUsage);
    EXPECT_EQ(help.status, 0);
    const RunResult error = RunProgram({"--backend"}, "");
    EXPECT_EQ(error.err, kMissingValue + kUsage);
    EXPECT_EQ(error.status, 1);
}

const std::string kCannotWrite = "error: cannot write to standard output\n";

TEST(Program, RefusedStandardOutputIsAnError)
{
    // /dev/full refuses every write, and a closed stream takes none: the
    // report and the usage line of a help request are lost, which the program
    // says on standard error with exit status 1. An argument error writes
    // nothing to standard output and keeps its own message; when standard
    // error itself refuses, it still exits with 1.
    struct Case {
        std::vector<std::string> args;
        ChildSetup setup;
        std::string out;  // what reaches standard output when it is collected
        std::string err;  // likewise for standard error
        int status;
    };
    const ChildSetup full_out{.out_file = "/dev/full"};
    const ChildSetup closed_out{.close_out = true};
    const ChildSetup full_err{.err_file = "/dev/full"};
    const std::string bogus = "error: unknown argument: --bogus\n" + kUsage;
    const Case cases[] = {
        {{}, full_out, "", kCannotWrite, 1},
        {{"--backend=cuda"}, full_out, "", kCannotWrite, 1},
        {{"--help"}, full_out, "", kCannotWrite, 1},
        {{"-h", "--bogus"}, full_out, "", kCannotWrite, 1},
        {{}, closed_out, "", kCannotWrite, 1},
        {{"--backend", "mlx"}, closed_out, "", kCannotWrite, 1},
        {{"--help"}, closed_out, "", kCannotWrite, 1},
        {{"--bogus"}, full_out, "", bogus, 1},
        {{"--bogus"}, closed_out, "", bogus, 1},
        {{"--backend"}, full_err, "", "", 1},
        {{"--bogus"}, full_err, "", "", 1},
        // Standard error refusing does not touch a report that arrives.
        {{}, full_err, Golden(), "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        SCOPED_TRACE(c.setup.close_out ? "closed" : "/dev/full");
        const RunResult run = RunProgram(c.args, BACKENDINFO_PROGRAM, c.setup);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
    }
}

TEST(Program, OutputCutByAFileSizeLimitIsAnError)
{
    // With SIGXFSZ ignored, a file size limit cuts the output short instead
    // of killing the program. The file then holds the output's first bytes,
    // unchanged, and the program reports the loss; output that fits the
    // limit exactly is a success.
    const std::string report = Golden();
    struct Case {
        std::vector<std::string> args;
        const std::string& output;  // what the run writes when nothing stops it
        std::size_t limit;
    };
    const Case cases[] = {
        {{}, report, 0},
        {{}, report, 5120},
        {{}, report, report.size() - 1},  // only the final newline is lost
        {{}, report, report.size()},
        {{}, report, report.size() + 100},
        {{"--help"}, kUsage, 40},
        {{"--help"}, kUsage, kUsage.size() - 1},
        {{"--help"}, kUsage, kUsage.size()},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    std::string path = (dir / "backendinfo_test_XXXXXX").string();
    const int fd = mkstemp(path.data());
    ASSERT_GE(fd, 0) << std::strerror(errno);
    close(fd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        SCOPED_TRACE(c.limit);
        const ChildSetup setup{.out_file = path.c_str(),
                               .file_size_limit = static_cast<long long>(c.limit)};
        const RunResult run = RunProgram(c.args, BACKENDINFO_PROGRAM, setup);
        const bool fits = c.limit >= c.output.size();
        EXPECT_EQ(ReadFile(path), fits ? c.output : c.output.substr(0, c.limit));
        EXPECT_EQ(run.err, fits ? "" : kCannotWrite);
        EXPECT_EQ(run.status, fits ? 0 : 1);
    }
    std::remove(path.c_str());
}

TEST(Program, LinksOnlyTheCLibraryAndTheCompilerSupport)
{
    const RunResult run =
        Spawn({BACKENDINFO_READELF, "-d", BACKENDINFO_PROGRAM}, BACKENDINFO_READELF, false);
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<std::string> needed;
    const std::string marker = "Shared library: [";
    for (std::size_t pos = run.out.find(marker); pos != std::string::npos;
         pos = run.out.find(marker, pos + 1)) {
        const std::size_t start = pos + marker.size();
        needed.insert(run.out.substr(start, run.out.find(']', start) - start));
    }
    // No maths library: nothing in the program needs it, and loading it
    // would cost start-up time.
    std::set<std::string> allowed = {"libc.so.6", "libgcc_s.so.1", "ld-linux-x86-64.so.2",
                                     "ld-linux-aarch64.so.1"};
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build adds its own run-time libraries, and links the
    // maths library for them.
    allowed.insert({"libasan.so.8", "libubsan.so.1", "libm.so.6"});
#endif
    EXPECT_TRUE(needed.count("libc.so.6")) << run.out;
    for (const std::string& lib : needed) {
        EXPECT_TRUE(allowed.count(lib)) << "unexpected NEEDED entry " << lib;
    }
}

}  // namespace
