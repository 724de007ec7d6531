#pragma once
// What every application start removes before the application's entry runs:
// the "@APLWORK" work items (storage's, through kern_storage_services.h),
// then the work lists that statistical graphs and statistics commands may
// have left. The list clean-ups belong to the statistical graphs, above the
// kernel: the start-up list installs them.

using KernListCleanup = void (*)();

// The two list clean-ups, in the order they run (null: nothing).
void kern_set_app_start_list_cleanup(KernListCleanup work_lists, KernListCleanup sheet_work_lists);
// The whole clean-up; a second run changes nothing.
void kern_app_start_cleanup();
