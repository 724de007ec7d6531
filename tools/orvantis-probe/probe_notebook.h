#pragma once
// The notebook behind the probe's calculation lines (`expr --entry line`,
// `scene calc`): each successful line's result is stored as a value strip
// of the notes document "TEXT1", and Ans, List Ans and Mat Ans read that
// document through the notebook's own services, as they do in a notes
// run. A notice prints `notice <code>` instead of waiting for a key.
#include "firmware/number/value/calc_value.h"

// Opens "TEXT1" (made in "@ROVUV" when missing) and installs the services.
void probe_notebook_install();
// Stores a successful line's result below the document's last strip (a
// list or matrix with a copy of its elements; the caller keeps its own).
void probe_notebook_record(const CalcValue& result);
