#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "Machine.h"
#include "StringGrid.h"

namespace lof {

// What the two tables show of the machine's steps, kept beside the machine, which shows
// nothing itself: the register table (the accumulator's cell after every step that goes on; a
// register's row only after a command that names it directly, the table growing to it; texts
// that earlier runs left stay where they are) and the program table's selection on the row
// executed, with their own undo when a step is taken back. No Qt: every front end shows the
// tables through it. It follows the machine as its observer from construction on.
class ShownTables final : private StepObserver {
public:
    explicit ShownTables(Machine& machine);
    ~ShownTables() override;
    ShownTables(const ShownTables&) = delete;
    ShownTables& operator=(const ShownTables&) = delete;

    StringGrid Registry{kRegisterColumns, kStartRows};  // register table

    // Header texts, row numbers (1 to 10) and register labels (1 to 9) of a new window.
    void WriteHeaders();

    // Writes register n into the register table, growing the table and relabelling it
    // when row n + 1 lies past its end.
    void ShowRegister(int n);

private:
    void RecordingBegins(std::optional<std::uint64_t> watchPoint) override;
    void Recorded(std::uint64_t first, std::uint64_t end) override;
    void WatchPointKept(std::uint64_t step, std::uint64_t oldest) override;
    void Made(const StepsMade& made) override;
    void Undone(const UndoneStep& undone) override;
    void FirstRegistersCleared() override;

    void SelectRow(int row);
    void ShowAccumulator();

    // The register table's value cells as the steps leave them, ahead of the table while a
    // run's steps are not shown one by one: each cell is read from the table when first
    // needed, and written into it when the steps are shown (Changed).
    enum class CellState : std::uint8_t { Unknown, Empty, Value, Changed };
    struct Model {
        std::array<std::int32_t, kRegisterCount> Values;
        std::array<CellState, kRegisterCount> States;
        int Rows = kStartRows;
        bool AccumulatorEmpty = true;
    };
    void BeginModel();
    CellState Cell(int n);
    // Takes what RunWatched's steps named into the model.
    void TakeNamed();
    void Flush(int newestRow, bool went);

    Machine& machine_;
    Model model_{};
    std::optional<std::int32_t> shownAccumulator_;  // what the accumulator's cell shows

    // The model when RunWatched kept each copy of the machine, so that the steps it runs again
    // from one are shown from there.
    struct Snapshot {
        std::uint64_t Step;
        Model Shown;
    };
    std::deque<Snapshot> snapshots_;

    // For each step record (by its number, in a ring as large as the history's): what the
    // tables showed before the step, to show again when it is undone.
    struct Before {
        enum Flag : std::uint8_t { CellEmpty = 1, AccumulatorEmpty = 2 };
        std::int32_t Cell;   // the named register's cell, unless CellEmpty
        std::uint16_t Rows;  // the register table's row count
        std::uint8_t Flags;
    };
    std::unique_ptr<Before[]> before_;
};

}  // namespace lof
