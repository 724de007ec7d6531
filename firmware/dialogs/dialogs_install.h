#pragma once
// Puts the error box, the message boxes and the popup stack into the
// kernel's dialog hooks (firmware/kernel/dialog_hooks.h), and the progress
// popups and overwrite question into storage's.
void dialogs_install();
