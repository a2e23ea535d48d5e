// The process's own memory and page-fault figures, read from /proc. Not getrusage: beside the
// Windows headers, struct rusage is laid out with Wine's 32-bit struct timeval, and the call then
// writes past the caller's copy.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace processfigures {

// The peak resident size in MiB (VmHWM); 0 when it cannot be read.
inline long PeakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmHWM:") == 0)
            return std::stol(line.substr(6)) / 1024;
    return 0;
}

// The minor page faults so far (the tenth field of /proc/self/stat); 0 when it cannot be read.
inline long MinorFaults()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces: the fields are counted from its closing parenthesis.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 10 && fields >> field; ++i)
        if (i == 10)
            return std::stol(field);
    return 0;
}

} // namespace processfigures
