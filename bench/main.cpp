// The benchmark runner. It runs in the environment it is given, as a host does: glibc's heap
// with its default, self-adjusting thresholds, and whatever GLIBC_TUNABLES the caller set,
// recorded in the output so that the table can say so.
//
// With --fixed_heap_thresholds the heap is set up so that both sides of a comparison meet
// the same allocator: glibc otherwise serves the large arrays with mmap until a large block
// has been freed once and gives freed memory back to the kernel, depending on which benchmark
// happened to free a large block first. Library and floor run in one process, so the setting
// reaches both alike; it is a setting no host has, so `make bench` does not give it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv)
{
    bool fixedHeap = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fixed_heap_thresholds") == 0)
            fixedHeap = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
#if defined(__GLIBC__)
    if (fixedHeap) {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    }
    benchmark::AddCustomContext("heap", fixedHeap ? "glibc, mmap threshold 32 MiB, trim threshold 256 MiB"
                                                  : "glibc, default thresholds");
#else
    benchmark::AddCustomContext("heap", fixedHeap ? "thresholds asked for, not glibc: default" : "default");
#endif
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    benchmark::AddCustomContext("glibc_tunables", tunables ? tunables : "");

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
