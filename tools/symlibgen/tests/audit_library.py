"""Audits every drawing of the generated symbol library, its contact sheet
and the linetype drawing the library's test writes, with ezdxf: each file
readable, no audit error or fix, its extents shown by its active view."""
import pathlib
import subprocess
import sys
import tempfile
import os

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "platform" / "arx" / "tests"))
from audit_dxf import audit_files  # noqa: E402


def main() -> int:
    library, sheet, test_binary = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    with tempfile.TemporaryDirectory() as extra:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SYMLIB_AUDIT_DIR=extra)
        run = subprocess.run([test_binary, "--gtest_brief=1", "--gtest_filter=SymlibLinetypes.*"], env=env)
        if run.returncode != 0:
            print("the linetype test failed")
            return 1
        files = sorted(library.rglob("*.dxf")) + [sheet] + sorted(pathlib.Path(extra).glob("*.dxf"))
        if len(files) < 40:
            print(f"only {len(files)} drawings found under {library}")
            return 1
        failed = audit_files(files, str)
        print(f"{len(files)} drawings audited, {failed} with errors or fixes")
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
