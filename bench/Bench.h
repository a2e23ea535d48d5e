// Sub-commands of ombrix-bench and small timing helpers shared by them.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Command = int (*)(const std::vector<std::string>& args);

// Registers a sub-command at static-initialisation time.
struct Registration {
    Registration(const char* name, const char* usage, Command command);
};

// Milliseconds since an arbitrary start, as a double.
inline double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Median of the samples (0 for none).
double Median(std::vector<double> samples);

} // namespace bench
