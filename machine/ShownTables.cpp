/*
 * Mirrors the machine's registers, accumulator and current row into text grids by observing its
 * steps. A single step is written straight to the grid, while steps made in bulk first change
 * model_, from which Flush writes the changed cells. Recorded saves what the cells showed before a
 * step, in a slot picked by the record's number, and Undone reads that slot back. Watched runs
 * keep copies of the model by step, and RecordingBegins resumes from one when those steps are run
 * again.
 */
#include "ShownTables.h"

#include <algorithm>

#include "IntegerText.h"

namespace lof {

ShownTables::ShownTables(Machine& machine) : machine_(machine) { machine_.SetObserver(this); }

// Detaching keeps the machine from calling a destroyed observer, so the machine must outlive this
// object.
ShownTables::~ShownTables() { machine_.SetObserver(nullptr); }

void ShownTables::WriteHeaders() {
    StringGrid& comands = machine_.Comands;
    comands.SetCell(0, 0, "Номер");
    comands.SetCell(1, 0, "Команда");
    comands.SetCell(2, 0, "Операнд");
    comands.SetCell(3, 0, "Коментарии");
    NumberRows(comands);

    Registry.SetCell(0, 0, "Регистр");
    Registry.SetCell(1, 0, "Значение");
    Registry.SetCell(0, 1, "Сумматор");
    for (int row = 2; row <= Registry.RowCount(); ++row) Registry.SetCellInteger(0, row, row - 1);
}

// Register n sits in row n + 1, below the header and the accumulator: n = 5 needs 7 rows and is
// written in row 6.
void ShownTables::ShowRegister(int n) {
    if (Registry.RowCount() < n + 2) {
        Registry.SetRowCount(n + 2);
        for (int row = 2; row <= n + 1; ++row) Registry.SetCellInteger(0, row, row - 1);
    }
    Registry.SetCellInteger(1, n + 1, machine_.Registers[static_cast<std::size_t>(n)]);
}

void ShownTables::SelectRow(int row) {
    machine_.Comands.SetSelection({kCommandCol, row, kCommentCol, row});
}

void ShownTables::ShowAccumulator() {
    const std::int32_t acc = machine_.Accumulator();
    // The cached value spares a grid write, so code that changes this cell elsewhere must also set
    // or reset the cache.
    if (shownAccumulator_ == acc) return;
    Registry.SetCellInteger(1, 1, acc);
    shownAccumulator_ = acc;
}

void ShownTables::BeginModel() {
    model_.States.fill(CellState::Unknown);
    model_.Rows = Registry.RowCount();
    model_.AccumulatorEmpty = Registry.Cell(1, 1).empty();
}

ShownTables::CellState ShownTables::Cell(int n) {
    const auto index = static_cast<std::size_t>(n);
    // The grid is read only on first use after BeginModel; text that is no integer gives the value
    // 0.
    if (model_.States[index] == CellState::Unknown) {
        const std::string& text = Registry.Cell(1, n + 1);
        model_.States[index] = text.empty() ? CellState::Empty : CellState::Value;
        model_.Values[index] = ReadIntegerText(text).value_or(0);
    }
    return model_.States[index];
}

void ShownTables::TakeNamed() {
    NamedReport& named = machine_.Named();
    for (std::size_t n = 0; n < named.Named.size(); ++n) {
        if (!named.Named[n]) continue;
        // Taking the mark down lets the next call see only registers named since this one.
        named.Named[n] = false;
        model_.Values[n] = named.Values[n];
        model_.States[n] = CellState::Changed;
        model_.Rows = std::max(model_.Rows, static_cast<int>(n) + 2);
    }
}

// A newestRow of -1 means no step was made, so the selection and the accumulator cell stay as they
// are.
void ShownTables::Flush(int newestRow, bool went) {
    if (went) model_.AccumulatorEmpty = false;
    if (newestRow >= 0) SelectRow(newestRow);
    if (model_.Rows > Registry.RowCount()) {
        Registry.SetRowCount(model_.Rows);
        for (int row = 2; row < model_.Rows; ++row) Registry.SetCellInteger(0, row, row - 1);
    }
    for (std::size_t n = 0; n < model_.States.size(); ++n) {
        if (model_.States[n] != CellState::Changed) continue;
        model_.States[n] = CellState::Value;
        Registry.SetCellInteger(1, static_cast<int>(n) + 1, model_.Values[n]);
    }
    if (newestRow >= 0 && !model_.AccumulatorEmpty) ShowAccumulator();
}

void ShownTables::RecordingBegins(std::optional<std::uint64_t> watchPoint) {
    if (!watchPoint) {
        BeginModel();
        return;
    }
    // The grid may already show the results of the steps about to run again, so the values before
    // them must come from the model kept at that step.
    const auto kept = std::find_if(snapshots_.begin(), snapshots_.end(),
                                   [&](const Snapshot& s) { return s.Step == *watchPoint; });
    if (kept != snapshots_.end())
        model_ = kept->Shown;
    else
        BeginModel();
    snapshots_.clear();
}

void ShownTables::Recorded(std::uint64_t first, std::uint64_t end) {
    if (!before_) before_ = std::unique_ptr<Before[]>(new Before[StepHistory::kCapacity]);
    for (std::uint64_t number = first; number != end; ++number) {
        const StepRecord& record = machine_.History.At(number);
        Before& before = before_[number & StepHistory::kMask];
        before.Flags = model_.AccumulatorEmpty ? Before::AccumulatorEmpty : 0;
        if (record.Flags & StepRecord::Named) {
            const int n = record.NamedRegister;
            // Cell must run before the value is read, since it fills Values on first use.
            if (Cell(n) == CellState::Empty) before.Flags |= Before::CellEmpty;
            before.Cell = model_.Values[n];
            before.Rows = static_cast<std::uint16_t>(model_.Rows);
            model_.Values[n] = record.NamedValue;
            model_.States[n] = CellState::Changed;
            model_.Rows = std::max(model_.Rows, n + 2);
        }
        if (record.Flags & StepRecord::Went) model_.AccumulatorEmpty = false;
    }
}

void ShownTables::WatchPointKept(std::uint64_t step, std::uint64_t oldest) {
    if (step == 0) {
        // A watched run begins: every cell is read once, so that every copy holds what each
        // cell shows.
        BeginModel();
        for (int n = 0; n < kRegisterCount; ++n) Cell(n);
        snapshots_.clear();
    } else {
        TakeNamed();
        model_.AccumulatorEmpty = false;  // the steps before a copy went on
    }
    Snapshot& snapshot = snapshots_.emplace_back(Snapshot{step, model_});
    // Only the copy loses its change marks: model_ keeps them for the coming Flush.
    std::replace(snapshot.Shown.States.begin(), snapshot.Shown.States.end(), CellState::Changed,
                 CellState::Value);
    while (!snapshots_.empty() && snapshots_.front().Step < oldest) snapshots_.pop_front();
}

void ShownTables::Made(const StepsMade& made) {
    if (!made.Single) {
        TakeNamed();
        Flush(made.NewestRow, made.Went);
        return;
    }
    SelectRow(made.NewestRow);
    if (!made.Went) return;
    ShowAccumulator();
    if (made.NamedRegister >= 0) ShowRegister(made.NamedRegister);
}

void ShownTables::Undone(const UndoneStep& undone) {
    const Before& before = before_[undone.Record & StepHistory::kMask];
    if (undone.NamedRegister >= 0) {
        const int row = undone.NamedRegister + 1;
        if (before.Flags & Before::CellEmpty)
            Registry.SetCell(1, row, "");
        else
            Registry.SetCellInteger(1, row, before.Cell);
        // Rows shrink only after the cell is restored, while its row still exists: naming register
        // 30 in a grid of 12 rows had grown it to 32.
        Registry.SetRowCount(before.Rows);
    }
    if (before.Flags & Before::AccumulatorEmpty) {
        Registry.SetCell(1, 1, "");
        // Without the reset, ShowAccumulator would skip a value equal to the last one shown and
        // leave the cell empty.
        shownAccumulator_.reset();
    } else {
        Registry.SetCellInteger(1, 1, undone.AccBefore);
        shownAccumulator_ = undone.AccBefore;
    }
    if (undone.RowBefore >= 0) SelectRow(undone.RowBefore);
}

void ShownTables::FirstRegistersCleared() {
    shownAccumulator_.reset();
    Registry.SetRowCount(kStartRows);
    // Row 1 is the accumulator, so this empties it and registers 1 to 9.
    for (int i = 1; i <= 10; ++i) Registry.SetCell(1, i, "");
}

}  // namespace lof
