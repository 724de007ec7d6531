// The twelve modes: title, name patterns and function keys. A key's label
// id is also the code it delivers, except RUN and SHELL, whose labels are
// the script lists' own.
#include "firmware/browser/browse_internal.h"
#include "registry/message_ids.h"

namespace {
constexpr FkeyEntry key(int16_t label) { return {label, FKEY_CTRL, static_cast<uint32_t>(label)}; }
constexpr FkeyEntry run_key() { return {404, FKEY_CTRL, 947}; }
constexpr FkeyEntry shell_key() { return {1380, FKEY_CTRL, 948}; }
constexpr FkeyEntry none() { return {0, FKEY_CTRL, 0}; }
constexpr FkeyEntry folder_key() { return {kBrowseFolderLabel, FKEY_SUBMENU, 1}; }
constexpr FkeyMenu no_keys() { return {{none(), none(), none(), none(), none(), none()}}; }

constexpr FkeyMenu kPictureKeys = {{key(945), none(), none(), key(391), key(1170), none()}};
}  // namespace

const BrowseMode kBrowseModes[13] = {
    {0, {nullptr}, no_keys(), no_keys(), no_keys()},
    // 1: Noterra documents.
    {MSG_NOTR_TITLE,
     {"*.g1e", "*.g2e", "*.g3e"},
     {{key(945), key(390), key(56), key(391), key(1136), none()}},
     no_keys(),
     {{none(), key(390), none(), none(), none(), none()}}},
    // 2: text files.
    {MSG_TEXT, {"*.txt"}, {{key(945), none(), key(56), key(391), key(1170), none()}}, no_keys(), no_keys()},
    // 3: CSV files.
    {MSG_CSV, {"*.csv"}, {{key(945), none(), key(56), key(391), none(), none()}}, no_keys(), no_keys()},
    // 4: pictures.
    {MSG_SETUP_PICT, {"*.g3p"}, kPictureKeys, no_keys(), no_keys()},
    // 5: pictures and image series.
    {MSG_SETUP_PICT, {"*.g3p", "*.g3b"}, kPictureKeys, no_keys(), no_keys()},
    // 6: pictures, with a way back to the main screen.
    {MSG_SETUP_PICT,
     {"*.g3p"},
     {{key(945), none(), none(), key(391), key(1170), key(791)}},
     no_keys(),
     {{none(), none(), none(), none(), none(), key(791)}}},
    // 7: all files.
    {MSG_TEXT, {"*.*"}, kPictureKeys, no_keys(), no_keys()},
    // 8: the storage memory manager.
    {MSG_SMEM_TITLE,
     {"*.*"},
     {{key(55), key(909), key(391), folder_key(), key(1170), key(56)}},
     {{key(910), key(944), none(), none(), none(), none()}},
     {{none(), none(), none(), folder_key(), none(), none()}}},
    // 9: storage memory transfer.
    {MSG_SMEM_TITLE, {"*.*"}, {{key(55), key(920), none(), none(), key(1170), key(141)}}, no_keys(), no_keys()},
    // 10: backup.
    {MSG_BACKUP, {"*.*"}, {{key(945), none(), key(56), key(391), none(), none()}}, no_keys(), no_keys()},
    // 11: no title, no keys.
    {0, {"*.*"}, no_keys(), no_keys(), no_keys()},
    // 12: Python scripts.
    {MSG_PYTHON,
     {"*.py"},
     {{run_key(), key(945), key(390), shell_key(), key(56), key(391)}},
     no_keys(),
     {{none(), none(), key(390), shell_key(), none(), none()}}},
};
