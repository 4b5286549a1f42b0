# Writes OUT, the source of rwd::gameVersion() and rwd::buildCommit(), from VERSION and the
# source tree's commit (git, when SOURCE_DIR is a checkout; "unknown" otherwise). Run at every
# build; the file is rewritten only when its text changes, so an unchanged commit relinks nothing.
set(commit "unknown")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty --abbrev=12 --exclude=*
    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND described)
    set(commit "${described}")
  endif()
endif()
set(text "// Written by cmake/BuildId.cmake at build time.\n#include \"app/Version.h\"\n\nnamespace rwd {\n\nconst char* gameVersion() { return \"${VERSION}\"; }\nconst char* buildCommit() { return \"${commit}\"; }\n\n}  // namespace rwd\n")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
