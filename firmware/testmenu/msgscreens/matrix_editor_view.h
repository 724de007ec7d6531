#pragma once
// The matrix editor's screen of an empty matrix A, shown without losing a
// matrix A the user stored: a stored A is renamed aside while the editor
// shows and renamed back after it.

// The name A takes meanwhile; no user can type its first byte.
constexpr char kMatrixAsideName[] = "\x7FMAT_A";
void msgtest_show_empty_matrix();
