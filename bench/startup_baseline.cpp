// Start-up baseline for bench/startup.sh: a C++ program linked like the
// diagnostics program (standard library static) that writes 5 KB of text to
// standard output through std::cout and exits.

#include <iostream>
#include <string>

int main()
{
    const std::string text(5 * 1024 - 1, 'x');
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout << std::endl;
    return 0;
}
