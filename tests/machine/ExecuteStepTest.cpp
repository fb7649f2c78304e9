#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "IntegerText.h"
#include "Machine.h"
#include "ProgramRows.h"
#include "ShownTables.h"

namespace lof {
namespace {

using testing::WriteProgram;

class ExecuteStepTest : public ::testing::Test {
protected:
    ExecuteStepTest() { tables.WriteHeaders(); }

    // One step, keeping the status text and the output line as the window shows them from
    // the step's result (also from a faulting step's).
    RunEnd Step() {
        try {
            machine.ExecuteStep();
        } catch (const MachineFault&) {
            Show(machine.LastStep());
            throw;
        }
        Show(machine.LastStep());
        return machine.LastStep().End;
    }
    void Show(const StepResult& step) {
        if (step.Status != Status::None) status = StatusText(step.Status);
        if (step.Wrote) output += IntegerText(machine.Accumulator()) + ' ';
    }

    // Runs one row on its own: the program is just that row.
    RunEnd RunRow(const std::string& command, const std::string& operand) {
        WriteProgram(machine, {{command, operand}});
        machine.StepCounter = 1;
        return Step();
    }

    FaultKind FaultOf(const std::string& command, const std::string& operand) {
        try {
            RunRow(command, operand);
        } catch (const MachineFault& fault) {
            return fault.Kind();
        }
        ADD_FAILURE() << command << ' ' << operand << " did not fault";
        return FaultKind::RangeCheck;
    }

    Machine machine;
    ShownTables tables{machine};
    std::string status;
    std::string output;
};

TEST_F(ExecuteStepTest, LoadLiteralShowsAccumulatorOnly) {
    status = "earlier";
    EXPECT_EQ(RunRow("L ", "=5"), RunEnd::Continued);
    EXPECT_EQ(machine.Accumulator(), 5);
    EXPECT_EQ(tables.Registry.Cell(1, 1), "5");
    EXPECT_EQ(tables.Registry.RowCount(), 10);
    for (int row = 2; row < 20; ++row) EXPECT_EQ(tables.Registry.Cell(1, row), "");
    EXPECT_EQ(status, "Загрузить в сумматор");
    EXPECT_EQ(machine.LastStep().Row, 1);
    EXPECT_EQ(machine.StepCounter, 2);
    EXPECT_EQ(machine.Comands.Selection(), (GridRect{1, 1, 3, 1}));
}

TEST_F(ExecuteStepTest, AccumulatorCellIsWrittenAgainAfterAClear) {
    WriteProgram(machine, {{"L ", "=0"}, {"J ", "3"}, {"St", "1"}});
    Step();
    EXPECT_EQ(tables.Registry.Cell(1, 1), "0");
    machine.ClearFirstRegisters();  // as New does between two steps of a run
    EXPECT_EQ(tables.Registry.Cell(1, 1), "");
    Step();  // a jump leaves the accumulator, yet its cell shows it again
    EXPECT_EQ(tables.Registry.Cell(1, 1), "0");
}

TEST_F(ExecuteStepTest, DirectStoreGrowsAndRelabelsTheRegisterTable) {
    WriteProgram(machine, {{"L ", "=7"}, {"St", "12"}});
    Step();
    Step();
    EXPECT_EQ(machine.Registers[12], 7);
    EXPECT_EQ(tables.Registry.RowCount(), 14);
    for (int row = 2; row <= 13; ++row)
        EXPECT_EQ(tables.Registry.Cell(0, row), std::to_string(row - 1));
    EXPECT_EQ(tables.Registry.Cell(1, 13), "7");
    EXPECT_EQ(machine.LastStep().Row, 2);  // the row just executed
    EXPECT_EQ(machine.LastStep().NamedRegister, 12);
    EXPECT_EQ(machine.StepCounter, 3);

    // The table only ever grows to 1002 rows: register 1000 is the last one.
    RunRow("St", "1000");
    EXPECT_EQ(tables.Registry.RowCount(), 1002);
    EXPECT_EQ(tables.Registry.Cell(0, 1001), "1000");
}

TEST_F(ExecuteStepTest, IndirectStoreAndLoadAreNotShown) {
    // Through register 3 and through one past the first ten rows of the table.
    for (const char* pointer : {"3", "30"}) {
        const int through = std::stoi(pointer);
        machine.Registers[through] = 20;
        machine.Accumulator() = 9;
        RunRow("St", std::string("*") + pointer);
        EXPECT_EQ(machine.Registers[20], 9) << pointer;
        EXPECT_EQ(status, "Поместить в память");
        machine.Registers[20] = 4;
        RunRow("L ", std::string("*") + pointer);
        EXPECT_EQ(machine.Accumulator(), 4) << pointer;
        EXPECT_EQ(tables.Registry.RowCount(), 10) << pointer;
        EXPECT_EQ(tables.Registry.Cell(1, 21), "") << pointer;
        EXPECT_EQ(machine.LastStep().NamedRegister, -1) << pointer;
    }
}

TEST_F(ExecuteStepTest, MemoryCommandsInEachMode) {
    struct Case {
        const char* command;
        const char* operand;
        std::int32_t accBefore;
        std::int32_t accAfter;
        const char* status;
    };
    // R[4] = 6 and R[6] = 3 throughout.
    const Case cases[] = {
        {"L ", "4", 0, 6, "Загрузить в сумматор"},
        {"L ", "*4", 0, 3, "Загрузить в сумматор"},
        {"A ", "=2", 5, 7, "Добавить"},
        {"A ", "4", 5, 11, "Добавить"},
        {"A ", "*4", 5, 8, "Добавить"},
        {"S ", "=2", 5, 3, "Отнять"},
        {"S ", "4", 5, -1, "Отнять"},
        {"S ", "*4", 5, 2, "Отнять"},
        {"M ", "=-3", 5, -15, "Умножить"},
        {"M ", "4", 5, 30, "Умножить"},
        {"M ", "*4", 5, 15, "Умножить"},
        {"D ", "=2", -7, -3, "Делить"},
        {"D ", "4", 13, 2, "Делить"},
        {"D ", "*4", -13, -4, "Делить"},
        {"A ", "0", 21, 42, "Добавить"},  // register 0 is the accumulator itself
        {"D ", "0", -9, 1, "Делить"},
        // A first character other than "=", "*" or a digit is dropped: load reads register N,
        // the arithmetic commands change nothing.
        {"L ", "-4", 0, 6, "Загрузить в сумматор"},
        {"A ", "x4", 5, 5, "Добавить"},
        {"A ", "x5000", 5, 5, "Добавить"},  // no register is named, so none is out of range
        {"D ", "#0", 5, 5, "Делить"},
    };
    for (const auto& c : cases) {
        machine.Registers[4] = 6;
        machine.Registers[6] = 3;
        machine.Accumulator() = c.accBefore;
        EXPECT_EQ(RunRow(c.command, c.operand), RunEnd::Continued);
        EXPECT_EQ(machine.Accumulator(), c.accAfter) << c.command << c.operand;
        EXPECT_EQ(status, c.status) << c.command << c.operand;
        EXPECT_EQ(machine.StepCounter, 2);
    }
}

TEST_F(ExecuteStepTest, StoreModes) {
    machine.Accumulator() = 4;
    RunRow("St", "=5");  // a literal stores nothing
    EXPECT_EQ(machine.Registers[5], 0);
    EXPECT_EQ(status, "Поместить в память");
    EXPECT_EQ(machine.StepCounter, 2);
    RunRow("St", "0");  // register 0 is the accumulator
    EXPECT_EQ(machine.Accumulator(), 4);
    RunRow("St", "x5");
    EXPECT_EQ(machine.Registers[5], 0);
}

TEST_F(ExecuteStepTest, CommandDecodingIsCaseSensitiveOnTwoCharacters) {
    struct Case {
        const char* command;
        const char* status;  // "" when the command is unrecognised
        std::int32_t acc;
    };
    const Case cases[] = {
        {"S", "Отнять", 8}, {"ST", "Отнять", 8}, {"Stop", "Поместить в память", 10},
        {"st", "", 10},     {"l", "", 10},       {"Ж", "", 10},
    };
    for (const auto& c : cases) {
        machine.Accumulator() = 10;
        status = "";
        EXPECT_EQ(RunRow(c.command, "=2"), RunEnd::Continued) << c.command;
        EXPECT_EQ(status, c.status) << c.command;
        EXPECT_EQ(machine.Accumulator(), c.acc) << c.command;
        EXPECT_EQ(machine.StepCounter, 2);
    }
    // An unrecognised command still shows a directly named register.
    RunRow("st", "12");
    EXPECT_EQ(tables.Registry.RowCount(), 14);
}

TEST_F(ExecuteStepTest, Jumps) {
    struct Case {
        const char* command;
        const char* operand;
        std::int32_t acc;
        std::uint16_t next;
        const char* status;
    };
    const Case cases[] = {
        {"J ", "5", 0, 5, "Безусловный переход"},  {"J ", "=5", 0, 5, "Безусловный переход"},
        {"J ", "*5", 0, 5, "Безусловный переход"}, {"J", "65541", 0, 5, "Безусловный переход"},
        {"JG", "7", 0, 2, "Условный переход"},     {"JG", "7", 1, 7, "Условный переход"},
        {"JG", "7", -1, 2, "Условный переход"},    {"JZ", "7", 0, 7, "Условный переход"},
        {"JZ", "7", 3, 2, "Условный переход"},
    };
    for (const auto& c : cases) {
        machine.Accumulator() = c.acc;
        RunRow(c.command, c.operand);
        EXPECT_EQ(machine.StepCounter, c.next) << c.command << c.operand << " acc " << c.acc;
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(tables.Registry.RowCount(), 10);  // a jump target is no register
    }
}

TEST_F(ExecuteStepTest, ReadTakesBlankSeparatedNumbers) {
    WriteProgram(machine, {{"R ", ""}, {"W ", ""}, {"R ", ""}, {"W ", ""}, {"R ", ""}});
    machine.LoadInputTape("5   7");
    Step();
    EXPECT_EQ(machine.RemainingInput(), "7 ");
    EXPECT_EQ(status, "Считать");
    Step();
    EXPECT_EQ(status, "Записать");
    Step();
    Step();
    EXPECT_EQ(output, "5 7 ");
    EXPECT_EQ(Step(), RunEnd::BadInput);
    EXPECT_EQ(EndText(RunEnd::BadInput), "Неверные входные данные");
    EXPECT_EQ(output, "5 7 ");  // the output line stays
}

TEST_F(ExecuteStepTest, ReadFailsOnABlankOrANonNumber) {
    for (const char* line : {" 5", "", "x", "5x"}) {
        machine.LoadInputTape(line);
        EXPECT_EQ(RunRow("R ", ""), RunEnd::BadInput) << line;
        EXPECT_EQ(machine.RemainingInput(), std::string(line) + ' ');  // the tape keeps it all
    }
}

TEST_F(ExecuteStepTest, ReadWriteAndHaltIgnoreTheirOperand) {
    WriteProgram(machine, {{"R ", ""}, {"W ", "junk"}, {"H ", "?"}});
    machine.LoadInputTape("4");
    EXPECT_EQ(Step(), RunEnd::Continued);
    EXPECT_EQ(Step(), RunEnd::Continued);
    EXPECT_EQ(Step(), RunEnd::Halt);
    EXPECT_EQ(output, "4 ");
}

TEST_F(ExecuteStepTest, RunningPastTheProgramMeetsAnEmptyRow) {
    WriteProgram(machine, {{"L ", "=1"}});
    Step();
    EXPECT_EQ(Step(), RunEnd::NoCommand);
}

// Each row is decoded once and kept until a cell of the row is written.
TEST_F(ExecuteStepTest, AWrittenRowIsDecodedAnew) {
    WriteProgram(machine, {{"L ", "=1"}, {"J ", "1"}});
    Step();
    Step();
    machine.Comands.SetCell(kOperandCol, 1, "=7");  // the operand cell
    Step();
    EXPECT_EQ(machine.Accumulator(), 7);
    Step();
    machine.Comands.SetCell(kCommandCol, 1, "A ");  // the command cell
    Step();
    EXPECT_EQ(machine.Accumulator(), 14);
    Step();
    machine.Comands.SetCell(kCommentCol, 1, "a comment changes nothing");
    Step();
    EXPECT_EQ(machine.Accumulator(), 21);
    Step();
    machine.Comands.SetCell(kOperandCol, 1, "=x");  // good to bad
    EXPECT_EQ(Step(), RunEnd::NoOperand);
    EXPECT_EQ(EndText(RunEnd::NoOperand), "Не указан операнд");

    // A whole program put in place of the old one.
    StringGrid other(kProgramColumns, kStartRows);
    other.SetCell(kCommandCol, 1, "L ");
    other.SetCell(kOperandCol, 1, "=5");
    machine.Comands = other;
    machine.StepCounter = 1;
    EXPECT_EQ(Step(), RunEnd::Continued);
    EXPECT_EQ(machine.Accumulator(), 5);
    other.SetCell(kOperandCol, 1, "=6");  // the copy is the machine's own
    machine.StepCounter = 1;
    Step();
    EXPECT_EQ(machine.Accumulator(), 5);
}

TEST_F(ExecuteStepTest, ReadCostsItsItemOnly) {
    // A read moves along the tape; the text behind it is what the next reads see.
    std::string line;
    for (int i = 1; i <= 1000; ++i) line += std::to_string(i) + "  ";
    machine.LoadInputTape(line);
    WriteProgram(machine, {{"R ", ""}, {"A ", "1"}, {"St", "1"}, {"J ", "1"}});
    for (int i = 0; i < 4000; ++i) Step();
    EXPECT_EQ(machine.Registers[1], 500500);
    EXPECT_EQ(machine.RemainingInput(), "");
    EXPECT_EQ(Step(), RunEnd::BadInput);
}

TEST_F(ExecuteStepTest, ArithmeticFaultsKeepTheirPartialEffects) {
    struct Case {
        const char* command;
        const char* operand;
        std::int32_t accBefore;
        FaultKind fault;
        std::int32_t accAfter;
    };
    const Case cases[] = {
        {"A ", "=1", INT_MAX, FaultKind::IntegerOverflow, INT_MIN},  // stored wrapped
        {"S ", "=1", INT_MIN, FaultKind::IntegerOverflow, INT_MAX},
        {"M ", "=2", INT_MAX, FaultKind::IntegerOverflow, INT_MAX},  // left as it was
        {"D ", "=0", 7, FaultKind::DivisionByZero, 7},
        {"D ", "0", 0, FaultKind::DivisionByZero, 0},
        {"D ", "=-1", INT_MIN, FaultKind::IntegerOverflow, INT_MIN},
        {"J ", "=-2147483648", 5, FaultKind::IntegerOverflow, 5},
    };
    for (const auto& c : cases) {
        machine.Accumulator() = c.accBefore;
        tables.Registry.SetCell(1, 1, "old");
        status = "old";
        EXPECT_EQ(FaultOf(c.command, c.operand), c.fault) << c.command << c.operand;
        EXPECT_EQ(machine.Accumulator(), c.accAfter) << c.command << c.operand;
        EXPECT_EQ(machine.StepCounter, 1);  // not advanced
        EXPECT_EQ(status, "old");
        EXPECT_EQ(tables.Registry.Cell(1, 1), "old");
        EXPECT_EQ(machine.LastStep().End, RunEnd::Continued);  // the run is not ended
    }
}

TEST_F(ExecuteStepTest, AdvanceFromTheLastRowNumberFaults) {
    tables.Registry.SetCell(1, 1, "old");
    EXPECT_EQ(FaultOf("J ", "0"), FaultKind::IntegerOverflow);  // target 0: 65535, then advance
    EXPECT_EQ(machine.StepCounter, 0);
    EXPECT_EQ(status, "Безусловный переход");
    EXPECT_EQ(tables.Registry.Cell(1, 1), "old");

    machine.Comands.SetCell(1, 65535, "L ");
    machine.Comands.SetCell(2, 65535, "=1");
    machine.StepCounter = 65535;
    EXPECT_THROW(Step(), MachineFault);
    EXPECT_EQ(machine.StepCounter, 0);
    EXPECT_EQ(machine.Accumulator(), 1);

    // A write there has written before the fault, and its result tells so.
    machine.Comands.SetCell(1, 65535, "W ");
    machine.StepCounter = 65535;
    EXPECT_THROW(Step(), MachineFault);
    EXPECT_TRUE(machine.LastStep().Wrote);
    EXPECT_EQ(output, "1 ");
    EXPECT_EQ(status, "Записать");
}

TEST_F(ExecuteStepTest, RegisterNumbersOutsideTheMemoryFaultBeforeAnyChange) {
    const std::pair<const char*, const char*> rows[] = {
        {"L ", "1001"}, {"St", "5000"}, {"A ", "*2"},   {"St", "*2"},
        {"L ", "*3"},   {"L ", "--1"},  {"st", "1001"}, {"L ", "*1001"},
    };
    for (const auto& [command, operand] : rows) {
        machine.Registers[2] = 1001;
        machine.Registers[3] = -1;
        machine.Accumulator() = 4;
        status = "old";
        EXPECT_EQ(FaultOf(command, operand), FaultKind::RangeCheck) << command << operand;
        EXPECT_EQ(machine.Accumulator(), 4);
        EXPECT_EQ(machine.StepCounter, 1);
        EXPECT_EQ(tables.Registry.RowCount(), 10);
        EXPECT_EQ(status, "old");
    }
    EXPECT_STREQ(MachineFault(FaultKind::RangeCheck).what(), "Range check error");
    EXPECT_STREQ(MachineFault(FaultKind::IntegerOverflow).what(), "Integer overflow");
    EXPECT_STREQ(MachineFault(FaultKind::DivisionByZero).what(), "Division by zero");
}

TEST_F(ExecuteStepTest, StartTablesAreNumberedOneRowAhead) {
    EXPECT_EQ(machine.Comands.Cell(3, 0), "Коментарии");
    EXPECT_EQ(machine.Comands.Cell(0, 10), "10");
    EXPECT_EQ(machine.Comands.Cell(0, 11), "");
    EXPECT_EQ(tables.Registry.Cell(0, 1), "Сумматор");
    EXPECT_EQ(tables.Registry.Cell(0, 2), "1");
    EXPECT_EQ(tables.Registry.Cell(0, 10), "9");
}

// What a run left behind: the machine's state, every write and how the run ended.
struct RunTrace {
    std::vector<std::int32_t> registers;
    int counter = 0;
    std::uint64_t steps = 0;
    std::string output;
    std::string fault;  // the fault's text, empty: none
    RunEnd end = RunEnd::Continued;
    int row = 0;
    std::string status;  // the last step's status text (after a fault: what it showed)
    bool wrote = false;
    std::string input;  // what the reads left of the tape
    friend bool operator==(const RunTrace&, const RunTrace&) = default;
};

// Runs a program to its end, a fault or the step limit, one shown step at a time or in
// RunSteps calls (which stop at every write), and keeps what a caller could see.
RunTrace TraceRun(const std::vector<std::pair<std::string, std::string>>& rows,
                  const std::pair<std::string, std::string>& lastRow, const std::string& input,
                  std::uint64_t maxSteps, bool shownSteps) {
    Machine machine;
    WriteProgram(machine, rows);
    if (!lastRow.first.empty()) {
        machine.Comands.SetCell(kCommandCol, 65535, lastRow.first);
        machine.Comands.SetCell(kOperandCol, 65535, lastRow.second);
    }
    machine.LoadInputTape(input);
    RunTrace trace;
    try {
        for (;;) {
            const StepResult* step = nullptr;
            if (shownSteps) {
                if (trace.steps == maxSteps) break;
                ++trace.steps;
                step = &machine.ExecuteStep();
            } else {
                step = &machine.RunSteps(trace.steps, maxSteps);
            }
            if (step->Wrote) trace.output += IntegerText(machine.Accumulator()) + ' ';
            if (step->End != RunEnd::Continued || trace.steps == maxSteps) break;
        }
    } catch (const MachineFault& fault) {
        trace.fault = fault.what();
        if (machine.LastStep().Wrote) trace.output += IntegerText(machine.Accumulator()) + ' ';
    }
    // At the step limit what counts is the counter: the row that would run next.
    const bool limited = trace.fault.empty() && trace.steps == maxSteps &&
                         machine.LastStep().End == RunEnd::Continued && !machine.LastStep().Wrote;
    const StepResult last = limited ? StepResult{} : machine.LastStep();
    trace.registers.assign(machine.Registers.begin(), machine.Registers.end());
    trace.counter = machine.StepCounter;
    trace.end = last.End;
    trace.row = last.Row;
    trace.status = StatusText(last.Status);
    trace.wrote = last.Wrote;
    trace.input = machine.RemainingInput();
    return trace;
}

// A run nobody watches keeps the accumulator and the counter aside while it runs: whichever
// way it ends, it must leave exactly what the same steps made one by one leave.
TEST(RunSteps, LeavesWhatTheSameStepsOneByOneLeave) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> rows;
        std::string input = "";
        std::uint64_t maxSteps = 1000;
        std::pair<std::string, std::string> lastRow = {};  // row 65535
    };
    const std::vector<Case> cases = {
        {"count down and halt",
         {{"R ", ""}, {"St", "1"}, {"L ", "1"}, {"S ", "=1"}, {"St", "1"}, {"JG", "3"}, {"H ", ""}},
         "5"},
        {"step limit in a loop", {{"A ", "=1"}, {"W ", ""}, {"J ", "1"}}, "", 7},
        {"the sum wraps before it faults", {{"L ", "=2147483000"}, {"A ", "=600"}, {"J ", "2"}}},
        {"an overflowing product keeps the accumulator",
         {{"L ", "=65536"}, {"St", "3"}, {"M ", "3"}, {"W ", ""}, {"J ", "3"}}},
        {"division by zero", {{"L ", "=7"}, {"D ", "=2"}, {"W ", ""}, {"D ", "5"}}},
        {"most negative by -1", {{"L ", "=-2147483648"}, {"D ", "=-1"}}},
        {"an indirect operand out of range",
         {{"L ", "=2000"}, {"St", "4"}, {"L ", "=3"}, {"A ", "*4"}}},
        {"a register number out of range", {{"L ", "=9"}, {"St", "1001"}}},
        {"register 0 is the accumulator",
         {{"L ", "=6"},
          {"A ", "0"},
          {"St", "0"},
          {"M ", "0"},
          {"W ", ""},
          {"St", "*0"},
          {"L ", "*0"},
          {"S ", "=36"},
          {"St", "0"},
          {"JZ", "11"},
          {"W ", ""},
          {"H ", ""}}},
        {"jump to row 0 faults in the advance", {{"L ", "=1"}, {"J ", "0"}}},
        {"a write in the last row faults after writing",
         {{"L ", "=42"}, {"J ", "65535"}},
         "",
         1000,
         {"W ", ""}},
        {"the advance from the last row", {{"L ", "=5"}, {"J ", "65535"}}, "", 1000, {"A ", "=1"}},
        {"reads until bad input", {{"R ", ""}, {"W ", ""}, {"J ", "1"}}, "3 -4  x"},
        {"no operand after some steps", {{"L ", "=1"}, {"A ", "=1"}, {"A ", "="}}},
        {"past the last row", {{"L ", "=1"}, {"W ", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunTrace shown = TraceRun(c.rows, c.lastRow, c.input, c.maxSteps, true);
        const RunTrace run = TraceRun(c.rows, c.lastRow, c.input, c.maxSteps, false);
        EXPECT_TRUE(run == shown) << "steps " << run.steps << " / " << shown.steps << ", counter "
                                  << run.counter << " / " << shown.counter << ", acc "
                                  << run.registers[0] << " / " << shown.registers[0] << ", fault '"
                                  << run.fault << "' / '" << shown.fault << "', output '"
                                  << run.output << "' / '" << shown.output << "'";
        EXPECT_GT(shown.steps, 1u);  // each case runs on past its first step
    }
}

TEST(ErrorReport, AddsAFullStopOnlyAfterLettersAndTheLike) {
    EXPECT_EQ(ErrorReportText("Division by zero"), "Division by zero.");
    EXPECT_EQ(ErrorReportText("I/O error 32"), "I/O error 32.");
    EXPECT_EQ(ErrorReportText("Done."), "Done.");
    EXPECT_EQ(ErrorReportText("Why?!"), "Why?!");
    EXPECT_EQ(ErrorReportText("Нет файла"), "Нет файла.");
    EXPECT_EQ(ErrorReportText(""), "");
}

}  // namespace
}  // namespace lof
