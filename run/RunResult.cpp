#include "RunResult.h"

namespace lof {

std::string_view EndKey(RunEnd end) {
    switch (end) {
        case RunEnd::Halt:
            return "halt";
        case RunEnd::NoCommand:
            return "no-command";
        case RunEnd::NoOperand:
            return "no-operand";
        case RunEnd::BadInput:
            return "bad-input";
        case RunEnd::Fault:
            return "fault";
        case RunEnd::StepLimit:
            return "step-limit";
        case RunEnd::OutputLimit:
            return "output-limit";
        case RunEnd::FileError:
            return "file-error";
    }
    return "fault";
}

int ExitStatus(RunEnd end) {
    switch (end) {
        case RunEnd::Halt:
            return 0;
        case RunEnd::NoCommand:
        case RunEnd::NoOperand:
        case RunEnd::BadInput:
            return 1;
        case RunEnd::Fault:
            return 2;
        case RunEnd::StepLimit:
        case RunEnd::OutputLimit:
            return 3;
        case RunEnd::FileError:
            return 4;
    }
    return 2;
}

}  // namespace lof
