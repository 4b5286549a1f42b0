# Writes the manual page OUT (runwaydock.6, section 6: games) from the game's own --help and
# --version with help2man, so the two never disagree, and OUT.gz compressed as Debian wants it.
#   cmake -DHELP2MAN=... -DGZIP=... -DBINARY=... -DOUT=... -P ManPage.cmake
# The page is named after the command, not the game's title that --version prints first.
execute_process(COMMAND ${BINARY} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BINARY} --version failed")
endif()
string(REGEX REPLACE "^Runway Dock 3D " "" version "${version}")
execute_process(COMMAND ${HELP2MAN} --no-info --section=6 --no-discard-stderr "--version-string=runwaydock ${version}"
    --name "taxi an aircraft into its parking bay against the clock" --output ${OUT} ${BINARY}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed for ${BINARY}: ${err}")
endif()
execute_process(COMMAND ${GZIP} -9nc ${OUT} OUTPUT_FILE ${OUT}.gz RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip failed for ${OUT}")
endif()
