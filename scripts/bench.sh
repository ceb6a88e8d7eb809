#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them and prints one table: the whole generation run
# on synthetic networks of four sizes (the largest also through ODBC: unixODBC and the SQLite
# ODBC driver on the same file), the documents of each size (format, pages, bytes, time, peak
# memory), the viewer's opening of the largest drawing and its frames, the device view editor's
# load and save of a 500-port view with the redraw of its edits (move, undo, redo, a drag step,
# zoom, scroll; at 1x and 8x), and the statements that take the largest run's
# database time.
# Last, the whole program: fibrolay --batch on the largest network and on a much larger one
# (about 4.7 million host calls), without documents and writing all four, wall time and the
# process's peak memory.
# Usage: scripts/bench.sh [--min-time SECONDS] [--repetitions N]
#   (default 0.5 s per benchmark, 5 repetitions; the table shows the medians of the repetitions.
#    Every run benchmark first runs untimed for half a second, so that the figures are those
#    of a warm process; the first, cold run of each size is reported beside them. The growth
#    from size to size is measured apart, in rounds of all four sizes for six seconds)
# Build folder: build-bench/; the raw figures (Google Benchmark JSON) go to build-bench/bench-results/.
set -euo pipefail
cd "$(dirname "$0")/.."

min_time=0.5
repetitions=5
while [ $# -gt 0 ]; do
  case "$1" in
    --min-time) min_time="${2:?--min-time needs a number of seconds}"; shift 2 ;;
    --min-time=*) min_time="${1#*=}"; shift ;;
    --repetitions) repetitions="${2:?--repetitions needs a number}"; shift 2 ;;
    --repetitions=*) repetitions="${1#*=}"; shift ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
command -v python3 >/dev/null || { echo "bench.sh: python3 is needed to print the table" >&2; exit 1; }

bash scripts/setup.sh >&2
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" --target bench_run bench_render bench_czcionki bench_rackface bench_statements bench_schemaview \
  fibrolay hostdb >&2

results=build-bench/bench-results
mkdir -p "$results"
export QT_QPA_PLATFORM=offscreen
for bench in bench_run bench_render bench_rackface bench_schemaview; do
  echo "== $bench" >&2
  "build-bench/bin/$bench" --benchmark_min_time="$min_time" --benchmark_repetitions="$repetitions" \
    --benchmark_out="$results/$bench.json" --benchmark_out_format=json >&2
done

# The largest drawing's PDF under a font configuration of each kind: one font file offered.
fonts=$(mktemp -d)
trap 'rm -rf "$fonts"' EXIT
for kind in TrueType:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
            CFF:/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf \
            Type1:/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1 \
            Type3:/usr/share/fonts/opentype/terminus/terminus-normal.otb; do
  name=${kind%%:*}
  mkdir -p "$fonts/$name/files"
  ln -sf "${kind#*:}" "$fonts/$name/files/"
  printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
    "$fonts/$name/files" "$fonts/$name/cache" > "$fonts/$name/fonts.conf"
  echo "== bench_czcionki $name" >&2
  FONTCONFIG_FILE="$fonts/$name/fonts.conf" VORN_BENCH_CZCIONKA="$name" build-bench/bin/bench_czcionki \
    --benchmark_repetitions="$repetitions" --benchmark_out="$results/bench_czcionki_$name.json" \
    --benchmark_out_format=json >&2
done

python3 - "$results" <<'PY'
import json, os, sys

folder = sys.argv[1]

def benchmarks(name):
    with open(os.path.join(folder, name + ".json")) as f:
        data = json.load(f)
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{b['name']}: {b.get('error_message', 'failed')}")
    # Of a benchmark run with repetitions its median, else its single run.
    rows = {}
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"])
        if b.get("aggregate_name") == "median" or (b.get("run_type", "iteration") == "iteration"
                                                    and name not in rows):
            rows[name] = b
    for name, b in rows.items():
        b["name"] = name
    return data["context"], list(rows.values())

def ms(b):
    factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * factor

context, runs = benchmarks("bench_run")
rounds = next(b for b in runs if b["name"].startswith("rounds"))
odbc_runs = [b for b in runs if b["name"].startswith("run_odbc/")]
runs = [b for b in runs if b["name"].startswith("run/")]
load = ", ".join(f"{x:.1f}" for x in context.get("load_avg", []))
print(f"Machine: {context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz, load {load}, {context.get('date')}")
print()
print("Whole run (load, layout, paint into the stand-in host; no files written), wall time per run")
header = ("size", "nodes/fibres/branches/depth", "rows", "statements", "run ms", "cold ms", "db ms", "outside db",
          "host calls", "peak RSS MiB", "fibres", "stmts/fibre", "rows ratio", "time ratio")
table = [header]
previous_rows = None
for b in runs:
    run_ms = ms(b)
    db_ms = b["db_s"] * 1e3
    size = b["name"].split("/")[1]
    shape = "{:.0f}/{:.0f}/{:.0f}/{:.0f}".format(b["route_nodes"], b["cable_fibres"], b["branches"], b["depth"])
    table.append((size, shape, f"{b['rows']:.0f}", f"{b['statements']:.0f}", f"{run_ms:.1f}", f"{b['cold_ms']:.1f}", f"{db_ms:.1f}",
                  f"{100 * (1 - db_ms / run_ms):.0f} %", f"{b['host_calls']:.0f}", f"{b['peak_rss_MiB']:.1f}",
                  f"{b['fibres']:.0f}",
                  f"{b['statements'] / b['fibres']:.2f}" if b["fibres"] else "-",
                  f"{b['rows'] / previous_rows:.2f}" if previous_rows else "-",
                  f"{rounds['ratio_' + size]:.2f}" if previous_rows else "-"))
    previous_rows = b["rows"]
widths = [max(len(r[i]) for r in table) for i in range(len(header))]
for r in table:
    print("  ".join(c.rjust(w) for c, w in zip(r, widths)))
print("(run ms: median of warm runs; cold ms: the first run on that database in the process;")
print(" rows: in the whole database; outside db: share of the run time spent outside the database;")
print(" fibres: of every cable in the drawing; ratios: over the size before; the time ratio is the median")
print(f" over {rounds['rounds']:.0f} rounds that run every size once, smallest first, of a run's time over the run before)")

print()
print("The largest network through ODBC (unixODBC, the SQLite ODBC driver on the same file) beside the embedded backend")
embedded = {b["name"].split("/")[1]: b for b in runs}
header = ("size", "statements", "embedded", "run ms", "embedded", "ratio", "cold ms", "db ms", "embedded", "outside db")
table = [header]
for b in odbc_runs:
    size = b["name"].split("/")[1]
    e = embedded[size]
    table.append((size + " ODBC", f"{b['statements']:.0f}", f"{e['statements']:.0f}", f"{ms(b):.1f}", f"{ms(e):.1f}",
                  f"{ms(b) / ms(e):.2f}", f"{b['cold_ms']:.1f}", f"{b['db_s'] * 1e3:.1f}", f"{e['db_s'] * 1e3:.1f}",
                  f"{100 * (1 - b['db_s'] * 1e3 / ms(b)):.0f} %"))
widths = [max(len(r[i]) for r in table) for i in range(len(header))]
for r in table:
    print("  ".join(c.rjust(w) for c, w in zip(r, widths)))
print("(statements and times of the same run through ODBC and embedded; ratio: ODBC run time over embedded)")

print()
print("Documents written by the stand-in (--document, default options: A3 landscape at 1:1, 150 dpi), one write each")
header = ("size", "host calls", "format", "pages", "MB", "ms", "ms per M calls", "peak RSS MiB")
table = [header]
for b in benchmarks("bench_render")[1]:
    _, size, form = b["name"].split("/")[:3]
    table.append((size, f"{b['host_calls']:.0f}", form, f"{b['pages']:.0f}", f"{b['bytes'] / 1e6:.1f}",
                  f"{ms(b):.0f}", f"{ms(b) / b['host_calls'] * 1e6:.0f}", f"{b['peak_rss_MiB']:.0f}"))
widths = [max(len(r[i]) for r in table) for i in range(len(header))]
for r in table:
    print("  ".join(c.rjust(w) for c, w in zip(r, widths)))
print("(pages: of the PDF, or the PNG pictures: one, or the overview and its tiles; all: the four formats")
print(" together as one run writes them, the drawing built once; peak RSS: the whole benchmark process)")

print()
print("The largest drawing's PDF with one kind of font offered (the sample's fonts resolve to it)")
table = [("font", "ms", "MB", "time / TrueType")]
base = None
for kind in ("TrueType", "CFF", "Type1", "Type3"):
    b = benchmarks("bench_czcionki_" + kind)[1][0]
    base = base or ms(b)
    table.append((kind, f"{ms(b):.0f}", f"{b['bytes'] / 1e6:.2f}", f"{ms(b) / base:.2f}"))
widths = [max(len(r[i]) for r in table) for i in range(len(table[0]))]
for r in table:
    print("  ".join(c.rjust(w) for c, w in zip(r, widths)))

print()
print("Viewer on the largest drawing: opening its trace; one 1920 x 1080 frame at three zooms")
for b in benchmarks("bench_schemaview")[1]:
    extra = (f"{b['host_calls']:.0f} host calls, {b['objects']:.0f} objects, peak RSS {b['peak_rss_MiB']:.0f} MiB"
             if "objects" in b else f"{b['objects_drawn']:.0f} objects in view, {b['px_per_unit']:.3f} px a unit")
    print(f"  {b['name']:<40} {ms(b):8.2f} ms  {extra}")

print()
print("Device view editor, a view with 500 ports")
for b in benchmarks("bench_rackface")[1]:
    name = b["name"].replace("/manual_time", "")
    if b["statements"]:
        print(f"  {name:<36} {ms(b):8.2f} ms  {b['statements']:.0f} statements, {b['db_s'] * 1e3:.1f} ms in the database")
    else:
        # an edit and its redraw on the screen, no database
        print(f"  {name:<36} {ms(b):8.2f} ms")
PY

echo
echo "Where the largest run's database time goes (build-bench/bin/bench_statements XL 20 3 adds the query plans)"
build-bench/bin/bench_statements XL 8 0 2>/dev/null

echo
python3 - "$results" <<'PY'
import os, shutil, subprocess, sys, tempfile, time

folder = sys.argv[1]
program = "build-bench/bin/fibrolay"

def run(database, documents, work):
    """One run of the program: wall seconds, peak resident MiB, exit code."""
    args = [program, "--batch", "--database", database, "--element", "1"]
    for d in documents:
        args += ["--document", os.path.join(work, d)]
    start = time.monotonic()
    child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{' '.join(args)} ended with {child.returncode}: {child.stderr.read().decode(errors='replace')}")
    return seconds, usage.ru_maxrss / 1024

def network(name, nodes, fibres, branches, depth):
    database = os.path.join(folder, f"whole-{name}.db")
    subprocess.run(["build-bench/bin/hostdb", "synthetic", database, "--nodes", str(nodes), "--fibres", str(fibres),
                    "--branches", str(branches), "--depth", str(depth), "--force"], check=True,
                   stdout=subprocess.DEVNULL)
    return database

print("The whole program (fibrolay --batch, default options: A3 landscape at 1:1, 150 dpi), wall time and peak RSS")
header = ("network", "host calls", "documents", "s", "added s", "peak RSS MiB", "files", "MB")
table = [header]
for name, size, runs in (("XL", (400, 288, 24, 3), 3), ("4.7M", (2000, 576, 100, 4), 1)):
    database = network(name, *size)
    work = tempfile.mkdtemp(dir=folder)
    try:
        bare = sorted(run(database, [], work) for _ in range(runs))[runs // 2]
        timed = []
        for _ in range(runs):
            for f in os.listdir(work):
                path = os.path.join(work, f)
                shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
            timed.append(run(database, ["d.jsonl", "d.svg", "d.png", "d.pdf"], work))
        full = sorted(timed)[runs // 2]
        with open(os.path.join(work, "d.jsonl"), "rb") as trace:
            calls = sum(1 for _ in trace)
        files = [os.path.join(top, f) for top, _, names in os.walk(work) for f in names]  # tiles in their folder too
        size_mb = sum(os.path.getsize(f) for f in files) / 1e6
        table.append((name, f"{calls}", "none", f"{bare[0]:.2f}", "", f"{bare[1]:.0f}", "", ""))
        table.append((name, f"{calls}", "all four", f"{full[0]:.2f}", f"{full[0] - bare[0]:.2f}", f"{full[1]:.0f}",
                      f"{len(files)}", f"{size_mb:.0f}"))
    finally:
        shutil.rmtree(work)
        for f in (database, database.replace(".db", "-system.db")):
            if os.path.exists(f):
                os.remove(f)
widths = [max(len(r[i]) for r in table) for i in range(len(header))]
for r in table:
    print("  ".join(c.rjust(w) for c, w in zip(r, widths)))
print(f"(the median of {3} runs for XL, one run for the larger network; added: over the run without documents;")
print(" files: the trace, the SVG, the PDF and the PNG's overview and tiles)")
PY
