#include "engine/ImageLibrary.h"

#include "engine/PixelMemory.h"
#include "engine/WorkerBudget.h"

#include <Magick++.h>
#include <magick/MagickCore.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kConfigureVariable = "MAGICK_CONFIGURE_PATH";

// The library takes limits from its policy files at initialisation and lets the program only
// lower them afterwards; a policy file of the program's own, found first, sets them outright.
std::string PolicyText(const ImageLimits& limits)
{
    char text[1024];
    std::snprintf(text, sizeof(text),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<policymap>\n"
                  "  <policy domain=\"resource\" name=\"width\" value=\"%llu\"/>\n"
                  "  <policy domain=\"resource\" name=\"height\" value=\"%llu\"/>\n"
                  "  <policy domain=\"resource\" name=\"area\" value=\"%llu\"/>\n"
                  "  <policy domain=\"resource\" name=\"memory\" value=\"%lluB\"/>\n"
                  "  <policy domain=\"resource\" name=\"map\" value=\"%lluB\"/>\n"
                  "  <policy domain=\"resource\" name=\"disk\" value=\"%lluB\"/>\n"
                  "</policymap>\n",
                  static_cast<unsigned long long>(limits.width), static_cast<unsigned long long>(limits.height),
                  static_cast<unsigned long long>(limits.area), static_cast<unsigned long long>(limits.memory),
                  static_cast<unsigned long long>(limits.map), static_cast<unsigned long long>(limits.disk));
    return text;
}

// A private folder holding the policy file for as long as the library reads it. The library is
// native code: it reads the Unix environment (setenv), not the Win32 one.
class PolicyFolder {
public:
    explicit PolicyFolder(const std::string& policy)
    {
        char folder[] = "/tmp/ombrix-policy.XXXXXX";
        if (!mkdtemp(folder))
            return;
        m_folder = folder;
        m_file = m_folder + "/policy.xml";
        FILE* file = std::fopen(m_file.c_str(), "w");
        if (!file)
            return;
        bool written = std::fputs(policy.c_str(), file) >= 0;
        written = std::fclose(file) == 0 && written;
        if (!written)
            return;
        const char* previous = getenv(kConfigureVariable);
        m_hadPrevious = previous != nullptr;
        if (previous)
            m_previous = previous;
        std::string search = m_hadPrevious ? m_folder + ":" + m_previous : m_folder;
        m_set = setenv(kConfigureVariable, search.c_str(), 1) == 0;
    }
    ~PolicyFolder()
    {
        if (m_set) {
            if (m_hadPrevious)
                setenv(kConfigureVariable, m_previous.c_str(), 1);
            else
                unsetenv(kConfigureVariable);
        }
        if (!m_file.empty())
            unlink(m_file.c_str());
        if (!m_folder.empty())
            rmdir(m_folder.c_str());
    }
    PolicyFolder(const PolicyFolder&) = delete;
    PolicyFolder& operator=(const PolicyFolder&) = delete;

private:
    std::string m_folder, m_file, m_previous;
    bool m_hadPrevious = false;
    bool m_set = false;
};

} // namespace

ImageLimits MachineImageLimits()
{
    ImageLimits limits = kImageLimits;
    limits.memory = MemoryBudgetFor(PhysicalMemoryBytes(), kImageLimits.memory);
    return limits;
}

void StartImageLibrary()
{
    // Before the library's first allocation: fresh pixel buffers backed by huge pages fault in a
    // fraction of the time, however the process was started.
    InstallPixelMemory();
    const ImageLimits limits = MachineImageLimits();
    // The library counts only its pixel caches; the ceiling counts every large block, the freed
    // ones kept for reuse among them, against the same limit.
    SetPixelMemoryCeiling(static_cast<size_t>(limits.memory));
    {
        PolicyFolder policy(PolicyText(limits));
        Magick::InitializeMagick(nullptr);
    }
    // Also set directly: where the policy file could not be written these still lower a looser
    // system policy to the program's limits.
    MagickCore::SetMagickResourceLimit(MagickCore::WidthResource, limits.width);
    MagickCore::SetMagickResourceLimit(MagickCore::HeightResource, limits.height);
    MagickCore::SetMagickResourceLimit(MagickCore::AreaResource, limits.area);
    MagickCore::SetMagickResourceLimit(MagickCore::MemoryResource, limits.memory);
    MagickCore::SetMagickResourceLimit(MagickCore::MapResource, limits.map);
    MagickCore::SetMagickResourceLimit(MagickCore::DiskResource, limits.disk);
    MagickCore::SetMagickResourceLimit(MagickCore::ThreadResource, 1);
}
