// ombrix-bench batch-vs-cli: the program's batch beside ImageMagick's command line run on every
// core the same way (one library thread per process, xargs -P cores), plain and with glibc's huge
// pages, in interleaved rounds over one folder, with medians of the per-round ratios and a byte
// comparison of the outputs. With --one-worker, also both on one core (the program's batch with one
// worker, the huge-page command line one process at a time): what every core could give at best,
// and how near to it each comes on this machine. With --warm, also the program's batch run a second
// time in the same process with the first one's memory kept: the batch without the kernel's
// clearing of fresh pages. With --side-by-side, also one-worker batches in as many processes as
// there are cores, each on its share of the files and all started at one signal: what the batch
// would reach if its workers neither gained nor lost by sharing one process. ombrix-bench make-squares: a folder of square PNGs of given sizes.
#include "bench/Bench.h"
#include "bench/BatchDriver.h"
#include "bench/ChainArgs.h"

#include "base/Handles.h"
#include "engine/FileIO.h"
#include "res/resource.h"
#include "engine/PixelMemory.h"
#include "engine/WorkerBudget.h"

#include <Magick++.h>

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace bench;

// Usage text, printed when the arguments do not parse and also registered as the command's help
// text at the end of the file.
const char* kCompareUsage =
    "--folder DIR --out DIR [--rounds N] [--workers N] [--one-worker] [--warm] [--side-by-side] [--height H] [--border W] [--rotate 0|90|180|270] "
    "[--modulate L,S,H] [--convert PATH]";

// Settings for one comparison run. workers stays -1 unless it is given, and it is handed unchanged
// to the full batch; the one-worker and side-by-side runs always use 1.
struct CompareArgs {
    std::string folder, out, convert = "/usr/bin/convert";
    int rounds = 3, workers = -1, height = 1200, border = 10, rotate = 90;
    int lightness = 90, saturation = 110, hue = 120;
    bool oneWorker = false, warm = false, sideBySide = false;
};

// A flag that needs a value is consumed only when a value follows; otherwise it falls to the final
// else and fails. atoi gives 0 for text, so "--rounds x" fails the check below, but "--border x"
// passes as no border.
bool ParseCompare(const std::vector<std::string>& args, CompareArgs& c)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        const std::string& a = args[i];
        if (a == "--folder" && hasValue)
            c.folder = args[++i];
        else if (a == "--out" && hasValue)
            c.out = args[++i];
        else if (a == "--rounds" && hasValue)
            c.rounds = std::atoi(args[++i].c_str());
        else if (a == "--workers" && hasValue)
            c.workers = std::atoi(args[++i].c_str());
        else if (a == "--one-worker")
            c.oneWorker = true;
        else if (a == "--warm")
            c.warm = true;
        else if (a == "--side-by-side")
            c.sideBySide = true;
        else if (a == "--height" && hasValue)
            c.height = std::atoi(args[++i].c_str());
        else if (a == "--border" && hasValue)
            c.border = std::atoi(args[++i].c_str());
        else if (a == "--rotate" && hasValue)
            c.rotate = std::atoi(args[++i].c_str());
        else if (a == "--modulate" && hasValue) {
            // The value must be three comma-separated integers, such as "100,120,100"; a partial
            // match fails the whole command line.
            if (std::sscanf(args[++i].c_str(), "%d,%d,%d", &c.lightness, &c.saturation, &c.hue) != 3)
                return false;
        } else if (a == "--convert" && hasValue)
            c.convert = args[++i];
        else
            return false;
    }
    // Both folders must be absolute Unix paths because opendir, mkdir and the shell use them
    // directly. The rotation must be 0, 90, 180 or 270, so -90 and 450 are rejected.
    return !c.folder.empty() && !c.out.empty() && c.folder[0] == '/' && c.out[0] == '/' && c.rounds > 0 &&
           c.height > 0 && c.border >= 0 && c.rotate % 90 == 0 && c.rotate >= 0 && c.rotate < 360;
}

// The program's chain for the same steps, as the user would set it.
ChainArgs ProgramChain(const CompareArgs& c)
{
    // Each set records a dialog control id and its value as text. The border switch becomes 1 or 0
    // from border > 0, and the rotation is given in quarter turns, so 270 becomes 3.
    ChainArgs a;
    auto set = [&](int id, int value) { a.sets.emplace_back(id, std::to_string(value)); };
    set(IDC_RESIZE, 1);
    set(IDC_WIDTH_ON, 0);
    set(IDC_HEIGHT_ON, 1);
    set(IDC_HEIGHT, c.height);
    set(IDC_BORDER, c.border > 0);
    set(IDC_BORDER_3D, 0);
    set(IDC_BORDER_WIDTH, c.border);
    set(IDC_ROTATION, c.rotate / 90);
    set(IDC_LIGHTNESS, c.lightness);
    set(IDC_SATURATION, c.saturation);
    set(IDC_HUE, c.hue);
    a.borderColorGiven = true;
    // The grey 100,100,100 equals the CLI's '#646464' (0x64 is 100), so both tools draw the same
    // border and their outputs can be compared byte for byte.
    a.borderColor = RGB(100, 100, 100);
    a.transparent = 0;
    return a;
}

// Collects only regular files whose names do not start with '.'. stat follows links, so a link to
// a file counts. An unopenable folder yields an empty list, and RunCompare reports that as no
// files. The names are sorted so every run sees one order.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            struct stat st;
            const std::string path = folder + "/" + entry->d_name;
            if (entry->d_name[0] != '.' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Strips only the last extension, like the shell's ${b%.*} in CliLine, so the two tools' outputs
// pair up by name: "a.b.png" gives "a.b", and a name without a dot stays whole.
std::string BaseName(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Clears earlier outputs so that each run writes every GIF afresh. Only names ending in lower-case
// ".gif" are removed; other files stay.
void RemoveGifs(const std::string& folder)
{
    for (const std::string& name : FilesIn(folder))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".gif") == 0)
            unlink((folder + "/" + name).c_str());
}

// Single-quotes text for /bin/sh. Each embedded quote becomes '\'' (close, escaped quote, reopen),
// so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text)
{
    std::string q = "'";
    for (char ch : text)
        q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
}

// Runs a shell command line natively; its wall-clock seconds, or a negative number on failure.
double RunShell(const std::string& line, bool hugePages)
{
    // The inherited GLIBC_TUNABLES, MAGICK_THREAD_LIMIT and LD_PRELOAD are dropped, so a run's
    // environment depends only on hugePages. ImageMagick is then held to one thread per process.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GLIBC_TUNABLES=", 15) != 0 && std::strncmp(*e, "MAGICK_THREAD_LIMIT=", 20) != 0 &&
            std::strncmp(*e, "LD_PRELOAD=", 11) != 0)
            env.push_back(*e);
    env.push_back("MAGICK_THREAD_LIMIT=1");
    if (hugePages)
        env.push_back("GLIBC_TUNABLES=glibc.malloc.hugetlb=1");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    // posix_spawn takes mutable char pointers, so the arguments are held in writable strings.
    std::string sh = "/bin/sh", dashC = "-c", text = line;
    char* argv[] = {&sh[0], &dashC[0], &text[0], nullptr};
    // The measured time includes starting sh and xargs.
    const double start = NowMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other error counts as failure.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    const double seconds = (NowMs() - start) / 1000.0;
    // A nonzero exit status or a death by signal returns -1.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// Builds one pipeline: printf emits the quoted source paths NUL-terminated, and xargs -0 -n1 -P
// runs up to processes shells at a time, each given one file. The steps follow the program's
// order: scale to height (x1200 keeps the aspect), border, rotate only when nonzero, then
// modulate.
std::string CliLine(const CompareArgs& c, const std::vector<std::string>& names, const std::string& out, int processes)
{
    std::string steps = " -scale x" + std::to_string(c.height);
    if (c.border > 0)
        steps += " -bordercolor '#646464' -border " + std::to_string(c.border);
    if (c.rotate)
        steps += " -rotate " + std::to_string(c.rotate);
    steps += " -modulate " + std::to_string(c.lightness) + "," + std::to_string(c.saturation) + "," +
             std::to_string(c.hue);
    std::string list;
    for (const std::string& name : names)
        list += Quoted(c.folder + "/" + name) + " ";
    // $0 is the output folder, $1 the source.
    const std::string script = "b=${1##*/}; exec " + Quoted(c.convert) + " \"$1\"" + steps + " \"$0/${b%.*}.gif\"";
    return "printf '%s\\0' " + list + "| xargs -0 -n1 -P" + std::to_string(processes) + " sh -c " + Quoted(script) +
           " " + Quoted(out);
}

// This program's one-worker batch in processes copies, each on every processes-th file (linked
// into a folder of its own), released together once all are set up. The seconds from the signal
// to the last one's end, or a negative number on failure.
double RunSideBySide(const CompareArgs& c, const ChainArgs& chain, const std::vector<std::string>& names,
                     int processes, int round)
{
    // The path of the running module; a failed or truncated result fails the run.
    char module[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, module, sizeof(module));
    if (length == 0 || length >= sizeof(module))
        return -1;
    // The built program beside its launcher script, which Wine would run as a Unix program.
    std::string program = std::string(module) + ".so";
    // If no ".so" file sits beside the module, the module itself is started.
    if (GetFileAttributesA(program.c_str()) == INVALID_FILE_ATTRIBUTES)
        program = module;
    // The object names carry the process id and the round, so objects from another run or an
    // earlier round are never reused.
    const std::string gate = "ombrix-bench-side-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(round);
    // ready starts at 0 and can count up to processes; go is a manual-reset event, unsignalled, so
    // a single SetEvent releases every waiter.
    KernelHandle ready(CreateSemaphoreA(nullptr, 0, processes, (gate + "-ready").c_str()));
    KernelHandle go(CreateEventA(nullptr, TRUE, FALSE, (gate + "-go").c_str()));
    if (!ready.valid() || !go.valid())
        return -1;
    std::vector<KernelHandle> children;
    std::vector<std::string> reports;
    // A process that could not be set up fails the run; those already started are still released.
    bool started = true;
    // Child k gets files k, k+processes and so on: with 10 files and 4 processes, child 1 gets
    // files 1, 5 and 9.
    for (int k = 0; k < processes && started; ++k) {
        const std::string in = c.out + "/side-in-" + std::to_string(k), out = c.out + "/side-out-" + std::to_string(k);
        mkdir(in.c_str(), 0755);
        mkdir(out.c_str(), 0755);
        RemoveGifs(out);
        for (size_t i = static_cast<size_t>(k); i < names.size(); i += static_cast<size_t>(processes)) {
            const std::string from = c.folder + "/" + names[i], to = in + "/" + names[i];
            struct stat st;
            // An existing entry from an earlier round is kept. Otherwise a hard link is tried,
            // then a symbolic link if that fails, for example across file systems.
            if (lstat(to.c_str(), &st) != 0 && link(from.c_str(), to.c_str()) != 0 && symlink(from.c_str(), to.c_str()) != 0)
                started = false;
        }
        reports.push_back(c.out + "/side-" + std::to_string(k) + ".txt");
        SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
        // The report handle is inheritable so the child can write its stdout and stderr there. The
        // parent's copy closes at the end of each pass.
        KernelHandle report(CreateFileA(WindowsPath(reports.back()).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!started || !report.valid()) {
            started = false;
            break;
        }
        std::string line = "\"" + program + "\" batch --folder " + in + " --out " + out +
                           " --workers 1 --answer yesall --start-gate " + gate;
        for (const std::string& arg : ChainArgsText(chain))
            line += " " + arg;
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = report.get();
        startup.hStdError = report.get();
        PROCESS_INFORMATION info = {};
        // bInheritHandles is TRUE so that the report handle reaches the child.
        if (!CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info)) {
            started = false;
            break;
        }
        CloseHandle(info.hThread);
        children.emplace_back(info.hProcess);
    }
    // The parent takes one ready count per child, waiting up to 120 s for each. A timeout leaves
    // waiting above zero, and a setup failure skips waiting altogether.
    int waiting = started ? processes : 0;
    while (waiting > 0 && WaitForSingleObject(ready.get(), 120000) == WAIT_OBJECT_0)
        --waiting;
    // go is set even on failure, so children already started are released and can be waited for.
    SetEvent(go.get());
    for (KernelHandle& child : children)
        WaitForSingleObject(child.get(), INFINITE);
    if (!started || waiting > 0)
        return -1;
    // The result is the largest seconds= value the children printed, not the parent's own clock.
    // The two tokens after written= are skipped.
    double slowest = 0;
    int written = 0;
    for (const std::string& report : reports) {
        std::string text;
        ReadWholeFile(WindowsPath(report).c_str(), text);
        const size_t at = text.find("files=");
        int files = 0, done = 0;
        double seconds = 0;
        if (at == std::string::npos ||
            std::sscanf(text.c_str() + at, "files=%d written=%d %*s %*s seconds=%lf", &files, &done, &seconds) != 3)
            return -1;
        written += done;
        slowest = std::max(slowest, seconds);
    }
    // The run counts only if the children together wrote every file.
    return written == static_cast<int>(names.size()) ? slowest : -1;
}

// The first three fields of /proc/loadavg; this is printed before and after the rounds so that
// conditions can be compared.
std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// Exit codes are 1 for bad arguments or an empty folder, 3 when any run fails, and 0 otherwise.
int RunCompare(const std::vector<std::string>& args)
{
    CompareArgs c;
    if (!ParseCompare(args, c)) {
        std::fprintf(stderr, "usage: ombrix-bench batch-vs-cli %s\n", kCompareUsage);
        return 1;
    }
    const std::vector<std::string> names = FilesIn(c.folder);
    if (names.empty()) {
        std::fprintf(stderr, "no files in %s\n", c.folder.c_str());
        return 1;
    }
    StartProcess();
    const unsigned cores = CountCores();
    // Each kind writes to its own folder under --out, except the one-process huge-page CLI, which
    // reuses cli-huge. Side-by-side runs use the side-* folders instead.
    const std::string ours = c.out + "/ombrix", one = c.out + "/one", cli = c.out + "/cli", huge = c.out + "/cli-huge",
                      warm = c.out + "/warm";
    for (const std::string& folder : {c.out, ours, one, cli, huge, warm})
        mkdir(folder.c_str(), 0755);
    const ChainArgs chain = ProgramChain(c);
    std::printf("files=%zu cores=%u rounds=%d load=%s\n", names.size(), cores, c.rounds, LoadAverage().c_str());

    // The kind values index labels, rate and rates; kKinds is their count.
    enum { kOurs, kCli, kHuge, kOne, kHugeOne, kWarm, kSide, kKinds };
    const char* labels[kKinds] = {"ombrix", "cli", "cli_huge", "one_worker", "cli_huge_one", "ombrix_warm",
                                  "side_by_side"};
    std::vector<int> kinds = {kOurs, kCli, kHuge};
    if (c.oneWorker)
        kinds.insert(kinds.end(), {kOne, kHugeOne});
    if (c.warm)
        kinds.push_back(kWarm);
    if (c.sideBySide)
        kinds.push_back(kSide);
    std::vector<double> rates[kKinds], vsCli, vsHuge, vsLimit, cliVsLimit, warmVsLimit, vsSide;
    int workers = 0;
    for (int round = 0; round < c.rounds; ++round) {
        double rate[kKinds] = {};
        for (size_t k = 0; k < kinds.size(); ++k) {
            // Each round starts with another kind, so that no kind always follows the same one.
            const int kind = kinds[(k + static_cast<size_t>(round)) % kinds.size()];
            double seconds = -1;
            if (kind == kSide) {
                seconds = RunSideBySide(c, chain, names, static_cast<int>(cores), round);
            } else if (kind == kWarm) {
                // The first batch's blocks stay kept for the second, inside the same memory limit.
                ScopedPixelMemoryCacheLimit keep(static_cast<size_t>(ImageLibraryMemoryLimit()));
                BatchFigures first, f;
                RemoveGifs(warm);
                // The first batch only has to succeed; its time is discarded and only the second
                // batch is timed.
                const bool ran = RunDialogBatch(c.folder, warm, false, c.workers, chain, first);
                RemoveGifs(warm);
                if (ran && RunDialogBatch(c.folder, warm, false, c.workers, chain, f) && f.ran &&
                    f.result.written == static_cast<int>(names.size()))
                    seconds = f.seconds;
            } else if (kind == kOurs || kind == kOne) {
                const std::string& folder = kind == kOurs ? ours : one;
                RemoveGifs(folder);
                BatchFigures f;
                if (RunDialogBatch(c.folder, folder, false, kind == kOurs ? c.workers : 1, chain, f) && f.ran &&
                    f.result.written == static_cast<int>(names.size())) {
                    seconds = f.seconds;
                    if (kind == kOurs)
                        workers = f.workers;
                }
            } else {
                // Only the one-process kind runs with -P1. Every CLI kind except plain cli gets
                // the huge-page tunable.
                const int processes = kind == kHugeOne ? 1 : static_cast<int>(cores);
                seconds = RunShell(CliLine(c, names, kind == kCli ? cli : huge, processes), kind != kCli);
            }
            // Any failed run ends the whole command with no medians.
            if (seconds <= 0) {
                std::printf("%s failed in round %d\n", labels[kind], round + 1);
                return 3;
            }
            // Files per second: 200 files in 8 s gives 25.
            rate[kind] = names.size() / seconds;
            rates[kind].push_back(rate[kind]);
        }
        // The ratios are taken within each round, and their median is reported later rather than
        // the ratio of the medians.
        vsCli.push_back(rate[kOurs] / rate[kCli]);
        vsHuge.push_back(rate[kOurs] / rate[kHuge]);
        std::printf("round=%d ombrix=%.3f cli=%.3f cli_huge=%.3f", round + 1, rate[kOurs], rate[kCli], rate[kHuge]);
        if (c.oneWorker) {
            // The limit is the cores times the one-worker rate: with 8 cores at 3 files/s the
            // limit is 24, and a full batch at 18 gives of_limit=0.75.
            vsLimit.push_back(rate[kOurs] / (cores * rate[kOne]));
            cliVsLimit.push_back(rate[kHuge] / (cores * rate[kHugeOne]));
            std::printf(" one_worker=%.3f of_limit=%.3f cli_huge_one=%.3f cli_of_limit=%.3f", rate[kOne], vsLimit.back(),
                        rate[kHugeOne], cliVsLimit.back());
        }
        if (c.sideBySide) {
            vsSide.push_back(rate[kOurs] / rate[kSide]);
            std::printf(" side_by_side=%.3f vs_side_by_side=%.3f", rate[kSide], vsSide.back());
        }
        if (c.warm) {
            std::printf(" ombrix_warm=%.3f", rate[kWarm]);
            if (c.oneWorker) {
                warmVsLimit.push_back(rate[kWarm] / (cores * rate[kOne]));
                std::printf(" warm_of_limit=%.3f", warmVsLimit.back());
            }
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    // Compares the last round's program and plain CLI outputs. A missing file counts as different.
    int identical = 0;
    for (const std::string& name : names) {
        std::string a, b;
        const std::string gif = BaseName(name) + ".gif";
        if (ReadWholeFile((ours + "/" + gif).c_str(), a) && ReadWholeFile((cli + "/" + gif).c_str(), b) && a == b)
            ++identical;
    }
    std::printf("median ombrix=%.3f cli=%.3f cli_huge=%.3f vs_cli=%.3f vs_cli_huge=%.3f", Median(rates[kOurs]),
                Median(rates[kCli]), Median(rates[kHuge]), Median(vsCli), Median(vsHuge));
    if (c.oneWorker)
        std::printf(" one_worker=%.3f limit=%.3f of_limit=%.3f cli_huge_one=%.3f cli_of_limit=%.3f",
                    Median(rates[kOne]), cores * Median(rates[kOne]), Median(vsLimit), Median(rates[kHugeOne]),
                    Median(cliVsLimit));
    if (c.sideBySide)
        std::printf(" side_by_side=%.3f vs_side_by_side=%.3f", Median(rates[kSide]), Median(vsSide));
    if (c.warm)
        std::printf(" ombrix_warm=%.3f", Median(rates[kWarm]));
    if (c.warm && c.oneWorker)
        std::printf(" warm_of_limit=%.3f", Median(warmVsLimit));
    // workers is taken from the last full-batch run.
    std::printf(" workers=%d identical_to_cli=%d/%zu peak_mb=%ld load=%s\n", workers, identical, names.size(),
                PeakMiB(), LoadAverage().c_str());
    return 0;
}

// The same picture as make-image, as a PNG of side x side.
int MakeSquares(const std::vector<std::string>& args)
{
    // Needs an absolute folder and at least one side.
    if (args.size() < 2 || args[0].empty() || args[0][0] != '/') {
        std::fprintf(stderr, "usage: ombrix-bench make-squares /UNIX/DIR SIDE...\n");
        return 1;
    }
    StartProcess();
    mkdir(args[0].c_str(), 0755);
    for (size_t i = 1; i < args.size(); ++i) {
        // A side of 0 or one that does not parse stops with 1; the squares already written stay.
        const size_t side = std::strtoul(args[i].c_str(), nullptr, 10);
        if (!side)
            return 1;
        // Three bytes per pixel, row by row.
        std::vector<unsigned char> rgb(side * side * 3);
        unsigned seed = static_cast<unsigned>(i);
        for (size_t y = 0; y < side; ++y)
            for (size_t x = 0; x < side; ++x) {
                // A linear congruential step per pixel, seeded with the argument's index, so the
                // same arguments give the same bytes. Four bits of it give noise from -8 to 7.
                seed = seed * 1103515245u + 12345u;
                const int noise = static_cast<int>((seed >> 16) & 15) - 8;
                unsigned char* p = &rgb[(y * side + x) * 3];
                // Red ramps with x, green with y, and blue with (x+y)/2: for side 100, x 50 gives
                // red 127 before the noise. The clamp keeps each channel within 0..255.
                p[0] = static_cast<unsigned char>(std::clamp(static_cast<int>(x * 255 / side) + noise, 0, 255));
                p[1] = static_cast<unsigned char>(std::clamp(static_cast<int>(y * 255 / side) + noise, 0, 255));
                p[2] = static_cast<unsigned char>(std::clamp(static_cast<int>((x + y) * 127 / side) + noise, 0, 255));
            }
        Magick::Image image(side, side, "RGB", Magick::CharPixel, rgb.data());
        Magick::Blob blob;
        image.write(&blob, "PNG");
        char name[64];
        // For example, argument 1 with side 512 gives /sq01-512.png.
        std::snprintf(name, sizeof(name), "/sq%02zu-%zu.png", i, side);
        const std::string path = args[0] + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        // ok holds only if the whole PNG blob was written; otherwise the command returns 3.
        const bool ok = file && std::fwrite(blob.data(), 1, blob.length(), file) == blob.length();
        if (file)
            std::fclose(file);
        if (!ok)
            return 3;
        std::printf("%s\n", path.c_str());
    }
    return 0;
}

bench::Registration compareReg("batch-vs-cli", kCompareUsage, RunCompare);
bench::Registration squaresReg("make-squares", "/UNIX/DIR SIDE...", MakeSquares);

} // namespace
