#pragma once
// orvantis-probe: one subcommand per area; each probe_<area>.cpp registers
// its handler with a static ProbeCommand. A handler gets the arguments after
// the area name and returns the exit status (2 for bad arguments).
#include <string>
#include <utility>
#include <vector>

using ProbeArgs = std::vector<std::string>;
using ProbeHandler = int (*)(const ProbeArgs& args);

struct ProbeCommand {
  ProbeCommand(const char* area, ProbeHandler handler, const char* usage);
};

// Prints "usage: ..." for an area to stderr and returns 2.
int probe_usage(const char* area);

// The inputs of a subcommand that answers many in one call (one answer a
// line): the arguments as given, or the lines of standard input when the
// only argument is "-".
ProbeArgs probe_inputs(const ProbeArgs& args);

// Further scenes of `orvantis-probe scene NAME [SCENE-ARG...] <headless options>`:
// the scene's own arguments come before the first argument that starts with
// "--" or "/"; `prepare` takes them and returns the firmware entry, or null
// when they are bad.
using FirmwareEntryFn = void (*)();
using ProbeScenePrepare = FirmwareEntryFn (*)(const ProbeArgs& scene_args);
struct ProbeScene {
  ProbeScene(const char* name, ProbeScenePrepare prepare, const char* usage);
};
// `--image PATH` of a scene's options: where the scene writes the main-memory
// image once its calls have run (empty: nowhere).
std::string& probe_scene_image();
// `--load PATH`: the main-memory image a scene starts from (empty: a
// formatted main memory).
std::string& probe_scene_load();
// Options with one value that a scene takes itself (e.g. "--y"); they reach
// its prepare function as the option and its value.
struct ProbeSceneOptions {
  ProbeSceneOptions(const char* name, std::vector<std::string> options);
};
// Prints "  scene NAME USAGE" of every registered scene to stdout.
void probe_scene_list();
// The prepare function of a registered scene, or null.
ProbeScenePrepare probe_scene_find(const std::string& name);
// Runs `scene NAME ...` (args[0] the scene's name); the exit status.
int probe_scene_run(const ProbeArgs& args);
// A calls scene on the firmware thread: English messages, the SETUP record
// as after a reset with the (byte, value) `sets` laid over it, main memory
// from --load, else formatted (with `reset` always, else only when it does
// not check); then the calls in order, up to the first with bad arguments;
// then the image written for --image and keys waited for ever. A scene with
// operations of its own passes their runner (it hands other calls to
// call_run; 0 or 2 as call_run answers) and what it sets up before them.
void probe_scene_run_calls(const ProbeArgs& calls, bool reset, const std::vector<std::pair<int, int>>& sets = {},
                           int (*run)(const std::string&) = nullptr, void (*set_up)() = nullptr);
// The two ends of probe_scene_run_calls for a scene with its own work in
// between: the start (English, the SETUP record after a reset, main memory
// from --load or formatted) and the finish (the image for --image, then
// keys waited for ever).
void probe_scene_start(bool reset);
[[noreturn]] void probe_scene_finish();
// `--set N=V` of a scene: SETUP byte N (0..199) and value V (0..255).
bool probe_setup_pair(const std::string& text, std::pair<int, int>* out);
// The `--lang L` and `--set N=V` of a scene that takes both: read from its
// own words, then laid over the started scene.
struct ProbeSceneSetup {
  int language = 0;
  std::vector<std::pair<int, int>> sets;
  // own[*i] when it is one of the two options with its value (*i then on
  // the value): 1 taken, -1 a bad value; 0 for any other word.
  int take(const ProbeArgs& own, size_t* i);
  // The language and the SETUP bytes put in place.
  void apply() const;
};
// Writes main memory to the scene's --image file (nothing without one).
void probe_scene_write_image();
// Has the image written at the key wait after the last key given, as the
// user left main memory; the run ends there.
void probe_scene_write_image_at_end();
// The scene's --state-at-end file: written at the key wait after the last
// key given, whichever screen waits then (the run ends there).
std::string& probe_scene_state_at_end();
// Has the files asked for at the end written there.
void probe_scene_write_at_end();
// Writes main memory to an --image file as one replacement: 0, or -1 when
// it could not (any old file stays). A symbolic link there stays and the
// file it names is written.
int probe_write_image(const std::string& path);
// A scene that finds bad arguments only on the firmware thread marks them
// here; the scene then exits 2 as every bad argument does.
void probe_scene_bad_arguments();
