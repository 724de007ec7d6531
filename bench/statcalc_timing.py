"""The timing loop the statcalc benchmarks share: one `orvantis-probe
statcalc -` run per size in a Documents folder of its own, the best CPU
time of RUNS, a line "LABEL SIZE seconds S" per size and last "ratio R",
the time at the last size over the time at the first."""
import os
import resource
import subprocess
import sys
import tempfile


def cpu_run(probe, text, env, answered, what):
    """CPU seconds of one probe run; exits naming WHAT when a line failed."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    out = subprocess.run([probe, "statcalc", "-"], input=text, env=env, capture_output=True, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if out.returncode or not answered(out.stdout.splitlines()):
        sys.exit(f"{what} failed: {out.stdout} {out.stderr}")
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def time_sizes(sizes, script, label, answered, what):
    """Times SCRIPT(size) for each size with the probe and runs of argv."""
    probe = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    times = {}
    with tempfile.TemporaryDirectory() as docs:
        env = dict(os.environ, ORVANTIS_DOCUMENTS=docs)
        for size in sizes:
            times[size] = min(cpu_run(probe, script(size), env, answered, what) for _ in range(runs))
            print(f"{label} {size} seconds {times[size]:.3f}", flush=True)
    print(f"ratio {times[sizes[-1]] / max(times[sizes[0]], 1E-3):.1f}")
