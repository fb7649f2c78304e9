#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "LofRun.h"
#include "Machine.h"
#include "RunResult.h"

namespace {
constexpr int kOutputLostStatus = 4;
}

int main(int argc, char* argv[]) {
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
