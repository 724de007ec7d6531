#pragma once
// Typed text is not lost at the window's close: when the Python editor holds
// changes not saved, the window asks Save / Discard / Cancel in the
// calculator's own words (its "Save this file?" question) and saves through
// the editor's own save path. The firmware state is read and the save runs
// on the firmware thread, at its key wait.
#include <cstdint>
#include <string>

class QWidget;

// True when the window may close: nothing unsaved, Discard, or Save done.
// False on Cancel or when the save failed (the calculator shows why). A
// firmware that does not reach its key wait within a short time (a script
// runs) holds no unsaved editor text and is not asked.
bool close_question_allows_close(QWidget* parent);

// Takes back a question on screen: it answers as Discard, so the close it
// belongs to goes on and nothing is saved. For a close nobody is there to
// answer (an evaluation run's end). Nothing happens when none shows.
void close_question_withdraw();

// Message n of the calculator's current language in UTF-8, read the same
// way at the firmware's next key wait, for the window's own boxes; "" when
// there is none or the firmware does not come to a key wait in time.
std::string firmware_message_utf8(int32_t n);
