// orvantis-probe geomsg ...: Geometry's own message texts and its message box.
//   geomsg text [--lang L] N...            N cp=C "text" (L any language index:
//                                          1..8 their tables, -1 none, others English)
//   geomsg box G:N|F:N... [--hold 1] [--lang L] [headless options]
//                                          geo_msg_box with those lines (G Geometry,
//                                          F firmware) on a white screen under the
//                                          headless driver: geo_msg_box -> KEY
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/screen/messages/msg_language.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_msg_text.h"

namespace {
bool parse_long(const std::string& s, long lo, long hi, long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Any language index: the built-in ones through the message service, the
// others (8, -1, 9 ...) set directly, as Geometry's lookup reads the index.
void set_language(long language) {
  msg_init_language();
  if (!msg_set_language(static_cast<int32_t>(language))) g_msg_language = static_cast<int32_t>(language);
}

int text(const ProbeArgs& args) {
  size_t i = 0;
  long language = 0;
  if (args.size() >= 2 && args[0] == "--lang") {
    if (!parse_long(args[1], INT32_MIN, INT32_MAX, &language)) return probe_usage("geomsg");
    i = 2;
  }
  std::vector<long> numbers;
  for (; i < args.size(); ++i) {
    long n;
    if (!parse_long(args[i], INT32_MIN, INT32_MAX, &n)) return probe_usage("geomsg");
    numbers.push_back(n);
  }
  if (numbers.empty()) return probe_usage("geomsg");
  set_language(language);
  for (long n : numbers) {
    MsgText t;
    geo_msg_text(static_cast<int32_t>(n), &t);
    std::printf("%ld cp=%u \"%s\"\n", n, t.code_page, probe_msg_text_utf8(t.text, kMsgTextMax, t.code_page).c_str());
  }
  return 0;
}

// The box scene.
struct BoxScene {
  std::vector<GeoMsgLine> lines;
  uint32_t hold = 0;
  long language = 0;
};
BoxScene& box_scene() {
  static BoxScene scene;
  return scene;
}

void box_entry() {
  probe_scene_start(false);
  set_language(box_scene().language);
  const BoxScene& s = box_scene();
  const uint32_t key = geo_msg_box(s.lines.data(), static_cast<int32_t>(s.lines.size()), s.hold);
  std::printf("geo_msg_box -> %u\n", key);
  probe_scene_finish();
}

// G:N and F:N lines, then --hold and --lang with their values. Any count is
// taken, so that the box's own answer to a bad count shows.
FirmwareEntryFn prepare_box(const ProbeArgs& own) {
  BoxScene& s = box_scene();
  s = BoxScene{};
  for (size_t i = 0; i < own.size(); ++i) {
    const std::string& w = own[i];
    long v;
    if ((w == "--hold" || w == "--lang") && i + 1 < own.size()) {
      const bool hold = w == "--hold";
      if (!parse_long(own[++i], hold ? 0 : INT32_MIN, hold ? 1 : INT32_MAX, &v)) return nullptr;
      if (hold)
        s.hold = static_cast<uint32_t>(v);
      else
        s.language = v;
      continue;
    }
    if (w.size() < 3 || (w[0] != 'G' && w[0] != 'F') || w[1] != ':') return nullptr;
    if (!parse_long(w.substr(2), INT32_MIN, INT32_MAX, &v)) return nullptr;
    s.lines.push_back(GeoMsgLine{w[0] == 'G' ? 1u : 0u, static_cast<int32_t>(v)});
  }
  return box_entry;
}
ProbeScene reg_box("geomsg-box", prepare_box, "G:N|F:N... [--hold 1] [--lang L] [headless options]");
ProbeSceneOptions reg_box_options("geomsg-box", {"--hold", "--lang"});

int geomsg(const ProbeArgs& args) {
  if (args.empty()) return probe_usage("geomsg");
  const ProbeArgs rest(args.begin() + 1, args.end());
  if (args[0] == "text") return text(rest);
  if (args[0] == "box") {
    ProbeArgs scene{"geomsg-box"};
    scene.insert(scene.end(), rest.begin(), rest.end());
    return probe_scene_run(scene);
  }
  return probe_usage("geomsg");
}
ProbeCommand reg("geomsg", geomsg, "text [--lang L] N... | box G:N|F:N... [--hold 1] [--lang L] [headless options]");
}  // namespace
