"""The SETUP screen and the fill tool from outside, through orvantis-probe's
popup scene: keys as the user presses them, the SETUP bytes and main memory
read back afterwards."""
import glob
import os
import subprocess
import sys
import tempfile

PROBE = sys.argv[1]
failures = []


def scene(docs, calls, keys, image=None):
    cmd = [PROBE, "scene", "popup", "setup_reset", "msg_set_language 0"] + calls
    cmd += ["--documents", docs, "--clock", "virtual", "--keys", keys]
    if image:
        cmd += ["--image", image]
    return subprocess.run(cmd, capture_output=True, text=True, timeout=60).stdout


def expect(name, out, *parts):
    for p in parts:
        if p not in out:
            failures.append(f"{name}: {p!r} not in {out!r}")


def setup_run(docs, folder, keys, *gets, before=()):
    calls = list(before) + [f'app_setup_screen "{folder}" &0'] + [f"setup_get {g}" for g in gets]
    return scene(docs, calls, keys)


with tempfile.TemporaryDirectory() as tmp:
    docs = os.path.join(tmp, "docs")
    os.makedirs(docs)
    dn = " ".join(["DOWN"] * 7)
    out = setup_run(docs, "@ROVUV", "UP UP F1 3 EXE F4 EXE", 43)
    expect("Fix then Eng", out, "app_setup_screen -> 0", "& = 1", "setup_get -> 163")
    out = setup_run(docs, "@ROVUV", "UP UP F1 3 EXE F3 F3 EXE", 43)
    expect("Norm twice", out, "setup_get -> 16")
    out = setup_run(docs, "@ROVUV", "UP UP F1 EXIT EXIT", 43)
    expect("cancelled", out, "app_setup_screen -> -2", "setup_get -> 0")
    out = setup_run(docs, "@GRAPH", "DOWN DOWN DOWN DOWN F3 EXE", 34, 49, before=["setup 49 0"])
    expect("dual off", out, "setup_get -> 3\nsetup_get -> 1")
    out = setup_run(docs, "@PYTHON", "")
    expect("no list", out, "app_setup_screen -> 0\n& = 0")

    # Pictures: MYPIC.g3p at the root, Pict05.g3p in the Pict folder.
    raw = os.path.join(tmp, "raw")
    with open(raw, "wb") as f:
        f.write(bytes(16 * 8 * 2))
    pict_docs = os.path.join(tmp, "pict")
    os.makedirs(pict_docs)
    subprocess.run([PROBE, "picture", "--documents", pict_docs, "write", "MYPIC.g3p", "16", "8", "16", raw],
                   check=True, capture_output=True)
    root = os.path.dirname(glob.glob(os.path.join(pict_docs, "**", "MYPIC.g3p"), recursive=True)[0])
    os.makedirs(os.path.join(root, "Pict"))
    subprocess.run([PROBE, "picture", "--documents", pict_docs, "write", "Pict\\Pict05.g3p", "16", "8", "16", raw],
                   check=True, capture_output=True)
    out = setup_run(pict_docs, "@GRAPH", dn + " F2 EXE EXE", 44)
    expect("Pict05", out, "setup_get -> 5")
    # In the examination mode the examination popup stands in for the browser.
    out = setup_run(pict_docs, "@GRAPH", dn + " F2 EXIT EXE", 44, before=["set_exam_state 1"])
    expect("examination mode", out, "& = 0", "setup_get -> 0")
    image = os.path.join(tmp, "mm.bin")
    out = scene(pict_docs, ['app_setup_screen "@GRAPH" &0', "setup_get 44", "setup_picture_name_label",
                            'app_setup_screen "@GRAPH" &0', "setup_get 44"],
                dn + " F3 UP EXE EXE " + dn + " F1 EXE", image)
    expect("MYPIC then None", out, "setup_get -> 21", 'setup_picture_name_label -> "MYPIC ', "setup_get -> 0")
    if b"BACKGROU" in open(image, "rb").read():
        failures.append("None left the item BACKGROU")

    # The fill tool.
    fill = ["var_reset_all", "mm_fill_tool_run", "var_memory_usage"]
    expect("fill 5", scene(docs, fill, "5 EXE EXE"), "free=8")
    expect("fill nothing", scene(docs, fill, "EXE"), "free=61440")
    out = scene(docs, ["var_reset_all", "mm_fill_tool_run", "mm_fill_tool_run", "var_memory_usage",
                       "var_app_folder_list 0"], "5 EXE EXE 1 2 EXE EXE")
    expect("fill twice", out, "free=12", 'var_app_folder_list -> 1 "@ADDIN3"')
    out = scene(docs, ["var_reset_all", 'mm_create_folder "@ZZ"', 'mm_write_item "@ZZ" "A" 0 8 null',
                       "var_memory_usage", "mm_fill_tool_run", "var_memory_usage"], "UP UP 0 0 EXE DOWN 5 EXE EXE")
    frees = [line for line in out.splitlines() if "free=" in line]
    if len(frees) != 2 or frees[0] != frees[1]:
        failures.append(f"@ZZ: free changed: {frees}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
