#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "LofRun.h"
#include "Machine.h"
#include "RunResult.h"

int main(int argc, char* argv[]) {
    try {
        return lof::RunLofRun(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                              std::cerr);
    } catch (const std::exception& error) {
        // A failure no run foresees (out of memory, say) is reported like a fault.
        std::cerr << lof::ErrorReportText(error.what()) << '\n';
        return lof::ExitStatus(lof::RunEnd::Fault);
    }
}
