/*
 * Translates a Qt key code to a virtual-key number with one stateless switch. Letters, digits and
 * F7 to F11 are among the keys that give 0, so a caller must treat 0 as "no key".
 */
#include "host/qt/qt_key_map.h"

#include <Qt>

uint32_t qt_key_to_virtual_key(int qt_key) {
  switch (qt_key) {
    case Qt::Key_F1: return 112;
    case Qt::Key_F2: return 113;
    case Qt::Key_F3: return 114;
    case Qt::Key_F4: return 115;
    case Qt::Key_F5: return 116;
    case Qt::Key_F6: return 117;
    case Qt::Key_F12: return 123;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Home: return 36;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_End: return 35;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Backspace: return 8;
    // Qt tells the main Return key from the keypad's Enter; here both share number 13.
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Tab: return 9;
    default: return 0;
  }
}
