#pragma once
// What the view hands the playback runner when an evaluation run starts:
// record A (the run's files and switches) and record B (the screen and the
// model code; its file names are handed on but nothing reads them).
#include <cstdint>
#include <string>

#include "host/keylog/capturefile/capture_format.h"

constexpr uint32_t kPlaybackCommandMessage = 0x8075;
constexpr char16_t kPlaybackKeysFile[] = u"Hd604.keys";
constexpr char16_t kPlaybackKeyTableBook[] = u"KV318KeyTable.xls";
constexpr char16_t kPlaybackKeyTableText[] = u"Hd604KeyTable.txt";
constexpr char16_t kPlaybackModifyList[] = u"ModifyList.txt";
constexpr char16_t kPlaybackNgKeyList[] = u"NGKeyList.txt";
constexpr char16_t kPlaybackOtherFormat[] = u"OtherFormat.txt";

struct PlaybackStartRecord {
  struct A {
    std::u16string key_table;  // the latter command-line parameter
    std::u16string list;       // the former: a ".lst" list or one ".log" script
    std::u16string program;    // the program's name, without folder and extension
    uint32_t command_message = kPlaybackCommandMessage;
    bool open_report = true;    // cleared by HtmlNotOpen
    bool keep_bitmaps = false;  // BmpSave: capture files stay raw
  } a;
  struct B {
    std::u16string keys_file = kPlaybackKeysFile;
    int32_t width = 384;
    int32_t height = 216;
    int32_t fourth = 4;  // the depth bound of the screen comparisons
    int32_t fifth = 5;
    int32_t sixth = 1;
    std::u16string key_table_book = kPlaybackKeyTableBook;
    std::u16string key_table_text = kPlaybackKeyTableText;
    std::u16string modify_list = kPlaybackModifyList;
    std::u16string ng_key_list = kPlaybackNgKeyList;
    std::u16string other_format = kPlaybackOtherFormat;
    std::u16string model = kCaptureModelCode;  // written into every capture file's header
  } b;
};
