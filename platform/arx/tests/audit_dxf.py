"""Runs the database tests that write drawings, then reads every DXF file
they wrote with ezdxf and audits it; any file that cannot be read or whose
audit reports an error or has to fix something fails the test. A file named
"*input_name*" keeps a name that the drawing it was read from gave and that
CAD programs do not allow: the audit's complaints about that name, and only
those, are the input's."""
import math
import os
import pathlib
import shutil
import subprocess
import sys

import ezdxf
from ezdxf import bbox
from ezdxf.audit import AuditError


def view_problems(path: pathlib.Path, doc) -> list:
    """What is wrong with where the file says its content is: a drawing with
    model-space content must carry its extents, and its active viewport must
    show them. For the drawings the view tests write, the extents must also
    be those ezdxf finds."""
    visible = [e for e in doc.modelspace() if not (e.dxf.is_supported("invisible") and e.dxf.get("invisible", 0))]
    box = bbox.extents(visible)
    if not box.has_data or not all(math.isfinite(v) for v in box.size):
        return []
    if "$EXTMIN" not in doc.header or "$EXTMAX" not in doc.header:
        return ["the drawing has content but no $EXTMIN/$EXTMAX"]
    lo, hi = doc.header["$EXTMIN"], doc.header["$EXTMAX"]
    problems = []
    actives = doc.viewports.get("*Active")
    if not actives:
        return ["no *Active viewport"]
    for vp in actives:
        cx, cy = vp.dxf.center[0], vp.dxf.center[1]
        half_h = vp.dxf.height / 2
        half_w = half_h * vp.dxf.aspect_ratio
        tol = 1e-9 * (1 + max(abs(lo[0]), abs(lo[1]), abs(hi[0]), abs(hi[1])))
        if not (cx - half_w <= lo[0] + tol and hi[0] - tol <= cx + half_w and
                cy - half_h <= lo[1] + tol and hi[1] - tol <= cy + half_h):
            problems.append(f"the *Active viewport (centre {cx}, {cy}, height {vp.dxf.height}) "
                            f"does not show the extents {tuple(lo)} .. {tuple(hi)}")
    if path.name.startswith("view_") and not path.name.startswith("view_kept_"):
        for name, ours, theirs in (("$EXTMIN", lo, box.extmin), ("$EXTMAX", hi, box.extmax)):
            if any(abs(a - b) > 1e-6 * (1 + abs(b)) for a, b in zip(ours, theirs)):
                problems.append(f"{name} is {tuple(ours)}, ezdxf finds {tuple(theirs)}")
    return problems


# The only name ezdxf's audit judges.
INPUT_NAME_CODES = {AuditError.INVALID_LAYER_NAME}


def audit_problems(path: pathlib.Path, auditor) -> list:
    """The audit's errors and fixes, less those a kept input name explains."""
    found = [("error", e) for e in auditor.errors] + [("fixed by the reader", f) for f in auditor.fixes]
    if "input_name" in path.name:
        found = [(kind, e) for kind, e in found if e.code not in INPUT_NAME_CODES]
    return [f"{kind}: {e.message}" for kind, e in found]


def audit_files(files, name_of) -> int:
    """Audits each file, prints what is wrong under name_of(path), and
    answers how many files had a problem."""
    failed = 0
    for path in files:
        try:
            doc = ezdxf.readfile(str(path))
        except Exception as exc:  # the file is not readable at all
            print(f"{name_of(path)}: cannot be read: {exc}")
            failed += 1
            continue
        problems = audit_problems(path, doc.audit()) + view_problems(path, doc)
        if problems:
            failed += 1
            for problem in problems:
                print(f"{name_of(path)}: {problem}")
    return failed


def main() -> int:
    test_binary, out_dir = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(out_dir, ignore_errors=True)
    out_dir.mkdir(parents=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ARX_TEST_DXF_DIR=str(out_dir))
    run = subprocess.run([test_binary, "--gtest_brief=1"], env=env)
    if run.returncode != 0:
        print("the tests that write the drawings failed")
        return 1
    files = sorted(out_dir.glob("*.dxf"))
    if not files:
        print("no drawings were written to", out_dir)
        return 1
    failed = audit_files(files, lambda path: path.name)
    print(f"{len(files)} drawings audited, {failed} with errors or fixes")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
