#pragma once
// Puts the error box, the message boxes and the popup stack into the
// kernel's dialog hooks (firmware/kernel/dialog_hooks.h).
void dialogs_install();
