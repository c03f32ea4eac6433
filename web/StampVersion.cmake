# Writes the page (index.html) and its service worker (sw.js) from their templates, with the
# version of this build: a hash of every file the worker keeps, the page's template among them.
# The page names its files with the version (page.js?v=...), so a page of one build never runs
# the files of another, and the worker lists the files it keeps.
# cmake -DPAGE_DIR=... -DFILES=a,b -DINDEX=index.html -DWORKER=sw.js.in -P StampVersion.cmake
string(REPLACE "," ";" FILES "${FILES}")
file(SHA256 ${INDEX} h)
set(hashes "index.html:${h}\n")
set(list "\"index.html\"")
foreach(f ${FILES})
  file(SHA256 ${PAGE_DIR}/${f} h)
  string(APPEND hashes "${f}:${h}\n")
  string(APPEND list ",\n  \"${f}\"")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 16 VERSION)
set(FILE_LIST "[\n  ${list}\n]")
configure_file(${INDEX} ${PAGE_DIR}/index.html @ONLY)
configure_file(${WORKER} ${PAGE_DIR}/sw.js @ONLY)
