#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "LofRun.h"
#include "Machine.h"
#include "RunResult.h"

namespace {
constexpr int kOutputLostStatus = 4;
}

int main(int argc, char* argv[]) {
#if defined(__GLIBC__)
    // Every run takes a fresh machine, about a mebibyte of tables, and --cases makes one for
    // each test. Given back to the system after each run and faulted in again by the next,
    // that memory took 40 % of the time of checking a class (lofrun_bench): it is kept.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    int status = 0;
    try {
        status =
            lof::RunLofRun(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "Недостаточно памяти.\n";
        status = lof::ExitStatus(lof::RunEnd::Fault);
    } catch (const std::exception& error) {
        // A failure no run foresees is reported like a fault.
        std::cerr << lof::ErrorReportText(error.what()) << '\n';
        status = lof::ExitStatus(lof::RunEnd::Fault);
    }
    // std::cout writes through the C stream, which may still hold the last bytes: a write
    // that fails here (a full disk) fails the run as well. A failed std::cout has been
    // reported already.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        if (std::cout) std::cerr << lof::LofRunOutputLost() << '\n';
        return kOutputLostStatus;
    }
    return status;
}
