# Checks the layout that embed_assets writes: the client under "/app/" plus the entry page at
# "/index.html", and a valid empty table when the client has not been built.
#   cmake -DEMBED_ASSETS=<tool> -DWORK_DIR=<scratch dir> -P embed_assets_test.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/dist/assets")
file(WRITE "${WORK_DIR}/dist/index.html" "<!doctype html><script type=module src=/app/assets/index-1.js></script>")
file(WRITE "${WORK_DIR}/dist/assets/index-1.js" "console.log('hi')")
file(WRITE "${WORK_DIR}/dist/.htaccess" "RewriteEngine On")

execute_process(COMMAND "${EMBED_ASSETS}" --out "${WORK_DIR}/built.cpp" --client-dist "${WORK_DIR}/dist"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "embed_assets failed on a client build: ${status}")
endif()
file(READ "${WORK_DIR}/built.cpp" built)
foreach(key "/app/index.html" "/index.html" "/app/assets/index-1.js" "/app/.htaccess")
  string(FIND "${built}" "{\"${key}\"," found)
  if(found EQUAL -1)
    message(FATAL_ERROR "key ${key} missing from the generated table")
  endif()
endforeach()
string(REGEX MATCHALL "{\"/[^\"]*\"," keys "${built}")
list(LENGTH keys count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "expected 4 records, found ${count}: ${keys}")
endif()

execute_process(COMMAND "${EMBED_ASSETS}" --out "${WORK_DIR}/empty.cpp" --client-dist "${WORK_DIR}/no-such-dir"
                RESULT_VARIABLE status)
file(READ "${WORK_DIR}/empty.cpp" empty)
string(FIND "${empty}" "AssetTable embedded_assets() { return {}; }" found)
if(NOT status EQUAL 0 OR found EQUAL -1)
  message(FATAL_ERROR "without a client build the table must be empty and valid:\n${empty}")
endif()
