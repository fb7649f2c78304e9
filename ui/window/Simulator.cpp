/*
 * Joins the simulator's parts and passes each due slice on to run control.
 */
#include "Simulator.h"

Simulator::Simulator(QObject* parent)
    : QObject(parent),
      runTimer_(this),
      slices_(this),
      run_(machine_, runTimer_, &slices_),
      files_(machine_),
      program_(machine_, run_, files_) {
    slices_.OnSlice = [this] { run_.SliceDue(); };
}
