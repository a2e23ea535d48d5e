/*
 * Dispatches ombrix-bench to a sub-command. Each Registration object, built during static
 * initialisation, stores its usage text and function in the map that Commands returns. main then
 * looks up argv[1] in that map and passes the remaining arguments to it.
 */
#include "bench/Bench.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace bench {
namespace {

struct Entry {
    const char* usage;
    Command command;
};

// The map is a function-local static, so it exists before any other file's Registration
// constructor uses it, whatever order static initialisation takes.
std::map<std::string, Entry>& Commands()
{
    static std::map<std::string, Entry> commands;
    return commands;
}

} // namespace

Registration::Registration(const char* name, const char* usage, Command command)
{
    // If a name is registered twice, the later entry replaces the earlier one.
    Commands()[name] = Entry{usage, command};
}

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    size_t mid = samples.size() / 2;
    // An even count averages the two middle samples, so {1, 3, 4, 9} gives (3 + 4) / 2 = 3.5. An
    // odd count takes the middle sample.
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2.0;
}

} // namespace bench

int main(int argc, char** argv)
{
    auto& commands = bench::Commands();
    // With no command, or an unknown one, the usage of every registered command is printed and
    // main returns 1.
    if (argc < 2 || !commands.count(argv[1])) {
        std::fprintf(stderr, "usage: ombrix-bench COMMAND ARGS...\n");
        for (auto& [name, entry] : commands)
            std::fprintf(stderr, "  %s %s\n", name.c_str(), entry.usage);
        return 1;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    // The sub-command's return value becomes the process exit code.
    return commands[argv[1]].command(args);
}
