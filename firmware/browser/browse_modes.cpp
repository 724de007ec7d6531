// The twelve modes: title, name patterns and function keys. A key's label
// id is also the code it delivers, except RUN and SHELL, whose labels are
// the script lists' own.
#include "firmware/browser/browse_internal.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
constexpr FkeyEntry key(int16_t label) { return {label, FKEY_CTRL, static_cast<uint32_t>(label)}; }
constexpr FkeyEntry run_key() { return {LABEL_RUN, FKEY_CTRL, 947}; }
constexpr FkeyEntry shell_key() { return {LABEL_SHELL_1380, FKEY_CTRL, 948}; }
constexpr FkeyEntry none() { return {0, FKEY_CTRL, 0}; }
constexpr FkeyEntry folder_key() { return {LABEL_FOLDER, FKEY_SUBMENU, 1}; }
constexpr FkeyMenu no_keys() { return {{none(), none(), none(), none(), none(), none()}}; }

constexpr FkeyMenu kPictureKeys = {{key(LABEL_OPEN), none(), none(), key(LABEL_SEARCH_391), key(LABEL_DETAIL), none()}};
}  // namespace

const BrowseMode kBrowseModes[13] = {
    {0, {nullptr}, no_keys(), no_keys(), no_keys()},
    // 1: Noterra documents.
    {MSG_NOTR_TITLE,
     {"*.g1e", "*.g2e", "*.g3e"},
     {{key(LABEL_OPEN), key(LABEL_NEW), key(LABEL_DELETE), key(LABEL_SEARCH_391), key(LABEL_MEMO), none()}},
     no_keys(),
     {{none(), key(LABEL_NEW), none(), none(), none(), none()}}},
    // 2: text files.
    {MSG_TEXT,
     {"*.txt"},
     {{key(LABEL_OPEN), none(), key(LABEL_DELETE), key(LABEL_SEARCH_391), key(LABEL_DETAIL), none()}},
     no_keys(),
     no_keys()},
    // 3: CSV files.
    {MSG_CSV,
     {"*.csv"},
     {{key(LABEL_OPEN), none(), key(LABEL_DELETE), key(LABEL_SEARCH_391), none(), none()}},
     no_keys(),
     no_keys()},
    // 4: pictures.
    {MSG_SETUP_PICT, {"*.g3p"}, kPictureKeys, no_keys(), no_keys()},
    // 5: pictures and image series.
    {MSG_SETUP_PICT, {"*.g3p", "*.g3b"}, kPictureKeys, no_keys(), no_keys()},
    // 6: pictures, with a way back to the main screen.
    {MSG_SETUP_PICT,
     {"*.g3p"},
     {{key(LABEL_OPEN), none(), none(), key(LABEL_SEARCH_391), key(LABEL_DETAIL), key(LABEL_MAIN)}},
     no_keys(),
     {{none(), none(), none(), none(), none(), key(LABEL_MAIN)}}},
    // 7: all files.
    {MSG_TEXT, {"*.*"}, kPictureKeys, no_keys(), no_keys()},
    // 8: the storage memory manager.
    {MSG_SMEM_TITLE,
     {"*.*"},
     {{key(LABEL_SELECT), key(LABEL_COPY_909), key(LABEL_SEARCH_391), folder_key(), key(LABEL_DETAIL),
       key(LABEL_DELETE)}},
     {{key(LABEL_MKFLDR), key(LABEL_RENFLDR), none(), none(), none(), none()}},
     {{none(), none(), none(), folder_key(), none(), none()}}},
    // 9: storage memory transfer.
    {MSG_SMEM_TITLE,
     {"*.*"},
     {{key(LABEL_SELECT), key(LABEL_ALL), none(), none(), key(LABEL_DETAIL), key(LABEL_TRANSMIT)}},
     no_keys(),
     no_keys()},
    // 10: backup.
    {MSG_BACKUP,
     {"*.*"},
     {{key(LABEL_OPEN), none(), key(LABEL_DELETE), key(LABEL_SEARCH_391), none(), none()}},
     no_keys(),
     no_keys()},
    // 11: no title, no keys.
    {0, {"*.*"}, no_keys(), no_keys(), no_keys()},
    // 12: Python scripts.
    {MSG_PYTHON,
     {"*.py"},
     {{run_key(), key(LABEL_OPEN), key(LABEL_NEW), shell_key(), key(LABEL_DELETE), key(LABEL_SEARCH_391)}},
     no_keys(),
     {{none(), none(), key(LABEL_NEW), shell_key(), none(), none()}}},
};
