"""Runs the database tests that write drawings, then reads every DXF file
they wrote with ezdxf and audits it; any file that cannot be read or whose
audit reports an error fails the test."""
import os
import pathlib
import shutil
import subprocess
import sys

import ezdxf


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
    failed = 0
    for path in files:
        try:
            doc = ezdxf.readfile(str(path))
        except Exception as exc:  # the file is not readable at all
            print(f"{path.name}: cannot be read: {exc}")
            failed += 1
            continue
        auditor = doc.audit()
        if auditor.has_errors:
            failed += 1
            for error in auditor.errors:
                print(f"{path.name}: {error}")
        for fix in auditor.fixes:
            print(f"{path.name}: fixed by the reader: {fix}")
    print(f"{len(files)} drawings audited, {failed} with errors")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
