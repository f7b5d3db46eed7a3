"""Compiles every C and C++ block of a Markdown page against the public headers, so
the code a host developer copies from the docs builds as written.
Usage: doc_code_compiles.py PAGE COMPILER INCLUDE_DIR SCRATCH_DIR"""
import os
import re
import subprocess
import sys

page, compiler, include, scratch = sys.argv[1:5]
text = open(page, encoding="utf-8").read()
blocks = [("cpp", b) for b in re.findall(r"```cpp\n(.*?)```", text, re.S)]
blocks += [("c", b) for b in re.findall(r"```c\n(.*?)```", text, re.S)]
if not blocks:
    sys.exit(f"{page} has no C or C++ block")
os.makedirs(scratch, exist_ok=True)
for i, (language, code) in enumerate(blocks):
    src = os.path.join(scratch, f"block{i}.{language}")
    with open(src, "w", encoding="utf-8") as f:
        f.write(code)
    # The C blocks as a C99 host would build them, the C++ ones as C++11.
    flags = ["-x", "c", "-std=c99", "-pedantic"] if language == "c" else ["-std=c++11"]
    run = subprocess.run([compiler, *flags, "-Wall", "-Wextra", "-Werror", "-fsyntax-only", "-I", include, src],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"block {i} of {page} does not compile:\n{run.stderr}")
print(f"{len(blocks)} block(s) of {page} compile")
