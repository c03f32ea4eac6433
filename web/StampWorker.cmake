# Writes sw.js from its template: the list of files to keep and a version made from their hashes.
# cmake -DPAGE_DIR=... -DFILES=a,b -DTEMPLATE=sw.js.in -P StampWorker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(list "\"./\"")
foreach(f ${FILES})
  file(SHA256 ${PAGE_DIR}/${f} h)
  string(APPEND hashes "${f}:${h}\n")
  string(APPEND list ",\n  \"${f}\"")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 16 VERSION)
set(FILE_LIST "[\n  ${list}\n]")
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
