// The benchmark runner, with the heap set up so that both sides of a comparison meet the
// same allocator: glibc would otherwise serve the large arrays with mmap and give freed
// memory back to the kernel, depending on which benchmark happened to free a large block
// first, and the 100,000-element runs would time page faults instead of code.

#include <benchmark/benchmark.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    benchmark::AddCustomContext("heap", "glibc, mmap threshold 32 MiB, trim threshold 256 MiB");
#endif
    // Recorded so that a table can tell whether memcpy ran with `make bench`'s setting.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    benchmark::AddCustomContext("glibc_tunables", tunables ? tunables : "");

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
