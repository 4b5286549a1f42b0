# Writes OUT, the build's one identity: the source of rwd::BuildIdentity, which --version prints
# and every replay carries. The version is VERSION; the build is OVERRIDE when set, else the
# source tree's commit (git, when SOURCE_DIR is a checkout, "-dirty" for a tree with changes;
# "unknown" otherwise). Run at every build, so a build after a commit names the new commit even
# without configuring again; the file is rewritten only when its text changes, so an unchanged
# commit recompiles nothing.
set(commit "unknown")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty --abbrev=12 --exclude=*
    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND described)
    set(commit "${described}")
  endif()
endif()
if(OVERRIDE)
  set(commit "${OVERRIDE}")
endif()
set(text "// Written by cmake/BuildId.cmake at build time.\n#include \"platform/replay/BuildIdentity.h\"\n\nnamespace rwd {\n\nconst char* BuildIdentity::id() { return \"${commit}\"; }\nconst char* BuildIdentity::version() { return \"${VERSION}\"; }\n\n}  // namespace rwd\n")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
