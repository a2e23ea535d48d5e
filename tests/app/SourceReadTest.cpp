// The Convert command reads each source file once: the worker count needs no look ahead, and a
// file's size for the memory budget comes from the bytes its decode uses.
#include "tests/app/MainBatchFixture.h"

#include "engine/FileIO.h"

#include <map>
#include <mutex>

namespace batchtest {
namespace {

std::mutex g_lock;
std::map<std::string, int> g_reads;

void CountRead(const char* path)
{
    std::lock_guard<std::mutex> guard(g_lock);
    ++g_reads[path];
}

TEST_F(MainBatchTest, ConvertReadsEachSourceOnce)
{
    // More files than the workers and than any look-ahead of a few files.
    for (int i = 0; i < 7; ++i)
        MakePicture("in\\f" + std::to_string(i) + ".png", 30 + i, 20);
    g_reads.clear();
    SetFileReadObserver(CountRead);
    Convert(ID_CONVERT_ALL);
    SetFileReadObserver(nullptr);
    for (int i = 0; i < 7; ++i) {
        const std::string name = "f" + std::to_string(i);
        EXPECT_TRUE(Exists(tree.Path("out\\" + name + ".gif"))) << name;
        EXPECT_EQ(1, g_reads[tree.Path("in\\" + name + ".png")]) << name;
    }
}

} // namespace
} // namespace batchtest
