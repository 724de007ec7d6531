#pragma once
// The interpreter's import reaches script files through these hooks: a
// name is a file when it opens for reading (never a folder, so there are no
// packages); failures come back as C error numbers.
struct PycoreHooks;
void pyfiles_install_core_hooks(PycoreHooks* hooks);
// A negative result of the file layer as a C error number.
int pyfiles_errno(int result);
