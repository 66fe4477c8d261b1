"""Reads and writes a DXF file with ezdxf and prints both times in seconds
(the comparison of the drawing-database benchmark, bench/DxfBench.cpp)."""
import os
import sys
import tempfile
import time

import ezdxf


def main() -> int:
    path = sys.argv[1]
    start = time.perf_counter()
    doc = ezdxf.readfile(path)
    read = time.perf_counter() - start
    fd, out = tempfile.mkstemp(suffix=".dxf")
    os.close(fd)
    try:
        start = time.perf_counter()
        doc.saveas(out)
        write = time.perf_counter() - start
    finally:
        os.remove(out)
    print(f"ezdxf read {read:.3f} write {write:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
