// Calls of the Noterra packs and the kernel's Noterra switches for the
// probe's call table. Paths are texts widened to 16-bit units; "" is an
// empty path and `null` none.
#include <vector>

#include "firmware/noterra/notrswitch/notrswitch.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/storage/workfile/work_file.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// A path argument: `null`, or a text widened to 16-bit units.
bool path(CallArgs& a, std::vector<StorageUnit>& out, StoragePath& p) {
  char* text;
  if (!a.text(text)) return false;
  // out owns the widened units and p only points into it. The caller has to keep the vector alive
  // and unchanged until the firmware call has returned, which is why the handlers declare it
  // beside the pointer.
  if (text) out = fls_path_from_text(text);
  // `null` succeeds with a null pointer, while "" gives a pointer to an empty path, so a call can
  // try both cases.
  p = text ? out.data() : nullptr;
  return true;
}

CallRegister r_pack(
    "sfile_pack",
    [](CallArgs& a) {
      // Two vectors, because the target and the previous path have to stay valid at the same time.
      // Sharing one would leave the first pointer aimed at replaced contents.
      std::vector<StorageUnit> t, pv;
      StoragePath target, previous;
      uint32_t mode, size_only, heap;
      if (!path(a, t, target) || !a.u32(mode) || !a.u32(size_only) || !path(a, pv, previous) || !a.u32(heap) ||
          !a.end())
        return false;
      a.result_int(sfile_pack(target, mode, size_only, previous, heap));
      return true;
    },
    "\"TARGET\" MODE SIZE_ONLY \"PREVIOUS\" HEAP");
CallRegister r_unpack(
    "sfile_unpack",
    [](CallArgs& a) {
      std::vector<StorageUnit> s;
      StoragePath source;
      uint32_t mode, state;
      if (!path(a, s, source) || !a.u32(mode) || !a.u32(state) || !a.end()) return false;
      a.result_int(sfile_unpack(source, mode, state));
      return true;
    },
    "\"SOURCE\" MODE STATE_FLAG");
// Takes the arguments of sfile_pack without the size-only number.
CallRegister r_save(
    "sfile_save_notr_document",
    [](CallArgs& a) {
      std::vector<StorageUnit> t, pv;
      StoragePath target, previous;
      uint32_t mode, heap;
      if (!path(a, t, target) || !a.u32(mode) || !path(a, pv, previous) || !a.u32(heap) || !a.end()) return false;
      a.result_int(sfile_save_notr_document(target, mode, previous, heap));
      return true;
    },
    "\"TARGET\" MODE \"PREVIOUS\" HEAP");

// Adapter for call_number, which takes a function without parameters. It fixes the argument of
// kern_strip_leave at 0, so the probe cannot pass another value.
uint32_t strip_leave() { return kern_strip_leave(0); }
// Folds a status and an out-parameter into the one number that call_number prints. A status of 0
// gives the region value; another status gives 0xFFFFFFFF and the status itself is lost.
uint32_t pack_regions() {
  uint32_t r = 0;
  return sfile_pack_regions(kPackModeFile, &r) == 0 ? r : 0xFFFFFFFFu;
}
CallRegister r_mode(
    "sfile_save_notr_mode",
    [](CallArgs& a) {
      uint32_t mode;
      if (!a.u32(mode) || !a.end()) return false;
      a.result_int(sfile_save_notr_mode(mode));
      return true;
    },
    "MODE");
// Read as signed, so negative storage results can be typed as they are.
CallRegister r_error(
    "sfile_notr_error",
    [](CallArgs& a) {
      int32_t r;
      if (!a.i32(r) || !a.end()) return false;
      a.result_int(sfile_notr_error(r));
      return true;
    },
    "STORAGE_RESULT");
CallRegister r_report(
    "kern_report_or_strip_return",
    [](CallArgs& a) {
      uint32_t code;
      if (!a.u32(code) || !a.end()) return false;
      // This call yields no number, so the 0 below only shows that control came back.
      kern_report_or_strip_return(code);
      a.result_int(0);
      return true;
    },
    "CODE");
CallRegister r_region(
    "sfile_folder_region",
    [](CallArgs& a) {
      char* folder;
      // The folder stays a plain byte text and is not widened like the paths above. `null` is
      // refused here.
      if (!a.text(folder) || !folder || !a.end()) return false;
      uint32_t length = 0, count = 0;
      uint32_t r = sfile_folder_region(folder, &length, &count);
      // Length and count are printed only for status 0: 0 with length 12 and count 3 gives `0
      // length=12 count=3`, while status 5 gives just `5`.
      a.result(std::to_string(r) + (r ? "" : " length=" + std::to_string(length) + " count=" + std::to_string(count)));
      return true;
    },
    "\"FOLDER\"");
CallRegister r_enter("kern_notr_enter", call_number<kern_notr_enter>, "");
// Goes through call_plain, not call_number like its neighbours.
CallRegister r_leave("kern_notr_leave", call_plain<kern_notr_leave>, "");
CallRegister r_toggle("kern_strip_toggle", call_number<kern_strip_toggle>, "");
CallRegister r_strip_leave("kern_strip_leave", call_number<strip_leave>, "");
CallRegister r_resume("kern_strip_resume", call_number<kern_strip_resume>, "");
CallRegister r_prepare("kern_strip_prepare", call_number<kern_strip_prepare>, "");
CallRegister r_regions("sfile_pack_regions", call_number<pack_regions>, "");
CallRegister r_reserve("sfile_pack_reserve", call_number<sfile_pack_reserve>, "");
CallRegister r_marker("sfile_check_mode_marker", call_number<sfile_check_mode_marker>, "");
CallRegister r_restore("sfile_restore_work_state", call_number<sfile_restore_work_state>, "");
}  // namespace
