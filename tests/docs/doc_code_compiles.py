"""Compiles every C++ block of a Markdown page against the public headers, so
the code a host developer copies from the docs builds as written.
Usage: doc_code_compiles.py PAGE COMPILER INCLUDE_DIR SCRATCH_DIR"""
import os
import re
import subprocess
import sys

page, compiler, include, scratch = sys.argv[1:5]
blocks = re.findall(r"```cpp\n(.*?)```", open(page, encoding="utf-8").read(), re.S)
if not blocks:
    sys.exit(f"{page} has no C++ block")
os.makedirs(scratch, exist_ok=True)
for i, code in enumerate(blocks):
    src = os.path.join(scratch, f"block{i}.cpp")
    with open(src, "w", encoding="utf-8") as f:
        f.write(code)
    run = subprocess.run([compiler, "-std=c++11", "-Wall", "-Wextra", "-Werror", "-fsyntax-only", "-I", include, src],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"block {i} of {page} does not compile:\n{run.stderr}")
print(f"{len(blocks)} block(s) of {page} compile")
