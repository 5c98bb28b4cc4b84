# Writes OUTPUT, a C++ source holding every NNNN_name.sql of MIGRATIONS_DIR in order.
file(GLOB files "${MIGRATIONS_DIR}/*.sql")
list(SORT files)
set(entries "")
foreach(path IN LISTS files)
  get_filename_component(file_name "${path}" NAME_WE)
  if(NOT file_name MATCHES "^([0-9]+)_(.+)$")
    message(FATAL_ERROR "migration ${path} is not named NNNN_name.sql")
  endif()
  math(EXPR version "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  file(READ "${path}" sql)
  string(APPEND entries "    {${version}, \"${name}\", R\"tarnel_sql(${sql})tarnel_sql\"},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from server/migrations by embed_migrations.cmake; do not edit.
#include \"store/migrations.hpp\"

namespace tarnel::store {

const std::vector<Migration>& embedded_migrations() {
    static const std::vector<Migration> migrations{
${entries}    };
    return migrations;
}

}  // namespace tarnel::store
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
